/* Qv's Windows driver: the driver canvas on a device context shared by the
 * element and image contexts, the driver image, and the driver's current
 * canvas. Everything runs on the toolkit's thread. */
#ifndef QV_WIN_CANVAS_H
#define QV_WIN_CANVAS_H

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <vector>

#include "qv_driver.h"
#include "zam.h"

struct WinImage;

enum { win_window_canvas = 0, win_image_canvas = 1 };

struct WinCanvas {
  QvCanvasRecord *canvas;
  HWND window;         /* element canvases */
  ZamElement *element; /* element canvases: compared, never followed, once the window is gone */
  unsigned long long element_serial; /* element canvases: tells the element is still the same one */
  HDC dc;              /* where drawing goes; null once the surface is gone */
  HDC own_dc;          /* the window's (GetDC) or the image's memory context */
  int kind;
  COLORREF foreground, background;
  int pen_style, pen_width;
  HPEN pen;
  int pen_dirty;
  HPEN null_pen;
  HBRUSH fill_brush;
  COLORREF fill_colour;
  HBRUSH background_brush;
  DWORD image_rop;
  int line_rop;
  int back_mode;
  int clip_mode;
  RECT clip_area; /* device pixels, right and bottom exclusive */
  std::vector<unsigned char> dib_buffer;
  HGDIOBJ previous_pen, previous_brush;
  WinImage *image; /* image canvases: the image drawn into */
};

struct WinImage {
  HDC dc;
  HBITMAP bitmap, previous_bitmap;
  int width, height;
  double width_mm, height_mm;
  double xres, yres;
  int bpp;
  /* Canvases drawing into this image, cut off from it when it goes first. */
  std::vector<WinCanvas *> canvases;
};

/* The driver canvas whose canvas is active, or null. */
extern WinCanvas *win_current;

/* The current canvas when it can still draw: null when there is none or its
 * surface is gone (an element canvas whose window was destroyed). */
WinCanvas *win_drawable(void);

/* device_context.cpp */
WinCanvas *win_canvas_create(QvCanvasRecord *canvas, HWND window, HDC dc, int kind);
/* Puts the canvas's objects and modes into its device context. */
void win_canvas_select(WinCanvas *driver);
/* Moves the canvas to another device context (the paint context). */
void win_canvas_use_dc(WinCanvas *driver, HDC dc);
/* Puts the canvas's clipping into its device context (none: the whole
 * surface). */
void win_apply_clip(WinCanvas *driver);
/* Gives the device context back what was selected before the canvas. */
void win_canvas_deselect(WinCanvas *driver);
/* Deletes the canvas's GDI objects and the record (the context itself is
 * released by the caller). */
void win_canvas_free(WinCanvas *driver);
COLORREF win_native_colour(const WinCanvas *driver, long colour);
/* Re-creates the pen when the foreground or the line attributes changed. */
void win_update_pen(WinCanvas *driver);

/* drawing.cpp: enters the shared operations into a canvas's table. */
void win_init_table(QvCanvasRecord *canvas);

/* image_map.cpp */
void win_put_image_rect_map(int iw, int ih, const unsigned char *indices, const long *colours, int x, int y, int w,
                            int h, int xmin, int xmax, int ymin, int ymax);

/* offscreen_images.cpp */
void *win_create_image(int w, int h);
void win_get_image(void *image, int x, int y);
void win_put_image_rect(void *image, int x, int y, int xmin, int xmax, int ymin, int ymax);
void win_kill_image(void *image);

#endif
