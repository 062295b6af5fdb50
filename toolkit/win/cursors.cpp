/* Mouse cursors by name: the system's standard cursors, the application's
 * cursor resources and cursors made from image elements; the "CURSOR" and
 * "CURCURSOR" handlers. */
#include <cstring>

#include "element.h"
#include "win_attributes.h"

namespace {

struct NamedCursor {
  const char *name;
  LPCTSTR standard; /* a system cursor, or null for a resource of the application */
  const char *resource;
};

const NamedCursor named_cursors[] = {
    {"ARROW", IDC_ARROW, nullptr},        {"TEXT", IDC_IBEAM, nullptr},
    {"BUSY", IDC_WAIT, nullptr},          {"CROSS", IDC_CROSS, nullptr},
    {"RESIZE_S", IDC_SIZENS, nullptr},    {"RESIZE_N", IDC_SIZENS, nullptr},
    {"RESIZE_W", IDC_SIZEWE, nullptr},    {"RESIZE_E", IDC_SIZEWE, nullptr},
    {"RESIZE_NW", IDC_SIZENWSE, nullptr}, {"RESIZE_SE", IDC_SIZENWSE, nullptr},
    {"RESIZE_NE", IDC_SIZENESW, nullptr}, {"RESIZE_SW", IDC_SIZENESW, nullptr},
    {"MOVE", IDC_SIZEALL, nullptr},       {"APPSTARTING", IDC_APPSTARTING, nullptr},
    {"HELP", IDC_HELP, nullptr},          {"NO", IDC_NO, nullptr},
    {"UPARROW", IDC_UPARROW, nullptr},    {"HAND", IDC_HAND, nullptr},
    {"PEN", nullptr, "CURSOR_PEN"},       {"ZAM", nullptr, "CURSOR_ZAM"},
};

bool hides_cursor(const char *name) { return std::strcmp(name, "NULL") == 0 || std::strcmp(name, "NONE") == 0; }

/* The cursor a name stands for: named, else made from an image; null for
 * the hiding names and for names that are nothing. */
HCURSOR cursor_of_name(const char *name, HWND window) {
  HCURSOR cursor = named_cursor(name);
  if (!cursor) cursor = icon_for(name, window, "CURSOR");
  return cursor;
}

}  // namespace

HCURSOR named_cursor(const char *name) {
  if (!name || hides_cursor(name)) return nullptr;
  for (const NamedCursor &entry : named_cursors) {
    if (std::strcmp(entry.name, name) != 0) continue;
    if (entry.standard) return LoadCursor(nullptr, entry.standard);
    return LoadCursorA(win_instance, entry.resource);
  }
  return LoadCursorA(win_instance, name);
}

void set_cursor(ZamElement *element, const char *value) {
  if (!element || !value) return;
  if (element->type_name != type_dialog && element->type_name != type_canvas) return;
  HWND window = window_of(element);
  if (!window) return;
  HCURSOR cursor = cursor_of_name(value, window);
  /* A name that is no cursor at all keeps the cursor the window has: only
   * "NULL" and "NONE" take the pointer away. */
  if (!cursor && !hides_cursor(value)) return;
  SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
  if (!IsIconic(window)) SetCursor(cursor);
}

void set_current_cursor(ZamElement *element, const char *value) {
  if (!element || !value) return;
  HWND window = window_of(element);
  if (!window) return;
  HCURSOR cursor = cursor_of_name(value, window);
  if (!cursor && !hides_cursor(value)) return;
  SetCursor(cursor);
}
