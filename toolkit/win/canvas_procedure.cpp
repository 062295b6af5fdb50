/* The canvas procedure: a canvas's size, painting, keys, mouse, wheel and
 * scroll bars become its callbacks. Any callback may destroy the canvas (or
 * its dialog), so after each one the canvas is looked up again before it is
 * touched. */
#include "attributes.h"
#include "text.h"
#include "win_attributes.h"
#include "win_driver.h"

namespace {

// These are the signatures the canvas's callbacks are cast to by callback_of; each call below must
// pass exactly these arguments.
typedef int (*ActionCallback)(ZamElement *element, float x, float y);
typedef int (*ResizeCallback)(ZamElement *element, int width, int height);
typedef int (*KeyPressCallback)(ZamElement *element, int code, int pressed);
typedef int (*MotionCallback)(ZamElement *element, int x, int y, char *status);
typedef int (*ButtonCallback)(ZamElement *element, int button, int pressed, int x, int y, char *status);
typedef int (*WheelCallback)(ZamElement *element, float delta, int x, int y, char *status);

/* The signed 16-bit halves of a message parameter (coordinates). */
int low_half(LPARAM value) { return static_cast<short>(LOWORD(value)); }
// The halves are signed so that points outside the window while captured stay negative; for
// example, 0xFFFB gives -5.
int high_half(LPARAM value) { return static_cast<short>(HIWORD(value)); }

void canvas_size(ZamElement *canvas, HWND window) {
  /* During the first mapping "MAP_CB" comes first; results are ignored. */
  if (env_get_inherited(canvas, "_ZAMWIN_IS_MAPPING")) {
    call_callback(canvas, "MAP_CB");
    // "MAP_CB" may destroy the canvas, so it is looked up again before "RESIZE_CB".
    if (!element_still_at(window, canvas)) return;
  }
  ResizeCallback resize = callback_of<ResizeCallback>(canvas, "RESIZE_CB");
  if (!resize) return;
  RECT client;
  GetClientRect(window, &client);
  // The client rectangle starts at 0,0, so its right and bottom are the width and height.
  resize(canvas, client.right, client.bottom);
}

void canvas_paint(ZamElement *canvas, HWND window) {
  ActionCallback action = callback_of<ActionCallback>(canvas, "ACTION");
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run even without an "ACTION", so the update region is validated and no
  // further WM_PAINT follows.
  HDC paint_dc = BeginPaint(window, &paint);
  /* Drawing code finds the paint context through this location. */
  env_set_attribute(canvas, "HDC_WMPAINT", reinterpret_cast<const char *>(&paint_dc));
  if (action) action(canvas, ZamGetFloat(canvas, "POSX"), ZamGetFloat(canvas, "POSY"));
  // The location is cleared only while the canvas still exists, because the callback may have
  // destroyed it.
  if (element_still_at(window, canvas)) env_set_attribute(canvas, "HDC_WMPAINT", nullptr);
  EndPaint(window, &paint);
}

void canvas_erase(ZamElement *canvas, HWND window, HDC dc) {
  /* A canvas with an "ACTION" paints everything itself. */
  if (get_callback(canvas, "ACTION")) return;
  RECT client;
  GetClientRect(window, &client);
  HBRUSH brush = brush_of_color(ZamGetAttribute(canvas, "BGCOLOR"));
  // If "BGCOLOR" does not read as a colour, the system window brush is used. The procedure then
  // returns 1, so nothing else erases.
  FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
}

void canvas_key(ZamElement *canvas, WPARAM virtual_key, int pressed) {
  KeyPressCallback callback = callback_of<KeyPressCallback>(canvas, "KEYPRESS_CB");
  if (!callback) return;
  int code = key_code(virtual_key);
  // A key with code 0 is not reported. A ZAM_CLOSE result goes through dispatch_result.
  if (code != 0) dispatch_result(callback(canvas, code, pressed));
}

void canvas_motion(ZamElement *canvas, HWND window, WPARAM keys, LPARAM point) {
  pointer_enter_leave(canvas, 1);
  if (!element_still_at(window, canvas)) return;
  // A window class without a cursor hides the pointer over the canvas.
  if (!GetClassLongPtrA(window, GCLP_HCURSOR)) SetCursor(nullptr);
  MotionCallback motion = callback_of<MotionCallback>(canvas, "MOTION_CB");
  if (!motion) return;
  /* The result is ignored: a motion never ends the loop. */
  motion(canvas, low_half(point), high_half(point), mouse_status(keys, false));
  // Once no mouse button is held, any capture left over from a press is dropped.
  if (!(keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) release_mouse();
}

/* After a button callback the cursor is set again, as for a move. */
void refresh_cursor(HWND window) {
  // Posing as a client-area move makes the window pick its cursor again.
  SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void canvas_press(ZamElement *canvas, HWND window, char button, bool double_click, WPARAM keys, LPARAM point) {
  HWND focus = GetFocus();
  if (focus != window && !IsChild(window, focus)) {
    SetFocus(window);
    /* The focus callbacks ran in between. */
    if (!element_still_at(window, canvas)) return;
  }
  ButtonCallback callback = callback_of<ButtonCallback>(canvas, "BUTTON_CB");
  if (!callback) return;
  char *status = mouse_status(keys, double_click);
  // Capture comes before the callback, so a drag outside the window still reaches the canvas until
  // the release.
  capture_mouse(window);
  int result = callback(canvas, button, 1, low_half(point), high_half(point), status);
  if (result == ZAM_CLOSE) {
    exit_request();
    release_mouse();
  } else if (!element_still_at(window, canvas)) {
    /* The capture would stay with a window that is gone. */
    release_mouse();
  } else if (mouse_captured()) {
    refresh_cursor(window);
  }
}

void canvas_release(ZamElement *canvas, HWND window, char button, WPARAM keys, LPARAM point) {
  ButtonCallback callback = callback_of<ButtonCallback>(canvas, "BUTTON_CB");
  if (!callback) return;
  char *status = mouse_status(keys, false);
  mouse_status_button(button);
  // The released button is marked in the status and the capture is released before "BUTTON_CB"
  // runs.
  release_mouse();
  dispatch_result(callback(canvas, button, 0, low_half(point), high_half(point), status));
  if (element_still_at(window, canvas)) refresh_cursor(window);
}

void canvas_wheel(ZamElement *canvas, HWND window, WPARAM wparam, LPARAM point) {
  int delta = static_cast<short>(HIWORD(wparam));
  WheelCallback wheel = callback_of<WheelCallback>(canvas, "WHEEL_CB");
  if (!wheel) {
    wheel_scroll_canvas(canvas, window, delta);
    return;
  }
  /* One notch of 120 units is 1.0. */
  float notches = static_cast<float>(delta) * 0.008333334f;
  dispatch_result(wheel(canvas, notches, low_half(point), high_half(point), mouse_status(LOWORD(wparam), false)));
}

/* Which button a mouse message is about, and whether it is a double click. */
bool button_message(UINT message, char *button, bool *pressed, bool *double_click) {
  switch (message) {
    case WM_LBUTTONDOWN:
      *button = '1';
      *pressed = true;
      *double_click = false;
      return true;
    case WM_MBUTTONDOWN:
      *button = '2';
      *pressed = true;
      *double_click = false;
      return true;
    case WM_RBUTTONDOWN:
      *button = '3';
      *pressed = true;
      *double_click = false;
      return true;
    case WM_LBUTTONDBLCLK:
      *button = '1';
      *pressed = true;
      *double_click = true;
      return true;
    case WM_MBUTTONDBLCLK:
      *button = '2';
      *pressed = true;
      *double_click = true;
      return true;
    case WM_RBUTTONDBLCLK:
      *button = '3';
      *pressed = true;
      *double_click = true;
      return true;
    case WM_LBUTTONUP:
      *button = '1';
      *pressed = false;
      *double_click = false;
      return true;
    case WM_MBUTTONUP:
      *button = '2';
      *pressed = false;
      *double_click = false;
      return true;
    case WM_RBUTTONUP:
      *button = '3';
      *pressed = false;
      *double_click = false;
      return true;
    default: return false;
  }
}

}  // namespace

LRESULT CALLBACK canvas_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ZamElement *canvas = element_of_window(window);
  // A window that no longer names a canvas gets only the default handling.
  if (!canvas) return DefWindowProcA(window, message, wparam, lparam);
  char button;
  bool pressed, double_click;
  if (button_message(message, &button, &pressed, &double_click)) {
    if (pressed) {
      canvas_press(canvas, window, button, double_click, wparam, lparam);
    } else {
      canvas_release(canvas, window, button, wparam, lparam);
    }
    // Mouse button messages never reach DefWindowProcA.
    return 0;
  }
  switch (message) {
    case WM_SIZE: canvas_size(canvas, window); return 0;
    case WM_PAINT: canvas_paint(canvas, window); return 0;
    // Returning 1 tells Windows that the background is erased.
    case WM_ERASEBKGND: canvas_erase(canvas, window, reinterpret_cast<HDC>(wparam)); return 1;
    case WM_SETFOCUS: focus_gained(canvas); return 0;
    case WM_KILLFOCUS: focus_lost(canvas); return 0;
    /* Arrow keys and characters reach a canvas inside a dialog. */
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: canvas_key(canvas, wparam, 1); return 0;
    case WM_KEYUP: canvas_key(canvas, wparam, 0); return 0;
    case WM_MOUSEMOVE: canvas_motion(canvas, window, wparam, lparam); return 0;
    case WM_MOUSEWHEEL: canvas_wheel(canvas, window, wparam, lparam); return 0;
    case WM_HSCROLL: scroll_canvas(canvas, window, SB_HORZ, LOWORD(wparam), HIWORD(wparam)); return 0;
    case WM_VSCROLL: scroll_canvas(canvas, window, SB_VERT, LOWORD(wparam), HIWORD(wparam)); return 0;
    case WM_MOUSELEAVE: pointer_enter_leave(canvas, 0); return 0;
    case WM_COMMAND:
      /* Controls created on the canvas notify while their dialog maps. */
      if (text_is_yes(env_get_inherited(canvas, "_ZAMWIN_IS_MAPPING"))) return 0;
      return dispatch_command(reinterpret_cast<HWND>(lparam), wparam, window);
    case WM_DRAWITEM:
      // A zero identifier means a menu item sent the message, which gets the default handling
      // here.
      if (wparam == 0) break;
      draw_item(reinterpret_cast<const DRAWITEMSTRUCT *>(lparam));
      return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
      bool handled = false;
      LRESULT brush = control_colours(window, reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam), &handled);
      // When control_colours does not handle the control, the default colours apply.
      if (handled) return brush;
      break;
    }
    case WM_DROPFILES: drop_files(canvas, window, reinterpret_cast<HDROP>(wparam)); return 0;
    case MM_WOM_OPEN:
    case MM_WOM_CLOSE:
    case MM_WOM_DONE: wave_out_notification(canvas, message); return 0;
    // The capture is released so that the opening menu gets the mouse.
    case WM_INITMENU: release_mouse(); return 0;
    default: break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
