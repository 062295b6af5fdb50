/* Clipping to an area of the active canvas. The driver clips natively; the
 * library keeps the area in canvas coordinates, limited to the canvas, and
 * hands it over in device coordinates. */
#include <algorithm>

#include "qv_state.h"

namespace {

// With invert_y, each limit is flipped as height - y - 1, which reverses their order, hence the
// min and max. Example: with height 100, clip y 10 to 20 gives 89 and 79, so the driver receives
// 79 to 89.
void send_area(QvCanvasRecord *canvas) {
  int top = canvas->clip_ymax, bottom = canvas->clip_ymin;
  if (canvas->invert_y) {
    top = canvas->height - canvas->clip_ymax - 1;
    bottom = canvas->height - canvas->clip_ymin - 1;
  }
  canvas->functions.clip_area(canvas->clip_xmin, canvas->clip_xmax, std::min(top, bottom), std::max(top, bottom));
}

}  // namespace

int qvClip(int mode) {
  // Any other mode becomes -1. When clipping is switched on, the area goes to the driver before
  // the mode does.
  if (mode != -1 && mode != 0 && mode != 1) mode = -1;
  if (qv_active && mode == 1) send_area(qv_active);
  return qv_set_attribute(&QvCanvasRecord::clip_mode, mode, &QvDriverFunctions::clip);
}

void qvClipArea(int xmin, int xmax, int ymin, int ymax) {
  if (!qv_active) return;
  QvCanvasRecord *canvas = qv_active;
  // Corners may come in either order, and each limit is kept inside the canvas. Example: with
  // width 100, x from -5 to 150 becomes 0 to 99. The driver is told only while clipping is on;
  // qvClip(1) sends the area later.
  if (xmin > xmax) std::swap(xmin, xmax);
  if (ymin > ymax) std::swap(ymin, ymax);
  canvas->clip_xmin = std::max(0, std::min(xmin, canvas->width - 1));
  canvas->clip_xmax = std::max(0, std::min(xmax, canvas->width - 1));
  canvas->clip_ymin = std::max(0, std::min(ymin, canvas->height - 1));
  canvas->clip_ymax = std::max(0, std::min(ymax, canvas->height - 1));
  if (canvas->clip_mode == 1) send_area(canvas);
}

int qvGetClipArea(int *xmin, int *xmax, int *ymin, int *ymax) {
  if (!qv_active) return -1;
  if (xmin) *xmin = qv_active->clip_xmin;
  if (xmax) *xmax = qv_active->clip_xmax;
  if (ymin) *ymin = qv_active->clip_ymin;
  if (ymax) *ymax = qv_active->clip_ymax;
  return qv_active->clip_mode;
}

// Takes long long so that coordinates beyond the int range can be tested. Nothing counts as
// clipped out unless the mode is 1.
bool qv_clipped_out(const QvCanvasRecord *canvas, long long x, long long y) {
  if (canvas->clip_mode != 1) return false;
  return x < canvas->clip_xmin || x > canvas->clip_xmax || y < canvas->clip_ymin || y > canvas->clip_ymax;
}
