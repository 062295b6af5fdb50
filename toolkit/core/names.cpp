/* Handle names: name -> element and element -> latest name.
 *
 * Invariant kept by every call: when the element-to-name table gives a name
 * for an element, that name refers to the element; and an element that is
 * referred to by any name has an entry in the element-to-name table. Each
 * element's names are also kept in a set of its own, so destroying an element
 * removes all of its names and no name ever outlives its element. */
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core_state.h"
#include "element.h"
#include "names.h"
#include "text.h"

namespace {

/* Every name of each named element, kept beside the two tables so that
 * losing a name or being destroyed costs the element's own names, not a walk
 * of the whole name table. An element's set holds exactly the names that
 * refer to it. The elements are only used as keys, never read. */
std::unordered_map<const ZamElement *, std::unordered_set<std::string>> element_names;

void drop_name(ZamElement *element, const std::string &name) {
  auto found = element_names.find(element);
  if (found == element_names.end()) return;
  found->second.erase(name);
  if (found->second.empty()) element_names.erase(found);
}

/* Another name that still refers to the element, or none. Of several, the
 * one met first when walking the name table. */
bool find_other_name(ZamElement *element, std::string *name) {
  auto found = element_names.find(element);
  if (found == element_names.end()) return false;
  bool have = false;
  uint32_t best_bucket = 0, best_index = 0;
  for (const std::string &candidate : found->second) {
    uint32_t bucket = 0, index = 0;
    if (table_get(name_table, candidate.c_str()) != element) continue;
    if (!table_position(name_table, candidate.c_str(), &bucket, &index)) continue;
    if (!have || bucket < best_bucket || (bucket == best_bucket && index < best_index)) {
      have = true;
      best_bucket = bucket;
      best_index = index;
      *name = candidate;
    }
  }
  return have;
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
  ZamElement *now = static_cast<ZamElement *>(table_get(name_table, key.c_str()));
  if (now && now != previous) element_names[now].insert(key);
  if (previous && previous != now) {
    drop_name(previous, key);
    repair_reverse_entry(previous);
  }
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
  auto found = element_names.find(element);
  if (found != element_names.end()) {
    std::unordered_set<std::string> names = std::move(found->second);
    element_names.erase(found);
    for (const std::string &name : names) {
      if (table_get(name_table, name.c_str()) == element) table_remove(name_table, name.c_str());
    }
  }
  table_remove(element_name_table, element);
}

void forget_all_names(void) { element_names.clear(); }
