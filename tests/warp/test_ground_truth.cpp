/* The ground truth of the study: the mean of the bilinear source over each
 * point's unit square carried back through the map. On the identity warp a
 * picture that varies linearly comes back at every position (the mean of
 * a linear function over a square is its value at the centre; the jittered
 * samples keep their mean within half a stratum, 1/(2S) pixel, of it), a
 * constant stays constant under any warp, and the points are exactly those
 * the scan draws. */
#include <gtest/gtest.h>

#include <vector>

#include "ground_truth.h"
#include "warp.h"

namespace {

struct Counted {
  long long points = 0;
};
void countPoint(void *context, int, int, const float *) { ++static_cast<Counted *>(context)->points; }

}  // namespace

TEST(GroundTruth, IdentityKeepsALinearPicture) {
  Image *picture = imgNew(16, 16, 3);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) imgPutPixel(picture, x, y, x / 16.0f, y / 16.0f, 0.25f);
  truth::Warp warp;
  ASSERT_TRUE(truth::prepare(&warp, picture, 0.0, 0.0, 8));
  /* Away from the last texel, where the source stops rising. */
  for (double y = 1.0; y < 14.0; y += 3.0)
    for (double x = 1.0; x < 14.0; x += 2.5) {
      float c[3];
      truth::colourAt(warp, x, y, c);
      const double stratum = 0.5 / 8.0 / 16.0; /* half a stratum, in value */
      EXPECT_NEAR(x / 16.0, c[0], stratum) << x << " " << y;
      EXPECT_NEAR(y / 16.0, c[1], stratum) << x << " " << y;
      EXPECT_NEAR(0.25, c[2], 1e-6);
    }
  imgFree(picture);
}

TEST(GroundTruth, CoversExactlyTheScansPoints) {
  Image *picture = imgNew(32, 32, 3);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) imgPutPixel(picture, x, y, 0.5f, 0.25f, 0.75f);
  truth::Warp warp;
  ASSERT_TRUE(truth::prepare(&warp, picture, 0.25, 0.75, 2));
  Image *canvas = imgNew(48, 32, 3);
  canvasFill(canvas, 0.0f, 0.0f, 0.0f);
  PictureSink sink;
  pictureSinkInit(&sink, canvas, 32, 32);
  std::vector<unsigned char> covered;
  const long long points = truth::renderAtScanPositions(warp, &sink, &covered);

  WarpRequest request = {};
  request.picture = picture;
  request.value1 = 0.25;
  request.value2 = 0.75;
  request.linearOn = 1;
  Counted counted;
  EXPECT_EQ(warpScan(&request, countPoint, &counted), points);
  EXPECT_EQ(counted.points, points);
  /* A constant stays constant, and only the covered pixels are written. */
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 48; ++x) {
      float r, g, b;
      imgFetchPixel(canvas, x, y, &r, &g, &b);
      if (covered[static_cast<size_t>(y) * 48 + static_cast<size_t>(x)]) {
        EXPECT_NEAR(0.5f, r, 1e-6f);
        EXPECT_NEAR(0.75f, b, 1e-6f);
      } else {
        EXPECT_EQ(0.0f, r) << x << " " << y;
      }
    }
  imgFree(canvas);
  imgFree(picture);
}

TEST(GroundTruth, RefusesWhatCannotBeWarped) {
  Image *picture = imgNew(8, 8, 3);
  truth::Warp warp;
  EXPECT_FALSE(truth::prepare(&warp, nullptr, 0.0, 0.0, 4));
  EXPECT_FALSE(truth::prepare(&warp, picture, 1.5, 0.0, 4));
  EXPECT_FALSE(truth::prepare(&warp, picture, 0.0, 1.0, 4)); /* the top edge is a point */
  EXPECT_FALSE(truth::prepare(&warp, picture, 0.0, 0.0, 0));
  imgFree(picture);
}
