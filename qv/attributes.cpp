/* Drawing attributes of the active canvas: back opacity, write mode, line
 * and interior styles, the origin. */
#include "qv_state.h"

// Values out of range become -1 rather than being rejected. The same holds for write mode (-1 to
// 2) and line style (-1 to 4).
int qvBackOpacity(int opacity) {
  if (opacity != -1 && opacity != 0 && opacity != 1) opacity = -1;
  return qv_set_attribute(&QvCanvasRecord::back_opacity, opacity, &QvDriverFunctions::back_opacity);
}

int qvWriteMode(int mode) {
  if (mode < -1 || mode > 2) mode = -1;
  return qv_set_attribute(&QvCanvasRecord::write_mode, mode, &QvDriverFunctions::write_mode);
}

int qvLineStyle(int style) {
  if (style < -1 || style > 4) style = -1;
  return qv_set_attribute(&QvCanvasRecord::line_style, style, &QvDriverFunctions::line_style);
}

int qvLineWidth(int width) {
  // Every width below 1 becomes 1, except -1, which passes through. For example, 0 and -5 both
  // give 1.
  if (width != -1 && width < 1) width = 1;
  return qv_set_attribute(&QvCanvasRecord::line_width, width, &QvDriverFunctions::line_width);
}

int qvInteriorStyle(int style) {
  if (style < -1) style = -1;
  return qv_set_attribute(&QvCanvasRecord::interior_style, style, &QvDriverFunctions::interior_style);
}

void qvOrigin(int x, int y) {
  if (!qv_active) return;
  qv_active->ox = x;
  qv_active->oy = y;
  // Only a nonzero origin sets use_origin, and only then does qvUpdateYAxis subtract twice oy.
  qv_active->use_origin = (x != 0 || y != 0);
}

void qvGetOrigin(int *x, int *y) {
  if (!qv_active) return;
  if (x) *x = qv_active->ox;
  if (y) *y = qv_active->oy;
}
