/* Indexed images with a colour map, and off-screen images: their ranges are
 * limited to the image, and an image keeps the functions of the driver that
 * made it, so it stays usable whatever canvas is active later. */
#include <algorithm>
#include <cstdlib>

#include "qv_state.h"

namespace {

const long *grey_ramp(void) {
  static long ramp[256];
  static bool filled = false;
  if (!filled) {
    for (int i = 0; i < 256; i++) ramp[i] = qvEncodeColour(i, i, i);
    filled = true;
  }
  return ramp;
}

bool fits_int(long long value) { return value >= -2147483647LL - 1 && value <= 2147483647LL; }

/* Limits a range of an image of size pixels; false when the range is
 * refused or nothing of it is left. */
bool limit_range(int &low, int &high, int size) {
  if (std::llabs(static_cast<long long>(high) - low) >= qv_widest_range) return false;
  low = std::max(0, std::min(low, size - 1));
  high = std::max(0, std::min(high, size - 1));
  return low <= high;
}

}  // namespace

void qvPutImageRectMap(int iw, int ih, const unsigned char *indices, const long *colours, int x, int y, int w, int h,
                       int xmin, int xmax, int ymin, int ymax) {
  if (!qv_active || !indices || iw < 1 || ih < 1) return;
  if (w == 0) w = iw;
  if (h == 0) h = ih;
  if (xmax == 0) xmax = iw - 1;
  if (ymax == 0) ymax = ih - 1;
  if (w < 0 || h < 0) return;
  if (!limit_range(xmin, xmax, iw) || !limit_range(ymin, ymax, ih)) return;
  long long dx = qv_device_x(qv_active, x), dy = qv_device_y(qv_active, y);
  if (!fits_int(dx) || !fits_int(dy)) return;
  if (!colours) colours = grey_ramp();
  qv_active->functions.put_image_rect_map(iw, ih, indices, colours, static_cast<int>(dx), static_cast<int>(dy), w, h,
                                          xmin, xmax, ymin, ymax);
}

QvImage *qvCreateImage(int w, int h) {
  if (!qv_active || w < 1 || h < 1) return nullptr;
  void *driver_image = qv_active->functions.create_image(w, h);
  if (!driver_image) return nullptr;
  QvImage *image = new QvImage();
  image->width = w;
  image->height = h;
  image->driver_image = driver_image;
  image->get_image = qv_active->functions.get_image;
  image->put_image_rect = qv_active->functions.put_image_rect;
  image->kill_image = qv_active->functions.kill_image;
  qv_image_born(image);
  return image;
}

void qvPutImageRect(QvImage *image, int x, int y, int xmin, int xmax, int ymin, int ymax) {
  if (!qv_active || !qv_image_alive(image)) return;
  if (xmax == 0) xmax = image->width - 1;
  if (ymax == 0) ymax = image->height - 1;
  if (!limit_range(xmin, xmax, image->width) || !limit_range(ymin, ymax, image->height)) return;
  long long dx = qv_device_x(qv_active, x), dy = qv_device_y(qv_active, y);
  if (!fits_int(dx) || !fits_int(dy)) return;
  image->put_image_rect(image->driver_image, static_cast<int>(dx), static_cast<int>(dy), xmin, xmax, ymin, ymax);
}

void qvGetImage(QvImage *image, int x, int y) {
  if (!qv_active || !qv_image_alive(image)) return;
  long long dx = qv_device_x(qv_active, x), dy = qv_device_y(qv_active, y);
  if (!fits_int(dx) || !fits_int(dy)) return;
  image->get_image(image->driver_image, static_cast<int>(dx), static_cast<int>(dy));
}

void qvKillImage(QvImage *image) {
  if (!qv_image_alive(image)) return;
  image->kill_image(image->driver_image);
  qv_image_died(image);
  delete image;
}
