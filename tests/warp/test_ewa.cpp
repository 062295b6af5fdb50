/*
 * Tests a filter that averages a picture's texels inside an ellipse set by the local gradients
 * (Ux, Uy) and (Vx, Vy) of texture position over screen position, weighting each texel from a
 * shared table of Gaussian values. The fixture builds that table before each test; the table is
 * global state that sampling reads, and freeWeightTable drops it. The tests check the table
 * entries, the gradients of the warp's projective map and their anisotropy limit, and box clamping
 * at the picture's edges. They also compare sampleEWA with a reference written out step by step,
 * and the batch and row routines with point-by-point calls, bit for bit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <vector>

#include "ewa.h"
#include "ewa_batch.h"
#include "matrix.h"
#include "warp.h"
#include "warp_test_support.h"

using warptest::makeFlatPicture;
using warptest::makeNoisePicture;
using ImagePtrGrey = warptest::ImagePtr;

namespace {

class Ewa : public ::testing::Test {
 protected:
  // Every test samples through the global table, so a failed build stops the test before it runs.
  void SetUp() override { ASSERT_EQ(buildWeightTable(), 1); }
};

TEST_F(Ewa, WeightTableHoldsTheGaussianOfSinglePrecisionRadii) {
  const float *table = ewaWeightTable();
  ASSERT_NE(table, nullptr);
  // Entry i holds exp(-2r) with r = i / 1023: entry 0 is exp(0) = 1, entry 1023 is exp(-2), and
  // entry 511 (r about 0.4995) is about exp(-1).
  EXPECT_EQ(table[0], 1.0f);
  EXPECT_NEAR(table[1023], 0.135335, 1e-6);
  EXPECT_NEAR(table[511], 0.3682, 1e-4);
  for (int i = 0; i < weightTableSize; ++i) {
    const float r = static_cast<float>(i) / 1023.0f;
    // The radius is divided in float and only then widened, which is why the table matches this
    // expression exactly.
    ASSERT_EQ(table[i], static_cast<float>(std::exp(-2.0 * static_cast<double>(r)))) << "entry " << i;
  }
  /* With the radius in double some entries differ, for example entry 34. */
  EXPECT_NE(table[34], static_cast<float>(std::exp(-2.0 * (34 / 1023.0))));
}

TEST_F(Ewa, WeightTableIsBuiltOnceAndFreed) {
  const float *table = ewaWeightTable();
  // Building again while a table exists returns 1 and keeps the same table, so repeated calls are
  // idempotent.
  EXPECT_EQ(buildWeightTable(), 1);
  EXPECT_EQ(ewaWeightTable(), table);
  freeWeightTable();
  EXPECT_EQ(ewaWeightTable(), nullptr);
  freeWeightTable(); /* twice is harmless */

  /* Without a table the filter finds nothing and leaves the colour alone. */
  auto picture = makeFlatPicture(4, 4, 0.5f, 0.5f, 0.5f);
  float colour[3] = {-1, -2, -3};
  // With the table gone the filter weighs no texel, returns 0 and writes nothing to the colour.
  EXPECT_EQ(sampleEWA(picture.get(), 1.0, 1.0, 1, 0, 0, 1, colour), 0);
  EXPECT_EQ(colour[0], -1.0f);
  // Restores the table so the fixture's state holds again when the test ends.
  ASSERT_EQ(buildWeightTable(), 1);
}

TEST_F(Ewa, GradientsOfTheIdentityAreTheUnitVectors) {
  const Matrix3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double gu[2], gv[2];
  // gu holds (du/dx, du/dy) and gv holds (dv/dx, dv/dy); for the identity they do not depend on
  // the point.
  mapGradients(identity, 37, -5, gu, gv);
  EXPECT_EQ(gu[0], 1.0);
  EXPECT_EQ(gu[1], 0.0);
  EXPECT_EQ(gv[0], 0.0);
  EXPECT_EQ(gv[1], 1.0);
}

TEST_F(Ewa, GradientsAreThePartialDerivativesOfTheProjectiveMap) {
  Matrix3 Hinv;
  ASSERT_EQ(warpInverseMap(100, 100, 0.1, 0.4, Hinv), 1); /* d = 10, e = 20 */
  // The homogeneous map itself, with u and v divided by w, used to differentiate numerically.
  auto map = [&](double x, double y, double *u, double *v) {
    const double w = Hinv[6] * x + Hinv[7] * y + Hinv[8];
    *u = (Hinv[0] * x + Hinv[1] * y + Hinv[2]) / w;
    *v = (Hinv[3] * x + Hinv[4] * y + Hinv[5]) / w;
  };
  const int points[][2] = {{0, 0}, {50, 50}, {-7, 90}, {105, 3}, {20, 99}};
  for (const auto &pt : points) {
    double gu[2], gv[2];
    mapGradients(Hinv, pt[0], pt[1], gu, gv);
    // Central differences with step 1e-4 approximate the derivatives well within the 1e-7
    // tolerance.
    const double h = 1e-4;
    double u1, v1, u2, v2, u3, v3, u4, v4;
    map(pt[0] + h, pt[1], &u1, &v1);
    map(pt[0] - h, pt[1], &u2, &v2);
    map(pt[0], pt[1] + h, &u3, &v3);
    map(pt[0], pt[1] - h, &u4, &v4);
    EXPECT_NEAR(gu[0], (u1 - u2) / (2 * h), 1e-7) << pt[0] << "," << pt[1];
    EXPECT_NEAR(gv[0], (v1 - v2) / (2 * h), 1e-7) << pt[0] << "," << pt[1];
    EXPECT_NEAR(gu[1], (u3 - u4) / (2 * h), 1e-7) << pt[0] << "," << pt[1];
    EXPECT_NEAR(gv[1], (v3 - v4) / (2 * h), 1e-7) << pt[0] << "," << pt[1];
  }
}

TEST_F(Ewa, AnisotropyIsLimitedByLengtheningTheShorterGradient) {
  struct Case {
    double gu[2], gv[2];
    double wantU[2], wantV[2];
  } cases[] = {
      {{3, 0}, {0, 0.5}, {3, 0}, {0, 0.6}},       /* ratio 6: gv grows to 3/5 */
      {{0, 0.5}, {3, 0}, {0, 0.6}, {3, 0}},       /* the same the other way round */
      {{1, 0}, {0, 1}, {1, 0}, {0, 1}},           /* equal lengths: unchanged */
      {{5, 0}, {0, 1}, {5, 0}, {0, 1}},           /* ratio exactly 5: unchanged */
      {{3, 4}, {0.3, -0.4}, {3, 4}, {0.3, -0.4}}, /* ratio 10 */
      {{2, 0}, {0, 0}, {2, 0}, {0, 0}},           /* zero length: left as it is */
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
  };
  // Ratio 10 case: gu has length 5 and gv length 0.5, so gv is lengthened to 5 / 5 = 1, which
  // doubles each component.
  cases[4].wantV[0] = 0.3 * 2.0;
  cases[4].wantV[1] = -0.4 * 2.0;
  for (const Case &c : cases) {
    double gu[2] = {c.gu[0], c.gu[1]}, gv[2] = {c.gv[0], c.gv[1]};
    limitAnisotropy(gu, gv);
    EXPECT_NEAR(gu[0], c.wantU[0], 1e-12);
    EXPECT_NEAR(gu[1], c.wantU[1], 1e-12);
    EXPECT_NEAR(gv[0], c.wantV[0], 1e-12);
    EXPECT_NEAR(gv[1], c.wantV[1], 1e-12);
  }
}

/* The identity ellipse is the circle of radius sqrt(2): at (10, 10) the box is
 * columns and rows 8 to 12, the centre weighs 1, its four direct neighbours
 * table[511] and the diagonal neighbours (q/F = 1) nothing. */
TEST_F(Ewa, IdentityCircleWeighsTheCentreAndItsFourNeighbours) {
  warptest::ImagePtr picture(imgNew(21, 21, 3));
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) {
      const int dist = std::abs(x - 10) + std::abs(y - 10);
      const float value = dist == 0 ? 1.0f : dist == 1 ? 0.5f : 0.25f;
      imgPutPixel(picture.get(), x, y, value, value * 0.5f, 0.0f);
    }
  // samples counts filter calls, boxTexels the texels of the bounding box (5 by 5 here) and
  // weightedTexels those inside the ellipse.
  EwaStats stats = {0, 0, 0};
  float colour[3] = {-1, -1, -1};
  // Green is half the red value and blue is zero everywhere, so blue must come out exactly 0.
  EXPECT_EQ(sampleEWAStats(picture.get(), 10.0, 10.0, 1, 0, 0, 1, colour, &stats), 5);
  EXPECT_EQ(stats.samples, 1);
  EXPECT_EQ(stats.boxTexels, 25);
  EXPECT_EQ(stats.weightedTexels, 5);

  const float w = ewaWeightTable()[511];
  EXPECT_NEAR(w, std::exp(-1.0), 1e-3);
  /* Texels in visiting order: (10, 9); (9, 10), (10, 10), (11, 10); (10, 11). */
  const float visits[5][2] = {{w, 0.5f}, {w, 0.5f}, {1.0f, 1.0f}, {w, 0.5f}, {w, 0.5f}};
  float sum = 0.0f;
  double weights = 0.0;
  for (const auto &vis : visits) {
    // The sum is formed as the filter forms it: each product in double, narrowed to float after
    // every addition, so the result can be compared exactly.
    sum = static_cast<float>(static_cast<double>(sum) + static_cast<double>(vis[0]) * vis[1]);
    weights += vis[0];
  }
  EXPECT_EQ(colour[0], static_cast<float>(sum / weights));
  // The same value in closed form, as a check on the traced one.
  EXPECT_NEAR(colour[0], (1.0 + 4 * 0.5 * std::exp(-1.0)) / (1.0 + 4 * std::exp(-1.0)), 1e-3);
  EXPECT_EQ(colour[2], 0.0f);
}

/* The steps of the filter written out plainly, with imgFetchPixel, to check
 * the evaluation order and precision of the implementation bit for bit. */
int referenceEWA(const Image *p, double u, double v, double Ux, double Uy, double Vx, double Vy, float colour[3]) {
  // Assumes the table is built; the fixture guarantees it.
  const float *table = ewaWeightTable();
  // The +1 on A and C keeps the ellipse at least one texel wide: with zero gradients A = C = 1, B
  // = 0 and the footprint is the unit circle U² + V² < 1.
  double A = Vx * Vx + Vy * Vy + 1, B = -2 * (Ux * Vx + Uy * Vy), C = Ux * Ux + Uy * Uy + 1;
  double F = A * C - B * B / 4;
  // Scaling A, B, C and F by the same factor keeps the ellipse but makes F 1024, so q / F falls in
  // [0, 1) and 1023 * (q / F) indexes the table.
  const double s = 1024 / F;
  A *= s, B *= s, C *= s, F = 1024;
  const double D = 4 * A * C - B * B;
  // ru and rv are the half-width and half-height of the ellipse's bounding box; for the identity
  // gradients both are sqrt(2).
  const double ru = 2 * std::sqrt(D * C * F) / D, rv = 2 * std::sqrt(D * A * F) / D;
  // The box is clamped to the picture; a box wholly outside leaves umin > umax or vmin > vmax, so
  // no texel is visited and 0 is returned.
  const int umin = std::max(static_cast<int>(std::floor(u - ru)), 0);
  const int umax = std::min(static_cast<int>(std::ceil(u + ru)), p->width - 1);
  const int vmin = std::max(static_cast<int>(std::floor(v - rv)), 0);
  const int vmax = std::min(static_cast<int>(std::ceil(v + rv)), p->height - 1);
  float sr = 0, sg = 0, sb = 0;
  double sw = 0;
  int used = 0;
  const double ddq = 2 * A, U = umin - u;
  for (int t = vmin; t <= vmax; ++t) {
    const double V = t - v;
    // q is the quadratic form at the row's first column; dq = q(U + 1) - q(U) = A(2U + 1) + BV,
    // and it grows by ddq = 2A per column, so each step needs only additions.
    double dq = A * (2 * U + 1) + B * V;
    double q = (C * V + B * U) * V + A * U * U;
    for (int k = umin; k <= umax; ++k) {
      // Texels with q equal to F lie on the ellipse's edge and are left out, as the identity
      // test's diagonal neighbours show.
      if (q < F) {
        const float w = table[static_cast<int>(1023 * (q / F))];
        float r, g, b;
        imgFetchPixel(p, k, t, &r, &g, &b);
        // Products in double, sums narrowed to float after every texel: the order and precision
        // the implementation must match bit for bit.
        sr = static_cast<float>(sr + static_cast<double>(w) * r);
        sg = static_cast<float>(sg + static_cast<double>(w) * g);
        sb = static_cast<float>(sb + static_cast<double>(w) * b);
        sw += w;
        ++used;
      }
      q += dq;
      dq += ddq;
    }
  }
  // The colour is written only when some texel carried weight, so a sample that finds nothing
  // leaves it alone.
  if (sw > 0) {
    colour[0] = static_cast<float>(sr / sw);
    colour[1] = static_cast<float>(sg / sw);
    colour[2] = static_cast<float>(sb / sw);
  }
  return used;
}

TEST_F(Ewa, MatchesTheFilterStepsBitForBit) {
  auto picture = makeNoisePicture(40, 30, 4242u);
  uint32_t state = 3u;
  auto next = [&] {
    // A linear congruential generator; the top 24 bits divided by 2^24 give a value in [0, 1), so
    // runs repeat exactly.
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 16777216.0;
  };
  for (int i = 0; i < 3000; ++i) {
    // Positions reach 2 texels beyond the 40 by 30 picture on each side, and the scale cycles
    // through small, medium and large ellipses.
    const double u = next() * 44 - 2, v = next() * 34 - 2;
    const double scale = i % 3 == 0 ? 0.2 : i % 3 == 1 ? 2.0 : 6.0;
    const double Ux = (next() - 0.5) * scale, Uy = (next() - 0.5) * scale;
    const double Vx = (next() - 0.5) * scale, Vy = (next() - 0.5) * scale;
    float got[3] = {-1, -1, -1}, want[3] = {-1, -1, -1};
    const int n = sampleEWA(picture.get(), u, v, Ux, Uy, Vx, Vy, got);
    const int m = referenceEWA(picture.get(), u, v, Ux, Uy, Vx, Vy, want);
    ASSERT_EQ(n, m) << "sample " << i;
    for (int k = 0; k < 3; ++k) ASSERT_EQ(got[k], want[k]) << "sample " << i << " channel " << k;
  }
}

TEST_F(Ewa, BoxIsClampedAtTheLastColumnAndTheResultStaysNormalised) {
  // On a flat picture any normalised weighted average equals the flat colour, wherever the box is
  // clamped.
  auto picture = makeFlatPicture(8, 8, 0.8f, 0.4f, 0.2f);
  const double positions[][2] = {{7.0, 3.0}, {7.6, 7.6}, {0.0, 0.0}, {-0.4, 5.0}};
  for (const auto &pos : positions) {
    EwaStats stats = {0, 0, 0};
    float colour[3] = {-1, -1, -1};
    ASSERT_GT(sampleEWAStats(picture.get(), pos[0], pos[1], 1.5, 0.2, -0.1, 1.2, colour, &stats), 0);
    EXPECT_LE(stats.boxTexels, 8 * 8);
    EXPECT_NEAR(colour[0], 0.8f, 1e-6);
    EXPECT_NEAR(colour[1], 0.4f, 1e-6);
    EXPECT_NEAR(colour[2], 0.2f, 1e-6);
  }
}

TEST_F(Ewa, NoTexelInsideTheEllipseLeavesTheColourAlone) {
  auto picture = makeFlatPicture(8, 8, 0.5f, 0.5f, 0.5f);
  struct Case {
    double u, v, Ux, Uy, Vx, Vy;
  } cases[] = {
      {-50, 3, 1, 0, 0, 1}, /* box entirely left of the picture */
      {3, 1e9, 1, 0, 0, 1}, /* far above */
      {8.9, 3, 0, 0, 0, 0}, /* in the last fraction beyond the last column */
      {NAN, 3, 1, 0, 0, 1}, {3, 3, INFINITY, 0, 0, 1}, {3, 3, 1e200, 1e200, 1e200, 1e200},
  };
  // For (8.9, 3) with zero gradients the unit circle's box clamps to column 7, where q = 1024 *
  // 1.9² exceeds F, so no texel is inside.
  for (const Case &c : cases) {
    float colour[3] = {-1, -2, -3};
    EXPECT_EQ(sampleEWA(picture.get(), c.u, c.v, c.Ux, c.Uy, c.Vx, c.Vy, colour), 0) << c.u << "," << c.v;
    EXPECT_EQ(colour[0], -1.0f);
    EXPECT_EQ(colour[1], -2.0f);
    EXPECT_EQ(colour[2], -3.0f);
  }
}

/* Many samples filtered side by side give each sample's colour, texel count
 * and statistics exactly as filtering it alone does: on colour and grey
 * pictures, for runs of small ellipses (filtered in lanes of four), large
 * ones (filtered alone), samples off the picture and samples that are not
 * finite, mixed in every order and in runs of every length. */
TEST_F(Ewa, SamplesFilteredTogetherMatchOneAtATimeBitForBit) {
  struct Case {
    const char *name;
    int channels;
    int count;   /* samples in one call */
    double zoom; /* gradient scale: 0.2 and 2 make small ellipses, 40 large ones */
  };
  const Case cases[] = {
      {"one small", 3, 1, 0.2},     {"three small", 3, 3, 2.0}, {"many small", 3, 257, 2.0},
      {"mixed sizes", 3, 301, 0.0}, {"large only", 3, 9, 40.0}, {"grey", 1, 64, 2.0},
  };
  auto colourPicture = makeNoisePicture(48, 40, 99u);
  ImagePtrGrey grey(imgNew(48, 40, 1));
  // A deterministic pattern of grey values in [0, 1], written straight into the one-channel pixel
  // array.
  for (int i = 0; i < 48 * 40; ++i) grey.get()->pixels[i] = static_cast<float>((i * 37) % 101) / 100.0f;

  uint32_t state = 7u;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 16777216.0;
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Image *picture = c.channels == 3 ? colourPicture.get() : grey.get();
    std::vector<EwaPoint> points;
    for (int i = 0; i < c.count; ++i) {
      // A zoom of 0 mixes sizes: every fifth sample is large, the others alternate between 0.3 and
      // 3.0.
      const double zoom = c.zoom > 0.0 ? c.zoom : (i % 5 == 0 ? 40.0 : i % 2 ? 0.3 : 3.0);
      EwaPoint p{next() * 56 - 4,       next() * 48 - 4,       (next() - 0.5) * zoom,
                 (next() - 0.5) * zoom, (next() - 0.5) * zoom, (next() - 0.5) * zoom};
      // Samples with a NaN position or one far below the picture are spread through the run so
      // they interleave with the filtered ones.
      if (i % 17 == 3) p.u = NAN;
      if (i % 23 == 5) p.v = -100.0; /* no texel near */
      points.push_back(p);
    }
    // Outputs are preset to -1 so that a sample the batch leaves untouched must also be untouched
    // when filtered alone.
    std::vector<float> colours(3 * points.size(), -1.0f);
    std::vector<int> used(points.size(), -1);
    EwaStats stats = {0, 0, 0};
    EwaScratch scratch;
    sampleEWABatch(picture, nullptr, points.data(), c.count, colours.data(), used.data(), &stats, &scratch);

    EwaStats alone = {0, 0, 0};
    int filtered = 0;
    for (int i = 0; i < c.count; ++i) {
      const EwaPoint &p = points[static_cast<size_t>(i)];
      float want[3] = {-1.0f, -1.0f, -1.0f};
      const int n = sampleEWAStats(picture, p.u, p.v, p.Ux, p.Uy, p.Vx, p.Vy, want, &alone);
      ASSERT_EQ(n, used[static_cast<size_t>(i)]) << "sample " << i;
      // memcmp compares the bit patterns, so even differences that == would not show, such as one
      // NaN against another, fail the test.
      for (int k = 0; k < 3; ++k)
        ASSERT_EQ(0, std::memcmp(&want[k], &colours[3 * static_cast<size_t>(i) + k], sizeof(float)))
            << "sample " << i << " channel " << k << ": " << want[k] << " vs " << colours[3 * i + k];
      filtered += n > 0 ? 1 : 0;
    }
    EXPECT_GT(filtered, 0);
    // alone accumulates over every single call, so its totals must equal those of the one batch
    // call.
    EXPECT_EQ(alone.samples, stats.samples);
    EXPECT_EQ(alone.boxTexels, stats.boxTexels);
    EXPECT_EQ(alone.weightedTexels, stats.weightedTexels);
  }
}

/* The gradients of a row of points, computed two at a time, are those of
 * mapGradients and limitAnisotropy point by point: for the warp's maps, the
 * identity, a map whose gradients vanish on a row, and arbitrary matrices,
 * on rows of odd and even length and at negative columns. */
TEST_F(Ewa, RowGradientsMatchThePointByPointStepsBitForBit) {
  struct Case {
    const char *name;
    double h[9];
  };
  std::vector<Case> cases = {
      {"identity", {1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {"no x derivative on row 0", {0, 1, 0, 0, 1, 0, 0, 0, 1}},
      {"steep", {3.5, -0.25, 7, 0.01, 0.2, -3, 0.002, 0.0031, 0.9}},
  };
  const double values[][2] = {{0.25, 0.9}, {0.5, 0.5}, {1.0, 0.0}, {0.0, 0.99}};
  for (const auto &v : values) {
    // Four maps from the warp itself, for a 256 by 256 picture, are added to the fixed matrices.
    Case c{"warp", {}};
    ASSERT_EQ(1, warpInverseMap(256, 256, v[0], v[1], c.h));
    cases.push_back(c);
  }
  for (const Case &c : cases) {
    for (int y : {0, 1, 77, 255}) {
      for (int n : {1, 2, 7, 40}) {
        SCOPED_TRACE(testing::Message() << c.name << " row " << y << " points " << n);
        std::vector<int> columns;
        // Columns start at -3 and step by 7, so each row includes a negative column.
        for (int i = 0; i < n; ++i) columns.push_back(-3 + 7 * i);
        // Points are preset to -1 so any gradient the row routine fails to write shows up in the
        // comparison.
        std::vector<EwaPoint> points(static_cast<size_t>(n), EwaPoint{0, 0, -1, -1, -1, -1});
        ewaGradients(c.h, columns.data(), y, n, points.data());
        for (int i = 0; i < n; ++i) {
          double gu[2], gv[2];
          mapGradients(c.h, columns[static_cast<size_t>(i)], y, gu, gv);
          limitAnisotropy(gu, gv);
          const EwaPoint &p = points[static_cast<size_t>(i)];
          const double got[4] = {p.Ux, p.Uy, p.Vx, p.Vy};
          const double want[4] = {gu[0], gu[1], gv[0], gv[1]};
          EXPECT_EQ(0, std::memcmp(got, want, sizeof got)) << "point " << i;
        }
      }
    }
  }
}

}  // namespace
