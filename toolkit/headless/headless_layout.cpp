/* Headless layout services: measurement constants and a log of geometry
 * requests instead of native windows. */
#include <vector>

#include "attributes.h"
#include "driver.h"
#include "headless_layout.h"
#include "text.h"

namespace {

// Grows by one entry per recorded request until headless_geometry_clear. Pointers from
// headless_geometry_call can be invalidated by the next push, because the vector may reallocate.
std::vector<HeadlessGeometryCall> geometry_log;
int decoration_border_width = 0;
int decoration_height = 0;

void record(int kind, ZamElement *element, int x, int y, int width, int height, int flag) {
  geometry_log.push_back(HeadlessGeometryCall{kind, element, x, y, width, height, flag});
}

}  // namespace

int headless_geometry_count(void) { return static_cast<int>(geometry_log.size()); }

const HeadlessGeometryCall *headless_geometry_call(int index) {
  // Guards both ends, so a negative index or any index after a clear gives null.
  if (index < 0 || index >= headless_geometry_count()) return nullptr;
  return &geometry_log[static_cast<size_t>(index)];
}

void headless_geometry_clear(void) { geometry_log.clear(); }

void headless_set_decoration(int border_width, int height) {
  decoration_border_width = border_width;
  decoration_height = height;
}

int driver_border_width(ZamElement *) { return decoration_border_width; }

int driver_decoration_height(ZamElement *) { return decoration_height; }

int driver_scrollbar_size(void) { return HEADLESS_SCROLLBAR_SIZE; }

void driver_resize_dialog(ZamElement *dialog, int width, int height) {
  if (!dialog) return;
  // The flag is 1 only when the dialog's _ZAMWIN_NOT_WM_SIZE attribute is yes. The position fields
  // are always 0 for this request.
  const char *guard = env_get_attribute(dialog, "_ZAMWIN_NOT_WM_SIZE");
  int guarded = text_is_yes(guard);
  record(GEOMETRY_RESIZE_DIALOG, dialog, 0, 0, width, height, guarded);
}

void driver_invalidate_dialog(ZamElement *dialog, int all_children) {
  // A null dialog or element is ignored, with no entry logged. The same holds for the two move
  // calls below.
  if (dialog) record(GEOMETRY_INVALIDATE_DIALOG, dialog, 0, 0, 0, 0, all_children);
}

void driver_move_control(ZamElement *element, int x, int y, int width, int height, int repaint) {
  if (element) record(GEOMETRY_MOVE_CONTROL, element, x, y, width, height, repaint);
}

void driver_move_dropdown(ZamElement *list, int x, int y, int width, int height) {
  if (list) record(GEOMETRY_MOVE_DROPDOWN, list, x, y, width, height, 0);
}
