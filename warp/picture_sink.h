/* Drawing the warp into a picture instead of a window: a canvas-sized image
 * with the picture's rectangle centred in it, as the right canvas shows it. */
#ifndef ZAM_APP_PICTURE_SINK_H
#define ZAM_APP_PICTURE_SINK_H

#include "bmp_canvas.h"
#include "image.h"
#include "warp.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Where the scan's points land: picture point (x, y) is canvas pixel
 * (x + ox, y + oy), row 0 at the bottom. The canvas is a picture (canvas) or
 * the bytes of a BMP file (bmp); the other one is null. */
typedef struct PictureSink {
  Image *canvas;
  int ox;
  int oy;
  BmpCanvas *bmp;
} PictureSink;

/* Places a picture of width x height in the middle of canvas:
 * ox = (canvas width - width)/2, oy = (canvas height - height)/2, both
 * truncated toward zero (negative when the canvas is the smaller). */
void pictureSinkInit(PictureSink *sink, Image *canvas, int width, int height);
/* The same placement on a BMP canvas, whose pixels take the bytes that
 * writing a picture canvas would give. */
void pictureSinkInitBmp(PictureSink *sink, BmpCanvas *canvas, int width, int height);

/* A WarpSink: stores the colour at the point's canvas pixel. Points outside the
 * canvas are dropped; a later point overwrites an earlier one at the same pixel.
 * The colour is stored as it is; writing the canvas as BMP turns it into bytes
 * with imgFetchBytes. */
void pictureSinkPoint(void *context, int x, int y, const float colour[3]);

/* Runs the scan of warp.h straight into the sink's canvas (of either kind): the canvas ends
 * up exactly as warpScan with pictureSinkPoint leaves it, whatever the
 * thread count. The request's threads (all of them, the calling thread
 * among them) take whole rows and store their points themselves: a row's
 * points land only on its own canvas row, in the row's order, so no two
 * threads ever write one pixel and nothing waits for delivery. Returns the
 * number of points, like warpScan. */
long long warpScanIntoPicture(const WarpRequest *request, PictureSink *sink);

/* The same canvas as warpScanIntoPicture leaves, computed faster: only the
 * points that land on the canvas are sampled (rows and columns beyond its
 * edges are skipped, their positions stepped over without sampling). Returns
 * the number of points stored on the canvas, which is smaller than
 * warpScanIntoPicture's when part of the trapezoid lies outside. */
long long warpScanVisibleIntoPicture(const WarpRequest *request, PictureSink *sink);

/* Fills the whole canvas with one colour (black clears it). */
void canvasFill(Image *canvas, float r, float g, float b);

/* Draws the trapezoid's outline in yellow (on either kind of canvas) through the sink's placement: the
 * closed line through (-d, 0), (W + d, 0), (W - e, H), (e, H) with
 * d = W*value1 and e = W*0.5*value2 for a picture of width W and height H.
 * A vertex (X, Y) lies on canvas pixel (floor(X + ox), floor(Y + oy)); the
 * edges between vertices are straight pixel lines including both ends. Pixels
 * outside the canvas are dropped. */
void drawTrapezoidOutline(const PictureSink *sink, int width, int height, double value1, double value2);

#ifdef __cplusplus
}
#endif

#endif
