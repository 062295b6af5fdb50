/* The dialog procedure: user resizes, minimising and restoring, focus, the
 * close box, help, control notifications and colours, dropped files, the
 * tray icon and wave output of a dialog window become its callbacks. Any
 * callback may destroy the dialog, so after each one it is looked up again
 * before it is touched; what goes on to the default procedure looks the
 * dialog up afresh as well. */
#include <cstdio>

#include "attributes.h"
#include "layout.h"
#include "text.h"
#include "win_driver.h"

namespace {

typedef int (*ShowCallback)(ZamElement *element, int state);
typedef int (*TrayClickCallback)(ZamElement *element, int button, int pressed, int double_click);

const UINT tray_message = WM_USER + 102;

/* "SHOW_CB"; false when it destroyed the dialog. */
bool show_callback(ZamElement *dialog, HWND window, int state) {
  ShowCallback show = callback_of<ShowCallback>(dialog, "SHOW_CB");
  if (show) dispatch_result(show(dialog, state));
  return element_still_at(window, dialog);
}

/* The user resized the dialog: its client size becomes its "RASTERSIZE"
 * and its contents are laid out again in it. */
void user_resize(ZamElement *dialog, HWND window, int width, int height) {
  char size[32];
  std::snprintf(size, sizeof size, "%ix%i", width, height);
  env_store_attribute(dialog, "RASTERSIZE", size);
  env_set_attribute(dialog, "SIZE", nullptr);
  /* Moving the canvases raises their "RESIZE_CB", which may destroy all. */
  if (layout(dialog) == 0 && dialog->first_child) apply_geometry(dialog->first_child);
  if (!element_still_at(window, dialog)) return;
  InvalidateRect(window, nullptr, TRUE);
  if (text_flag(ZamGetAttribute(dialog, "CLIPCHILDREN")) != 0)
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void dialog_size(ZamElement *dialog, HWND window, WPARAM type, LPARAM size) {
  if (text_is_yes(env_get_attribute(dialog, "_ZAMWIN_NOT_WM_SIZE"))) return;
  const bool minimised = text_is_yes(env_get_attribute(dialog, "_ZAMWIN_MINIMIZE_STATE"));
  if (type == SIZE_MINIMIZED) {
    /* The state first: it must hold even when the callback destroys. */
    env_set_attribute(dialog, "_ZAMWIN_MINIMIZE_STATE", "YES");
    show_callback(dialog, window, 2);
    return;
  }
  if (minimised && (type == SIZE_RESTORED || type == SIZE_MAXIMIZED)) {
    env_set_attribute(dialog, "_ZAMWIN_MINIMIZE_STATE", nullptr);
    if (!show_callback(dialog, window, 1) || type == SIZE_RESTORED) return;
  }
  user_resize(dialog, window, LOWORD(size), HIWORD(size));
}

void dialog_focus(ZamElement *dialog, HWND window) {
  focus_gained(dialog);
  if (!element_still_at(window, dialog)) return;
  ZamElement *last = element_kept_by(dialog, "_ZAMWIN_LASTFOCUS");
  HWND last_window = window_of(last);
  if (last_window && last_window != window) SetFocus(last_window);
}

/* The menu loop takes the keyboard: the focused element hears of it. */
void menu_loop(ZamElement *dialog, bool entering) {
  ZamElement *last = element_kept_by(dialog, "_ZAMWIN_LASTFOCUS");
  if (!last) return;
  if (entering) {
    focus_lost(last);
  } else {
    focus_gained(last);
  }
}

void help(const HELPINFO *info) {
  if (!info) return;
  ZamElement *element = info->iContextType == HELPINFO_MENUITEM
                            ? element_of_command(info->iCtrlId)
                            : element_of_window(static_cast<HWND>(info->hItemHandle));
  if (element) dispatch_result(call_callback(element, "HELP_CB"));
}

/* The close box: "CLOSE_CB" decides; unless it says ZAM_IGNORE, an MDI
 * child is destroyed and any other dialog hidden (after its MDI children
 * agreed to close). The default procedure never destroys the window. */
void close_dialog(ZamElement *dialog, HWND window) {
  int result = dispatch_result(call_callback(dialog, "CLOSE_CB"));
  if (result == ZAM_IGNORE) return;
  /* The callback may have destroyed the dialog, say from a popup it ran. */
  if (!element_still_at(window, dialog)) return;
  if (text_is_yes_nocase(ZamGetAttribute(dialog, "MDICHILD"))) {
    ZamDestroy(dialog);
  } else if (close_mdi_children(dialog) == 0 && element_still_at(window, dialog)) {
    ZamHide(dialog);
  }
}

void tray_click(ZamElement *dialog, LPARAM mouse_message) {
  int button, pressed = 0, double_click = 0;
  switch (mouse_message) {
    case WM_LBUTTONDOWN:
      button = 1;
      pressed = 1;
      break;
    case WM_LBUTTONUP: button = 1; break;
    case WM_LBUTTONDBLCLK:
      button = 1;
      double_click = 1;
      break;
    case WM_MBUTTONDOWN:
      button = 2;
      pressed = 1;
      break;
    case WM_MBUTTONUP: button = 2; break;
    case WM_MBUTTONDBLCLK:
      button = 2;
      double_click = 1;
      break;
    case WM_RBUTTONDOWN:
      button = 3;
      pressed = 1;
      break;
    case WM_RBUTTONUP: button = 3; break;
    case WM_RBUTTONDBLCLK:
      button = 3;
      double_click = 1;
      break;
    default: return;
  }
  TrayClickCallback callback = callback_of<TrayClickCallback>(dialog, "TRAYCLICK_CB");
  if (callback) dispatch_result(callback(dialog, button, pressed, double_click));
}

}  // namespace

LRESULT dialog_default_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  char class_name[32] = "";
  GetClassNameA(window, class_name, sizeof class_name);
  if (class_name[0] && class_name[1] && class_name[2] && class_name[3] == 'F') {
    ZamElement *dialog = element_of_window(window);
    HWND client = dialog ? window_of(element_kept_by(dialog, "_ZAMWIN_MDICLIENT")) : nullptr;
    return DefFrameProcA(window, client, message, wparam, lparam);
  }
  if (class_name[0] && class_name[1] && class_name[2] && class_name[3] == 'C')
    return DefMDIChildProcA(window, message, wparam, lparam);
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK dialog_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ZamElement *dialog = element_of_window(window);
  if (!dialog) return dialog_default_procedure(window, message, wparam, lparam);
  switch (message) {
    case WM_SIZE: dialog_size(dialog, window, wparam, lparam); break;
    case WM_SETFOCUS: dialog_focus(dialog, window); return 0;
    case WM_KILLFOCUS: focus_lost(dialog); return 0;
    case WM_ENTERMENULOOP: menu_loop(dialog, true); return 0;
    case WM_EXITMENULOOP: menu_loop(dialog, false); return 0;
    case WM_DRAWITEM:
      if (wparam == 0) break;
      draw_item(reinterpret_cast<const DRAWITEMSTRUCT *>(lparam));
      return TRUE;
    case WM_HELP: help(reinterpret_cast<const HELPINFO *>(lparam)); return 0;
    case WM_COMMAND: {
      if (text_is_yes(env_get_attribute(dialog, "_ZAMWIN_IS_MAPPING"))) break;
      int result = dispatch_command(reinterpret_cast<HWND>(lparam), wparam, window);
      if (result != -1) return result;
      break;
    }
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) != SC_CLOSE) break;
      close_dialog(dialog, window);
      return 0;
    /* Sent by others than the close box: the window is still never
     * destroyed behind the element's back. */
    case WM_CLOSE: close_dialog(dialog, window); return 0;
    case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP:
    case WM_MENUSELECT:
      if (menu_notification(dialog, message, wparam, lparam)) return 0;
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
      bool handled = false;
      LRESULT brush = control_colours(window, reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam), &handled);
      if (handled) return brush;
      break;
    }
    case WM_MDIACTIVATE:
      if (reinterpret_cast<HWND>(lparam) == window) dispatch_result(call_callback(dialog, "MDIACTIVATE_CB"));
      break;
    case WM_DROPFILES: drop_files(dialog, window, reinterpret_cast<HDROP>(wparam)); return 0;
    case MM_WOM_OPEN:
    case MM_WOM_CLOSE:
    case MM_WOM_DONE: wave_out_notification(dialog, message); return 0;
    case tray_message: tray_click(dialog, lparam); return 0;
    default: break;
  }
  return dialog_default_procedure(window, message, wparam, lparam);
}
