/* The mapping both containers of the extra controls share: their own canvas
 * window without a border, whatever the application asked for the box. */
#include <string>

#include "containers.h"

int container_map_without_border(ZamElement *container, ZamElement *dialog, ZamMapMethod default_map) {
  /* The application's own "BORDER" is put back afterwards, so that reading
   * it later gives what was set. */
  const char *own = ZamGetOwnAttribute(container, "BORDER");
  const bool had_own = own != nullptr;
  std::string saved = own ? own : "";
  ZamSetOwnAttribute(container, "BORDER", "NO");
  int result = default_map ? default_map(container, dialog) : 0;
  ZamStoreOwnAttribute(container, "BORDER", had_own ? saved.c_str() : nullptr);
  return result;
}
