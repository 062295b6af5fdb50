/* Menus: menu bars and popup menus, their entries and labels, the choice of
 * an item and the notifications of a dialog's menu bar. */
#include <cstdint>
#include <cstring>
#include <string>

#include "attributes.h"
#include "names.h"
#include "text.h"
#include "win_attributes.h"

namespace {

typedef int (*MenuActionCallback)(ZamElement *item, int checked);

/* Private attributes of menu elements:
 *   "_ZAMWIN_MENUBAR"    on a menu whose native menu is a bar (CreateMenu);
 *   "_ZAMWIN_MENUPARENT" on an entry that opens a popup (a submenu, or a
 *                        menu placed in a menu): the native menu holding it;
 *   "_ZAMWIN_MENUOPENED" on the menu such an entry opens; it shares the
 *                        entry's popup, which the entry owns. */
const char *const bar_key = "_ZAMWIN_MENUBAR";
const char *const container_key = "_ZAMWIN_MENUPARENT";
const char *const opened_key = "_ZAMWIN_MENUOPENED";

bool is_type(const ZamElement *element, const char *type) { return element && element->type_name == type; }

bool is_menu_bar(ZamElement *menu) { return env_get_attribute(menu, bar_key) != nullptr; }

HMENU native_menu(ZamElement *element) { return static_cast<HMENU>(element->native_handle); }

/* The identifier Windows reports for an entry; 0 (never reported) for an
 * element that got none. */
UINT command_of(ZamElement *element) { return element->id > 0 ? static_cast<UINT>(element->id) : 0; }

const char *title_of(ZamElement *element) { return ZamGetAttribute(element, "TITLE"); }

/* Check-mark bitmaps of items from the images named by "IMAGE" and
 * "IMPRESS": the images' cached bitmaps, which the entries lose again when
 * an image is destroyed. */
HBITMAP menu_bitmap_of_image(HMENU menu, UINT command, ZamElement *image) { return menu_picture(menu, command, image); }

void set_menu_item_bitmaps(HMENU menu, ZamElement *item) {
  ZamElement *image = ZamGetHandle(creation_value(item, "IMAGE"));
  if (!image) return;
  ZamElement *pressed = ZamGetHandle(creation_value(item, "IMPRESS"));
  HBITMAP unchecked = menu_bitmap_of_image(menu, command_of(item), image);
  HBITMAP checked = pressed ? menu_bitmap_of_image(menu, command_of(item), pressed) : nullptr;
  if (!unchecked) return;
  MENUITEMINFOA info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = MIIM_CHECKMARKS;
  info.hbmpChecked = checked;
  info.hbmpUnchecked = unchecked;
  SetMenuItemInfoA(menu, command_of(item), FALSE, &info);
}

void append_item(HMENU menu, ZamElement *item) {
  item->native_handle = menu;
  UINT flags = MF_STRING;
  if (creation_flag(item, "ACTIVE") == 0) flags |= MF_GRAYED;
  AppendMenuA(menu, flags, command_of(item), menu_label(item, title_of(item)));
  set_menu_item_bitmaps(menu, item);
  const char *value = env_get_inherited(item, "VALUE");
  if (value && std::strcmp(value, "ON") == 0) CheckMenuItem(menu, command_of(item), MF_BYCOMMAND | MF_CHECKED);
}

/* A submenu (or a menu placed in a menu) opens a popup built from its
 * first child, the menu it holds. */
void append_popup(HMENU menu, ZamElement *entry) {
  HMENU popup = CreatePopupMenu();
  if (!popup) {
    menu_identifier_release(entry);
    return;
  }
  entry->native_handle = popup;
  win_keep(entry, container_key, menu);
  ZamElement *opened = entry->first_child;
  if (is_type(opened, type_menu) && !opened->native_handle) {
    opened->native_handle = popup;
    env_set_attribute(opened, opened_key, "YES");
    build_menu(opened);
  }
  UINT flags = MF_POPUP;
  if (creation_flag(entry, "ACTIVE") == 0) flags |= MF_GRAYED;
  AppendMenuA(menu, flags, reinterpret_cast<UINT_PTR>(popup), menu_label(entry, title_of(entry)));
}

/* Position of the popup entry that opens popup inside menu, or -1. */
int position_of_popup(HMENU menu, HMENU popup) {
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    if (GetSubMenu(menu, position) == popup) return position;
  }
  return -1;
}

/* A menu bar attached to the window of the dialog that shows it is taken
 * off the window before it dies, so the window keeps no dead menu. */
void detach_from_dialog(ZamElement *menu) {
  ZamElement *dialog = reinterpret_cast<ZamElement *>(win_kept(menu, "_ZAMWIN_DIALOG"));
  HWND window = window_of(dialog);
  if (window && GetMenu(window) == native_menu(menu)) SetMenu(window, nullptr);
}

}  // namespace

void build_menu(ZamElement *menu) {
  if (!menu || !menu->native_handle) return;
  HMENU native = native_menu(menu);
  menu_identifier_take(menu);
  for (ZamElement *child = menu->first_child; child; child = child->next_sibling) {
    const char *type = child->type_name;
    if (type == type_item) {
      menu_identifier_take_wished(child, env_get_attribute(child, "COMMANDID"));
      append_item(native, child);
    } else if (type == type_submenu || type == type_menu) {
      menu_identifier_take(child);
      append_popup(native, child);
    } else if (type == type_separator) {
      /* The separator keeps its menu as native handle, so that its
       * destruction gives its identifier back. */
      menu_identifier_take_wished(child, env_get_attribute(child, "COMMANDID"));
      child->native_handle = native;
      AppendMenuA(native, MF_SEPARATOR, command_of(child), nullptr);
    }
    /* Other types have no entry and take no identifier: nothing would
     * give it back. */
  }
}

const char *menu_label(ZamElement *element, const char *title) {
  if (!element) return "";
  if (!title) title = "";
  const int code = key_code_of_name(env_get_attribute(element, "KEY"));
  std::string label = title;
  if (code >= 1 && code <= 255) {
    const size_t place = label.find(static_cast<char>(code));
    if (place != std::string::npos) label.insert(place, 1, '&');
  }
  env_store_attribute(element, "_ZAMWIN_MENULABEL", label.c_str());
  const char *stored = env_get_attribute(element, "_ZAMWIN_MENULABEL");
  return stored ? stored : "";
}

void map_menu_bar(ZamElement *menu) {
  if (!menu || menu->native_handle) return;
  HMENU bar = CreateMenu();
  if (!bar) return;
  menu->native_handle = bar;
  env_set_attribute(menu, bar_key, "YES");
  build_menu(menu);
}

/* The menu bar named by "MENU" is mapped with the dialog as its parent;
 * returns its native menu, or null without one. A menu already mapped as a
 * popup (on its own or inside another menu) has no bar to give. */
HMENU map_dialog_menu(ZamElement *dialog) {
  HMENU menu_handle = nullptr;
  ZamElement *menu = ZamGetHandle(env_get_inherited(dialog, "MENU"));
  if (menu && menu->type_name == type_menu && (!menu->native_handle || is_menu_bar(menu))) {
    win_keep(menu, "_ZAMWIN_DIALOG", dialog);
    menu->parent = dialog;
    map_in_dialog(menu);
    menu_handle = static_cast<HMENU>(menu->native_handle);
  }
  return menu_handle;
}

void set_menu_bar(ZamElement *dialog, const char *value) {
  HWND window = is_type(dialog, type_dialog) ? window_of(dialog) : nullptr;
  if (!window) return;
  ZamElement *named = ZamGetHandle(value);
  HMENU old_bar = GetMenu(window);
  HMENU bar = map_dialog_menu(dialog);
  if (bar == old_bar) return;
  /* The bar taken off no longer belongs to this dialog: it must not reach
   * the dialog (nor its memory) once the dialog is gone. */
  ZamElement *previous = menu_of_native(old_bar);
  if (previous && previous != named) {
    win_keep(previous, "_ZAMWIN_DIALOG", nullptr);
    if (previous->parent == dialog) previous->parent = nullptr;
  }
  SetMenu(window, bar);
}

void destroy_menu_native(ZamElement *element) {
  if (!element || !element->native_handle) return;
  HMENU own = native_menu(element);
  const UINT command = command_of(element);
  menu_identifier_release(element);
  if (element->type_name == type_item || element->type_name == type_separator) {
    /* Its entry leaves the menu that is still there, so no entry is left
     * whose identifier could be handed to another element. */
    if (command && IsMenu(own)) DeleteMenu(own, command, MF_BYCOMMAND);
  } else if (void *kept_container = win_kept(element, container_key)) {
    HMENU container = static_cast<HMENU>(kept_container);
    const int position = IsMenu(container) ? position_of_popup(container, own) : -1;
    if (position >= 0) RemoveMenu(container, static_cast<UINT>(position), MF_BYPOSITION);
    if (IsMenu(own)) DestroyMenu(own);
    win_keep(element, container_key, nullptr);
  } else if (element->type_name == type_menu && !env_get_attribute(element, opened_key)) {
    detach_from_dialog(element);
    if (IsMenu(own)) DestroyMenu(own);
  }
  element->native_handle = nullptr;
}

ZamElement *find_menu_element(ZamElement *menu, HMENU native) {
  if (!native) return nullptr;
  ZamElement *element = menu;
  while (is_type(element, type_submenu)) {
    if (element->native_handle == native) return element;
    element = element->first_child;
  }
  if (!is_type(element, type_menu)) return nullptr;
  for (ZamElement *child = element->first_child; child; child = child->next_sibling) {
    ZamElement *found = find_menu_element(child, native);
    if (found) return found;
  }
  return nullptr;
}

void choose_menu_item(ZamElement *item) {
  if (!is_type(item, type_item)) return;
  HMENU menu = native_menu(item);
  const UINT state = menu ? GetMenuState(menu, command_of(item), MF_BYCOMMAND) : static_cast<UINT>(-1);
  const int checked = state != static_cast<UINT>(-1) && (state & MF_CHECKED) ? 1 : 0;
  MenuActionCallback action = callback_of<MenuActionCallback>(item, "ACTION");
  /* The item (and its dialog) may be gone once the callback returns. */
  if (action && action(item, checked) == ZAM_CLOSE) exit_request();
}

int popup_menu(ZamElement *menu, int x, int y) {
  if (!is_type(menu, type_menu)) return 1;
  HWND active = GetActiveWindow();
  if (!menu->native_handle) {
    HMENU popup = CreatePopupMenu();
    if (!popup) return 1;
    menu->native_handle = popup;
    build_menu(menu);
  }
  /* A bar (a dialog's menu bar, or a menu mapped as one) is no popup, and
   * an empty menu has nothing to show. */
  if (is_menu_bar(menu) || GetMenuItemCount(native_menu(menu)) <= 0) return 1;
  /* Windows shows a popup menu only for an owner window. */
  if (!active) return 1;
  if (x == -5 || y == -5) {
    POINT pointer = {0, 0};
    GetCursorPos(&pointer);
    if (x == -5) x = pointer.x;
    if (y == -5) y = pointer.y;
  }
  ZamElement *owner = element_of_window(active);
  /* Windows closes a tray icon's menu properly only when its window is in
   * the foreground and gets a message after the menu. */
  const bool tray = owner && text_is_yes(ZamGetAttribute(owner, "TRAY"));
  if (tray) SetForegroundWindow(active);
  const UINT command =
      static_cast<UINT>(TrackPopupMenu(native_menu(menu), TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, active, nullptr));
  if (tray) PostMessageA(active, WM_NULL, 0, 0);
  /* The choice arrives here, not as WM_COMMAND. */
  if (command) choose_menu_item(element_of_command(static_cast<int>(command)));
  return 0;
}

int menu_notification(ZamElement *dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!dialog) return 0;
  ZamElement *bar = ZamGetHandle(ZamGetAttribute(dialog, "MENU"));
  if (message == WM_INITMENUPOPUP || message == WM_UNINITMENUPOPUP) {
    ZamElement *element = find_menu_element(bar, reinterpret_cast<HMENU>(wparam));
    if (element) call_callback(element, message == WM_INITMENUPOPUP ? "OPEN_CB" : "MENUCLOSE_CB");
    return 1;
  }
  if (message != WM_MENUSELECT) return 0;
  const UINT flags = HIWORD(wparam);
  const UINT position_or_command = LOWORD(wparam);
  ZamElement *element;
  if (flags != 0xFFFF && (flags & (MF_POPUP | MF_SYSMENU))) {
    HMENU menu = reinterpret_cast<HMENU>(lparam);
    element = menu ? find_menu_element(bar, GetSubMenu(menu, static_cast<int>(position_or_command))) : nullptr;
  } else {
    element = element_of_command(static_cast<int>(position_or_command));
  }
  if (!element) return 0;
  if (std::strcmp(ZamGetClassName(element), "item") == 0) dispatch_result(call_callback(element, "HIGHLIGHT_CB"));
  return 1;
}
