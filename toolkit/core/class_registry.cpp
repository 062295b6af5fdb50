/*
 * Creates, finds and frees element classes. Each class record holds a table of method slots.
 * ZamNewClass fills those slots with defaults that work on the element's own fields, its size
 * attributes or the driver, and registers the record twice: under its name, and under a lower-case
 * name for the description-language reader. ZamSetClassMethod and ZamGetClassMethod address slots
 * by the names in method_names, whose order gives the slot index.
 */
#include <cctype>
#include <cstdlib>
#include <string>

#include "attributes.h"
#include "core_state.h"
#include "element.h"
#include "driver.h"
#include "layout_passes.h"
#include "text.h"

// Entry i must name slot i, because method_slot returns the position of the match.
const char *const method_names[METHOD_COUNT] = {
    "SETNATURALSIZE", "SETCURRENTSIZE", "GETSIZE", "SETPOSITION",    "CREATE", "DESTROY", "MAP",
    "UNMAP",          "SETATTR",        "GETATTR", "GETDEFAULTATTR", "POPUP"};

namespace {

/* ---- Default methods installed by ZamNewClass ------------------------------ */

int default_set_natural_size(ZamElement *element) {
  if (!element || !element->element_class) return 0;
  auto get_size = reinterpret_cast<ZamGetSizeMethod>(element->element_class->methods[METHOD_GETSIZE]);
  if (!get_size) return 0;
  // The current natural size goes in, so a GETSIZE method that leaves a value untouched keeps it.
  int width = element->natural_width;
  int height = element->natural_height;
  int result = get_size(element, &width, &height);
  element->natural_width = width;
  element->natural_height = height;
  return result;
}

int default_set_current_size(ZamElement *element, int width, int height) {
  if (!element) return 0;
  // When a bit under the mask is set, the offered size is taken; otherwise the natural size stays.
  element->current_width = (element->expand & 0xC0) ? width : element->natural_width;
  element->current_height = (element->expand & 0x30) ? height : element->natural_height;
  return 0;
}

int default_get_size(ZamElement *element, int *width, int *height) {
  return read_size_attributes(element, width, height);
}

int default_set_position(ZamElement *element, int x, int y) {
  if (!element) return 0;
  element->x = x;
  element->y = y;
  return 0;
}

ZamElement *default_create(ZamClass *, void **) { return ZamCanvas(""); }

int default_map(ZamElement *element, ZamElement *dialog) {
  // An element that already has a native handle is left as it is and gives 0.
  if (!element || element->native_handle) return 0;
  return driver_create_native(element, dialog);
}

int default_set_attr(ZamElement *element, const char *name, const char *value) {
  return driver_set_attribute(element, name, value);
}

char *default_get_attr(ZamElement *element, const char *name) { return driver_get_attribute(element, name); }

char *default_get_default_attr(ZamElement *element, const char *name) {
  return driver_get_default_attribute(element, name);
}

std::string lower_case(const char *text) {
  std::string out(text);
  for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int method_slot(const char *method_name) {
  if (!method_name) return -1;
  for (int i = 0; i < METHOD_COUNT; ++i) {
    if (text_equal(method_names[i], method_name)) return i;
  }
  return -1;
}

void free_class_record(ZamClass *element_class) {
  std::free(element_class->name);
  std::free(element_class);
}

}  // namespace

ZamClass *ZamNewClass(const char *name, const char *format) {
  // A name that is already registered gives null, and the first class keeps the name.
  if (!name || table_get(class_table, name)) return nullptr;
  ZamClass *element_class = static_cast<ZamClass *>(std::calloc(1, sizeof(ZamClass)));
  if (!element_class) return nullptr;
  element_class->name = text_copy(name);
  if (!element_class->name) {
    std::free(element_class);
    return nullptr;
  }
  // The format pointer is kept as given, without copying it.
  element_class->format = format;
  ZamMethod *m = element_class->methods;
  m[METHOD_SETNATURALSIZE] = ZAM_METHOD(&default_set_natural_size);
  m[METHOD_SETCURRENTSIZE] = ZAM_METHOD(&default_set_current_size);
  m[METHOD_GETSIZE] = ZAM_METHOD(&default_get_size);
  m[METHOD_SETPOSITION] = ZAM_METHOD(&default_set_position);
  m[METHOD_CREATE] = ZAM_METHOD(&default_create);
  m[METHOD_DESTROY] = nullptr;
  m[METHOD_MAP] = ZAM_METHOD(&default_map);
  m[METHOD_UNMAP] = nullptr;
  m[METHOD_SETATTR] = ZAM_METHOD(&default_set_attr);
  m[METHOD_GETATTR] = ZAM_METHOD(&default_get_attr);
  m[METHOD_GETDEFAULTATTR] = ZAM_METHOD(&default_get_default_attr);
  m[METHOD_POPUP] = nullptr;
  // The lower-case key goes to the description-language reader's table, and the record's own name
  // copy is the key in class_table.
  table_set(zdl_class_table, lower_case(name).c_str(), element_class, VALUE_POINTER);
  table_set(class_table, element_class->name, element_class, VALUE_POINTER);
  return element_class;
}

int ZamSetClassMethod(ZamClass *element_class, const char *method_name, ZamMethod function) {
  int slot = method_slot(method_name);
  // Returns 1 for an unknown method name or a null class, and 0 after storing; a null function
  // empties the slot.
  if (!element_class || slot < 0) return 1;
  element_class->methods[slot] = function;
  return 0;
}

ZamMethod ZamGetClassMethod(ZamClass *element_class, const char *method_name) {
  int slot = method_slot(method_name);
  if (!element_class || slot < 0) return nullptr;
  return element_class->methods[slot];
}

ZamClass *ZamFindClass(const char *name) { return static_cast<ZamClass *>(table_get(class_table, name)); }

void ZamFreeClass(ZamClass *element_class) {
  if (!element_class) return;
  // Only entries that point at this record are removed, so another class registered under the same
  // name stays in place.
  if (table_get(class_table, element_class->name) == element_class) table_remove(class_table, element_class->name);
  /* The description-language reader must not find the freed record either. */
  std::string key = lower_case(element_class->name);
  if (table_get(zdl_class_table, key.c_str()) == element_class) table_remove(zdl_class_table, key.c_str());
  free_class_record(element_class);
}

void free_all_classes(void) {
  for (void *key = table_first(class_table); key; key = table_next(class_table)) {
    // Frees each registered record together with its name copy.
    free_class_record(static_cast<ZamClass *>(table_value(class_table)));
  }
}
