/* The functions every canvas starts with: drawing does nothing and setters
 * accept their value, so that a driver that leaves an entry out is harmless. */
#include "qv_state.h"

namespace {

void no_clear(void) {}
void no_pixel(int, int, long) {}
void no_line(int, int, int, int) {}
void no_rectangle(int, int, int, int) {}
void no_image_map(int, int, const unsigned char *, const long *, int, int, int, int, int, int, int, int) {}
// Returns null, so a canvas whose driver leaves this entry out gets no image.
void *no_create_image(int, int) { return nullptr; }
void no_get_image(void *, int, int) {}
void no_put_image(void *, int, int, int, int, int, int) {}
void no_kill_image(void *) {}
// Setters return their argument. Canvas creation stores what each setter returns, so these keep
// the canvas record's values as they are.
long accept_colour(long colour) { return colour; }
int accept_int(int value) { return value; }
// Returns the size, which canvas creation stores as font_size, leaving the type face and style
// unused.
int accept_font(int, int, int size) { return size; }
double accept_double(double value) { return value; }
void no_clip_area(int, int, int, int) {}
// Reports 0, so qvActivate succeeds for a driver without its own activate.
int no_activate(void *) { return 0; }
void no_deactivate(void) {}
void no_kill_canvas(void *) {}

}  // namespace

// Fills every entry, and qvCreateCanvas calls it before the context's init_table, so a driver only
// overwrites the entries it supports. The update entry stays null; qvActivate then re-activates an
// already active canvas without calling the driver and returns 0.
void qv_default_functions(QvDriverFunctions *functions) {
  functions->clear = no_clear;
  functions->pixel = no_pixel;
  functions->line = no_line;
  functions->rect = no_rectangle;
  functions->box = no_rectangle;
  functions->put_image_rect_map = no_image_map;
  functions->create_image = no_create_image;
  functions->get_image = no_get_image;
  functions->put_image_rect = no_put_image;
  functions->kill_image = no_kill_image;
  functions->foreground = accept_colour;
  functions->background = accept_colour;
  functions->back_opacity = accept_int;
  functions->write_mode = accept_int;
  functions->line_style = accept_int;
  functions->line_width = accept_int;
  functions->line_cap = accept_int;
  functions->line_join = accept_int;
  functions->hatch = accept_int;
  functions->interior_style = accept_int;
  functions->font = accept_font;
  functions->text_alignment = accept_int;
  functions->text_orientation = accept_double;
  functions->marker_type = accept_int;
  functions->marker_size = accept_int;
  functions->clip = accept_int;
  functions->clip_area = no_clip_area;
  functions->activate = no_activate;
  functions->deactivate = no_deactivate;
  functions->update = nullptr;
  functions->kill_canvas = no_kill_canvas;
}
