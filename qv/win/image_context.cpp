/* Canvases on off-screen images: drawing goes to the image's memory device
 * context, which stays with the image when the canvas is destroyed. */
#include <algorithm>

#include "win_canvas.h"
#include "qv_win.h"

namespace {

void kill_canvas(void *driver_canvas) {
  WinCanvas *driver = static_cast<WinCanvas *>(driver_canvas);
  if (!driver) return;
  if (driver->image) {
    std::vector<WinCanvas *> &list = driver->image->canvases;
    list.erase(std::remove(list.begin(), list.end(), driver), list.end());
  }
  win_canvas_free(driver);
}

void create_canvas(QvCanvasRecord *canvas, void *data) {
  QvImage *image = static_cast<QvImage *>(data);
  /* Only live images of this driver carry a WinImage. */
  if (!qv_image_alive(image) || !image->driver_image || image->kill_image != win_kill_image) return;
  WinImage *surface = static_cast<WinImage *>(image->driver_image);
  WinCanvas *driver = win_canvas_create(canvas, nullptr, surface->dc, win_image_canvas);
  if (!driver) return;
  driver->image = surface;
  surface->canvases.push_back(driver);
  canvas->width = surface->width;
  canvas->height = surface->height;
  canvas->width_mm = surface->width_mm;
  canvas->height_mm = surface->height_mm;
  canvas->bpp = surface->bpp;
  canvas->xres = surface->xres;
  canvas->yres = surface->yres;
  /* No clip region: the whole image. */
}

void init_table(QvCanvasRecord *canvas) {
  win_init_table(canvas);
  canvas->functions.kill_canvas = kill_canvas;
}

QvContext image_context = {0, create_canvas, init_table, nullptr, nullptr};

}  // namespace

QvContext *qvContextImage(void) { return &image_context; }
