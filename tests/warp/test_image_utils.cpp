/* Power-of-two padding and the whole-picture utilities. */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bmp_canvas.h"
#include "image.h"
#include "test_image_util.h"

using namespace imgtest;

namespace {

// BT.709 luminance weights; the tests compare against this expression with exact float equality,
// so the library must use the same weights in the same order.
float lum(float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

/* Pixel (x, y) holds (x + 1, y + 1, x + y + 3) / 65536: distinct and non-zero. */
Image *numbered(int width, int height) {
  // Dividing small integers by 65536, a power of two, gives exact floats, so the padding and clone
  // tests can use plain equality; the +1 and +3 keep every channel non-zero, so a copied pixel
  // cannot pass for black padding.
  Image *img = imgNew(width, height, 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      imgPutPixel(img, x, y, (x + 1) / 65536.0f, (y + 1) / 65536.0f, (x + y + 3) / 65536.0f);
  return img;
}

struct PadCase {
  int width, height;
  int padded_width, padded_height;
};

class Padding : public ::testing::TestWithParam<PadCase> {};

TEST_P(Padding, PutsThePictureAtTheLowerLeftCornerOnBlack) {
  const PadCase c = GetParam();
  ImageGuard img(numbered(c.width, c.height));
  // Padding returns a new picture; the source stays owned by its own guard.
  ImageGuard padded(imgPadToPowerOfTwo(img.get()));
  ASSERT_NE(padded.get(), nullptr);
  ASSERT_EQ(imgWidth(padded.get()), c.padded_width);
  ASSERT_EQ(imgHeight(padded.get()), c.padded_height);
  ASSERT_EQ(imgChannels(padded.get()), 3);
  for (int y = 0; y < c.padded_height; ++y)
    for (int x = 0; x < c.padded_width; ++x) {
      float r, g, b;
      imgFetchPixel(padded.get(), x, y, &r, &g, &b);
      if (x < c.width && y < c.height) {
        ASSERT_EQ(r, (x + 1) / 65536.0f) << x << "," << y;
        ASSERT_EQ(g, (y + 1) / 65536.0f) << x << "," << y;
        ASSERT_EQ(b, (x + y + 3) / 65536.0f) << x << "," << y;
      } else {
        // A zero sum is taken as black; every numbered pixel sums above zero, so a copied pixel
        // cannot pass here.
        ASSERT_EQ(r + g + b, 0.0f) << x << "," << y;
      }
    }
  /* The old picture is kept. */
  EXPECT_EQ(imgWidth(img.get()), c.width);
}

// E.g. 3 x 5 pads to 4 x 8, a zero width becomes 1, and 16384, the largest allowed side, is kept.
INSTANTIATE_TEST_SUITE_P(Sizes, Padding,
                         ::testing::Values(PadCase{300, 200, 512, 256}, PadCase{129, 1, 256, 1},
                                           PadCase{256, 256, 256, 256}, PadCase{1, 1, 1, 1}, PadCase{3, 5, 4, 8},
                                           PadCase{0, 3, 1, 4}, PadCase{16384, 2, 16384, 2}));

TEST(Padding, GreyStaysGreyThroughFetchAndPut) {
  ImageGuard img(imgNew(3, 1, 1));
  const float values[] = {0.1f, 0.5f, 0.9f};
  // Fetch and put pass each grey value through RGB and back, so each padded value is the luminance
  // of (v, v, v), which in float need not equal v; the check below therefore compares with lum and
  // not with the stored value.
  for (int x = 0; x < 3; ++x) img->pixels[x] = values[x];
  ImageGuard padded(imgPadToPowerOfTwo(img.get()));
  ASSERT_NE(padded.get(), nullptr);
  ASSERT_EQ(imgChannels(padded.get()), 1);
  ASSERT_EQ(imgWidth(padded.get()), 4);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(padded->pixels[x], lum(values[x], values[x], values[x]));
  // The fourth column is padding and must be 0.
  EXPECT_EQ(padded->pixels[3], 0.0f);
}

TEST(Padding, SidesAbove16384AreRejected) {
  ImageGuard img(imgNew(16385, 1, 1));
  for (int x = 0; x < 16385; ++x) img->pixels[x] = 0.0f;
  Image *padded = nullptr;
  Captured s = capture([&] { padded = imgPadToPowerOfTwo(img.get()); });
  EXPECT_EQ(padded, nullptr);
  // Freed so that a picture wrongly returned does not leak.
  imgFree(padded);
  EXPECT_NE(s.err.find("16384"), std::string::npos) << s.err;
  // A null picture also gives null.
  EXPECT_EQ(imgPadToPowerOfTwo(nullptr), nullptr);
}

/* The size rule alone: each side up to the next power of two, an empty
 * side to 1, nothing above 16384 (the outputs then untouched). */
TEST(Padding, SizeTakesEachSideToTheNextPowerOfTwo) {
  struct SizeCase {
    int width, height;
    int fits; /* imgPaddedSize's result */
    int padded_width, padded_height;
  };
  // E.g. 4097 x 8191 both go to 8192 and 8193 goes to 16384; 1 << 30 x 0 is rejected for its width
  // although its height alone would be accepted.
  const SizeCase cases[] = {
      {300, 200, 1, 512, 256},
      {1, 1, 1, 1, 1},
      {0, 0, 1, 1, 1},
      {0, 4, 1, 1, 4},
      {2, 3, 1, 2, 4},
      {4097, 8191, 1, 8192, 8192},
      {16384, 16384, 1, 16384, 16384},
      {8193, 1, 1, 16384, 1},
      {16385, 1, 0, -1, -1},
      {1, 16385, 0, -1, -1},
      {32768, 2, 0, -1, -1},
      {INT32_MAX, 1, 0, -1, -1},
      {1 << 30, 0, 0, -1, -1},
  };
  for (const SizeCase &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    // Starting the outputs at -1 lets the rejected cases show that they were left untouched.
    int w = -1, h = -1;
    EXPECT_EQ(c.fits, imgPaddedSize(c.width, c.height, &w, &h));
    EXPECT_EQ(c.padded_width, w);
    EXPECT_EQ(c.padded_height, h);
  }
}

/* A picture that is already padded keeps its size: the rule's fixed points
 * are exactly the power-of-two sizes up to the limit. */
TEST(Padding, PowerOfTwoSizesAreTheOnlyOnesKept) {
  for (int side = 1; side <= 20000; ++side) {
    int w = 0, h = 0;
    // side & (side - 1) is zero only for powers of two, e.g. 4096 & 4095 = 0 but 4097 & 4096 =
    // 4096; sides up to 20000 are tried, so 16385 to 20000 must all be rejected.
    const bool power = (side & (side - 1)) == 0 && side <= 16384;
    ASSERT_EQ(power, imgPaddedSize(side, 1, &w, &h) == 1 && w == side) << side;
  }
}

/* The bytes of a BMP canvas are padded as the picture they stand for:
 * the padded canvas read as floats is the padded picture, to the bit. */
TEST(Padding, BmpCanvasPadsAsThePictureDoes) {
  const PadCase cases[] = {{300, 200, 512, 256}, {3, 5, 4, 8}, {1, 7, 1, 8}, {5, 1, 8, 1}};
  for (const PadCase &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    BmpCanvas *canvas = bmpCanvasNew(c.width, c.height);
    ASSERT_NE(canvas, nullptr);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Each channel is an integer from 1 to 255 divided by 255, so it fits a byte exactly and
        // is never black.
        const float colour[3] = {((x * 7 + y) % 255 + 1) / 255.0f, ((y * 13 + x) % 255 + 1) / 255.0f,
                                 ((x + y) % 255 + 1) / 255.0f};
        bmpCanvasPut(canvas, x, y, colour);
      }
    ImageGuard picture(bmpCanvasToImage(canvas));
    // The reference converts the canvas to a picture first and pads that; the padded canvas must
    // convert to the same floats.
    ImageGuard padded_picture(imgPadToPowerOfTwo(picture.get()));
    BmpCanvas *padded = bmpCanvasPadToPowerOfTwo(canvas);
    ASSERT_NE(padded, nullptr);
    EXPECT_EQ(padded->width, c.padded_width);
    EXPECT_EQ(padded->height, c.padded_height);
    /* The header tells the new size, as a written file must. */
    EXPECT_EQ(padded->file[18] | (padded->file[19] << 8), c.padded_width);
    EXPECT_EQ(padded->file[22] | (padded->file[23] << 8), c.padded_height);
    ImageGuard back(bmpCanvasToImage(padded));
    ASSERT_EQ(imgWidth(back.get()), imgWidth(padded_picture.get()));
    ASSERT_EQ(imgHeight(back.get()), imgHeight(padded_picture.get()));
    // memcmp compares the bits; the byte count is computed in size_t.
    EXPECT_EQ(0, std::memcmp(back->pixels, padded_picture->pixels,
                             sizeof(float) * 3 * static_cast<size_t>(c.padded_width) * c.padded_height));
    /* The old canvas is kept. */
    EXPECT_EQ(canvas->width, c.width);
    bmpCanvasFree(padded);
    bmpCanvasFree(canvas);
  }
  // A 16385-wide canvas is past the limit, so padding it must give null while the canvas itself
  // stays valid to free.
  BmpCanvas *wide = bmpCanvasNew(16385, 1);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(bmpCanvasPadToPowerOfTwo(wide), nullptr);
  bmpCanvasFree(wide);
  EXPECT_EQ(bmpCanvasPadToPowerOfTwo(nullptr), nullptr);
}

TEST(ImageUtils, CloneCopiesValuesIntoItsOwnBuffer) {
  ImageGuard img(numbered(5, 4));
  ImageGuard copy(imgClone(img.get()));
  ASSERT_NE(copy.get(), nullptr);
  ASSERT_EQ(imgWidth(copy.get()), 5);
  ASSERT_EQ(imgHeight(copy.get()), 4);
  ASSERT_EQ(imgChannels(copy.get()), 3);
  // The copy must have its own buffer, not the source's pointer.
  EXPECT_NE(copy->pixels, img->pixels);
  for (int i = 0; i < 5 * 4 * 3; ++i) EXPECT_EQ(copy->pixels[i], img->pixels[i]) << i;
}

TEST(ImageUtils, ToGreyStoresTheLuminance) {
  ImageGuard img(numbered(4, 3));
  ImageGuard grey(imgToGrey(img.get()));
  ASSERT_EQ(imgChannels(grey.get()), 1);
  ASSERT_EQ(imgWidth(grey.get()), 4);
  ASSERT_EQ(imgHeight(grey.get()), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const float *p = img->pixels + (y * 4 + x) * 3;
      // Exact equality requires imgToGrey to use the same expression as lum.
      EXPECT_EQ(grey->pixels[y * 4 + x], lum(p[0], p[1], p[2]));
    }
}

struct ScaleCase {
  const char *name;
  int width, height;         /* source */
  int new_width, new_height; /* result */
  std::vector<int> columns;  /* source column of each result column */
  std::vector<int> rows;     /* source row of each result row */
};

class Scaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scaling, TakesTheNearestSourcePixel) {
  const ScaleCase &c = GetParam();
  Image *src = imgNew(c.width, c.height, 3);
  ImageGuard guard(src);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) imgPutPixel(src, x, y, static_cast<float>(x), static_cast<float>(y), 0.5f);
  ImageGuard scaled(imgScale(src, c.new_width, c.new_height));
  ASSERT_NE(scaled.get(), nullptr);
  ASSERT_EQ(imgWidth(scaled.get()), c.new_width);
  ASSERT_EQ(imgHeight(scaled.get()), c.new_height);
  for (int y = 0; y < c.new_height; ++y)
    for (int x = 0; x < c.new_width; ++x) {
      float r, g, b;
      imgFetchPixel(scaled.get(), x, y, &r, &g, &b);
      EXPECT_EQ(r, static_cast<float>(c.columns[x])) << x << "," << y;
      EXPECT_EQ(g, static_cast<float>(c.rows[y])) << x << "," << y;
      EXPECT_EQ(b, 0.5f);
    }
}

// Expected indices follow floor(x · old / new + 0.5), kept at most old - 1; e.g. ThreeToFive gives
// 0.5, 1.1, 1.7, 2.3, 2.9, hence 0, 1, 1, 2, 2, and Halve gives 0 and 2.5, hence 0 and 2.
INSTANTIATE_TEST_SUITE_P(Sizes, Scaling,
                         ::testing::Values(ScaleCase{"Halve", 4, 4, 2, 2, {0, 2}, {0, 2}},
                                           /* floor(x 2/4 + 0.5): 0, 1, 1, 2 -> limited to 1 */
                                           ScaleCase{"Double", 2, 2, 4, 4, {0, 1, 1, 1}, {0, 1, 1, 1}},
                                           ScaleCase{"ThreeToFive", 3, 1, 5, 1, {0, 1, 1, 2, 2}, {0}},
                                           ScaleCase{"ThreeToTwo", 3, 3, 2, 1, {0, 2}, {0}},
                                           ScaleCase{"Same", 2, 3, 2, 3, {0, 1}, {0, 1, 2}}),
                         [](const ::testing::TestParamInfo<ScaleCase> &info) { return std::string(info.param.name); });

TEST(ImageUtils, ScalingAnEmptyPictureGivesNothing) {
  ImageGuard empty(imgNew(0, 0, 3));
  Image *scaled = nullptr;
  // Scaling a picture with no pixels gives null and a message on standard error.
  Captured s = capture([&] { scaled = imgScale(empty.get(), 2, 2); });
  EXPECT_EQ(scaled, nullptr);
  imgFree(scaled);
  EXPECT_FALSE(s.err.empty());
}

/* a: (0.5, 0.5, 0.5), (0.25, 0.5, 0.75); b: (0.5, 0.5, 0.5), (0.5, 0.5, 0.25).
 * Differences: none, then (0.25, 0, 0.5); error sum 0.75, reference sum 3. */
void difference_pair(Image **a, Image **b) {
  *a = imgNew(2, 1, 3);
  *b = imgNew(2, 1, 3);
  imgPutPixel(*a, 0, 0, 0.5f, 0.5f, 0.5f);
  imgPutPixel(*a, 1, 0, 0.25f, 0.5f, 0.75f);
  imgPutPixel(*b, 0, 0, 0.5f, 0.5f, 0.5f);
  imgPutPixel(*b, 1, 0, 0.5f, 0.5f, 0.25f);
}

TEST(ImageUtils, DifferenceReturnsPercentAndStoresTheDifferencePicture) {
  Image *a, *b;
  difference_pair(&a, &b);
  ImageGuard ga(a), gb(b);
  // 25 is 0.75 / 3 · 100; the call also overwrites a with the difference picture checked next.
  EXPECT_EQ(imgDifference(a, b, 1.0f), 25.0f);
  /* Gamma 1 keeps the difference; no difference stays black, not NaN. */
  const float expected[] = {0.0f, 0.0f, 0.0f, 0.25f, 0.0f, 0.5f};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(a->pixels[i], expected[i]) << i;
}

TEST(ImageUtils, DifferenceGammaBrightensByTheLuminance) {
  Image *a, *b;
  difference_pair(&a, &b);
  ImageGuard ga(a), gb(b);
  EXPECT_EQ(imgDifference(a, b, 2.0f), 25.0f);
  // l = 0.2126 · 0.25 + 0.0722 · 0.5 ≈ 0.0893, so with gamma 2 each channel is multiplied by
  // sqrt(l) / l ≈ 3.35, while the returned percent stays 25.
  const float l = lum(0.25f, 0.0f, 0.5f);
  const float factor = std::sqrt(l) / l;
  EXPECT_NEAR(a->pixels[3], 0.25f * factor, 1e-6);
  // Green was 0 and stays 0 under any factor.
  EXPECT_EQ(a->pixels[4], 0.0f);
  EXPECT_NEAR(a->pixels[5], 0.5f * factor, 1e-6);
  /* The luminance of the stored difference is sqrt(l). */
  EXPECT_NEAR(lum(a->pixels[3], a->pixels[4], a->pixels[5]), std::sqrt(l), 1e-6);
}

TEST(ImageUtils, DifferencePercentLeavesBothPicturesAlone) {
  Image *a, *b;
  difference_pair(&a, &b);
  ImageGuard ga(a), gb(b);
  // Same percent as imgDifference, but a keeps its original values, so this call must not write
  // into either picture.
  EXPECT_EQ(imgDifferencePercent(a, b), 25.0f);
  EXPECT_EQ(a->pixels[3], 0.25f);
  EXPECT_EQ(a->pixels[5], 0.75f);
  // A picture compared with itself gives 0.
  EXPECT_EQ(imgDifferencePercent(a, a), 0.0f);
}

struct ColourCase {
  const char *name;
  int channels;
  std::vector<float> values;
  float step;
  int expected;
};

class CountColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(CountColours, CountsDistinctQuantisedColours) {
  const ColourCase &c = GetParam();
  // E.g. ThreeOfFive's 15 values over 3 channels make 5 pixels in one row.
  const int pixels = static_cast<int>(c.values.size()) / c.channels;
  ImageGuard img(imgNew(pixels, 1, c.channels));
  for (std::size_t i = 0; i < c.values.size(); ++i) img->pixels[i] = c.values[i];
  EXPECT_EQ(imgCountColours(img.get(), c.step), c.expected);
}

// ThreeOfFive holds (0,0,0), (1,0,0), (0,0,0), (0,0,1), (1,0,0), three distinct colours; Grey's
// five values contain 0.1, 0.2 and 0.3, again three.
INSTANTIATE_TEST_SUITE_P(
    Pictures, CountColours,
    ::testing::Values(ColourCase{"ThreeOfFive", 3, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}, 1.0f / 255, 3},
                      /* The channel order matters: (0, 1, 0) and (0, 0, 1) differ. */
                      ColourCase{"SameValuesOtherChannels", 3, {0, 1, 0, 0, 0, 1, 1, 0, 0}, 1.0f / 255, 3},
                      /* 0.50 and 0.52 meet at step 0.1 (5.5 and 5.7 truncate to 5), not at 0.01. */
                      ColourCase{"CoarseStepMerges", 3, {0.5f, 0.5f, 0.5f, 0.52f, 0.5f, 0.5f}, 0.1f, 1},
                      ColourCase{"FineStepSeparates", 3, {0.5f, 0.5f, 0.5f, 0.52f, 0.5f, 0.5f}, 0.01f, 2},
                      ColourCase{"Grey", 1, {0.1f, 0.2f, 0.1f, 0.3f, 0.2f}, 1.0f / 255, 3},
                      ColourCase{"OnePixel", 3, {0.3f, 0.6f, 0.9f}, 1.0f / 255, 1}),
    [](const ::testing::TestParamInfo<ColourCase> &info) { return std::string(info.param.name); });

TEST(ImageUtils, PictureWithoutPixelsHasOneColour) {
  ImageGuard img(imgNew(0, 4, 3));
  // A picture with no pixels is counted as having one colour, not zero.
  EXPECT_EQ(imgCountColours(img.get(), 0.1f), 1);
}

}  // namespace

namespace {

TEST(ImageUtils, DifferenceWithGammaGivesTheSameBitsOnEveryBuild) {
  /* 16 pixels with differences of every size; the stored results are the
   * bit patterns every build must reproduce. */
  const int n = 16;
  ImageGuard a(imgNew(n, 1, 3)), b(imgNew(n, 1, 3));
  for (int x = 0; x < n; ++x) {
    imgPutBytes(a.get(), x, 0, static_cast<unsigned char>(x * 13), static_cast<unsigned char>(200 - x * 7), 90);
    // b's blue 90 + x·x passes 255 from x = 13 on and wraps modulo 256 when cast, e.g. x = 15
    // gives 315, stored as 59.
    imgPutBytes(b.get(), x, 0, static_cast<unsigned char>(x * 11 + 3), static_cast<unsigned char>(190 - x * 5),
                static_cast<unsigned char>(90 + x * x));
  }
  // A gamma of 2.2 exercises a non-integer exponent.
  const float percent = imgDifference(a.get(), b.get(), 2.2f);
  // FNV-1a style hash over whole 32-bit words: start from its offset basis, xor in each float's
  // bit pattern and multiply by its prime, with unsigned overflow wrapping modulo 2^32.
  std::uint32_t hash = 2166136261u;
  for (int i = 0; i < n * 3; ++i) {
    std::uint32_t bits;
    std::memcpy(&bits, &a->pixels[i], 4);
    hash = (hash ^ bits) * 16777619u;
  }
  std::uint32_t percent_bits;
  std::memcpy(&percent_bits, &percent, 4);
  // The percent's bits and the hash are compared exactly, so any change in the operation order or
  // precision of imgDifference shows up here.
  EXPECT_EQ(percent_bits, 1101943823u);
  EXPECT_EQ(hash, 1041285689u);
}

}  // namespace

namespace {

TEST(ImageUtils, PictureWithoutColumnsButHugeHeightIsHandledAtOnce) {
  /* No pixels at all: every operation is immediate whatever the height. */
  ImageGuard img(imgNew(0, INT32_MAX, 3));
  ImageGuard copy(imgClone(img.get()));
  EXPECT_EQ(imgHeight(copy.get()), INT32_MAX);
  ImageGuard grey(imgToGrey(img.get()));
  EXPECT_EQ(imgHeight(grey.get()), INT32_MAX);
  // Only the call matters; its result is discarded.
  static_cast<void>(imgDifferencePercent(img.get(), img.get()));

  TempFile bmp(".bmp"), pfm(".pfm");
  capture([&] {
    EXPECT_EQ(imgWriteBMP(bmp.path(), img.get()), 1);
    EXPECT_EQ(imgWritePFM(pfm.path(), img.get()), 1);
  });
  // 54 bytes is the BMP file header plus the info header (14 + 40), with no pixel rows.
  EXPECT_EQ(read_file(bmp.name()).size(), 54u);
  Bytes expected;
  // The PFM writer writes only its header, with the height in full.
  append_text(expected, "PF\n0 2147483647\n1.000000\n");
  EXPECT_EQ(read_file(pfm.name()), expected);
}

}  // namespace
