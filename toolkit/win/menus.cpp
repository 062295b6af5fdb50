/* Menus: menu bars and popup menus, their command identifiers and the
 * notifications of a dialog's menu bar. */
#include "attributes.h"
#include "names.h"
#include "win_driver.h"

/* The menu bar named by "MENU" is mapped with the dialog as its parent;
 * returns its native menu, or null without one. */
HMENU map_dialog_menu(ZamElement *dialog) {
  HMENU menu_handle = nullptr;
  ZamElement *menu = ZamGetHandle(env_get_inherited(dialog, "MENU"));
  if (menu && menu->type_name == type_menu) {
    env_set_attribute(menu, "_ZAMWIN_DIALOG", reinterpret_cast<const char *>(dialog));
    menu->parent = dialog;
    map_in_dialog(menu);
    menu_handle = static_cast<HMENU>(menu->native_handle);
  }
  return menu_handle;
}

ZamElement *element_of_command(int) { return nullptr; }

void choose_menu_item(ZamElement *) {}

int popup_menu(ZamElement *, int, int) { return 1; }

int menu_notification(ZamElement *, UINT, WPARAM, LPARAM) { return 0; }
