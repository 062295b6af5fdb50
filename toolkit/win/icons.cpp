/* Icons by name: an icon resource of the application, else the icon of an
 * image element of that name. */
#include "win_attributes.h"

namespace {

/* The icon made from the image element registered under name, cached on
 * the image. */
HICON image_element_icon(const char *name) { return icon_for(name, nullptr, "ICON"); }

}  // namespace

HICON icon_of_name(const char *name) {
  if (!name) return nullptr;
  HICON icon = LoadIconA(win_instance, name);
  if (icon) return icon;
  return image_element_icon(name);
}
