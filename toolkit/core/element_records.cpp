/* Extensions' records on elements, and which elements are alive. */
#include <cstddef>
#include <cstdint>
#include <new>
#include <unordered_map>
#include <vector>

#include "element.h"

struct ElementRecords {
  struct Entry {
    const void *key;
    void *record;
    ZamRecordDestructor destroy;
  };
  /* In the order the keys were first kept; an element has few. */
  std::vector<Entry> entries;
};

namespace {

/* Live elements by serial and by address. Elements outlive ZamClose, so the
 * registry is not part of the open toolkit's state. */
struct Registry {
  std::unordered_map<uint64_t, ZamElement *> by_serial;
  std::unordered_map<const ZamElement *, uint64_t> by_address;
  uint64_t last_serial = 0;
};

Registry &registry() {
  /* Never destroyed: elements may be destroyed by static destructors of a
   * program, after this file's statics would be gone. */
  static Registry *instance = new Registry;
  return *instance;
}

ElementRecords::Entry *find_entry(ZamElement *element, const void *key) {
  if (!element || !key || !element->records) return nullptr;
  for (ElementRecords::Entry &entry : element->records->entries) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

/* Takes the entry out of the list and returns it (the list is freed when it
 * becomes empty). */
ElementRecords::Entry remove_entry(ZamElement *element, ElementRecords::Entry *entry) {
  ElementRecords::Entry out = *entry;
  std::vector<ElementRecords::Entry> &entries = element->records->entries;
  entries.erase(entries.begin() + (entry - entries.data()));
  if (entries.empty()) {
    delete element->records;
    element->records = nullptr;
  }
  return out;
}

}  // namespace

void register_element(ZamElement *element) {
  Registry &r = registry();
  element->serial = ++r.last_serial;
  try {
    r.by_serial.emplace(element->serial, element);
    r.by_address[element] = element->serial;
  } catch (const std::bad_alloc &) {
    /* The element then never counts as alive; it still works otherwise. */
    r.by_serial.erase(element->serial);
  }
}

void unregister_element(ZamElement *element) {
  Registry &r = registry();
  auto found = r.by_address.find(element);
  if (found == r.by_address.end() || found->second != element->serial) return;
  r.by_address.erase(found);
  r.by_serial.erase(element->serial);
}

void destroy_element_records(ZamElement *element) {
  /* A destructor may remove other records of the same element: look again
   * from the end after each one. Records without a destructor stay (the
   * driver reads its own while it takes the native window down). */
  for (;;) {
    if (!element->records) return;
    std::vector<ElementRecords::Entry> &entries = element->records->entries;
    std::size_t i = entries.size();
    while (i > 0 && !entries[i - 1].destroy) --i;
    if (i == 0) return;
    ElementRecords::Entry entry = remove_entry(element, &entries[i - 1]);
    entry.destroy(element, entry.record);
  }
}

void free_element_records(ZamElement *element) {
  delete element->records;
  element->records = nullptr;
}

int ZamSetElementRecord(ZamElement *element, const void *key, void *record, ZamRecordDestructor destroy) {
  if (!element || !key) return -1;
  ElementRecords::Entry *entry = find_entry(element, key);
  if (!record) {
    if (!entry) return 0;
    ElementRecords::Entry old = remove_entry(element, entry);
    if (old.destroy) old.destroy(element, old.record);
    return 0;
  }
  if (element->destroying) return -1;
  if (entry) {
    ElementRecords::Entry old = *entry;
    entry->record = record;
    entry->destroy = destroy;
    if (old.record != record && old.destroy) old.destroy(element, old.record);
    return 0;
  }
  try {
    if (!element->records) element->records = new ElementRecords;
    element->records->entries.push_back({key, record, destroy});
  } catch (const std::bad_alloc &) {
    if (element->records && element->records->entries.empty()) {
      delete element->records;
      element->records = nullptr;
    }
    return -1;
  }
  return 0;
}

void *ZamGetElementRecord(ZamElement *element, const void *key) {
  ElementRecords::Entry *entry = find_entry(element, key);
  return entry ? entry->record : nullptr;
}

void *ZamTakeElementRecord(ZamElement *element, const void *key) {
  ElementRecords::Entry *entry = find_entry(element, key);
  return entry ? remove_entry(element, entry).record : nullptr;
}

unsigned long long ZamElementSerial(ZamElement *element) { return element ? element->serial : 0; }

ZamElement *ZamElementFromSerial(unsigned long long serial) {
  Registry &r = registry();
  auto found = r.by_serial.find(serial);
  return found == r.by_serial.end() ? nullptr : found->second;
}

int ZamIsElementAlive(ZamElement *element) {
  if (!element) return 0;
  Registry &r = registry();
  return r.by_address.count(element) ? 1 : 0;
}
