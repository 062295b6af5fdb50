/*
 * Point sampling of a picture at a warped position: sampleLinear returns the texel at the
 * truncated position, while sampleBilinear blends the four texels at the floor and ceiling of each
 * coordinate, and both clamp indices through clampIndex.
 */
#include "samplers.h"

#include <cmath>

#include "texel.h"

using zam::clampIndex;
using zam::fetchTexel;

void sampleLinear(const Image *picture, double u, double v, float colour[3]) {
  if (picture->width <= 0 || picture->height <= 0) return;
  const int x = clampIndex(std::trunc(u), picture->width);
  const int y = clampIndex(std::trunc(v), picture->height);
  fetchTexel(picture, x, y, colour[0], colour[1], colour[2]);
}

void sampleBilinear(const Image *picture, float colour[3], double u, double v) {
  const int W = picture->width;
  const int H = picture->height;
  if (W <= 0 || H <= 0) return;
  const int fu = clampIndex(std::floor(u), W);
  const int cu = clampIndex(std::ceil(u), W);
  const int fv = clampIndex(std::floor(v), H);
  const int cv = clampIndex(std::ceil(v), H);
  // Example: u = 2.25 reads columns 2 and 3 with a = 0.25. A whole u makes floor and ceil the same
  // texel, so the blend returns that texel.
  const double a = u - std::trunc(u);
  const double b = v - std::trunc(v);

  // Zeros stay when fetchTexel skips an unknown channel count, so the blend gives black.
  float t00[3] = {0, 0, 0}, t10[3] = {0, 0, 0}, t01[3] = {0, 0, 0}, t11[3] = {0, 0, 0};
  fetchTexel(picture, fu, fv, t00[0], t00[1], t00[2]);
  fetchTexel(picture, cu, fv, t10[0], t10[1], t10[2]);
  fetchTexel(picture, fu, cv, t01[0], t01[1], t01[2]);
  fetchTexel(picture, cu, cv, t11[0], t11[1], t11[2]);

  for (int k = 0; k < 3; ++k) {
    const double value =
        (1.0 - a) * b * t01[k] + a * b * t11[k] + (1.0 - a) * (1.0 - b) * t00[k] + a * (1.0 - b) * t10[k];
    colour[k] = static_cast<float>(value);
  }
}
