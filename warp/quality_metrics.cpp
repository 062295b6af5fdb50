/*
 * Converts pictures to luminance planes and compares two planes of the same size pixel by pixel,
 * over an optional byte mask. meanSquaredError feeds psnr, while ssimMap computes a local index at
 * every pixel with a clipped Gaussian window and maskedMean averages that map, so ssim is the two
 * chained. Unusable input is signalled in the result itself: -1 from the error, NaN from PSNR and
 * the means, and an empty map when the sizes differ.
 */
#include "quality_metrics.h"

#include <cmath>
#include <limits>

#include "luminance.h"

namespace quality {

namespace {

constexpr int windowRadius = 5; /* 11 x 11 */
constexpr double windowSigma = 1.5;
// These are (K·L)² with dynamic range L = 1, that is 0.0001 and 0.0009; they keep the index finite
// where both means or both variances are zero.
constexpr double c1 = (0.01 * 1.0) * (0.01 * 1.0);
constexpr double c2 = (0.03 * 1.0) * (0.03 * 1.0);

// An empty mask selects every pixel; otherwise the callers have already checked that the mask
// holds one byte per value.
bool counts(const Mask &mask, size_t i) { return mask.empty() || mask[i] != 0; }

bool sameSize(const Plane &a, const Plane &b) {
  return a.width == b.width && a.height == b.height && a.values.size() == b.values.size();
}

/* One dimension of the Gaussian window; the 2-D window is its outer
 * product. */
std::vector<double> gaussianWindow(void) {
  // The weights are left unnormalised (centre 1, ends exp(-25/4.5) ≈ 0.0039) because ssimMap
  // divides by the summed weight of the part of the window inside the plane.
  std::vector<double> w(2 * windowRadius + 1);
  for (int i = -windowRadius; i <= windowRadius; ++i)
    w[static_cast<size_t>(i + windowRadius)] = std::exp(-(i * i) / (2.0 * windowSigma * windowSigma));
  return w;
}

}  // namespace

Plane luminance(const Image *image) {
  Plane plane;
  if (!image || image->width <= 0 || image->height <= 0) return plane;
  plane.width = image->width;
  plane.height = image->height;
  const size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
  plane.values.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const float *p = image->pixels + i * static_cast<size_t>(image->channels);
    // One- and two-channel pictures use their first channel as luminance.
    plane.values[i] = image->channels >= 3 ? luma::of(luma::bt601, p[0], p[1], p[2]) : p[0];
  }
  return plane;
}

double meanSquaredError(const Plane &a, const Plane &reference, const Mask &mask) {
  if (!sameSize(a, reference) || (!mask.empty() && mask.size() != a.values.size())) return -1.0;
  double sum = 0.0;
  size_t n = 0;
  for (size_t i = 0; i < a.values.size(); ++i) {
    if (!counts(mask, i)) continue;
    const double d = static_cast<double>(a.values[i]) - reference.values[i];
    sum += d * d;
    ++n;
  }
  // An all-zero mask counts no pixel and also gives -1, the same result as a size mismatch.
  return n ? sum / static_cast<double>(n) : -1.0;
}

double psnr(const Plane &a, const Plane &reference, const Mask &mask) {
  const double mse = meanSquaredError(a, reference, mask);
  if (mse < 0.0) return std::numeric_limits<double>::quiet_NaN();
  if (mse == 0.0) return std::numeric_limits<double>::infinity();
  // For example, an MSE of 0.001 gives 10·log10(1000) = 30 dB.
  return 10.0 * std::log10(1.0 / mse);
}

std::vector<float> ssimMap(const Plane &a, const Plane &reference) {
  std::vector<float> map;
  if (!sameSize(a, reference) || a.values.empty()) return map;
  const std::vector<double> w = gaussianWindow();
  const int width = a.width, height = a.height;
  map.resize(a.values.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double weight = 0.0, ma = 0.0, mb = 0.0, aa = 0.0, bb = 0.0, ab = 0.0;
      for (int dy = -windowRadius; dy <= windowRadius; ++dy) {
        const int yy = y + dy;
        // Neighbours outside the plane are skipped rather than padded, and weight sums only the
        // part inside, so at a corner just 6 x 6 pixels contribute.
        if (yy < 0 || yy >= height) continue;
        for (int dx = -windowRadius; dx <= windowRadius; ++dx) {
          const int xx = x + dx;
          if (xx < 0 || xx >= width) continue;
          const double k = w[static_cast<size_t>(dy + windowRadius)] * w[static_cast<size_t>(dx + windowRadius)];
          const double va = a.at(xx, yy), vb = reference.at(xx, yy);
          weight += k;
          ma += k * va;
          mb += k * vb;
          aa += k * va * va;
          bb += k * vb * vb;
          ab += k * va * vb;
        }
      }
      ma /= weight;
      mb /= weight;
      // The variances and the covariance come from E[v²] − E[v]² over the weighted window.
      const double varA = aa / weight - ma * ma;
      const double varB = bb / weight - mb * mb;
      const double cov = ab / weight - ma * mb;
      // This is the luminance term times the contrast-structure term; two identical windows give
      // exactly 1.
      const double index = ((2.0 * ma * mb + c1) * (2.0 * cov + c2)) / ((ma * ma + mb * mb + c1) * (varA + varB + c2));
      map[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = static_cast<float>(index);
    }
  }
  return map;
}

double maskedMean(const std::vector<float> &map, const Mask &mask) {
  if (!mask.empty() && mask.size() != map.size()) return std::numeric_limits<double>::quiet_NaN();
  double sum = 0.0;
  size_t n = 0;
  for (size_t i = 0; i < map.size(); ++i) {
    if (!counts(mask, i)) continue;
    sum += map[i];
    ++n;
  }
  return n ? sum / static_cast<double>(n) : std::numeric_limits<double>::quiet_NaN();
}

double ssim(const Plane &a, const Plane &reference, const Mask &mask) {
  return maskedMean(ssimMap(a, reference), mask);
}

}  // namespace quality
