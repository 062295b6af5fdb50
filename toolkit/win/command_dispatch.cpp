/* WM_COMMAND of dialogs and canvases: the element concerned and its
 * callbacks. For now only a button's click reaches its "ACTION". */
#include "attributes.h"
#include "text.h"
#include "win_driver.h"

int press_button(ZamElement *button) {
  if (call_callback(button, "ACTION") == ZAM_CLOSE) {
    exit_request();
    return 0;
  }
  return 1;
}

void call_list_action(ZamElement *, int, int) {}

int dispatch_command(HWND control, WPARAM wparam, HWND) {
  ZamElement *element = control ? element_of_window(control) : nullptr;
  if (!element) return -1;
  if (element->type_name == type_button && HIWORD(wparam) == BN_CLICKED) press_button(element);
  return 0;
}
