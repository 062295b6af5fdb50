/* The point scan of the warp: every destination position inside the trapezoid
 * is carried back through the inverse projective map, the picture is sampled
 * there with the selected reconstruction, and the point is handed to a sink.
 * The scan knows nothing about how points are drawn: the window's sink sends
 * them to OpenGL, the batch renderer's sink writes them into a picture. */
#ifndef ZAM_APP_WARP_H
#define ZAM_APP_WARP_H

#include "bmp_canvas.h"
#include "ewa.h"
#include "image.h"
#include "matrix.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Receives one point: the pixel (x, y) in picture coordinates (y up, may lie
 * outside the picture) and its colour, three floats R, G, B. */
typedef void (*WarpSink)(void *context, int x, int y, const float colour[3]);

/* Threads kept waiting between scans into a picture, so that a scan run
 * many times a second does not start and end its threads each time (under
 * Wine that takes milliseconds). One scan at a time uses them. */
typedef struct WarpWorkers WarpWorkers;

/* Workers for scans on threads threads, the calling thread among them:
 * threads - 1 of them wait. Null when threads is below 2, or when the system
 * refuses every thread (a scan then runs on the calling thread alone). */
WarpWorkers *warpWorkersNew(int threads);
/* Ends and joins the waiting threads; null is ignored. */
void warpWorkersFree(WarpWorkers *workers);

/* What to scan. The first flag that is set chooses the reconstruction:
 * linearOn, then bilinearOn, then ewaOn (EWA needs buildWeightTable). */
typedef struct WarpRequest {
  const Image *picture; /* the padded picture; null scans nothing */
  double value1;        /* widening of the bottom edge, by value1*W on each side, in [0, 1] */
  double value2;        /* narrowing of the top edge, by value2*W/2 on each side, in [0, 1] */
  int linearOn;
  int bilinearOn;
  int ewaOn;
  int threads;        /* threads computing colours; 0 or 1 computes on the caller's */
  EwaStats *ewaStats; /* optional: what the EWA filter did */
  /* Optional: the picture as the bytes of its BMP file. EWA then reads its
   * texels there, each byte b as b/255 (the picture imgReadBMP reads from
   * that file), and picture may be null; the point samplers ignore it. */
  const BmpCanvas *pictureBytes;
  /* Optional: the threads of scans into a picture (picture_sink.h), which
   * then run on all of them, whatever threads says, and allocate nothing
   * once the workers have scanned a first time. warpScan ignores them. */
  WarpWorkers *workers;
} WarpRequest;

/* The reconstructions, in the order a request's flags choose them. */
typedef enum WarpFilter { WARP_NO_FILTER, WARP_LINEAR, WARP_BILINEAR, WARP_EWA } WarpFilter;

/* The reconstruction the flags choose: the first of linearOn, bilinearOn
 * and ewaOn that is set, WARP_NO_FILTER when none is. */
WarpFilter warpFilterOf(int linearOn, int bilinearOn, int ewaOn);

/* The request to scan picture with filter (its flag alone set) at value1
 * and value2 on threads threads, without statistics or file bytes. */
WarpRequest warpRequestOf(const Image *picture, WarpFilter filter, double value1, double value2, int threads);

/* The processors the system reports, limited to 1 to 64: the threads a
 * scan that may use every processor asks for. */
int warpProcessorCount(void);

/* The trapezoid: d = W*value1 (bottom edge beyond the picture on each side) and
 * e = W*0.5*value2 (top edge drawn in on each side). */
void warpTrapezoid(int width, double value1, double value2, double *d, double *e);

/* The map from destination to source for a picture of width x height:
 * H4p from the picture's rectangle onto the trapezoid, inverted. Returns 1 when
 * Hinv was formed, 0 when H4p is singular (|det| < 1e-8, for example at
 * value2 = 1 where the top edge collapses to a point); Hinv is then zero. */
int warpInverseMap(int width, int height, double value1, double value2, Matrix3 Hinv);

/* Runs the scan and hands the points to sink in scan order: rows from y = 0
 * upwards, each row from its left edge to the right. A point whose
 * reconstruction yields no colour (no flag set, or no texel inside the EWA
 * ellipse) is not handed on; a singular map, an empty picture or a value
 * outside [0, 1] hands on nothing. With several
 * threads the points and colours are identical to the single-threaded scan and
 * arrive in the same order, always on the calling thread.
 * Returns the number of points handed to the sink. */
long long warpScan(const WarpRequest *request, WarpSink sink, void *context);

#ifdef __cplusplus
}
#endif

#endif
