/* The subclass procedure of buttons and labels: the pointer entering and
 * leaving (which also gives buttons their mouse-over look), the mouse
 * buttons of a button reported through "BUTTON_CB", and no erasing of the
 * controls the driver draws itself. */
#include "attributes.h"
#include "text.h"
#include "win_driver.h"

namespace {

typedef int (*ButtonCallback)(ZamElement *element, int button, int pressed, int x, int y, char *status);

/* The status text of "BUTTON_CB", the procedure's own. */
char button_status[mouse_status_size];

/* The button of a mouse message ('1' left, '2' middle, '3' right), whether
 * it is a release and whether a double click; 0 for other messages. */
char mouse_button_of(UINT message, bool *release, bool *double_click) {
  *release = message == WM_LBUTTONUP || message == WM_MBUTTONUP || message == WM_RBUTTONUP;
  *double_click = message == WM_LBUTTONDBLCLK || message == WM_MBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return '1';
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return '2';
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return '3';
    default: return 0;
  }
}

/* "BUTTON_CB" for a press, double click or release. Returns the result. */
int report_mouse_button(ZamElement *button, ButtonCallback callback, HWND window, char which, bool release,
                        bool double_click, WPARAM keys, LPARAM point) {
  const int x = static_cast<short>(LOWORD(point));
  const int y = static_cast<short>(HIWORD(point));
  if (release) {
    write_mouse_status(button_status, keys, false);
    mark_released_button(button_status, which);
    return callback(button, which, 0, x, y, button_status);
  }
  HWND focus = GetFocus();
  if (focus != window && !IsChild(window, focus)) SetFocus(window);
  if (!element_still_at(window, button)) return ZAM_DEFAULT;
  write_mouse_status(button_status, keys, double_click);
  return callback(button, which, 1, x, y, button_status);
}

}  // namespace

LRESULT CALLBACK button_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ZamElement *element = element_of_window(window);
  if (!element) return DefWindowProcA(window, message, wparam, lparam);
  WNDPROC previous =
      reinterpret_cast<WNDPROC>(win_kept(element, "_ZAMWIN_BUTTONOLDPROC__"));
  if (!previous) return 0;
  const bool is_button = element->type_name == type_button;
  bool release_capture = false;
  switch (message) {
    case WM_ERASEBKGND:
      /* Owner-drawn buttons and labels paint every pixel themselves. */
      if (GetWindowLongPtrA(window, GWL_STYLE) & 0xF) return 1;
      break;
    case WM_NCHITTEST:
      if (element->type_name == type_label) return HTCLIENT;
      break;
    case WM_MOUSEMOVE: pointer_enter_leave(element, 1); break;
    case WM_MOUSELEAVE: pointer_enter_leave(element, 0); break;
    default: {
      bool release, double_click;
      const char which = mouse_button_of(message, &release, &double_click);
      ButtonCallback callback = is_button && which ? callback_of<ButtonCallback>(element, "BUTTON_CB") : nullptr;
      if (!callback) break;
      const int result = report_mouse_button(element, callback, window, which, release, double_click, wparam, lparam);
      if (result == ZAM_CLOSE) {
        exit_request();
        /* After the button's own press, which takes the capture. */
        release_capture = !release;
      }
      break;
    }
  }
  /* A callback may have destroyed the button: its window is gone. */
  if (!element_still_at(window, element)) return 0;
  LRESULT result = CallWindowProcA(previous, window, message, wparam, lparam);
  if (release_capture && GetCapture() == window) ReleaseCapture();
  return result;
}
