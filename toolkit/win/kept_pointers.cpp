/* The driver's own pointers on elements: windows it made beside the
 * element's own, the window procedures it replaced, cached bitmaps and
 * icons, image lists, input masks and the elements a dialog or menu keeps.
 * They are kept among the element's records, one key per name, and never as
 * attributes: an attribute holds text that anybody may list or copy. */
#include <map>
#include <string>

#include "win_driver.h"

namespace {

/* A key per name: the address of the map's value, stable for the life of
 * the program. */
const void *key_of(const char *name) {
  static std::map<std::string, char> *keys = new std::map<std::string, char>;
  return &(*keys)[name];
}

}  // namespace

void win_keep(ZamElement *element, const char *name, const void *pointer) {
  if (!element || !name) return;
  ZamSetElementRecord(element, key_of(name), const_cast<void *>(pointer), nullptr);
}

void *win_kept(ZamElement *element, const char *name) {
  if (!element || !name) return nullptr;
  return ZamGetElementRecord(element, key_of(name));
}

void *win_kept_inherited(ZamElement *element, const char *name) {
  if (!name) return nullptr;
  const void *key = key_of(name);
  for (ZamElement *e = element; e; e = e->parent) {
    if (void *pointer = ZamGetElementRecord(e, key)) return pointer;
  }
  return nullptr;
}
