/* Qv's library-wide state and the helpers that its files share: the active
 * canvas, the canvases and images alive, and the conversion of canvas
 * coordinates to device coordinates. */
#ifndef QV_STATE_H
#define QV_STATE_H

#include "qv_driver.h"

/* The active canvas's record, or null. */
extern QvCanvasRecord *qv_active;

/* Whether a handle or image was made by the library and not destroyed yet,
 * so that stale handles are refused instead of followed. */
bool qv_canvas_alive(const QvCanvas *canvas);
void qv_canvas_born(QvCanvas *canvas);
void qv_canvas_died(QvCanvas *canvas);
void qv_image_born(QvImage *image);
void qv_image_died(QvImage *image);

/* With clipping to an area on, whether the canvas point (origin added)
 * lies outside the area. */
bool qv_clipped_out(const QvCanvasRecord *canvas, long long x, long long y);

/* Fills a function table with the defaults that draw nothing. */
void qv_default_functions(QvDriverFunctions *functions);

/* Prints the version banner once per process when "QV_QUIET" is "NO". */
void qv_version_banner(void);

/* Device coordinates, in 64 bits so that far-away or huge coordinates never
 * overflow: the origin added, y inverted on a y-down device. */
inline long long qv_device_x(const QvCanvasRecord *canvas, long long x) {
  return canvas->use_origin ? x + canvas->ox : x;
}
inline long long qv_device_y(const QvCanvasRecord *canvas, long long y) {
  if (canvas->use_origin) y += canvas->oy;
  return canvas->invert_y ? canvas->height - y - 1 : y;
}

/* An attribute setter: remembers the value in force, asks the driver only
 * for a real change (storing what it returns), and returns the remembered
 * value; -1 only reads. */
template <typename T, typename Setter>
T qv_set_attribute(T QvCanvasRecord::*field, T value, Setter QvDriverFunctions::*setter) {
  if (!qv_active) return -1;
  T previous = qv_active->*field;
  if (value != -1 && value != previous) qv_active->*field = (qv_active->functions.*setter)(value);
  return previous;
}

/* A range whose ends lie this far apart or more is refused. */
const long long qv_widest_range = 2147483647LL;

#endif
