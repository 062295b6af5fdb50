/* The study's metrics on cases worked by hand: PSNR of known differences,
 * SSIM of identical planes, of a constant shift and of an inverted
 * pattern, and masks choosing what counts. */
#include <gtest/gtest.h>

#include <cmath>

#include "quality_metrics.h"

namespace {

quality::Plane plane(int width, int height, float value) {
  quality::Plane p;
  p.width = width;
  p.height = height;
  p.values.assign(static_cast<size_t>(width) * static_cast<size_t>(height), value);
  return p;
}

/* A deterministic pattern with structure at every scale. */
quality::Plane pattern(int width, int height) {
  quality::Plane p = plane(width, height, 0.0f);
  unsigned seed = 7;
  for (float &v : p.values) {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
  }
  return p;
}

}  // namespace

TEST(QualityMetrics, PsnrOfKnownDifferences) {
  const quality::Plane a = plane(8, 4, 0.5f), b = plane(8, 4, 0.6f);
  /* Every pixel 0.1 apart: MSE 0.01, 20 dB. */
  EXPECT_NEAR(20.0, quality::psnr(a, b, {}), 1e-4);
  /* Half of the pixels equal: MSE 0.005 over all, 0.01 over the others. */
  quality::Plane half = a;
  for (size_t i = 0; i < half.values.size(); i += 2) half.values[i] = 0.6f;
  EXPECT_NEAR(10.0 * std::log10(1.0 / 0.005), quality::psnr(half, b, {}), 1e-3);
  quality::Mask odd(half.values.size(), 0);
  for (size_t i = 1; i < odd.size(); i += 2) odd[i] = 1;
  EXPECT_NEAR(20.0, quality::psnr(half, b, odd), 1e-4);
  /* Identical planes, and nothing to compare. */
  EXPECT_TRUE(std::isinf(quality::psnr(b, b, {})));
  EXPECT_TRUE(std::isnan(quality::psnr(a, plane(4, 8, 0.5f), {})));
  EXPECT_TRUE(std::isnan(quality::psnr(a, b, quality::Mask(a.values.size(), 0))));
}

TEST(QualityMetrics, SsimOfIdenticalShiftedAndInvertedPlanes) {
  const quality::Plane p = pattern(24, 20);
  EXPECT_NEAR(1.0, quality::ssim(p, p, {}), 1e-6);
  /* Constant planes 0.5 and 0.6: no variance, so only the luminance term,
   * (2 * 0.5 * 0.6 + C1) / (0.25 + 0.36 + C1) with C1 = 0.0001. */
  EXPECT_NEAR((0.6 + 1e-4) / (0.61 + 1e-4), quality::ssim(plane(16, 16, 0.5f), plane(16, 16, 0.6f), {}), 1e-5);
  /* The same pattern inverted about its mean: the structure term is -1. */
  quality::Plane inverted = p;
  for (float &v : inverted.values) v = 1.0f - v;
  EXPECT_LT(quality::ssim(inverted, p, {}), -0.5);
  EXPECT_TRUE(quality::ssimMap(p, plane(4, 4, 0.0f)).empty());
}

TEST(QualityMetrics, LuminanceWeighsTheChannels) {
  Image *image = imgNew(2, 1, 3);
  imgPutPixel(image, 0, 0, 1.0f, 0.0f, 0.0f);
  imgPutPixel(image, 1, 0, 0.0f, 0.0f, 1.0f);
  const quality::Plane y = quality::luminance(image);
  imgFree(image);
  ASSERT_EQ(2u, y.values.size());
  EXPECT_NEAR(0.299, y.at(0, 0), 1e-6);
  EXPECT_NEAR(0.114, y.at(1, 0), 1e-6);
}
