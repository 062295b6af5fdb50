/* How attributes reach native windows: the setter table, the getter and
 * default table, the propagation of inheritable attributes to children, and
 * the driver's attribute services. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "attributes.h"
#include "text.h"
#include "win_attributes.h"

namespace {

/* One row of the setter table: a name and its handler (may be absent). */
struct SetterRow {
  const char *name;
  AttributeSetter handler;
};

/* Handlers of attribute families that are not wired yet keep their rows
 * (so the names still propagate) without a handler. */

void set_read_only(ZamElement *element, const char *value);
void append_text(ZamElement *element, const char *value);

const SetterRow setter_table[] = {
    {"ACTIVE", set_active},
    {"BORDER", set_border},
    {"FGCOLOR", set_fgcolor},
    {"BGCOLOR", set_bgcolor},
    {"CONID", nullptr},
    {"CURSOR", set_cursor},
    {"CURCURSOR", set_current_cursor},
    {"MENU", set_menu_bar},
    {"SIZE", set_dialog_size},
    {"TITLE", set_title},
    {"VALUE", set_value},
    {"VISIBLE", set_visible},
    {"POSX", set_posx},
    {"POSY", set_posy},
    {"IMAGE", set_image},
    {"MASK", set_mask},
    {"NC", set_text_limit},
    {"APPEND", append_text},
    {"TIP", set_tip},
    {"TABSIZE", set_tab_size},
    {"CARET", set_caret},
    {"INSERT", set_insert},
    {"WINFONT", set_font},
    {"FONT", set_font},
    {"ICON", set_icon},
    {"SELECTEDTEXT", set_selected_text},
    {"SEPARATOR", set_separator},
    {"TOPMOST", set_topmost},
    {"SELECTION", set_selection},
    {"RASTERSIZE", set_dialog_rastersize},
    {"ALIGNMENT", set_alignment},
    {"READONLY", set_read_only},
    {"FULLSCREEN", set_full_screen},
    {"BRINGFRONT", set_bring_front},
    {"TRAYIMAGE", set_tray_image},
    {"TRAYTIP", set_tray_tip},
    {"TRAY", set_tray},
    {"HIDETASKBAR", set_hide_taskbar},
    {"LAYERED", set_layered},
    {"LAYERALPHA", set_layer_alpha},
    {"MDIARRANGE", set_mdi_arrange},
    {"MDIACTIVATE", set_mdi_activate},
    {"MDICLOSEALL", set_mdi_close_all},
    {"ZORDER", set_zorder},
    {"SHOWDROPDOWN", set_show_dropdown},
};

/* One row of the getter table: name, live getter, default text, default
 * function (each may be absent). */
struct GetterRow {
  const char *name;
  AttributeGetter getter;
  const char *default_text;
  AttributeGetter default_function;
};

const GetterRow getter_table[] = {
    {"SIZE", get_size, nullptr, nullptr},
    {"VALUE", get_value, nullptr, nullptr},
    {"VISIBLE", get_visible, nullptr, nullptr},
    {"ACTIVE", get_active, "YES", nullptr},
    {"POSY", nullptr, "0.0", nullptr},
    {"POSX", nullptr, "0.0", nullptr},
    {"MULTIPLE", nullptr, "NO", nullptr},
    {"CONID", get_conid, nullptr, nullptr},
    {"DRAWSIZE", get_drawsize, nullptr, nullptr},
    {"IMAGE", nullptr, nullptr, nullptr},
    {"IMINACTIVE", nullptr, nullptr, nullptr},
    {"IMPRESS", nullptr, nullptr, nullptr},
    {"BGCOLOR", nullptr, nullptr, default_bgcolor},
    {"FGCOLOR", get_fgcolor, nullptr, nullptr},
    {"CURSOR", nullptr, "ARROW", nullptr},
    {"TITLE", nullptr, nullptr, nullptr},
    {"NC", nullptr, "32767", nullptr},
    {"ICON", nullptr, nullptr, nullptr},
    {"KEY", nullptr, nullptr, nullptr},
    {"MENU", nullptr, nullptr, nullptr},
    {"VERTICAL", nullptr, "NO", nullptr},
    {"MIN", nullptr, "0.0", nullptr},
    {"MAX", nullptr, "1.0", nullptr},
    {"BORDER", nullptr, "YES", nullptr},
    {"XMIN", nullptr, "0.0", nullptr},
    {"XMAX", nullptr, "1.0", nullptr},
    {"YMAX", nullptr, "1.0", nullptr},
    {"YMIN", nullptr, "0.0", nullptr},
    {"DY", nullptr, "0.1", nullptr},
    {"DX", nullptr, "0.1", nullptr},
    {"WID", get_wid, nullptr, nullptr},
    {"SCROLLBAR", nullptr, "NO", nullptr},
    {"CARET", get_caret, nullptr, nullptr},
    {"EXPAND", nullptr, nullptr, default_expand},
    {"FONT", get_font_text, nullptr, nullptr},
    {"WINFONT", get_font_text, nullptr, nullptr},
    {"X", get_screen_x, nullptr, nullptr},
    {"Y", get_screen_y, nullptr, nullptr},
    {"SELECTEDTEXT", get_selected_text, nullptr, nullptr},
    {"SELECTION", get_selection, nullptr, nullptr},
    {"RASTERSIZE", get_rastersize, nullptr, nullptr},
    {"FULLSCREEN", get_full_screen, nullptr, nullptr},
    {"MDIACTIVE", get_mdi_active, nullptr, nullptr},
    {"MDINEXT", get_mdi_next, nullptr, nullptr},
};

static_assert(sizeof setter_table / sizeof setter_table[0] == 45, "45 setter rows");
static_assert(sizeof getter_table / sizeof getter_table[0] == 44, "44 getter rows");

bool is_mdi_command(const char *name) {
  return std::strcmp(name, "MDIARRANGE") == 0 || std::strcmp(name, "MDIACTIVATE") == 0 ||
         std::strcmp(name, "MDICLOSEALL") == 0;
}

const SetterRow *find_setter(const char *name) {
  for (const SetterRow &row : setter_table) {
    if (std::strcmp(row.name, name) == 0) return &row;
  }
  return nullptr;
}

const GetterRow *find_getter(const char *name) {
  for (const GetterRow &row : getter_table) {
    if (text_equal_nocase(row.name, name)) return &row;
  }
  return nullptr;
}

/* "READONLY" of texts and lists (a list's edit control). */
void set_read_only(ZamElement *element, const char *value) {
  const char *t = element->type_name;
  if (t != type_text && t != type_multiline && t != type_list) return;
  HWND window = window_of(element);
  if (t == type_list) window = reinterpret_cast<HWND>(win_kept(element, "_ZAMWIN_EDITBOX"));
  if (!window) return;
  SendMessageA(window, EM_SETREADONLY, text_is_yes_nocase(value) ? TRUE : FALSE, 0);
}

/* "APPEND": the current value, a line break for a multiline, the text. */
void append_text(ZamElement *element, const char *value) {
  const char *t = element->type_name;
  if (t != type_text && t != type_multiline && t != type_list) return;
  const char *current = ZamGetAttribute(element, "VALUE");
  std::string joined(current ? current : "");
  if (t == type_multiline) joined += "\n";
  if (value) joined += value;
  ZamStoreAttribute(element, "VALUE", joined.c_str());
}

}  // namespace

/* ---- Small helpers ------------------------------------------------------------- */

int is_being_mapped(ZamElement *element) { return env_get_inherited(element, "_ZAMWIN_IS_MAPPING") != nullptr; }

/* ---- Setting, getting, defaults --------------------------------------------------- */

void set_native_attribute(ZamElement *element, const char *name, const char *value) {
  if (!element || !name) return;
  const SetterRow *row = find_setter(name);
  if (row) {
    if (row->handler) row->handler(element, value);
  } else {
    /* A number too large for an int counts as the largest: no list has
     * such an item. */
    char *end = nullptr;
    long number = std::strtol(name, &end, 10);
    if (end == name) return;
    if (number > 0x7FFFFFFFL) number = 0x7FFFFFFFL;
    if (number < -0x7FFFFFFFL) number = -0x7FFFFFFFL;
    set_list_item(element, static_cast<int>(number), value);
  }

  /* The MDI commands are requests to the client, done once; handed down they
   * would be repeated per child, and "MDICLOSEALL" may have destroyed the
   * element it was set on. */
  if (!is_inheritable(name) || std::strcmp(name, "VISIBLE") == 0 || is_mdi_command(name)) return;
  for (ZamElement *child = element->first_child; child; child = child->next_sibling) {
    /* A child with its own value keeps it, and so does its subtree. */
    if (!env_get_attribute(child, name)) set_native_attribute(child, name, value);
  }
}

char *get_native_attribute(ZamElement *element, const char *name) {
  if (!element || !name) return nullptr;
  const GetterRow *row = find_getter(name);
  return row && row->getter ? row->getter(element) : nullptr;
}

char *get_default_attribute(ZamElement *element, const char *name) {
  if (!element || !name) return nullptr;
  const GetterRow *row = find_getter(name);
  if (!row) return nullptr;
  if (row->default_function) return row->default_function(element);
  return const_cast<char *>(row->default_text);
}

void reapply_attribute(ZamElement *element, const char *name) {
  if (!element || !name) return;
  const char *value = env_get_inherited(element, name);
  if (!value) return;
  const SetterRow *row = find_setter(name);
  if (row && row->handler) row->handler(element, value);
}

int scrollbar_size(void) {
  int vertical = GetSystemMetrics(SM_CXVSCROLL);
  int horizontal = GetSystemMetrics(SM_CYHSCROLL);
  return vertical > horizontal ? vertical : horizontal;
}

/* ---- The driver's attribute services ----------------------------------------------- */

int driver_set_attribute(ZamElement *element, const char *name, const char *value) {
  set_native_attribute(element, name, value);
  return 0;
}

char *driver_get_attribute(ZamElement *element, const char *name) { return get_native_attribute(element, name); }

char *driver_get_default_attribute(ZamElement *element, const char *name) {
  return get_default_attribute(element, name);
}
