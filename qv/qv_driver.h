/* Qv's interface to its drivers: the canvas record that a context fills in,
 * the table of driver functions, contexts, image records and the driver
 * attributes. A driver works on its own current driver canvas, the one whose
 * canvas it was last asked to activate; every coordinate it receives is a
 * device coordinate (origin added, y inverted when the driver asked for it).
 * Portable: no window-system header here. */
#ifndef QV_DRIVER_H
#define QV_DRIVER_H

#include <string>
#include <vector>

#include "qv.h"

struct QvCanvasRecord;

/* The operations of one canvas. A new canvas starts with harmless defaults
 * for every entry (drawing does nothing, setters accept their value); the
 * context's init_table replaces those its driver implements. */
struct QvDriverFunctions {
  void (*clear)(void);
  void (*pixel)(int x, int y, long colour);
  void (*line)(int x1, int y1, int x2, int y2);
  /* Device rectangles: ymin is the upper row on a y-down device. */
  void (*rect)(int xmin, int xmax, int ymin, int ymax);
  void (*box)(int xmin, int xmax, int ymin, int ymax);
  /* y is the device row of the destination's bottom edge. */
  void (*put_image_rect_map)(int iw, int ih, const unsigned char *indices, const long *colours, int x, int y, int w,
                             int h, int xmin, int xmax, int ymin, int ymax);
  /* A driver image of w x h pixels, or null. */
  void *(*create_image)(int w, int h);
  void (*get_image)(void *image, int x, int y);
  void (*put_image_rect)(void *image, int x, int y, int xmin, int xmax, int ymin, int ymax);
  void (*kill_image)(void *image);
  /* Setters return the value now in force. */
  long (*foreground)(long colour);
  long (*background)(long colour);
  int (*back_opacity)(int opacity);
  int (*write_mode)(int mode);
  int (*line_style)(int style);
  int (*line_width)(int width);
  int (*line_cap)(int cap);
  int (*line_join)(int join);
  int (*hatch)(int style);
  int (*interior_style)(int style);
  int (*font)(int type_face, int style, int size);
  int (*text_alignment)(int alignment);
  double (*text_orientation)(double degrees);
  int (*marker_type)(int type);
  int (*marker_size)(int size);
  /* Clipping: the mode (0 off, 1 area) and the area in device coordinates
   * (ymin the upper row on a y-down device). */
  int (*clip)(int mode);
  void (*clip_area)(int xmin, int xmax, int ymin, int ymax);
  /* 0, or -1 when the driver cannot draw on the canvas (any more). */
  int (*activate)(void *driver_canvas);
  void (*deactivate)(void);
  /* Optional (null): re-activation of the active canvas. 0 or -1. */
  int (*update)(void);
  void (*kill_canvas)(void *driver_canvas);
};

/* A context: how to make canvases on one kind of surface. */
struct QvContext {
  unsigned long capabilities;
  /* Sets the canvas's driver canvas, size, resolution, bits per pixel and
   * invert-y flag, or leaves the driver canvas null when it cannot work with
   * data. */
  void (*create_canvas)(QvCanvasRecord *canvas, void *data);
  /* Replaces the table entries that the driver implements. */
  void (*init_table)(QvCanvasRecord *canvas);
  void (*play)(QvCanvasRecord *canvas, void *data);
  void (*register_callback)(QvCanvasRecord *canvas, const char *name, void (*function)(void));
};

typedef void (*QvAttributeSet)(QvCanvasRecord *canvas, const char *value);
typedef char *(*QvAttributeGet)(QvCanvasRecord *canvas);

/* A named attribute that a driver registers on a canvas. */
struct QvDriverAttribute {
  std::string name;
  QvAttributeSet set;
  QvAttributeGet get;
};

/* The library's record of a canvas. Fields above the line are the context's
 * to fill in; the rest is the library's. */
struct QvCanvasRecord {
  QvContext *context;
  QvCanvas *handle;
  void *driver_canvas;
  int width, height;
  double width_mm, height_mm;
  double xres, yres;
  int bpp;
  int invert_y;
  /* ------------------------------------------------------------------ */
  int use_origin, ox, oy;
  long foreground, background;
  int back_opacity;
  int write_mode;
  int marker_type, marker_size;
  int line_style, line_width, line_cap, line_join;
  int interior_style;
  int hatch;
  int font_type_face, font_style, font_size;
  int text_alignment;
  double text_orientation;
  int clip_mode;
  int clip_xmin, clip_xmax, clip_ymin, clip_ymax;
  double window_xmin, window_xmax, window_ymin, window_ymax;
  int viewport_xmin, viewport_xmax, viewport_ymin, viewport_ymax;
  QvDriverFunctions functions;
  std::vector<QvDriverAttribute> attributes;
};

/* The caller's handle: one word pointing to the record. */
struct QvCanvas {
  QvCanvasRecord *record;
};

/* An off-screen image keeps the image functions of the driver that made it,
 * so that it can be used and destroyed whatever canvas is active. */
struct QvImage {
  int width, height;
  void *driver_image;
  void (*get_image)(void *image, int x, int y);
  void (*put_image_rect)(void *image, int x, int y, int xmin, int xmax, int ymin, int ymax);
  void (*kill_image)(void *image);
};

/* For contexts given an image: whether it is an image the library made and
 * has not destroyed yet. */
bool qv_image_alive(const QvImage *image);

/* For drivers: registers (or replaces) a named attribute on a canvas. */
void qv_register_attribute(QvCanvasRecord *canvas, const char *name, QvAttributeSet set, QvAttributeGet get);

#endif
