/* How far a picture is from a reference: PSNR and SSIM on luminance, over
 * the pixels a mask selects. The study of the reconstructions measures each
 * warp against the supersampled ground truth with these. */
#ifndef ZAM_APP_QUALITY_METRICS_H
#define ZAM_APP_QUALITY_METRICS_H

#include <cstddef>
#include <vector>

#include "image.h"

namespace quality {

/* A plane of luminance values, row 0 at the bottom like Image. */
struct Plane {
  int width = 0, height = 0;
  std::vector<float> values;
  float at(int x, int y) const {
    return values[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

/* Rec. 601 luminance, 0.299 R + 0.587 G + 0.114 B; a grey picture's own
 * values. Values are used as they are (0 to 1 for pictures read from files). */
Plane luminance(const Image *image);

/* Which pixels count: one byte per pixel, non-zero to count, same layout as
 * Plane. An empty mask counts every pixel. */
typedef std::vector<unsigned char> Mask;

/* Mean squared error of a against the reference over the mask; -1 when
 * the sizes differ or no pixel counts. */
double meanSquaredError(const Plane &a, const Plane &reference, const Mask &mask);

/* Peak signal-to-noise ratio for a peak of 1: 10 log10(1 / MSE), in dB;
 * +infinity for identical planes, NaN when the MSE cannot be formed. */
double psnr(const Plane &a, const Plane &reference, const Mask &mask);

/* The SSIM index at every pixel: Gaussian window of 11 x 11 (sigma 1.5,
 * weights normalised), K1 = 0.01, K2 = 0.03, dynamic range 1. The window
 * is clipped at the plane's edges and renormalised there, so every pixel
 * has an index. Empty when the sizes differ. */
std::vector<float> ssimMap(const Plane &a, const Plane &reference);

/* The mean of the SSIM map over the mask; NaN when nothing counts. */
double ssim(const Plane &a, const Plane &reference, const Mask &mask);

/* The mean of a per-pixel map over the mask; NaN when nothing counts. */
double maskedMean(const std::vector<float> &map, const Mask &mask);

}  // namespace quality

#endif
