/*
 * Tests the trapezoid warp: warpScan walks the output rows and hands each drawn point to a
 * callback, and these tests collect the points through recordPoint or a PictureSink and check
 * their count, order, positions and exact colours. Results are compared against hand-worked
 * numbers, against a plain reference scan for each filter, and across filter flag combinations and
 * thread counts. The PictureSink tests check how the picture is centred on a canvas, that points
 * falling outside it are dropped, that later points overwrite earlier ones, and that the trapezoid
 * outline is clipped. Every Warp test first requires buildWeightTable to succeed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ewa.h"
#include "matrix.h"
#include "picture_sink.h"
#include "samplers.h"
#include "warp.h"
#include "warp_test_support.h"

using warptest::ImagePtr;
using warptest::makeNoisePicture;
using warptest::RecordedPoint;
using warptest::recordPoint;
using warptest::texel;

namespace {

// Each filter is its own bit, so cases can OR several together; None is zero and sets no flag.
enum Filter { None = 0, Linear = 1, Bilinear = 2, Ewa = 4 };

WarpRequest request(const Image *picture, double value1, double value2, int flags, int threads = 1) {
  // The empty braces zero every member, so fields not assigned below, such as pictureBytes, start
  // as zero or null.
  WarpRequest r = {};
  r.picture = picture;
  r.value1 = value1;
  r.value2 = value2;
  r.linearOn = (flags & Linear) != 0;
  r.bilinearOn = (flags & Bilinear) != 0;
  r.ewaOn = (flags & Ewa) != 0;
  r.threads = threads;
  r.ewaStats = nullptr;
  return r;
}

// The points vector is the callback's context, so points come back in the exact order warpScan
// reported them; warpScan's return value is stored only when a count pointer is given.
std::vector<RecordedPoint> scan(const WarpRequest &r, long long *count = nullptr) {
  std::vector<RecordedPoint> points;
  const long long n = warpScan(&r, recordPoint, &points);
  if (count) *count = n;
  return points;
}

class Warp : public ::testing::Test {
 protected:
  // ASSERT_EQ here aborts the test if the table cannot be built, so no scan runs without it.
  void SetUp() override { ASSERT_EQ(buildWeightTable(), 1); }
};

TEST_F(Warp, IdentityWithLinearRepeatsThePicturePixelForPixel) {
  auto picture = makeNoisePicture(16, 8);
  Matrix3 Hinv;
  // With both values zero the inverse map must be the identity matrix exactly, compared entry by
  // entry with no tolerance.
  ASSERT_EQ(warpInverseMap(16, 8, 0.0, 0.0, Hinv), 1);
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Hinv[k], identity[k]);

  long long count = 0;
  const std::vector<RecordedPoint> points = scan(request(picture.get(), 0, 0, Linear), &count);
  // One point per pixel: 16 * 8 = 128, and the returned count must agree with the number of
  // callbacks.
  ASSERT_EQ(count, 16 * 8);
  ASSERT_EQ(points.size(), 16u * 8u);
  size_t i = 0;
  // Points are expected row by row from y = 0, with x ascending inside each row, so the index i
  // follows the same order.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x, ++i) {
      EXPECT_EQ(points[i].x, x);
      EXPECT_EQ(points[i].y, y);
      EXPECT_EQ(std::vector<float>(points[i].colour, points[i].colour + 3), texel(picture.get(), x, y));
    }
}

TEST_F(Warp, WideBottomRowAndNarrowTopRowOfTheHalfWidening) {
  auto picture = makeNoisePicture(256, 256);
  // For a 256-wide picture value1 = 0.5 gives d = 128 and value2 = 0 gives e = 0, so the bottom
  // row spans x from -128 to just below 384, while the top row is only half a pixel wider on each
  // side.
  const std::vector<RecordedPoint> points = scan(request(picture.get(), 0.5, 0.0, Linear));
  std::vector<RecordedPoint> bottom, top;
  for (const RecordedPoint &p : points) {
    if (p.y == 0) bottom.push_back(p);
    if (p.y == 255) top.push_back(p);
  }
  /* Bottom row: x = -128 ... 383, 512 samples at whole-number positions. */
  ASSERT_EQ(bottom.size(), 512u);
  for (size_t i = 0; i < bottom.size(); ++i) EXPECT_EQ(bottom[i].x, -128 + static_cast<int>(i));
  /* Top row: x = -0.5, 0.5, ... 255.5: 257 samples; the first two are both
   * drawn at pixel 0, the later one last. */
  ASSERT_EQ(top.size(), 257u);
  EXPECT_EQ(top[0].x, 0);
  EXPECT_EQ(top[1].x, 0);
  EXPECT_EQ(top[2].x, 1);
  EXPECT_EQ(top.back().x, 255);
  /* The bottom row is the picture's bottom row stretched to twice its width. */
  EXPECT_EQ(std::vector<float>(bottom[0].colour, bottom[0].colour + 3), texel(picture.get(), 0, 0));
  EXPECT_EQ(std::vector<float>(bottom[511].colour, bottom[511].colour + 3), texel(picture.get(), 255, 0));
  EXPECT_EQ(std::vector<float>(bottom[258].colour, bottom[258].colour + 3), texel(picture.get(), 129, 0));
}

TEST_F(Warp, CollapsedTopEdgeDrawsNothing) {
  auto picture = makeNoisePicture(64, 64);
  Matrix3 Hinv;
  // With value2 = 1, e = 64 * 0.5 = 32, so the top edge has width 64 - 2 * 32 = 0 and the inverse
  // map is rejected with 0.
  EXPECT_EQ(warpInverseMap(64, 64, 0.3, 1.0, Hinv), 0);
  for (int flags : {Linear, Bilinear, Ewa}) {
    // Starting the count at -1 proves that warpScan actually wrote 0 rather than leaving the
    // variable untouched.
    long long count = -1;
    EXPECT_TRUE(scan(request(picture.get(), 0.3, 1.0, flags), &count).empty());
    EXPECT_EQ(count, 0);
  }
  /* Just below 1 the map is still regular and the trapezoid is drawn. */
  EXPECT_FALSE(scan(request(picture.get(), 0.3, 0.99, Linear)).empty());
}

TEST_F(Warp, NothingIsDrawnWithoutAFlagAPictureOrAValidValue) {
  auto picture = makeNoisePicture(8, 8);
  ImagePtr empty(imgNew(0, 8, 3));
  // Each case breaks exactly one requirement: no filter flag, a null picture, a zero-width
  // picture, a negative value1, a value2 above 1, or a NaN value.
  struct Case {
    const Image *picture;
    double value1, value2;
    int flags;
  } cases[] = {
      {picture.get(), 0.25, 0.25, None},  {nullptr, 0.25, 0.25, Linear},  {empty.get(), 0.0, 0.0, Linear},
      {picture.get(), -0.1, 0.0, Linear}, {picture.get(), 0.0, 1.5, Ewa}, {picture.get(), NAN, 0.0, Bilinear},
  };
  for (const Case &c : cases) {
    long long count = -1;
    EXPECT_TRUE(scan(request(c.picture, c.value1, c.value2, c.flags), &count).empty());
    EXPECT_EQ(count, 0);
  }
}

// Precedence is Linear, then Bilinear, then Ewa: whatever other flags are set, the highest-ranked
// one alone decides the output.
TEST_F(Warp, LinearWinsOverBilinearAndBothOverEwa) {
  auto picture = makeNoisePicture(32, 16);
  struct Case {
    int flags, wins;
  } cases[] = {
      {Linear | Bilinear, Linear},
      {Linear | Ewa, Linear},
      {Bilinear | Ewa, Bilinear},
      {Linear | Bilinear | Ewa, Linear},
  };
  for (const Case &c : cases) {
    const auto got = scan(request(picture.get(), 0.3, 0.4, c.flags));
    const auto want = scan(request(picture.get(), 0.3, 0.4, c.wins));
    ASSERT_FALSE(want.empty());
    // Vector equality uses RecordedPoint::operator==, which compares positions and the raw colour
    // bytes, so even one-bit colour differences fail.
    EXPECT_TRUE(got == want) << "flags " << c.flags;
  }
  /* The three reconstructions really differ here. */
  EXPECT_FALSE(scan(request(picture.get(), 0.3, 0.4, Linear)) == scan(request(picture.get(), 0.3, 0.4, Bilinear)));
  // These two inequality checks keep the precedence cases meaningful, since equal outputs from
  // different filters would pass them trivially.
  EXPECT_FALSE(scan(request(picture.get(), 0.3, 0.4, Bilinear)) == scan(request(picture.get(), 0.3, 0.4, Ewa)));
}

/* The flags choose the filter in the scan's order; a request built for a
 * filter sets that flag alone and scans as the flags would. */
TEST_F(Warp, RequestForAFilterScansAsItsFlags) {
  struct Case {
    int flags;
    WarpFilter filter;
  } cases[] = {
      {None, WARP_NO_FILTER},           {Linear, WARP_LINEAR},
      {Bilinear, WARP_BILINEAR},        {Ewa, WARP_EWA},
      {Linear | Bilinear, WARP_LINEAR}, {Linear | Ewa, WARP_LINEAR},
      {Bilinear | Ewa, WARP_BILINEAR},  {Linear | Bilinear | Ewa, WARP_LINEAR},
  };
  auto picture = makeNoisePicture(32, 16);
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.flags);
    // warpFilterOf applies the same precedence as the scan to the three booleans.
    EXPECT_EQ(c.filter, warpFilterOf((c.flags & Linear) != 0, (c.flags & Bilinear) != 0, (c.flags & Ewa) != 0));
    const WarpRequest r = warpRequestOf(picture.get(), c.filter, 0.3, 0.4, 3);
    EXPECT_EQ(r.picture, picture.get());
    EXPECT_EQ(r.value1, 0.3);
    EXPECT_EQ(r.value2, 0.4);
    EXPECT_EQ(r.threads, 3);
    // A request built for a filter sets exactly one flag, and WARP_NO_FILTER sets none.
    EXPECT_EQ(r.linearOn + r.bilinearOn + r.ewaOn, c.filter == WARP_NO_FILTER ? 0 : 1);
    EXPECT_EQ(warpFilterOf(r.linearOn, r.bilinearOn, r.ewaOn), c.filter);
    EXPECT_EQ(r.ewaStats, nullptr);
    EXPECT_EQ(r.pictureBytes, nullptr);
    // Both requests use 3 threads, so the comparison covers the threaded path as well.
    EXPECT_TRUE(scan(r) == scan(request(picture.get(), 0.3, 0.4, c.flags, 3)));
  }
  const int processors = warpProcessorCount();
  EXPECT_GE(processors, 1);
  // The reported processor count is expected to lie between 1 and 64.
  EXPECT_LE(processors, 64);
}

/* The scan written out plainly: rows y = 0, 1, ... < H; x from the row's
 * fractional left edge in steps of 1 while below the right limit; the source
 * position through matApply; EWA derivatives at the truncated point. */
std::vector<RecordedPoint> referenceScan(const Image *picture, double value1, double value2, int filter) {
  std::vector<RecordedPoint> points;
  const double W = picture->width, H = picture->height;
  // The left edge runs from -d at y = 0 to e at y = H, and the right edge from W + d to W - e; for
  // W = 37 with values 0.3 and 0.45, d = 11.1 and e = 8.325.
  const double d = W * value1, e = W * 0.5 * value2;
  Matrix3 Hinv;
  // A rejected map yields no points, matching CollapsedTopEdgeDrawsNothing.
  if (!warpInverseMap(picture->width, picture->height, value1, value2, Hinv)) return points;
  for (double y = 0.0; y < H; y += 1.0) {
    // Keep the (d + e) / H grouping exactly as written: the small cases in
    // MatchesThePlainScanForEveryFilter are chosen so that a different rounding order shifts a
    // row's first pixel.
    const double xl = y * ((d + e) / H) - d;
    const double right = W + (d - y * ((d + e) / H));
    // x keeps the row's fractional start and steps by exactly 1, so every row has its own
    // fractional phase.
    for (double x = xl; x < right; x += 1.0) {
      const Vector3 p = {x, y, 1.0};
      Vector3 q;
      matApply(Hinv, p, q);
      // Homogeneous divide: q[2] turns the projective result into source coordinates.
      const double u = q[0] / q[2], v = q[1] / q[2];
      float colour[3] = {0, 0, 0};
      if (filter == Linear) {
        sampleLinear(picture, u, v, colour);
      } else if (filter == Bilinear) {
        // sampleBilinear takes the colour before the coordinates, unlike sampleLinear.
        sampleBilinear(picture, colour, u, v);
      } else {
        double gu[2] = {0, 0}, gv[2] = {0, 0};
        // Derivatives are evaluated at the truncated pixel, not at the fractional x where the
        // sample is taken.
        mapGradients(Hinv, static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)), gu, gv);
        limitAnisotropy(gu, gv);
        // When sampleEWA reports failure, the point is skipped entirely, so an EWA scan can record
        // fewer points than it visits.
        if (!sampleEWA(picture, u, v, gu[0], gu[1], gv[0], gv[1], colour)) continue;
      }
      // std::trunc rounds toward zero, so x = -0.5 lands on pixel 0 together with x = 0.5.
      points.push_back(RecordedPoint{
          static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)), {colour[0], colour[1], colour[2]}});
    }
  }
  return points;
}

TEST_F(Warp, MatchesThePlainScanForEveryFilter) {
  /* Sides that are not powers of two make every row start at its own
   * fraction; the small cases are ones where another grouping of the edge
   * formulas changes a row's first pixel or its number of samples. */
  struct Case {
    int W, H;
    double value1, value2;
  } cases[] = {
      {37, 23, 0.0, 0.0}, {37, 23, 0.3, 0.45}, {37, 23, 0.25, 0.95}, {37, 23, 1.0, 0.0}, {37, 23, 0.0, 0.7},
      {3, 3, 0.26, 0.26}, {3, 3, 0.08, 0.58},  {3, 6, 0.26, 0.52},   {3, 5, 0.51, 0.68},
  };
  for (const Case &c : cases) {
    auto picture = makeNoisePicture(c.W, c.H, 777u);
    for (int filter : {Linear, Bilinear, Ewa}) {
      const auto got = scan(request(picture.get(), c.value1, c.value2, filter));
      const auto want = referenceScan(picture.get(), c.value1, c.value2, filter);
      // The sizes are compared first so that the indexed loop stays in range, and each ASSERT
      // stops at the first mismatch.
      ASSERT_EQ(got.size(), want.size()) << c.W << "x" << c.H << " " << c.value1 << "," << c.value2 << " filter "
                                         << filter;
      for (size_t i = 0; i < got.size(); ++i)
        ASSERT_TRUE(got[i] == want[i]) << c.W << "x" << c.H << " " << c.value1 << "," << c.value2 << " filter "
                                       << filter << " point " << i << " at " << got[i].x << "," << got[i].y;
    }
  }
}

TEST_F(Warp, ThreadsGiveTheSamePointsInTheSameOrder) {
  auto picture = makeNoisePicture(64, 48, 31u);
  const double values[][2] = {{0.0, 0.0}, {0.5, 0.5}, {0.25, 0.95}};
  for (const auto &v : values)
    for (int filter : {Linear, Bilinear, Ewa}) {
      WarpRequest single = request(picture.get(), v[0], v[1], filter, 1);
      // The EWA counters must come out the same whether the work is done on one thread or split
      // across many.
      EwaStats singleStats = {0, 0, 0};
      single.ewaStats = &singleStats;
      const auto want = scan(single);
      // 100 threads is more than the 48 rows of the picture.
      for (int threads : {2, 3, 7, 100}) {
        WarpRequest many = request(picture.get(), v[0], v[1], filter, threads);
        EwaStats manyStats = {0, 0, 0};
        many.ewaStats = &manyStats;
        long long count = 0;
        const auto got = scan(many, &count);
        EXPECT_EQ(count, static_cast<long long>(want.size()));
        EXPECT_TRUE(got == want) << v[0] << "," << v[1] << " filter " << filter << " threads " << threads;
        EXPECT_EQ(manyStats.samples, singleStats.samples);
        EXPECT_EQ(manyStats.boxTexels, singleStats.boxTexels);
        EXPECT_EQ(manyStats.weightedTexels, singleStats.weightedTexels);
      }
    }
}

// Offsets are (canvas - picture) / 2 in integer division: (300 - 256) / 2 = 22 and (500 - 256) / 2
// = 122.
TEST(PictureSink, PlacesThePictureInTheMiddleOfTheCanvas) {
  struct Case {
    int canvasW, canvasH, W, H, ox, oy;
  } cases[] = {
      {384, 384, 256, 256, 64, 64}, {300, 500, 256, 256, 22, 122},
      {101, 50, 64, 32, 18, 9},     {100, 100, 256, 128, -78, -14}, /* smaller canvas: negative offsets */
      {9, 9, 16, 16, -3, -3},                                       /* (9 - 16)/2 truncates toward zero */
  };
  for (const Case &c : cases) {
    ImagePtr canvas(imgNew(c.canvasW, c.canvasH, 3));
    PictureSink sink;
    pictureSinkInit(&sink, canvas.get(), c.W, c.H);
    EXPECT_EQ(sink.ox, c.ox);
    EXPECT_EQ(sink.oy, c.oy);
  }
}

TEST(PictureSink, DropsPointsOutsideAndLetsLaterPointsWin) {
  ImagePtr canvas(imgNew(10, 6, 3));
  canvasFill(canvas.get(), 0, 0, 0);
  PictureSink sink;
  // (10 - 4) / 2 = 3 and (6 - 2) / 2 = 2; each point is drawn at its coordinates plus these
  // offsets.
  pictureSinkInit(&sink, canvas.get(), 4, 2); /* ox = 3, oy = 2 */
  const float red[3] = {1, 0, 0}, green[3] = {0, 1, 0}, blue[3] = {0, 0, 1};
  pictureSinkPoint(&sink, 0, 0, red);
  pictureSinkPoint(&sink, 0, 0, green);  /* overwrites */
  pictureSinkPoint(&sink, -3, -2, blue); /* canvas (0, 0) */
  pictureSinkPoint(&sink, 6, 3, blue);   /* canvas (9, 5), the last pixel */
  pictureSinkPoint(&sink, -4, 0, red);   /* left of the canvas */
  // 7 + 3 = 10, one column past the last one.
  pictureSinkPoint(&sink, 7, 0, red);    /* right of it */
  pictureSinkPoint(&sink, 0, 4, red);    /* above */
  pictureSinkPoint(&sink, 0, -3, red);   /* below */
  // The test expects even the extreme int coordinates to be dropped, leaving no red pixel
  // anywhere.
  pictureSinkPoint(&sink, 2147483647, -2147483647 - 1, red);

  EXPECT_EQ(texel(canvas.get(), 3, 2), (std::vector<float>{0, 1, 0}));
  EXPECT_EQ(texel(canvas.get(), 0, 0), (std::vector<float>{0, 0, 1}));
  EXPECT_EQ(texel(canvas.get(), 9, 5), (std::vector<float>{0, 0, 1}));
  int red_pixels = 0;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) red_pixels += texel(canvas.get(), x, y)[0] == 1.0f;
  EXPECT_EQ(red_pixels, 0);
}

TEST_F(Warp, ScanIntoCanvasShowsThePictureCentredWithItsOutline) {
  auto picture = makeNoisePicture(8, 4);
  ImagePtr canvas(imgNew(16, 10, 3));
  canvasFill(canvas.get(), 0, 0, 0);
  PictureSink sink;
  pictureSinkInit(&sink, canvas.get(), 8, 4); /* ox = 4, oy = 3 */
  WarpRequest r = request(picture.get(), 0, 0, Linear);
  // pictureSinkPoint serves directly as the scan's callback; with the identity map all 8 * 4 = 32
  // pixels are drawn.
  EXPECT_EQ(warpScan(&r, pictureSinkPoint, &sink), 32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(texel(canvas.get(), x + 4, y + 3), texel(picture.get(), x, y));
  EXPECT_EQ(texel(canvas.get(), 3, 3), (std::vector<float>{0, 0, 0}));

  /* The outline passes through the vertices (0, 0), (8, 0), (8, 4), (0, 4). */
  drawTrapezoidOutline(&sink, 8, 4, 0.0, 0.0);
  const std::vector<float> yellow = {1, 1, 0};
  // The first four are the vertices shifted by (4, 3), so the outline includes x = 8 and y = 4;
  // the last four are edge midpoints.
  const int corners[][2] = {{4, 3}, {12, 3}, {12, 7}, {4, 7}, {8, 3}, {12, 5}, {8, 7}, {4, 5}};
  for (const auto &c : corners) EXPECT_EQ(texel(canvas.get(), c[0], c[1]), yellow) << c[0] << "," << c[1];
  // Canvas (5, 4) is picture pixel (1, 1) after the (4, 3) offset.
  EXPECT_EQ(texel(canvas.get(), 5, 4), texel(picture.get(), 1, 1)); /* inside untouched */
  EXPECT_EQ(texel(canvas.get(), 13, 3), (std::vector<float>{0, 0, 0}));
}

TEST(PictureSink, OutlineOfTheTrapezoidIsClippedToTheCanvas) {
  ImagePtr canvas(imgNew(12, 8, 3));
  canvasFill(canvas.get(), 0, 0, 0);
  PictureSink sink;
  pictureSinkInit(&sink, canvas.get(), 8, 4); /* ox = 2, oy = 2 */
  /* d = 8 (far beyond the canvas), e = 2: vertices (-8, 0), (16, 0), (6, 4), (2, 4). */
  drawTrapezoidOutline(&sink, 8, 4, 1.0, 0.5);
  const std::vector<float> yellow = {1, 1, 0};
  // The bottom edge at y = 0 lands on canvas row 2, running from x = -6 to 18, and is clipped to
  // columns 0 to 11.
  for (int x = 0; x < 12; ++x) EXPECT_EQ(texel(canvas.get(), x, 2), yellow) << x; /* bottom edge, clipped */
  // The top edge at y = 4 lands on row 6, running from 2 + 2 = 4 to 6 + 2 = 8.
  for (int x = 4; x <= 8; ++x) EXPECT_EQ(texel(canvas.get(), x, 6), yellow) << x; /* top edge */
  // Canvas (6, 4) lies inside the trapezoid, so the outline must not touch it.
  EXPECT_EQ(texel(canvas.get(), 6, 4), (std::vector<float>{0, 0, 0}));
}

}  // namespace
