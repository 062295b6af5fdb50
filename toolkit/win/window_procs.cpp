/* The dialog and canvas window procedures. They find the element of their
 * window in the native-handle table and turn messages into callbacks; what
 * they do not handle goes to the default procedure. */
#include <cstdlib>
#include <cstring>

#include "attributes.h"
#include "names.h"
#include "win_driver.h"

namespace {

typedef int (*CanvasActionCallback)(ZamElement *element, float x, float y);

int call_callback(ZamElement *element, const char *name) {
  ZamCallback callback = get_callback(element, name);
  return callback ? callback(element) : ZAM_DEFAULT;
}

void hide_dialog(ZamElement *dialog, HWND window) {
  (void)dialog;
  if (!IsWindowVisible(window)) return;
  if (visible_dialog_count > 0) --visible_dialog_count;
  ShowWindow(window, SW_HIDE);
}

/* A push button drawn by the driver: raised frame (sunken while pressed),
 * focus rectangle, and its title centred. */
void draw_button(const DRAWITEMSTRUCT *item) {
  ZamElement *element = element_of_window(item->hwndItem);
  if (!element || element->type_name != type_button) return;
  RECT rect = item->rcItem;
  UINT state = DFCS_BUTTONPUSH;
  if (item->itemState & ODS_SELECTED) state |= DFCS_PUSHED;
  if (item->itemState & ODS_DISABLED) state |= DFCS_INACTIVE;
  DrawFrameControl(item->hDC, &rect, DFC_BUTTON, state);
  char title[512] = "";
  GetWindowTextA(item->hwndItem, title, sizeof title);
  RECT text = rect;
  if (item->itemState & ODS_SELECTED) OffsetRect(&text, 1, 1);
  int mode = SetBkMode(item->hDC, TRANSPARENT);
  COLORREF colour = SetTextColor(item->hDC, GetSysColor((item->itemState & ODS_DISABLED) ? COLOR_GRAYTEXT
                                                                                          : COLOR_BTNTEXT));
  DrawTextA(item->hDC, title, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetTextColor(item->hDC, colour);
  SetBkMode(item->hDC, mode);
  if (item->itemState & ODS_FOCUS) {
    InflateRect(&rect, -4, -4);
    DrawFocusRect(item->hDC, &rect);
  }
}

/* Notifications of the dialog's controls. */
void control_command(HWND control, WORD code) {
  ZamElement *element = element_of_window(control);
  if (!element) return;
  if (env_get_attribute(element, "_ZAMWIN_IS_MAPPING")) return;
  if (element->type_name == type_button && code == BN_CLICKED) dispatch_result(call_callback(element, "ACTION"));
}

}  // namespace

LRESULT CALLBACK dialog_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ZamElement *dialog = element_of_window(window);
  if (!dialog) return DefWindowProcA(window, message, wparam, lparam);
  switch (message) {
    case WM_CLOSE: {
      int result = call_callback(dialog, "CLOSE_CB");
      if (result == ZAM_IGNORE) return 0;
      if (result == ZAM_CLOSE) exit_request();
      hide_dialog(dialog, window);
      return 0;
    }
    case WM_COMMAND:
      if (lparam) control_command(reinterpret_cast<HWND>(lparam), HIWORD(wparam));
      return 0;
    case WM_DRAWITEM:
      if (wparam != 0) {
        draw_button(reinterpret_cast<const DRAWITEMSTRUCT *>(lparam));
        return TRUE;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK canvas_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ZamElement *canvas = element_of_window(window);
  if (!canvas) return DefWindowProcA(window, message, wparam, lparam);
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    ZamCallback callback = get_callback(canvas, "ACTION");
    if (callback) {
      const char *x = env_get_attribute(canvas, "POSX");
      const char *y = env_get_attribute(canvas, "POSY");
      auto action = reinterpret_cast<CanvasActionCallback>(reinterpret_cast<void (*)(void)>(callback));
      dispatch_result(action(canvas, x ? static_cast<float>(std::atof(x)) : 0.0f,
                             y ? static_cast<float>(std::atof(y)) : 0.0f));
    }
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
