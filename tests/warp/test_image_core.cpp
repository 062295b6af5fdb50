/* Picture record: creation, accessors, pixel access and byte conversions. */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "image.h"
#include "test_image_util.h"

using imgtest::ImageGuard;

namespace {

// The grey tests compare exactly, so the library's grey conversion must produce the same float as
// this expression.
float lum(float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

TEST(ImageCore, NewSetsFieldsAndAccessorsReadThem) {
  ImageGuard img(imgNew(5, 3, 3));
  ASSERT_NE(img.get(), nullptr);
  EXPECT_EQ(imgWidth(img.get()), 5);
  EXPECT_EQ(imgHeight(img.get()), 3);
  EXPECT_EQ(imgChannels(img.get()), 3);
  EXPECT_EQ(imgPixels(img.get()), img->pixels);
  EXPECT_NE(imgPixels(img.get()), nullptr);
}

// A zero width with a non-zero height is still a valid picture.
TEST(ImageCore, EmptyPictureIsValid) {
  ImageGuard img(imgNew(0, 7, 3));
  ASSERT_NE(img.get(), nullptr);
  EXPECT_EQ(imgWidth(img.get()), 0);
  EXPECT_EQ(imgHeight(img.get()), 7);
}

TEST(ImageCore, FreeAcceptsNull) {
  imgFree(nullptr);
  SUCCEED();
}

TEST(ImageCore, RgbPixelsAreRowMajorWithRowZeroFirst) {
  ImageGuard img(imgNew(3, 2, 3));
  imgPutPixel(img.get(), 2, 1, 0.1f, 0.2f, 0.3f);
  // Index is (y * width + x) * channels, here (1 * 3 + 2) * 3 = 15.
  const float *p = img->pixels + (1 * 3 + 2) * 3;
  EXPECT_EQ(p[0], 0.1f);
  EXPECT_EQ(p[1], 0.2f);
  EXPECT_EQ(p[2], 0.3f);
  float r = -1, g = -1, b = -1;
  imgFetchPixel(img.get(), 2, 1, &r, &g, &b);
  EXPECT_EQ(r, 0.1f);
  EXPECT_EQ(g, 0.2f);
  EXPECT_EQ(b, 0.3f);
}

TEST(ImageCore, GreyPixelsStoreLuminanceAndFetchItThreeTimes) {
  ImageGuard img(imgNew(2, 2, 1));
  imgPutPixel(img.get(), 1, 1, 0.25f, 0.5f, 1.0f);
  const float expected = lum(0.25f, 0.5f, 1.0f);
  // In a 2 x 2 one-channel picture, pixel (1, 1) is at index 1 * 2 + 1 = 3.
  EXPECT_EQ(img->pixels[3], expected);
  float r = -1, g = -1, b = -1;
  imgFetchPixel(img.get(), 1, 1, &r, &g, &b);
  EXPECT_EQ(r, expected);
  EXPECT_EQ(g, expected);
  EXPECT_EQ(b, expected);
}

// With 4 channels, neither put nor fetch touches anything: the buffer keeps 0.5 and the outputs
// keep their sentinels.
TEST(ImageCore, OtherChannelCountsAreIgnoredByPixelAccess) {
  ImageGuard img(imgNew(2, 1, 4));
  for (int i = 0; i < 8; ++i) img->pixels[i] = 0.5f;
  imgPutPixel(img.get(), 1, 0, 0.1f, 0.2f, 0.3f);
  imgPutBytes(img.get(), 1, 0, 1, 2, 3);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(img->pixels[i], 0.5f);
  float r = -1, g = -2, b = -3;
  imgFetchPixel(img.get(), 1, 0, &r, &g, &b);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(g, -2);
  EXPECT_EQ(b, -3);
  unsigned char br = 7, bg = 8, bb = 9;
  imgFetchBytes(img.get(), 1, 0, &br, &bg, &bb);
  EXPECT_EQ(br, 7);
  EXPECT_EQ(bg, 8);
  EXPECT_EQ(bb, 9);
}

TEST(ImageCore, PutBytesDividesBy255InDoublePrecision) {
  ImageGuard rgb(imgNew(256, 1, 3));
  ImageGuard grey(imgNew(256, 1, 1));
  for (int v = 0; v < 256; ++v) {
    const unsigned char b = static_cast<unsigned char>(v);
    const unsigned char other = static_cast<unsigned char>(255 - v);
    imgPutBytes(rgb.get(), v, 0, b, other, b);
    imgPutBytes(grey.get(), v, 0, b, other, b);
    // Expected values divide in double and then cast to float, which must match the library bit
    // for bit.
    const float scaled = static_cast<float>(v / 255.0);
    const float scaled_other = static_cast<float>((255 - v) / 255.0);
    EXPECT_EQ(rgb->pixels[3 * v], scaled) << v;
    EXPECT_EQ(rgb->pixels[3 * v + 1], scaled_other) << v;
    EXPECT_EQ(rgb->pixels[3 * v + 2], scaled) << v;
    EXPECT_EQ(grey->pixels[v], lum(scaled, scaled_other, scaled)) << v;
  }
}

// v ^ 0x55 gives a third pattern, so each channel differs from the other two for most values.
TEST(ImageCore, EveryByteSurvivesPutAndFetch) {
  ImageGuard img(imgNew(256, 1, 3));
  for (int v = 0; v < 256; ++v)
    imgPutBytes(img.get(), v, 0, static_cast<unsigned char>(v), static_cast<unsigned char>(255 - v),
                static_cast<unsigned char>(v ^ 0x55));
  for (int v = 0; v < 256; ++v) {
    unsigned char r, g, b;
    imgFetchBytes(img.get(), v, 0, &r, &g, &b);
    EXPECT_EQ(r, v);
    EXPECT_EQ(g, 255 - v);
    EXPECT_EQ(b, v ^ 0x55);
  }
}

struct ByteCase {
  float value;
  unsigned char expected;
};

class FetchBytes : public ::testing::TestWithParam<ByteCase> {};

// The same stored value is fetched from a one-channel picture, where it must come back in all
// three bytes.
TEST_P(FetchBytes, RoundsHalfUpAndLimitsTo255) {
  const ByteCase c = GetParam();
  ImageGuard rgb(imgNew(1, 1, 3));
  ImageGuard grey(imgNew(1, 1, 1));
  rgb->pixels[0] = c.value;
  rgb->pixels[1] = 0.0f;
  rgb->pixels[2] = 1.0f;
  grey->pixels[0] = c.value;
  unsigned char r = 1, g = 1, b = 1;
  imgFetchBytes(rgb.get(), 0, 0, &r, &g, &b);
  EXPECT_EQ(r, c.expected);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 255);
  imgFetchBytes(grey.get(), 0, 0, &r, &g, &b);
  EXPECT_EQ(r, c.expected);
  EXPECT_EQ(g, c.expected);
  EXPECT_EQ(b, c.expected);
}

// 0.5 * 255 = 127.5, plus 0.5 gives 128; 1.01, 100 and infinity all clamp to 255.
INSTANTIATE_TEST_SUITE_P(Values, FetchBytes,
                         ::testing::Values(ByteCase{1.0f, 255}, ByteCase{0.5f, 128}, ByteCase{1.01f, 255},
                                           ByteCase{0.0f, 0}, ByteCase{100.0f, 255},
                                           ByteCase{std::numeric_limits<float>::infinity(), 255},
                                           /* 63.75 + 0.5 and 191.25 + 0.5 */
                                           ByteCase{0.25f, 64}, ByteCase{0.75f, 191},
                                           /* negative and not-a-number values give 0 */
                                           ByteCase{-0.2f, 0}, ByteCase{-1e30f, 0},
                                           ByteCase{std::numeric_limits<float>::quiet_NaN(), 0}));

#if !defined(_WIN32)
TEST(ImageCoreDeath, ExhaustionStopsTheProgramNamingTheBuffer) {
  /* The pixel buffer size overflows: treated like memory exhaustion. */
  EXPECT_DEATH(imgNew(INT_MAX, INT_MAX, 3), "image->buf");
  EXPECT_DEATH(imgNew(-1, 4, 3), "image->buf");
}
#endif

}  // namespace

/* zamwarp leaves a new canvas as it comes: every value starts at zero. */
TEST(ImageCore, NewPicturesStartBlack) {
  Image *image = imgNew(37, 19, 3);
  size_t nonZero = 0;
  // Odd sizes, and every float of 37 x 19 x 3 is counted, so no part of the buffer is left
  // unchecked.
  for (size_t i = 0; i < 37u * 19u * 3u; ++i) nonZero += image->pixels[i] != 0.0f;
  EXPECT_EQ(0u, nonZero);
  imgFree(image);
}
