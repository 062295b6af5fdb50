/* Creating and destroying canvases, and the registry of live canvases and
 * images that lets every call refuse a handle that was already destroyed. */
#include <algorithm>
#include <vector>

#include "qv_state.h"

namespace {

std::vector<QvCanvas *> live_canvases;
std::vector<QvImage *> live_images;

template <typename T>
void forget(std::vector<T *> &list, T *item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void set_defaults(QvCanvasRecord *canvas) {
  canvas->foreground = 0;
  canvas->background = 0xFFFFFF;
  canvas->back_opacity = 1;
  canvas->write_mode = 0;
  canvas->marker_type = 1;
  canvas->marker_size = 10;
  canvas->line_style = 0;
  canvas->line_width = 1;
  canvas->font_size = 12;
  canvas->text_alignment = 9;
}

/* Hands every attribute to the driver with the new canvas current, then
 * gives the driver back the canvas it had. */
void hand_attributes_to_driver(QvCanvasRecord *canvas) {
  QvDriverFunctions &f = canvas->functions;
  f.activate(canvas->driver_canvas);
  canvas->background = f.background(canvas->background);
  canvas->foreground = f.foreground(canvas->foreground);
  canvas->back_opacity = f.back_opacity(canvas->back_opacity);
  canvas->write_mode = f.write_mode(canvas->write_mode);
  canvas->line_style = f.line_style(canvas->line_style);
  canvas->line_width = f.line_width(canvas->line_width);
  canvas->line_cap = f.line_cap(canvas->line_cap);
  canvas->line_join = f.line_join(canvas->line_join);
  canvas->hatch = f.hatch(canvas->hatch);
  canvas->interior_style = f.interior_style(canvas->interior_style);
  canvas->font_size = f.font(canvas->font_type_face, canvas->font_style, canvas->font_size);
  canvas->text_alignment = f.text_alignment(canvas->text_alignment);
  canvas->text_orientation = f.text_orientation(canvas->text_orientation);
  canvas->marker_type = f.marker_type(canvas->marker_type);
  canvas->marker_size = f.marker_size(canvas->marker_size);
  f.deactivate();
  if (qv_active) qv_active->functions.activate(qv_active->driver_canvas);
}

}  // namespace

bool qv_canvas_alive(const QvCanvas *canvas) {
  return canvas && std::find(live_canvases.begin(), live_canvases.end(), canvas) != live_canvases.end();
}
void qv_canvas_born(QvCanvas *canvas) { live_canvases.push_back(canvas); }
void qv_canvas_died(QvCanvas *canvas) { forget(live_canvases, canvas); }
bool qv_image_alive(const QvImage *image) {
  return image && std::find(live_images.begin(), live_images.end(), image) != live_images.end();
}
void qv_image_born(QvImage *image) { live_images.push_back(image); }
void qv_image_died(QvImage *image) { forget(live_images, image); }

QvCanvas *qvCreateCanvas(QvContext *context, void *data) {
  if (!context || !context->create_canvas) return nullptr;
  qv_version_banner();
  QvCanvas *handle = new QvCanvas();
  QvCanvasRecord *canvas = new QvCanvasRecord();
  handle->record = canvas;
  canvas->handle = handle;
  canvas->context = context;
  set_defaults(canvas);
  context->create_canvas(canvas, data);
  if (!canvas->driver_canvas) {
    delete canvas;
    delete handle;
    return nullptr;
  }
  /* A driver that reports a negative size gets an empty canvas: nothing it
   * is asked to draw can then fall inside. */
  canvas->width = std::max(canvas->width, 0);
  canvas->height = std::max(canvas->height, 0);
  qv_default_functions(&canvas->functions);
  if (context->init_table) context->init_table(canvas);
  hand_attributes_to_driver(canvas);
  canvas->clip_xmin = 0;
  canvas->clip_xmax = canvas->width - 1;
  canvas->clip_ymin = 0;
  canvas->clip_ymax = canvas->height - 1;
  canvas->window_xmin = 0;
  canvas->window_xmax = canvas->width_mm;
  canvas->window_ymin = 0;
  canvas->window_ymax = canvas->height_mm;
  canvas->viewport_xmin = 0;
  canvas->viewport_xmax = canvas->width - 1;
  canvas->viewport_ymin = 0;
  canvas->viewport_ymax = canvas->height - 1;
  qv_canvas_born(handle);
  return handle;
}

void qvKillCanvas(QvCanvas *handle) {
  if (!qv_canvas_alive(handle)) return;
  QvCanvasRecord *canvas = handle->record;
  /* The driver is not asked to deactivate; its kill_canvas forgets the
   * driver canvas if it was its current one. */
  if (qv_active == canvas) qv_active = nullptr;
  canvas->functions.kill_canvas(canvas->driver_canvas);
  qv_canvas_died(handle);
  delete canvas;
  delete handle;
}
