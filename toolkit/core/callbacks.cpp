/*
 * Keeps named callbacks in the global callback table and per-element callbacks in each element's
 * attribute table. An element entry is either a function set by ZamSetCallback, or a text naming a
 * global entry resolved through ZamGetFunction. ZamGetFunction falls back to the "DEFAULT_ACTION"
 * function for any name except "IDLE_ACTION". Each ZamGetFunction call records the name it looked
 * up, so ZamGetCallbackName can report it.
 */
#include <string>
#include <cstdarg>
#include <cstring>

#include "core_state.h"
#include "driver.h"
#include "element.h"
#include "names.h"
#include "text.h"

namespace {

/* The name most recently looked up in the callback table (a copy, valid
 * until the next lookup). */
std::string last_callback_name;
// This stays false until the first lookup, so ZamGetCallbackName gives null before then.
bool have_last_callback_name = false;

/* The tables keep callbacks as data pointers. */
void *as_pointer(ZamCallback function) { return reinterpret_cast<void *>(function); }

ZamCallback as_function(void *pointer) { return reinterpret_cast<ZamCallback>(pointer); }

}  // namespace

ZamCallback ZamSetFunction(const char *name, ZamCallback function) {
  if (!name) return nullptr;
  // The previous entry is read as stored, without the DEFAULT_ACTION fallback.
  ZamCallback previous = as_function(table_get(callback_table, name));
  if (function) {
    table_set(callback_table, name, as_pointer(function), VALUE_POINTER);
  } else {
    table_remove(callback_table, name);
  }
  // The driver's idle function follows every change to IDLE_ACTION, including removal with null.
  if (std::strcmp(name, "IDLE_ACTION") == 0) driver_set_idle_function(function);
  return previous;
}

ZamCallback ZamGetFunction(const char *name) {
  if (!name) return nullptr;
  // The name is recorded before the lookup, so a name with no entry is still reported.
  last_callback_name = name;
  have_last_callback_name = true;
  ZamCallback function = as_function(table_get(callback_table, name));
  if (!function && std::strcmp(name, "IDLE_ACTION") != 0)
    function = as_function(table_get(callback_table, "DEFAULT_ACTION"));
  return function;
}

char *ZamGetCallbackName(void) {
  return have_last_callback_name ? const_cast<char *>(last_callback_name.c_str()) : nullptr;
}

ZamCallback get_callback(ZamElement *element, const char *name) {
  if (!element || !name) return nullptr;
  int mode = VALUE_POINTER;
  void *value = table_get_mode(element->attributes, name, &mode);
  if (!value) return nullptr;
  if (mode == VALUE_FUNCTION) return as_function(value);
  // A text entry names a global callback; an unknown name falls back the way ZamGetFunction does.
  return ZamGetFunction(static_cast<const char *>(value));
}

ZamCallback ZamGetCallback(ZamElement *element, const char *name) { return get_callback(element, name); }

ZamCallback ZamSetCallback(ZamElement *element, const char *name, ZamCallback function) {
  if (!element || !name) return nullptr;
  // Removing a callback returns null rather than the previous one.
  if (!function) {
    table_remove(element->attributes, name);
    return nullptr;
  }
  ZamCallback previous = get_callback(element, name);
  table_set(element->attributes, name, as_pointer(function), VALUE_FUNCTION);
  return previous;
}

ZamElement *ZamSetCallbacks(ZamElement *element, const char *name, ZamCallback function, ...) {
  if (!element) return nullptr;
  va_list args;
  va_start(args, function);
  // After the first pair, the arguments are further name/function pairs, ended by a null name.
  while (name) {
    ZamSetCallback(element, name, function);
    name = va_arg(args, const char *);
    if (!name) break;
    function = va_arg(args, ZamCallback);
  }
  va_end(args);
  return element;
}
