/* The slider's record, kept on the element by the toolkit. A slider's
 * callbacks may destroy it, so every handler finds the record through here
 * before it touches the element: a destroyed slider is recognised by its
 * address alone and never read. */
#include <cstdlib>

#include "slider.h"

namespace {

/* The slider's key among the element's records. */
const char record_key = 0;

/* Runs when the slider is destroyed, mapped or not, before its window goes:
 * its canvases and pictures go with the record. */
void free_record(ZamElement *, void *data) {
  SliderRecord *record = static_cast<SliderRecord *>(data);
  slider_free_canvases(record);
  handler_image_free(&record->handler);
  handler_image_free(&record->inactive_handler);
  std::free(record);
}

}  // namespace

SliderRecord *slider_record_attach(ZamElement *element) {
  if (!element) return nullptr;
  SliderRecord *record = static_cast<SliderRecord *>(std::calloc(1, sizeof(SliderRecord)));
  if (!record) return nullptr;
  if (ZamSetElementRecord(element, &record_key, record, free_record) != 0) {
    std::free(record);
    return nullptr;
  }
  return record;
}

SliderRecord *slider_record_of(ZamElement *element) {
  if (!ZamIsElementAlive(element)) return nullptr;
  return static_cast<SliderRecord *>(ZamGetElementRecord(element, &record_key));
}
