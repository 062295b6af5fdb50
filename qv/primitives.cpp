/* Clear, pixels, lines, boxes and rectangles on the active canvas: canvas
 * coordinates are turned into device coordinates here, in 64 bits, and what
 * lies far outside the canvas is cut down before the driver sees it. */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "qv_state.h"

namespace {

/* Device coordinates up to this size reach the driver unchanged; lines that
 * go further are clipped first, since 32-bit device arithmetic would
 * overflow on them. */
const long long safe_coordinate = 1LL << 24;

bool inside(long long value, long long low, long long high) { return value >= low && value <= high; }

/* Liang-Barsky: clips the segment to [xlow, xhigh] x [ylow, yhigh]; false
 * when nothing is left. */
bool clip_segment(double &x1, double &y1, double &x2, double &y2, double xlow, double xhigh, double ylow,
                  double yhigh) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - xlow, xhigh - x1, y1 - ylow, yhigh - y1};
  for (int i = 0; i < 4; i++) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  double ox = x1, oy = y1;
  x1 = ox + t0 * dx;
  y1 = oy + t0 * dy;
  x2 = ox + t1 * dx;
  y2 = oy + t1 * dy;
  return true;
}

/* The device rectangle of a canvas rectangle, limited to one pixel beyond
 * each edge of the canvas (so that edges outside stay outside); false when
 * the range is refused or nothing of it touches the canvas. */
bool device_rectangle(int xmin, int xmax, int ymin, int ymax, int out[4]) {
  if (std::llabs(static_cast<long long>(xmax) - xmin) >= qv_widest_range ||
      std::llabs(static_cast<long long>(ymax) - ymin) >= qv_widest_range)
    return false;
  const QvCanvasRecord *canvas = qv_active;
  long long x1 = qv_device_x(canvas, xmin), x2 = qv_device_x(canvas, xmax);
  long long y1 = qv_device_y(canvas, ymin), y2 = qv_device_y(canvas, ymax);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x2 < 0 || x1 > canvas->width - 1 || y2 < 0 || y1 > canvas->height - 1) return false;
  out[0] = static_cast<int>(std::max(x1, -1LL));
  out[1] = static_cast<int>(std::min(x2, static_cast<long long>(canvas->width)));
  out[2] = static_cast<int>(std::max(y1, -1LL));
  out[3] = static_cast<int>(std::min(y2, static_cast<long long>(canvas->height)));
  return true;
}

}  // namespace

void qvClear(void) {
  if (qv_active) qv_active->functions.clear();
}

void qvPixel(int x, int y, long colour) {
  if (!qv_active) return;
  long long ox = qv_active->use_origin ? qv_active->ox : 0, oy = qv_active->use_origin ? qv_active->oy : 0;
  if (qv_clipped_out(qv_active, x + ox, y + oy)) return;
  long long dx = qv_device_x(qv_active, x), dy = qv_device_y(qv_active, y);
  if (!inside(dx, 0, qv_active->width - 1) || !inside(dy, 0, qv_active->height - 1)) return;
  qv_active->functions.pixel(static_cast<int>(dx), static_cast<int>(dy), colour & 0xFFFFFF);
}

void qvLine(int x1, int y1, int x2, int y2) {
  if (!qv_active) return;
  if (x1 == x2 && y1 == y2) {
    qvPixel(x1, y1, qv_active->foreground);
    return;
  }
  long long dx1 = qv_device_x(qv_active, x1), dy1 = qv_device_y(qv_active, y1);
  long long dx2 = qv_device_x(qv_active, x2), dy2 = qv_device_y(qv_active, y2);
  const long long s = safe_coordinate;
  if (inside(dx1, -s, s) && inside(dy1, -s, s) && inside(dx2, -s, s) && inside(dy2, -s, s)) {
    qv_active->functions.line(static_cast<int>(dx1), static_cast<int>(dy1), static_cast<int>(dx2),
                              static_cast<int>(dy2));
    return;
  }
  double fx1 = static_cast<double>(dx1), fy1 = static_cast<double>(dy1);
  double fx2 = static_cast<double>(dx2), fy2 = static_cast<double>(dy2);
  if (!clip_segment(fx1, fy1, fx2, fy2, -1, qv_active->width, -1, qv_active->height)) return;
  qv_active->functions.line(static_cast<int>(std::lround(fx1)), static_cast<int>(std::lround(fy1)),
                            static_cast<int>(std::lround(fx2)), static_cast<int>(std::lround(fy2)));
}

void qvRect(int xmin, int xmax, int ymin, int ymax) {
  if (!qv_active) return;
  int device[4];
  if (device_rectangle(xmin, xmax, ymin, ymax, device))
    qv_active->functions.rect(device[0], device[1], device[2], device[3]);
}

void qvBox(int xmin, int xmax, int ymin, int ymax) {
  if (!qv_active) return;
  if (qv_active->interior_style == 4) {
    qvRect(xmin, xmax, ymin, ymax);
    return;
  }
  int device[4];
  if (device_rectangle(xmin, xmax, ymin, ymax, device))
    qv_active->functions.box(device[0], device[1], device[2], device[3]);
}
