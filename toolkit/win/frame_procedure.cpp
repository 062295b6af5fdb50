/* The subclass procedure of frames: the frame paints its background only
 * around the controls inside it (so they do not flicker) and lets the mouse
 * through to its dialog. */
#include <cstdlib>

#include "attributes.h"
#include "text.h"
#include "type_traits.h"
#include "win_attributes.h"
#include "win_driver.h"

namespace {

/* Removes from the clip region the rectangles of the element's visible
 * descendants (frame-relative), so that erasing the frame leaves them be. */
void exclude_descendants(HDC dc, ZamElement *frame, ZamElement *element) {
  for (ZamElement *child = element->first_child; child; child = child->next_sibling) {
    if (text_flag(ZamGetAttribute(child, "VISIBLE")) == 0) continue;
    const char *type = child->type_name;
    if (!type_borrows_window(type)) {
      int width = child->current_width;
      int height = child->current_height;
      HWND window = window_of(child);
      if (type == type_list && window) {
        RECT rect;
        GetWindowRect(window, &rect);
        width = rect.right - rect.left;
        height = rect.bottom - rect.top;
      }
      int left = child->x - frame->x;
      int top = child->y - frame->y;
      ExcludeClipRect(dc, left, top, left + width, top + height);
    }
    if (type == type_zbox) {
      ZamElement *shown = ZamGetHandle(ZamGetAttribute(child, "VALUE"));
      if (shown && shown->parent == child) exclude_descendants(dc, frame, shown);
    } else if (type != type_frame && type != type_canvas) {
      exclude_descendants(dc, frame, child);
    }
  }
}

/* A frame's background: its "BGCOLOR", else the dialog background colour. */
void erase_frame(ZamElement *frame, HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  if (!env_get_attribute(frame, "TITLE")) InflateRect(&client, -2, -2);
  int saved = SaveDC(dc);
  IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  exclude_descendants(dc, frame, frame);
  HBRUSH brush = brush_of_color(ZamGetAttribute(frame, "BGCOLOR"));
  if (!brush) {
    const char *index = ZamGetGlobal("_ZAMWIN_DLGBGCOLOR");
    brush = GetSysColorBrush(index ? std::atoi(index) : COLOR_BTNFACE);
  }
  FillRect(dc, &client, brush);
  RestoreDC(dc, saved);
}

/* The mouse goes through a frame to the dialog beneath. While the mouse
 * hook is on, the frame's own lines take it: its 2-pixel border and, for a
 * frame with a title, the title's band along the top. */
LRESULT frame_hit_test(ZamElement *frame, HWND window, LPARAM point) {
  if (!mouse_hook_flag(-1)) return HTTRANSPARENT;
  POINT at = {static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  ScreenToClient(window, &at);
  RECT client;
  GetClientRect(window, &client);
  RECT inner = client;
  InflateRect(&inner, -2, -2);
  if (!PtInRect(&inner, at)) return HTCLIENT;
  if (env_get_attribute(frame, "TITLE") && at.y - client.top < 12) return HTCLIENT;
  return HTTRANSPARENT;
}

}  // namespace

LRESULT CALLBACK frame_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ZamElement *frame = element_of_window(window);
  if (!frame) return DefWindowProcA(window, message, wparam, lparam);
  WNDPROC previous = reinterpret_cast<WNDPROC>(win_kept(frame, "_ZAMWIN_FRAMEOLDPROC__"));
  if (message == WM_ERASEBKGND && text_flag(ZamGetAttribute(frame, "CLIPCHILDREN")) != 0) {
    erase_frame(frame, window, reinterpret_cast<HDC>(wparam));
    return 1;
  }
  if (message == WM_NCHITTEST) return frame_hit_test(frame, window, lparam);
  if (previous) return CallWindowProcA(previous, window, message, wparam, lparam);
  return DefWindowProcA(window, message, wparam, lparam);
}
