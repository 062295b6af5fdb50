/* The dialog and canvas window procedures. They find the element of their
 * window in the native-handle table and turn messages into callbacks; what
 * they do not handle goes to the default procedure. */
#include <cstdlib>

#include <cstdio>

#include "layout.h"
#include "attributes.h"
#include "names.h"
#include "text.h"
#include "type_traits.h"
#include "win_driver.h"

namespace {

typedef int (*CanvasActionCallback)(ZamElement *element, float x, float y);
typedef int (*ShowCallback)(ZamElement *element, int state);
typedef int (*ResizeCallback)(ZamElement *element, int width, int height);

void show_callback(ZamElement *dialog, int state) {
  ZamCallback callback = get_callback(dialog, "SHOW_CB");
  if (!callback) return;
  auto show = reinterpret_cast<ShowCallback>(reinterpret_cast<void (*)(void)>(callback));
  dispatch_result(show(dialog, state));
}

/* The user resized the dialog: its client size becomes its "RASTERSIZE"
 * and its contents are laid out again in it. */
void user_resize(ZamElement *dialog, HWND window, int width, int height) {
  char size[32];
  std::snprintf(size, sizeof size, "%ix%i", width, height);
  env_store_attribute(dialog, "RASTERSIZE", size);
  env_set_attribute(dialog, "SIZE", nullptr);
  if (layout(dialog) == 0 && dialog->first_child) apply_geometry(dialog->first_child);
  InvalidateRect(window, nullptr, TRUE);
  const char *clip = ZamGetAttribute(dialog, "CLIPCHILDREN");
  if (text_flag(clip) != 0) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void dialog_size(ZamElement *dialog, HWND window, WPARAM type, LPARAM size) {
  if (text_is_yes(env_get_attribute(dialog, "_ZAMWIN_NOT_WM_SIZE"))) return;
  const bool minimised = text_is_yes(env_get_attribute(dialog, "_ZAMWIN_MINIMIZE_STATE"));
  if (type == SIZE_MINIMIZED) {
    show_callback(dialog, 2);
    env_set_attribute(dialog, "_ZAMWIN_MINIMIZE_STATE", "YES");
    return;
  }
  if (minimised && (type == SIZE_RESTORED || type == SIZE_MAXIMIZED)) {
    show_callback(dialog, 1);
    env_set_attribute(dialog, "_ZAMWIN_MINIMIZE_STATE", nullptr);
    if (type == SIZE_RESTORED) return;
  }
  user_resize(dialog, window, LOWORD(size), HIWORD(size));
}

/* The close box: "CLOSE_CB" decides; unless it says ZAM_IGNORE, an MDI
 * child is destroyed and any other dialog hidden. The default procedure
 * never destroys the window. */
void close_dialog(ZamElement *dialog) {
  int result = call_callback(dialog, "CLOSE_CB");
  if (result == ZAM_CLOSE) exit_request();
  if (result == ZAM_IGNORE) return;
  const char *mdi_child = ZamGetAttribute(dialog, "MDICHILD");
  if (text_is_yes_nocase(mdi_child)) {
    ZamDestroy(dialog);
  } else if (close_mdi_children(dialog) == 0) {
    ZamHide(dialog);
  }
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
  COLORREF colour =
      SetTextColor(item->hDC, GetSysColor((item->itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextA(item->hDC, title, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetTextColor(item->hDC, colour);
  SetBkMode(item->hDC, mode);
  if (item->itemState & ODS_FOCUS) {
    InflateRect(&rect, -4, -4);
    DrawFocusRect(item->hDC, &rect);
  }
}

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
  unsigned char red = 0, green = 0, blue = 0;
  HBRUSH brush = nullptr;
  bool own_brush = false;
  const char *colour = ZamGetAttribute(frame, "BGCOLOR");
  if (colour && parse_color(colour, &red, &green, &blue)) {
    brush = CreateSolidBrush(RGB(red, green, blue));
    own_brush = brush != nullptr;
  }
  if (!brush) {
    const char *index = ZamGetGlobal("_ZAMWIN_DLGBGCOLOR");
    brush = GetSysColorBrush(index ? std::atoi(index) : COLOR_BTNFACE);
  }
  FillRect(dc, &client, brush);
  if (own_brush) DeleteObject(brush);
  RestoreDC(dc, saved);
}

}  // namespace

int call_callback(ZamElement *element, const char *name) {
  ZamCallback callback = get_callback(element, name);
  return callback ? callback(element) : ZAM_DEFAULT;
}

LRESULT CALLBACK frame_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ZamElement *frame = element_of_window(window);
  if (!frame) return DefWindowProcA(window, message, wparam, lparam);
  WNDPROC previous = reinterpret_cast<WNDPROC>(const_cast<char *>(env_get_attribute(frame, "_ZAMWIN_FRAMEOLDPROC__")));
  if (message == WM_ERASEBKGND && text_flag(ZamGetAttribute(frame, "CLIPCHILDREN")) != 0) {
    erase_frame(frame, window, reinterpret_cast<HDC>(wparam));
    return 1;
  }
  if (message == WM_NCHITTEST && !mouse_hook_flag(-1)) return HTTRANSPARENT;
  if (previous) return CallWindowProcA(previous, window, message, wparam, lparam);
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK dialog_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ZamElement *dialog = element_of_window(window);
  if (!dialog) return DefWindowProcA(window, message, wparam, lparam);
  switch (message) {
    case WM_SIZE: dialog_size(dialog, window, wparam, lparam); break;
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) != SC_CLOSE) break;
      close_dialog(dialog);
      return 0;
    case WM_CLOSE: close_dialog(dialog); return 0;
    case WM_COMMAND:
      if (text_is_yes(env_get_attribute(dialog, "_ZAMWIN_IS_MAPPING"))) break;
      if (dispatch_command(reinterpret_cast<HWND>(lparam), wparam, window) != -1) return 0;
      break;
    case WM_INITMENUPOPUP:
    case WM_UNINITMENUPOPUP:
    case WM_MENUSELECT:
      if (menu_notification(dialog, message, wparam, lparam)) return 0;
      break;
    case WM_DRAWITEM:
      if (wparam != 0) {
        draw_button(reinterpret_cast<const DRAWITEMSTRUCT *>(lparam));
        return TRUE;
      }
      break;
    default: break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

LRESULT CALLBACK canvas_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ZamElement *canvas = element_of_window(window);
  if (!canvas) return DefWindowProcA(window, message, wparam, lparam);
  switch (message) {
    case WM_SIZE: {
      /* During the first mapping "MAP_CB" comes first; results are ignored. */
      if (env_get_inherited(canvas, "_ZAMWIN_IS_MAPPING")) call_callback(canvas, "MAP_CB");
      ZamCallback callback = get_callback(canvas, "RESIZE_CB");
      if (callback) {
        RECT client;
        GetClientRect(window, &client);
        auto resize = reinterpret_cast<ResizeCallback>(reinterpret_cast<void (*)(void)>(callback));
        resize(canvas, client.right, client.bottom);
      }
      return 0;
    }
    case WM_PAINT: {
      ZamCallback callback = get_callback(canvas, "ACTION");
      PAINTSTRUCT paint;
      HDC paint_dc = BeginPaint(window, &paint);
      /* Drawing code finds the paint context through this location. */
      env_set_attribute(canvas, "HDC_WMPAINT", reinterpret_cast<const char *>(&paint_dc));
      if (callback) {
        auto action = reinterpret_cast<CanvasActionCallback>(reinterpret_cast<void (*)(void)>(callback));
        action(canvas, ZamGetFloat(canvas, "POSX"), ZamGetFloat(canvas, "POSY"));
      }
      env_set_attribute(canvas, "HDC_WMPAINT", nullptr);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      /* A canvas with an "ACTION" paints everything itself. */
      if (get_callback(canvas, "ACTION")) return 1;
      RECT client;
      GetClientRect(window, &client);
      unsigned char red = 255, green = 255, blue = 255;
      const char *colour = ZamGetAttribute(canvas, "BGCOLOR");
      if (colour) parse_color(colour, &red, &green, &blue);
      HBRUSH brush = CreateSolidBrush(RGB(red, green, blue));
      if (brush) {
        FillRect(reinterpret_cast<HDC>(wparam), &client, brush);
        DeleteObject(brush);
      }
      return 1;
    }
    default: break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}
