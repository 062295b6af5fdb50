/* Icons by name: an icon resource of the application, else the icon of an
 * image element of that name. */
#include "win_attributes.h"

namespace {

/* The icon made from the image element registered under name. Images have
 * no native form yet, so no image gives an icon. */
HICON image_element_icon(const char *) { return nullptr; }

}  // namespace

HICON icon_of_name(const char *name) {
  if (!name) return nullptr;
  HICON icon = LoadIconA(win_instance, name);
  if (icon) return icon;
  return image_element_icon(name);
}
