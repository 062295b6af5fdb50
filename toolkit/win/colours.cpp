/* Colour texts as Windows colours: "r g b", the name of a "color" element,
 * or one of the system colour names; and the "BGCOLOR" handler, which gives
 * dialogs their class background and repaints. */
#include <cstring>

#include "attributes.h"
#include "element.h"
#include "win_attributes.h"

namespace {

/* The position of a name is its GetSysColor index. */
const char *const system_colour_names[] = {
    "COLOR_SCROLLBAR",    "COLOR_BACKGROUND",  "COLOR_ACTIVECAPTION", "COLOR_INACTIVECAPTION",
    "COLOR_MENU",         "COLOR_WINDOW",      "COLOR_WINDOWFRAME",   "COLOR_MENUTEXT",
    "COLOR_WINDOWTEXT",   "COLOR_CAPTIONTEXT", "COLOR_ACTIVEBORDER",  "COLOR_INACTIVEBORDER",
    "COLOR_APPWORKSPACE", "COLOR_HIGHLIGHT",   "COLOR_HIGHLIGHTTEXT", "COLOR_BTNFACE",
    "COLOR_BTNSHADOW",    "COLOR_GRAYTEXT",    "COLOR_BTNTEXT",       "COLOR_INACTIVECAPTIONTEXT",
    "COLOR_BTNHIGHLIGHT"};

static_assert(sizeof system_colour_names / sizeof system_colour_names[0] == 21, "21 system colour names");

bool is_redrawn_type(ZamElement *element) {
  const char *t = element->type_name;
  return t != type_hbox && t != type_vbox && t != type_fill;
}

}  // namespace

int system_colour_index(const char *text) {
  if (!text) return -1;
  for (int index = 0; index < 21; ++index) {
    if (std::strcmp(system_colour_names[index], text) == 0) return index;
  }
  return -1;
}

int colour_of_text(const char *text, COLORREF *colour) {
  if (!text) return 0;
  COLORREF result = 0;
  int index = system_colour_index(text);
  int found = 1;
  if (index >= 0) {
    result = GetSysColor(index);
  } else {
    unsigned char red = 0, green = 0, blue = 0;
    found = parse_color(text, &red, &green, &blue);
    result = RGB(red, green, blue);
  }
  if (colour && found) *colour = result;
  return found;
}

int colour_of(ZamElement *element, const char *name, COLORREF *colour) {
  if (!element || !name) return 0;
  /* A text that reads as no colour counts as absent, so that callers keep
   * the system's colour instead of painting an arbitrary one. */
  return colour_of_text(ZamGetAttribute(element, name), colour);
}

void set_dialog_background(ZamElement *dialog) {
  HWND window = window_of(dialog);
  if (!window || dialog->type_name != type_dialog) return;
  COLORREF colour;
  if (!colour_of(dialog, "BGCOLOR", &colour)) return;
  HBRUSH brush = brush_of_rgb(colour);
  if (brush) SetClassLongPtrA(window, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
}

void set_bgcolor(ZamElement *element, const char *) {
  if (!element || !element->native_handle || !is_redrawn_type(element)) return;
  HWND window = window_of(element);
  if (!window) return;
  if (element->type_name == type_dialog) set_dialog_background(element);
  UINT flags = RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW;
  if (element->type_name == type_canvas) flags |= RDW_ERASE;
  RedrawWindow(window, nullptr, nullptr, flags);
}
