/* The background the containers of the extra controls report, found as the
 * slider finds the one it draws on. */
#include "containers.h"

const char *container_background(ZamElement *element, const char *own_value) {
  if (own_value) return own_value;
  ZamElement *parent = ZamGetParent(element);
  const char *value = parent ? ZamGetAttribute(parent, "BGCOLOR") : nullptr;
  if (value) return value;
  ZamElement *dialog = ZamDialogOf(element);
  value = dialog ? ZamGetAttribute(dialog, "BGCOLOR") : nullptr;
  return value ? value : "128 128 128";
}
