/* Every button is owner-drawn: its face (themed when visual styles are on,
 * a classic edge otherwise), flat or raised, its title or picture, the
 * pressed and greyed pictures, and the focus rectangle. */
#include <cstring>

#include "attributes.h"
#include "element.h"
#include "text.h"
#include "win_attributes.h"

namespace {

/* Push-button part and its states in the "BUTTON" theme class. */
const int push_button_part = 1;
// Theme states for that part. draw_themed_face picks one of them: disabled wins over pressed, and
// pressed wins over hot.
const int state_normal = 1, state_hot = 2, state_pressed = 3, state_disabled = 4;

// Falls back to the system button-face colour when the element is null or its "BGCOLOR" does not
// read as a colour, because colour_of leaves the output untouched in that case.
COLORREF element_colour(ZamElement *element) {
  COLORREF colour = GetSysColor(COLOR_BTNFACE);
  if (element) colour_of(element, "BGCOLOR", &colour);
  return colour;
}

// The brush comes from the shared cache, so nothing is deleted here. When the cache cannot create
// a brush, the area is left unpainted.
void fill(HDC dc, const RECT &area, COLORREF colour) {
  HBRUSH brush = brush_of_rgb(colour);
  if (brush) FillRect(dc, &area, brush);
}

// The attribute names an element by its handle name. Any named element that is not an image counts
// as no picture.
ZamElement *image_of(ZamElement *button, const char *name) {
  ZamElement *image = ZamGetHandle(ZamGetAttribute(button, name));
  return image && image->type_name == type_image ? image : nullptr;
}

/* The themed face; false when the theme cannot be had, so that the caller
 * draws the classic one. */
bool draw_themed_face(const DRAWITEMSTRUCT *item, UINT state, COLORREF colour, COLORREF parent_colour,
                      bool fill_content) {
  const ThemeFunctions &theme = theme_functions();
  // With visual styles off, or either the open or the draw entry point missing, the caller falls
  // back to the classic face.
  if (!visual_styles_flag || !theme.open || !theme.draw_background) return false;
  HANDLE data = theme.open(item->hwndItem, L"BUTTON");
  if (!data) return false;
  int margin = theme_margin(item->hwndItem);
  RECT content = item->rcItem;
  // The content is the item inset by the theme margin. For example, a 0,0,100,30 item with a
  // margin of 3 gives content 3,3,97,27.
  InflateRect(&content, -margin, -margin);
  /* The parent's background shows through the rounded corners. */
  int saved = SaveDC(item->hDC);
  // With the content clipped out, filling the whole item paints only the margin ring in the
  // parent's colour. Restoring the DC then drops that clip before the theme background is drawn.
  ExcludeClipRect(item->hDC, content.left, content.top, content.right, content.bottom);
  fill(item->hDC, item->rcItem, parent_colour);
  RestoreDC(item->hDC, saved);
  int look = state_normal;
  if (state & ODS_DISABLED) {
    look = state_disabled;
  } else if (state & ODS_SELECTED) {
    look = state_pressed;
  } else if (state & ODS_HOTLIGHT) {
    look = state_hot;
  }
  // The background is drawn over the parent-coloured ring, so whatever the theme leaves undrawn at
  // the rounded corners shows the parent's colour.
  theme.draw_background(data, item->hDC, push_button_part, look, &item->rcItem, nullptr);
  // Callers ask for this fill only for a text button without a title; otherwise the themed
  // interior stays as drawn.
  if (fill_content) fill(item->hDC, content, colour);
  if (theme.close) theme.close(data);
  return true;
}

void draw_face(const DRAWITEMSTRUCT *item, UINT state, COLORREF colour, COLORREF parent_colour, bool fill_content) {
  // Without a theme, the whole item takes the button colour and a soft edge, sunken while pressed
  // and raised otherwise.
  if (draw_themed_face(item, state, colour, parent_colour, fill_content)) return;
  RECT area = item->rcItem;
  fill(item->hDC, area, colour);
  DrawEdge(item->hDC, &area, (state & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_SOFT | BF_RECT);
}

/* One line, centred; 1 pixel right and down while pressed. */
void draw_title(ZamElement *button, const DRAWITEMSTRUCT *item, UINT state) {
  const char *title = ZamGetAttribute(button, "TITLE");
  if (!title || !*title) return;
  HDC dc = item->hDC;
  const RECT &area = item->rcItem;
  int saved = SaveDC(dc);
  // Uses the control's own font, or the stock system font when it has none. The saved DC restores
  // the previous font, clip, colours and alignment afterwards.
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(item->hwndItem, WM_GETFONT, 0, 0));
  SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  SetBkMode(dc, TRANSPARENT);
  COLORREF text = GetSysColor(COLOR_BTNTEXT);
  if (state & ODS_DISABLED) {
    text = GetSysColor(COLOR_GRAYTEXT);
  } else {
    colour_of(button, "FGCOLOR", &text);
  }
  SetTextColor(dc, text);
  SetTextAlign(dc, TA_CENTER | TA_TOP);
  TEXTMETRICA metrics;
  std::memset(&metrics, 0, sizeof metrics);
  GetTextMetricsA(dc, &metrics);
  int shift = (state & ODS_SELECTED) ? 1 : 0;
  int x = area.left + (area.right - area.left) / 2 + shift;
  // TA_CENTER makes x the text's midpoint. For example, with top 0, bottom 30 and tmHeight 16, y =
  // (30 - 16 + 1) / 2 = 7, which becomes 8 while pressed.
  int y = area.top + (area.bottom - area.top - metrics.tmHeight + 1) / 2 + shift;
  TextOutA(dc, x, y, title, static_cast<int>(std::strlen(title)));
  RestoreDC(dc, saved);
}

void draw_focus(const DRAWITEMSTRUCT *item, UINT state, int border) {
  if (!(state & ODS_FOCUS)) return;
  RECT area = item->rcItem;
  // The focus rectangle sits inside the face's border.
  InflateRect(&area, -border, -border);
  DrawFocusRect(item->hDC, &area);
}

/* Copies the picture clipped to the item, centred or at its corner. */
void copy_picture(const DRAWITEMSTRUCT *item, HBITMAP bitmap, ZamElement *picture, bool centred, int shift) {
  int width = 0, height = 0;
  image_size(picture, &width, &height);
  const RECT &area = item->rcItem;
  int x = area.left, y = area.top;
  // With a 40x40 item and a 16x16 picture, the picture goes to left+12, top+12, plus the shift.
  // When not centred, it is placed at the item's top-left corner.
  if (centred) {
    x += (area.right - area.left - width) / 2 + shift;
    y += (area.bottom - area.top - height) / 2 + shift;
  }
  HDC memory = CreateCompatibleDC(item->hDC);
  if (!memory) return;
  int saved = SaveDC(item->hDC);
  IntersectClipRect(item->hDC, area.left, area.top, area.right, area.bottom);
  // The previous bitmap is selected back before the memory DC is deleted, so the caller can still
  // delete the picture's bitmap.
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(item->hDC, x, y, width, height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, previous);
  RestoreDC(item->hDC, saved);
  DeleteDC(memory);
}

enum class Mode { text, picture, pressed_picture, inactive_picture };

void draw_button(ZamElement *button, const DRAWITEMSTRUCT *item) {
  COLORREF colour = element_colour(button);
  // An owner-drawn control that is not a button only gets the background colour.
  if (item->CtlType != ODT_BUTTON) {
    fill(item->hDC, item->rcItem, colour);
    return;
  }
  ZamElement *image = image_of(button, "IMAGE");
  ZamElement *pressed_image = image_of(button, "IMPRESS");
  ZamElement *inactive_image = image_of(button, "IMINACTIVE");
  bool flat = text_flag(ZamGetAttribute(button, "FLAT")) == 1;
  COLORREF parent_colour = element_colour(button->parent);
  // The mouse-over flag both adds the hot look and frames a flat button.
  bool mouse_over = text_is_yes(static_cast<const char *>(env_get_attribute(button, "_ZAMWIN_MOUSEOVER")));

  /* A button with both pictures shows them bare, without a face. */
  int border = 0;
  bool framed = false;
  if (!(image && pressed_image)) {
    // A theme margin of 0 (for example the classic look) counts as a 2-pixel border. That border
    // decides both the focus inset and whether pictures are centred.
    border = theme_margin(item->hwndItem);
    if (border == 0) border = 2;
    framed = !flat || mouse_over;
  }
  UINT state = item->itemState;
  if (mouse_over) state |= ODS_HOTLIGHT;

  // A picture is chosen only for a full redraw, a selection change or a focus change.
  bool drawing = (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS)) != 0;
  Mode mode = Mode::text;
  ZamElement *picture = image;
  // The inactive picture takes precedence even outside those actions, and falls back to "IMAGE"
  // when "IMINACTIVE" is not an image. The pressed picture is used only while selected. Otherwise
  // the plain picture is used, or the title.
  if (image && text_flag(ZamGetAttribute(button, "ACTIVE")) == 0) {
    mode = Mode::inactive_picture;
    if (inactive_image) picture = inactive_image;
  } else if (pressed_image && drawing && (state & ODS_SELECTED)) {
    mode = Mode::pressed_picture;
    picture = pressed_image;
  } else if (image && drawing) {
    mode = Mode::picture;
  }

  if (mode == Mode::text) {
    // The face fills its content only when there is no title.
    draw_face(item, state, colour, parent_colour,
              !ZamGetAttribute(button, "TITLE") || !*ZamGetAttribute(button, "TITLE"));
    draw_title(button, item, state);
    if (!flat) draw_focus(item, state, border);
    return;
  }

  /* Made anew at every paint, so that the transparent pixels take this
   * button's own background. */
  HBITMAP bitmap = button_picture(button, item->hDC, mode == Mode::pressed_picture);
  // If no bitmap can be made, the button colour fills the item so that it is not left unpainted.
  if (!bitmap) {
    fill(item->hDC, item->rcItem, colour);
    return;
  }
  if (mode == Mode::pressed_picture) {
    // With both pictures set the border stays 0, so the pressed picture is copied at the corner,
    // with no face, no shift and no focus rectangle.
    copy_picture(item, bitmap, picture, border != 0, 0);
  } else {
    // A flat button shows its face only while the pointer is over it; otherwise only its colour is
    // drawn under the picture.
    if (framed) {
      draw_face(item, state, colour, parent_colour, false);
    } else {
      fill(item->hDC, item->rcItem, colour);
    }
    copy_picture(item, bitmap, picture, border != 0, (state & ODS_SELECTED) ? 1 : 0);
    if (!flat) draw_focus(item, state, border);
  }
  // The bitmap is made for this paint only, so it is deleted here.
  DeleteObject(bitmap);
}

}  // namespace

// Dispatches by element type. A null item, a window that is not an element, or any other type
// draws nothing.
void draw_item(const DRAWITEMSTRUCT *item) {
  if (!item) return;
  ZamElement *element = element_of_window(item->hwndItem);
  if (!element) return;
  if (element->type_name == type_button) draw_button(element, item);
  if (element->type_name == type_label) draw_label(element, item);
}
