/* The exact projective warp of a picture, as the reference the
 * reconstructions are measured against: the colour at a destination point
 * is the mean of the source over the unit square around that point carried
 * back through the inverse map, computed by dense supersampling (S x S
 * jittered, stratified positions, each read with the bilinear
 * reconstruction of the source). It shares only the geometry with the warp's
 * filters: the map, the trapezoid and the positions where each method puts
 * its pixels. */
#ifndef ZAM_APP_GROUND_TRUTH_H
#define ZAM_APP_GROUND_TRUTH_H

#include <vector>

#include "image.h"
#include "matrix.h"
#include "picture_sink.h"

namespace truth {

struct Warp {
  const Image *picture = nullptr;
  Matrix3 inverse = {0};
  double value1 = 0.0, value2 = 0.0;
  int samples = 16; /* per side of the unit square */
};

/* Prepares the warp of picture for the two values; false for an empty
 * picture, values outside [0, 1] or a singular map. */
bool prepare(Warp *warp, const Image *picture, double value1, double value2, int samples);

/* The reference colour at the destination point (x, y), in picture
 * coordinates (y up). The same point always gives the same colour. */
void colourAt(const Warp &warp, double x, double y, float colour[3]);

/* The reference at the positions where the point scan samples (rows at
 * whole y from 0 to H - 1, each from its left edge in steps of 1, drawn at
 * the truncated x), stored through the sink's placement. covered (canvas
 * sized, row 0 at the bottom) gets 1 for every pixel written. Returns the
 * number of points. */
long long renderAtScanPositions(const Warp &warp, PictureSink *sink, std::vector<unsigned char> *covered);

/* The reference at the canvas pixels that covered selects, each standing
 * for the whole-number picture point (i - ox, j - oy): where a renderer
 * that samples one point per pixel, on the pixel grid, places it. */
void renderAtCanvasPixels(const Warp &warp, PictureSink *sink, const std::vector<unsigned char> &covered);

}  // namespace truth

#endif
