/* The mouse hook: while the global "MOUSEHOOK" is on, the message step
 * offers every mouse message of an element's window to the element's
 * "CMOTION_CB" and "CBUTTON_CB" before the window sees it, whatever kind of
 * element it is. The hook keeps its own status text and its own capture
 * flag, apart from the canvases'. */
#include "win_driver.h"

namespace {

typedef int (*MotionCallback)(ZamElement *element, int x, int y, char *status);
typedef int (*ButtonCallback)(ZamElement *element, int button, int pressed, int x, int y, char *status);

char status[mouse_status_size];
bool capture_flag = false;

void release_hook_capture(void) {
  if (!capture_flag) return;
  capture_flag = false;
  ReleaseCapture();
}

/* The cursor as for a move over the client area, so that it follows what
 * the callback may have changed. */
void refresh_cursor(HWND window) {
  if (IsWindow(window))
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

int motion(ZamElement *element, const MSG *message, int x, int y) {
  MotionCallback callback = callback_of<MotionCallback>(element, "CMOTION_CB");
  if (!callback) return 0;
  if (!GetClassLongPtrA(message->hwnd, GCLP_HCURSOR)) SetCursor(nullptr);
  write_mouse_status(status, message->wParam, false);
  int result = callback(element, x, y, status);
  if (capture_flag && !(message->wParam & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON))) release_hook_capture();
  return result == ZAM_IGNORE ? 1 : 0;
}

int press(ZamElement *element, const MSG *message, int button, bool double_click, int x, int y) {
  ButtonCallback callback = callback_of<ButtonCallback>(element, "CBUTTON_CB");
  if (!callback) return 0;
  write_mouse_status(status, message->wParam, double_click);
  SetCapture(message->hwnd);
  capture_flag = true;
  int result = callback(element, button, 1, x, y, status);
  if (result == ZAM_CLOSE) {
    exit_request();
    release_hook_capture();
    return 1;
  }
  if (result == 0) {
    /* Passed on: the window takes the press, and the capture with it if it
     * wants one. Holding ours till the release would take the capture from
     * it then, and a push button that loses the capture drops its click. */
    release_hook_capture();
    return 0;
  }
  if (capture_flag) refresh_cursor(message->hwnd);
  return 1;
}

int release(ZamElement *element, const MSG *message, int button, int x, int y) {
  ButtonCallback callback = callback_of<ButtonCallback>(element, "CBUTTON_CB");
  if (!callback) return 0;
  release_hook_capture();
  /* The released button is not marked here, unlike in the canvases' text. */
  write_mouse_status(status, message->wParam, false);
  int result = callback(element, button, 0, x, y, status);
  if (result == ZAM_CLOSE) exit_request();
  refresh_cursor(message->hwnd);
  return result != 0 ? 1 : 0;
}

}  // namespace

int mouse_hook(MSG *message) {
  if (!message || message->message < WM_MOUSEMOVE || message->message > WM_MBUTTONDBLCLK) return 0;
  ZamElement *element = element_of_window(message->hwnd);
  if (!element) return 0;
  int x = static_cast<short>(LOWORD(message->lParam));
  int y = static_cast<short>(HIWORD(message->lParam));
  switch (message->message) {
    case WM_MOUSEMOVE: return motion(element, message, x, y);
    case WM_LBUTTONDOWN: return press(element, message, '1', false, x, y);
    case WM_MBUTTONDOWN: return press(element, message, '2', false, x, y);
    case WM_RBUTTONDOWN: return press(element, message, '3', false, x, y);
    case WM_LBUTTONDBLCLK: return press(element, message, '1', true, x, y);
    case WM_MBUTTONDBLCLK: return press(element, message, '2', true, x, y);
    case WM_RBUTTONDBLCLK: return press(element, message, '3', true, x, y);
    case WM_LBUTTONUP: return release(element, message, '1', x, y);
    case WM_MBUTTONUP: return release(element, message, '2', x, y);
    case WM_RBUTTONUP: return release(element, message, '3', x, y);
    default: return 0;
  }
}
