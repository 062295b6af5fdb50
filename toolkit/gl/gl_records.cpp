/* The records of the live GL canvases. Every public call of the GL canvas
 * finds its record here before touching the element, so a canvas that was
 * destroyed (whose element memory is gone) is recognised by its address
 * alone and never read. */
#include <cstdlib>
#include <unordered_map>

#include "attributes.h"
#include "gl_canvas.h"

namespace {

std::unordered_map<ZamElement *, GlRecord *> &live_records(void) {
  static std::unordered_map<ZamElement *, GlRecord *> records;
  return records;
}

}  // namespace

GlRecord *gl_record_attach(ZamElement *canvas) {
  if (!canvas) return nullptr;
  GlRecord *record = static_cast<GlRecord *>(std::calloc(1, sizeof(GlRecord)));
  if (!record) return nullptr;
  /* An address can come back for a new element once the old one is gone;
   * its old record, if any was left behind, is not this canvas's. */
  auto found = live_records().find(canvas);
  if (found != live_records().end()) std::free(found->second);
  live_records()[canvas] = record;
  env_set_attribute(canvas, "_ZAMGL_DATA", reinterpret_cast<const char *>(record));
  return record;
}

GlRecord *gl_record_of(ZamElement *canvas) {
  if (!canvas) return nullptr;
  auto found = live_records().find(canvas);
  if (found == live_records().end()) return nullptr;
  /* The element is alive (it is only forgotten here when destroyed); its
   * own attribute must still name this record. */
  if (env_get_attribute(canvas, "_ZAMGL_DATA") != reinterpret_cast<const char *>(found->second)) return nullptr;
  return found->second;
}

void gl_record_detach(ZamElement *canvas) {
  auto found = live_records().find(canvas);
  if (found == live_records().end()) return;
  env_set_attribute(canvas, "_ZAMGL_DATA", nullptr);
  std::free(found->second);
  live_records().erase(found);
}
