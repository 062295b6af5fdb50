/* The native-handle table: native window -> element. Every window that the
 * driver creates is entered right after creation and removed before it is
 * destroyed, so late messages of a dying window reach no element. */
#include "core_state.h"
#include "table.h"
#include "win_driver.h"

void native_handle_add(HWND window, ZamElement *element) {
  if (!window || !element || !native_handle_table) return;
  table_set(native_handle_table, window, element, VALUE_POINTER);
}

void native_handle_remove(HWND window) {
  if (!window || !native_handle_table) return;
  table_remove(native_handle_table, window);
}

ZamElement *element_of_window(HWND window) {
  if (!window || !native_handle_table) return nullptr;
  if (!IsWindow(window)) return nullptr;
  /* Windows of other threads never reach the toolkit's callbacks. */
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return nullptr;
  ZamElement *element = static_cast<ZamElement *>(table_get(native_handle_table, window));
  if (!element || !element->type_name) return nullptr;
  return element;
}

HWND window_of(ZamElement *element) {
  if (!element || !element->native_handle) return nullptr;
  if (element->type_name == type_image || element->type_name == type_menu || element->type_name == type_submenu ||
      element->type_name == type_item || element->type_name == type_separator || element->type_name == type_color)
    return nullptr;
  return static_cast<HWND>(element->native_handle);
}
