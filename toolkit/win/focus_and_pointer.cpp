/* Focus callbacks and the pointer entering and leaving an element's window.
 * The dialog and canvas procedures and the control procedures all report
 * through these, so every element raises the same callbacks the same way. */
#include "attributes.h"
#include "text.h"
#include "win_driver.h"

namespace {

typedef int (*FocusCallback)(ZamElement *element, int gained);

void canvas_focus_callback(ZamElement *element, int gained) {
  if (element->type_name != type_canvas) return;
  FocusCallback callback = callback_of<FocusCallback>(element, "FOCUS_CB");
  if (callback) callback(element, gained);
}

/* A button's mouse-over look changes only where it is drawn differently:
 * with visual styles, or when it is flat. */
void redraw_mouse_over(ZamElement *element) {
  if (element->type_name != type_button) return;
  HWND window = window_of(element);
  if (!window) return;
  if (visual_styles_flag || text_is_yes(ZamGetAttribute(element, "FLAT")))
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

/* A callback may destroy the element it was called for. Elements with a
 * window of their own are watched through it; the others cannot be. */
struct Watch {
  HWND window;
  bool watched;
  explicit Watch(ZamElement *element) : window(window_of(element)), watched(element_still_at(window, element)) {}
  bool lost(ZamElement *element) const { return watched && !element_still_at(window, element); }
};

}  // namespace

void focus_gained(ZamElement *element) {
  if (!element) return;
  Watch watch(element);
  call_callback(element, "GETFOCUS_CB");
  if (watch.lost(element)) return;
  if (element->type_name != type_dialog) {
    ZamElement *dialog = ZamDialogOf(element);
    if (dialog) win_keep(dialog, "_ZAMWIN_LASTFOCUS", element);
  }
  canvas_focus_callback(element, 1);
}

void focus_lost(ZamElement *element) {
  if (!element) return;
  Watch watch(element);
  call_callback(element, "KILLFOCUS_CB");
  if (watch.lost(element)) return;
  canvas_focus_callback(element, 0);
}

void pointer_enter_leave(ZamElement *element, int entering) {
  if (!element) return;
  Watch watch(element);
  int result;
  if (entering) {
    HWND window = window_of(element);
    if (window) {
      TRACKMOUSEEVENT track = {};
      track.cbSize = sizeof track;
      track.dwFlags = TME_LEAVE;
      track.hwndTrack = window;
      track.dwHoverTime = 1;
      TrackMouseEvent(&track);
    }
    if (env_get_attribute(element, "_ZAMWIN_ENTERWIN")) return;
    env_set_attribute(element, "_ZAMWIN_ENTERWIN", "1");
    if (element->type_name == type_button) {
      env_set_attribute(element, "_ZAMWIN_MOUSEOVER", "YES");
      redraw_mouse_over(element);
    }
    result = call_callback(element, "ENTERWINDOW_CB");
  } else {
    env_set_attribute(element, "_ZAMWIN_ENTERWIN", nullptr);
    if (element->type_name == type_button) {
      env_set_attribute(element, "_ZAMWIN_MOUSEOVER", nullptr);
      redraw_mouse_over(element);
    }
    result = call_callback(element, "LEAVEWINDOW_CB");
  }
  if (result == ZAM_CLOSE) {
    exit_request();
    if (!watch.lost(element)) env_set_attribute(element, "_ZAMWIN_ENTERWIN", nullptr);
  }
}
