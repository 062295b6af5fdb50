/* The subclass procedure of picture toggles drawn without visual styles.
 * Such a toggle stays enabled while inactive, so that its greyed picture
 * shows; this procedure makes it ignore the clicks, the focus and the keys
 * that would toggle it meanwhile. */
#include "attributes.h"
#include "text.h"
#include "win_driver.h"

LRESULT CALLBACK toggle_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ZamElement *toggle = element_of_window(window);
  if (!toggle) return DefWindowProcA(window, message, wparam, lparam);
  WNDPROC previous =
      reinterpret_cast<WNDPROC>(win_kept(toggle, "_ZAMWIN_TOGGLEOLDPROC__"));
  if (!previous) return 0;
  /* Inactive exactly when its picture is drawn greyed. */
  if (text_flag(ZamGetAttribute(toggle, "ACTIVE")) == 0) {
    switch (message) {
      case WM_NULL:
      case WM_SIZE:
      case WM_ACTIVATE:
      case WM_SETFOCUS:
      case BM_SETSTATE:
      case BM_CLICK:
      case WM_KEYUP: return 0;
      case WM_MOUSEACTIVATE: return MA_NOACTIVATEANDEAT;
      default: break;
    }
  }
  return CallWindowProcA(previous, window, message, wparam, lparam);
}
