/* The EWA filter over many samples at once: the samples' sums run side by
 * side, one lane per sample, so that the float rounding chain of one sample
 * no longer waits on itself. Every sample's sums are still taken in its own
 * texel order, so the colours are those of sampleEWA, bit for bit. */
#ifndef ZAM_APP_EWA_BATCH_H
#define ZAM_APP_EWA_BATCH_H

#include <vector>

#include "bmp_canvas.h"
#include "ewa.h"
#include "image.h"
#include "matrix.h"

/* One sample: the source position and the (anisotropy-limited) gradients. */
struct EwaPoint {
  double u, v;
  double Ux, Uy, Vx, Vy;
};

/* The limited gradients of the inverse map Hinv at the whole-number points
 * (columns[i], y) into points[i].Ux, Uy, Vx, Vy: what mapGradients and
 * limitAnisotropy give, bit for bit. */
void ewaGradients(const Matrix3 Hinv, const int *columns, int y, int n, EwaPoint *points);

/* Working memory of one thread; reused from call to call. */
struct EwaScratch {
  std::vector<float> lanes;
};

/* Filters points[0 .. n): the colour at colours + 3 i and used[i] are what
 * sampleEWAStats(picture, points[i]..., colours + 3 i, stats) would give (the
 * colour left alone where used[i] is 0), and stats (may be null) grows as it
 * would. With bytes (then picture may be null) the texels are those bytes,
 * each as b/255: the picture that imgReadBMP reads from that file. */
void sampleEWABatch(const Image *picture, const BmpCanvas *bytes, const EwaPoint *points, int n, float *colours,
                    int *used, EwaStats *stats, EwaScratch *scratch);

#endif
