/* WM_COMMAND of dialogs and canvases: the element concerned and its
 * callbacks. For now a button's click reaches its "ACTION" and a menu
 * item's choice reaches the menu code. */
#include "attributes.h"
#include "text.h"
#include "win_driver.h"

namespace {

/* The control's window names its element whatever the code; a menu item or
 * accelerator comes by its command identifier; the rest is the parent's. */
ZamElement *element_of_command_message(HWND control, WPARAM wparam, HWND parent) {
  const int code = HIWORD(wparam);
  const int identifier = LOWORD(wparam);
  if (control) return element_of_window(control);
  if (code == 0 && identifier > 10) return element_of_command(identifier);
  return element_of_window(parent);
}

}  // namespace

int press_button(ZamElement *button) {
  if (call_callback(button, "ACTION") == ZAM_CLOSE) {
    exit_request();
    return 0;
  }
  return 1;
}

void call_list_action(ZamElement *, int, int) {}

int dispatch_command(HWND control, WPARAM wparam, HWND parent) {
  ZamElement *element = element_of_command_message(control, wparam, parent);
  if (!element) return -1;
  const char *type = element->type_name;
  if (type == type_button && HIWORD(wparam) == BN_CLICKED) {
    press_button(element);
  } else if (type == type_item) {
    choose_menu_item(element);
  }
  return 0;
}
