/* Handle names: name -> element and element -> latest name.
 *
 * Invariant kept by every call: when the element-to-name table gives a name
 * for an element, that name refers to the element; and an element that is
 * referred to by any name has an entry in the element-to-name table. So
 * destroying an element can remove all of its names through the reverse
 * table, and no name ever outlives its element. */
#include <cstdio>
#include <string>

#include "core_state.h"
#include "element.h"
#include "names.h"
#include "text.h"

namespace {

/* Another name that still refers to the element, or none. */
bool find_other_name(ZamElement *element, std::string *name) {
  for (void *key = table_first(name_table); key; key = table_next(name_table)) {
    if (table_value(name_table) == element) {
      *name = static_cast<const char *>(key);
      return true;
    }
  }
  return false;
}

/* Restores the invariant for an element that lost a name. */
void repair_reverse_entry(ZamElement *element) {
  const char *current = static_cast<const char *>(table_get(element_name_table, element));
  if (current && table_get(name_table, current) == element) return;
  table_remove(element_name_table, element);
  std::string other;
  if (find_other_name(element, &other)) table_set(element_name_table, element, other.c_str(), VALUE_STRING);
}

}  // namespace

ZamElement *ZamSetHandle(const char *name, ZamElement *element) {
  if (!name) return nullptr;
  /* The name may be the reverse entry's own copy, which the updates below
   * free: work on a private copy. */
  std::string key(name);
  ZamElement *previous = static_cast<ZamElement *>(table_get(name_table, key.c_str()));
  if (element) {
    table_set(name_table, key.c_str(), element, VALUE_POINTER);
    table_set(element_name_table, element, key.c_str(), VALUE_STRING);
  } else {
    table_remove(name_table, key.c_str());
  }
  if (previous && previous != element) repair_reverse_entry(previous);
  return previous;
}

ZamElement *ZamGetHandle(const char *name) {
  if (!name) return nullptr;
  return static_cast<ZamElement *>(table_get(name_table, name));
}

char *ZamGetName(ZamElement *element) {
  if (!element) return nullptr;
  return static_cast<char *>(table_get(element_name_table, element));
}

const char *handle_name_of(ZamElement *element) {
  const char *name = ZamGetName(element);
  if (name || !element) return name;
  char automatic[64];
  std::snprintf(automatic, sizeof automatic, "_ZAM_NAME(%p)", static_cast<void *>(element));
  ZamSetHandle(automatic, element);
  return ZamGetName(element);
}

namespace {

int collect_names(char **names, int count, bool dialogs_only) {
  if (!names || count < 1) return 0;
  int written = 0;
  for (void *key = table_first(name_table); key && written < count; key = table_next(name_table)) {
    ZamElement *element = static_cast<ZamElement *>(table_value(name_table));
    if (dialogs_only && (!element || element->type_name != type_dialog)) continue;
    names[written++] = static_cast<char *>(key);
  }
  return written;
}

}  // namespace

int ZamGetAllNames(char **names, int count) { return collect_names(names, count, false); }

int ZamGetAllDialogs(char **names, int count) { return collect_names(names, count, true); }

void forget_element_names(ZamElement *element) {
  if (!element) return;
  for (;;) {
    const char *name = static_cast<const char *>(table_get(element_name_table, element));
    if (!name) break;
    if (table_get(name_table, name) != element) {
      /* Not expected while the invariant holds; never loop on it. */
      table_remove(element_name_table, element);
      continue;
    }
    ZamSetHandle(name, nullptr);
  }
}
