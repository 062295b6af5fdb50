/* Native geometry for layout: resizing dialogs, moving controls, repainting. */
#include "attributes.h"
#include "win_driver.h"

/* The WM_SIZE that SetWindowPos sends is marked with "_ZAMWIN_NOT_WM_SIZE",
 * so that the dialog procedure does not take it for a resize by the user
 * (which would store the size as "RASTERSIZE" and lay the dialog out
 * again). */
void driver_resize_dialog(ZamElement *dialog, int width, int height) {
  HWND window = window_of(dialog);
  if (!window) return;
  env_set_attribute(dialog, "_ZAMWIN_NOT_WM_SIZE", "YES");
  SetWindowPos(window, nullptr, 0, 0, width, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
  env_set_attribute(dialog, "_ZAMWIN_NOT_WM_SIZE", nullptr);
}

/* InvalidateRect with erasing; RedrawWindow for the children. */

void driver_invalidate_dialog(ZamElement *dialog, int all_children) {
  HWND window = window_of(dialog);
  if (!window) return;
  InvalidateRect(window, nullptr, TRUE);
  if (all_children) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void driver_move_control(ZamElement *element, int x, int y, int width, int height, int repaint) {
  HWND window = window_of(element);
  if (!window) return;
  MoveWindow(window, x, y, width, height, repaint ? TRUE : FALSE);
}

/* The open drop-down's rectangle is CB_GETDROPPEDCONTROLRECT. */
void driver_move_dropdown(ZamElement *list, int x, int y, int width, int height) {
  HWND window = window_of(list);
  if (!window) return;
  RECT dropped = {0, 0, 0, 0};
  SendMessageA(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  if (dropped.right - dropped.left == width && dropped.bottom - dropped.top == height) {
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    MoveWindow(window, x, y, width, height, FALSE);
  }
}
