/* Internal helpers shared by the samplers and the EWA filter: index clamping
 * and a texel fetch with the same results as imgFetchPixel. */
#ifndef ZAM_APP_TEXEL_H
#define ZAM_APP_TEXEL_H

#include "image.h"

namespace zam {

/* A whole-number position t (already truncated, floored or ceiled) as an index
 * in 0 .. n-1, taking the nearest edge for anything outside, including NaN.
 * Clamping happens in double so that no out-of-range value is converted. */
inline int clampIndex(double t, int n) {
  if (!(t > 0.0)) return 0;
  const double last = static_cast<double>(n - 1);
  if (t >= last) return n - 1;
  return static_cast<int>(t);
}

/* The pixel (x, y) as R, G, B: three channels as stored, one channel as grey.
 * For other channel counts the output is left as it is, like imgFetchPixel. */
inline void fetchTexel(const Image *picture, int x, int y, float &r, float &g, float &b) {
  const long long index = static_cast<long long>(y) * picture->width + x;
  if (picture->channels == 3) {
    const float *p = picture->pixels + index * 3;
    r = p[0];
    g = p[1];
    b = p[2];
  } else if (picture->channels == 1) {
    const float value = picture->pixels[index];
    r = g = b = value;
  }
}

}  // namespace zam

#endif
