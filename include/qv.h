/* Qv: the toolkit's device-independent 2D drawing library. Drawing goes to a
 * canvas created on a surface through a context; exactly one canvas is
 * active at a time and every drawing call works on it. Coordinates are
 * integer pixels with (0, 0) the lower-left pixel, x to the right and y up.
 * Colours are red*65536 + green*256 + blue; -1 means "query" where a call
 * sets a colour. C-compatible.
 *
 * Every call accepts null or unknown canvases and images and then does
 * nothing (returning null or -1); drawing calls without an active canvas do
 * nothing. */
#ifndef QV_H
#define QV_H

#include "zam_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A canvas handle, returned by qvCreateCanvas. */
typedef struct QvCanvas QvCanvas;
/* How to create a canvas on one kind of surface (see qv_win.h). */
typedef struct QvContext QvContext;
/* An off-screen image made by the active canvas's driver. */
typedef struct QvImage QvImage;

/* ---- Canvases and the active canvas -------------------------------------- */

/* A canvas on the surface that data describes for context; null when the
 * context cannot work with data. The new canvas is not made active. */
ZAM_API QvCanvas *qvCreateCanvas(QvContext *context, void *data);
/* Destroys a canvas; when it is the active one, no canvas is active
 * afterwards. */
ZAM_API void qvKillCanvas(QvCanvas *canvas);
/* Makes canvas the active canvas (activating the active one again refreshes
 * its size). 0, or -1 when canvas is null or its driver refuses it; no
 * canvas is active then. */
ZAM_API int qvActivate(QvCanvas *canvas);
/* The active canvas, or null. */
ZAM_API QvCanvas *qvActiveCanvas(void);
/* The active canvas's size in pixels and millimetres; null outputs are not
 * written. */
ZAM_API void qvGetCanvasSize(int *width, int *height, double *width_mm, double *height_mm);

/* ---- Attributes (each returns the previous value; -1 only reads) ---------- */

ZAM_API long qvForeground(long colour);
ZAM_API long qvBackground(long colour);
/* 0 opaque, 1 transparent (the default). */
ZAM_API int qvBackOpacity(int opacity);
/* 0 replace (the default), 1 exclusive or, 2 negated exclusive or. */
ZAM_API int qvWriteMode(int mode);
/* 0 continuous (the default), 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot. */
ZAM_API int qvLineStyle(int style);
/* Line width in pixels, at least 1 (the default). */
ZAM_API int qvLineWidth(int width);
/* 0 solid (the default); 4 hollow: boxes are drawn as rectangles. */
ZAM_API int qvInteriorStyle(int style);
/* Sets the origin that is added to every coordinate (0, 0 switches it off). */
ZAM_API void qvOrigin(int x, int y);
/* The origin in use; null outputs are not written. */
ZAM_API void qvGetOrigin(int *x, int *y);

/* Clipping: 0 off (the default), 1 to the clip area; returns the previous
 * mode, -1 only reads. Other modes are refused (read only). */
ZAM_API int qvClip(int mode);
/* Sets the clip area (canvas coordinates, limited to the canvas; the whole
 * canvas at creation). Drawing falls only inside it while clipping is on,
 * except qvClear, which always fills the whole canvas. */
ZAM_API void qvClipArea(int xmin, int xmax, int ymin, int ymax);
/* The clip area and mode in force; null outputs are not written. */
ZAM_API int qvGetClipArea(int *xmin, int *xmax, int *ymin, int *ymax);

/* ---- Drawing on the active canvas ---------------------------------------- */

/* The whole canvas takes the background colour. */
ZAM_API void qvClear(void);
ZAM_API void qvPixel(int x, int y, long colour);
/* A one-pixel line in the foreground colour; both end points are drawn. */
ZAM_API void qvLine(int x1, int y1, int x2, int y2);
/* A filled box in the foreground colour, all four edges included. */
ZAM_API void qvBox(int xmin, int xmax, int ymin, int ymax);
/* The outline of a rectangle with the current line attributes, edges
 * included. */
ZAM_API void qvRect(int xmin, int xmax, int ymin, int ymax);
/* Draws the part xmin..xmax, ymin..ymax of an image of iw x ih colour
 * indices (one byte per pixel, row 0 at the bottom) through the colour map
 * colours (one colour per index that occurs; null: the grey ramp) so that it
 * fills the w x h rectangle whose lower-left corner is (x, y). w = 0 means
 * iw, h = 0 ih, xmax = 0 iw - 1, ymax = 0 ih - 1. */
ZAM_API void qvPutImageRectMap(int iw, int ih, const unsigned char *indices, const long *colours, int x, int y, int w, int h,
                       int xmin, int xmax, int ymin, int ymax);

/* ---- Off-screen images ---------------------------------------------------- */

/* A white w x h image compatible with the active canvas; null without an
 * active canvas, for sizes below 1 or when the driver cannot make it. */
ZAM_API QvImage *qvCreateImage(int w, int h);
/* Copies the part xmin..xmax, ymin..ymax of image to the active canvas with
 * the part's lower-left corner at (x, y). xmax = 0 means width - 1, ymax = 0
 * height - 1. */
ZAM_API void qvPutImageRect(QvImage *image, int x, int y, int xmin, int xmax, int ymin, int ymax);
/* Copies the active canvas's area of the image's size whose lower-left
 * pixel is (x, y) into image. */
ZAM_API void qvGetImage(QvImage *image, int x, int y);
/* Destroys an image (whatever canvas is active). A canvas drawing into the
 * image should be destroyed first; one that is left draws nothing. */
ZAM_API void qvKillImage(QvImage *image);

/* ---- Driver attributes and conversions ------------------------------------ */

/* The value of the active canvas's driver attribute name (for example
 * "HDC"), or null. */
ZAM_API char *qvGetAttribute(const char *name);
/* Converts *y between the canvas's and the device's convention for callers
 * that draw on the native surface themselves: height - y - 1 on a device
 * whose y axis points down, less twice the origin's y when an origin is in
 * use (the caller adds the origin itself). */
ZAM_API void qvUpdateYAxis(int *y);
ZAM_API long qvEncodeColour(unsigned char red, unsigned char green, unsigned char blue);
ZAM_API void qvDecodeColour(long colour, unsigned char *red, unsigned char *green, unsigned char *blue);

#ifdef __cplusplus
}
#endif

#endif
