#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "samplers.h"
#include "warp_test_support.h"

using warptest::makeNoisePicture;
using warptest::texel;

namespace {

std::vector<float> linearAt(const Image *p, double u, double v) {
  float c[3] = {-1, -1, -1};
  sampleLinear(p, u, v, c);
  return {c[0], c[1], c[2]};
}

std::vector<float> bilinearAt(const Image *p, double u, double v) {
  float c[3] = {-1, -1, -1};
  sampleBilinear(p, c, u, v);
  return {c[0], c[1], c[2]};
}

TEST(SampleLinear, TakesTheTexelAtTheTruncatedPositionClampedToThePicture) {
  auto picture = makeNoisePicture(8, 4);
  struct Case {
    double u, v;
    int x, y;
  } cases[] = {
      {0.0, 0.0, 0, 0},      {2.99, 1.01, 2, 1},
      {3.0, 2.5, 3, 2},      {7.999, 3.999, 7, 3}, /* last fraction of the last column and row */
      {8.0, 4.0, 7, 3},                            /* beyond: the edge texel */
      {-0.5, -1e-12, 0, 0},                        /* a hair below 0 truncates to 0 */
      {-3.0, 1.0, 0, 1},                           /* further left: the edge texel */
      {1e300, -1e300, 7, 0},                       /* absurd positions stay inside */
      {NAN, 2.0, 0, 2},
  };
  for (const Case &c : cases)
    EXPECT_EQ(linearAt(picture.get(), c.u, c.v), texel(picture.get(), c.x, c.y)) << c.u << "," << c.v;
}

TEST(SampleBilinear, WeightsTheNeighboursByTheFractions) {
  auto picture = makeNoisePicture(8, 8);
  const Image *p = picture.get();
  /* (2.25, 5.0): texels (2, 5) and (3, 5) with weights 0.75 and 0.25. */
  std::vector<float> got = bilinearAt(p, 2.25, 5.0);
  for (int k = 0; k < 3; ++k) {
    const double expected = 0.75 * texel(p, 2, 5)[k] + 0.25 * texel(p, 3, 5)[k];
    EXPECT_FLOAT_EQ(got[k], static_cast<float>(expected));
  }
  /* Whole-number positions give the texel itself, exactly. */
  EXPECT_EQ(bilinearAt(p, 3.0, 4.0), texel(p, 3, 4));
  /* Halfway between texels 3 and 4 lies at 3.5. */
  got = bilinearAt(p, 3.5, 6.0);
  for (int k = 0; k < 3; ++k)
    EXPECT_FLOAT_EQ(got[k], static_cast<float>(0.5 * texel(p, 3, 6)[k] + 0.5 * texel(p, 4, 6)[k]));
}

TEST(SampleBilinear, ClampsIndicesAtTheLastColumnAndRowAndBelowZero) {
  auto picture = makeNoisePicture(4, 4);
  const Image *p = picture.get();
  /* u in (W-1, W): ceil reaches column W, which is taken as W-1, so the blend
   * is of texel W-1 with itself. */
  std::vector<float> got = bilinearAt(p, 3.6, 2.0);
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(got[k], texel(p, 3, 2)[k]);
  got = bilinearAt(p, 1.0, 3.25);
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(got[k], texel(p, 1, 3)[k]);
  got = bilinearAt(p, -1e-13, -1e-13);
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(got[k], texel(p, 0, 0)[k]);
}

/* The blend is (1-a) b T01 + a b T11 + (1-a)(1-b) T00 + a (1-b) T10, in double,
 * in this order; another order of the same terms gives other last bits. */
TEST(SampleBilinear, EvaluatesTheTermsInTheStatedOrder) {
  auto picture = makeNoisePicture(16, 16, 99u);
  const Image *p = picture.get();
  uint32_t state = 7u;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 16777216.0;
  };
  for (int i = 0; i < 2000; ++i) {
    const double u = next() * 15.0, v = next() * 15.0;
    const double a = u - std::trunc(u), b = v - std::trunc(v);
    const int fu = static_cast<int>(std::floor(u)), cu = static_cast<int>(std::ceil(u));
    const int fv = static_cast<int>(std::floor(v)), cv = static_cast<int>(std::ceil(v));
    const std::vector<float> got = bilinearAt(p, u, v);
    for (int k = 0; k < 3; ++k) {
      const double value = (1 - a) * b * texel(p, fu, cv)[k] + a * b * texel(p, cu, cv)[k] +
                           (1 - a) * (1 - b) * texel(p, fu, fv)[k] + a * (1 - b) * texel(p, cu, fv)[k];
      ASSERT_EQ(got[k], static_cast<float>(value)) << "u=" << u << " v=" << v << " channel " << k;
    }
  }
}

TEST(Samplers, GreyPicturesGiveGreyColours) {
  warptest::ImagePtr grey(imgNew(2, 1, 1));
  imgPixels(grey.get())[0] = 0.25f;
  imgPixels(grey.get())[1] = 0.75f;
  EXPECT_EQ(linearAt(grey.get(), 1.5, 0.0), (std::vector<float>{0.75f, 0.75f, 0.75f}));
  EXPECT_EQ(bilinearAt(grey.get(), 0.5, 0.0), (std::vector<float>{0.5f, 0.5f, 0.5f}));
}

}  // namespace
