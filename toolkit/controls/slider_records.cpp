/* The records of the live sliders. A slider's callbacks may destroy it, so
 * every handler finds the record here by the element's address before it
 * touches the element: a destroyed slider is no longer listed and is never
 * read. */
#include <cstdlib>
#include <unordered_map>

#include "attributes.h"
#include "slider.h"

namespace {

std::unordered_map<ZamElement *, SliderRecord *> &live_records(void) {
  static std::unordered_map<ZamElement *, SliderRecord *> records;
  return records;
}

}  // namespace

SliderRecord *slider_record_attach(ZamElement *element) {
  if (!element) return nullptr;
  SliderRecord *record = static_cast<SliderRecord *>(std::calloc(1, sizeof(SliderRecord)));
  if (!record) return nullptr;
  /* An address can come back for a new element; a record left for the old
   * one is not this slider's. */
  auto found = live_records().find(element);
  if (found != live_records().end()) std::free(found->second);
  live_records()[element] = record;
  env_set_attribute(element, "_ZAMVAL_DATA", reinterpret_cast<const char *>(record));
  return record;
}

SliderRecord *slider_record_of(ZamElement *element) {
  if (!element) return nullptr;
  auto found = live_records().find(element);
  if (found == live_records().end()) return nullptr;
  if (env_get_attribute(element, "_ZAMVAL_DATA") != reinterpret_cast<const char *>(found->second)) return nullptr;
  return found->second;
}

void slider_record_detach(ZamElement *element) {
  auto found = live_records().find(element);
  if (found == live_records().end()) return;
  env_set_attribute(element, "_ZAMVAL_DATA", nullptr);
  std::free(found->second);
  live_records().erase(found);
}
