/* PFM reader and writer. */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "image.h"
#include "test_image_util.h"

using namespace imgtest;

namespace {

// Copies the float's bit pattern unchanged into an integer and appends it with append_u32, low
// byte first; e.g. 1.0f, whose bits are 0x3F800000, becomes the bytes 00 00 80 3F.
void append_float(Bytes &b, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  append_u32(b, bits);
}

/* n floats 0, 1/16, 2/16, ... */
Bytes ramp_floats(int n) {
  // Each value i/16 is exact in float for these counts, so what a reader returns can be compared
  // with plain equality; 24 floats make 96 bytes.
  Bytes b;
  for (int i = 0; i < n; ++i) append_float(b, static_cast<float>(i) / 16.0f);
  return b;
}

// A 4 x 2 colour picture needs 4 · 2 · 3 = 24 floats; the header carries a comment line and scale
// -1.0 to show that neither moves where the pixels start.
TEST(ImagePfm, CommentLineAndNegativeScaleAreAccepted) {
  Bytes file;
  append_text(file, "PF\n# made by a test\n4 2\n-1.0\n");
  Bytes data = ramp_floats(24);
  file.insert(file.end(), data.begin(), data.end());
  Captured s;
  std::string name;
  // The temporary name is asked for because the reader's success line contains it.
  ImageGuard img(read_bytes(imgReadPFM, ".pfm", file, &s, &name));
  ASSERT_NE(img.get(), nullptr) << s.err;
  EXPECT_EQ(imgWidth(img.get()), 4);
  EXPECT_EQ(imgHeight(img.get()), 2);
  EXPECT_EQ(imgChannels(img.get()), 3);
  /* File order is row order, and the scale changes nothing. */
  for (int i = 0; i < 24; ++i) EXPECT_EQ(img->pixels[i], static_cast<float>(i) / 16.0f) << i;
  // The whole line is compared, spelling included, so any change to the reader's message breaks
  // this test.
  EXPECT_EQ(s.out, "imgReadPFM: " + name + " successfuly loaded\n");
  EXPECT_EQ(s.err, "");
}

// The expected file is the 16-byte header "PF\n4 2\n1.000000\n" (3 + 4 + 9 bytes) followed by 96
// data bytes, which gives the 112 checked below.
TEST(ImagePfm, WriterProducesTheExactLayout) {
  ImageGuard img(imgNew(4, 2, 3));
  for (int i = 0; i < 24; ++i) img->pixels[i] = static_cast<float>(i) / 16.0f;
  TempFile tmp(".pfm");
  Captured s = capture([&] { EXPECT_EQ(imgWritePFM(tmp.path(), img.get()), 1); });
  Bytes expected;
  append_text(expected, "PF\n4 2\n1.000000\n");
  Bytes data = ramp_floats(24);
  expected.insert(expected.end(), data.begin(), data.end());
  Bytes file = read_file(tmp.name());
  EXPECT_EQ(file.size(), 112u);
  EXPECT_EQ(file, expected);
  EXPECT_EQ(s.out, "imgWritePFM: " + tmp.name() + " successfuly created\n");
  EXPECT_EQ(s.err, "");
}

// Nine values cover both zeros, a subnormal, the largest finite float and infinity; a 9 x 2 colour
// picture holds 54 of them.
TEST(ImagePfm, RoundTripKeepsEveryFloatBitForBit) {
  const float values[] = {0.0f,
                          -0.0f,
                          1.0f,
                          -2.5f,
                          3.14159274f,
                          1e-40f, /* subnormal */
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          0.1f};
  const int n = static_cast<int>(sizeof values / sizeof values[0]);
  ImageGuard img(imgNew(n, 2, 3));
  // Because n is odd, indices i and i + 9 pick the same value with opposite multipliers, so every
  // value reaches the file with both signs.
  for (int i = 0; i < n * 2 * 3; ++i) img->pixels[i] = values[i % n] * (i % 2 ? 1.0f : -1.0f);
  TempFile tmp(".pfm");
  capture([&] { ASSERT_EQ(imgWritePFM(tmp.path(), img.get()), 1); });
  Image *raw = nullptr;
  capture([&] { raw = imgReadPFM(tmp.path()); });
  ImageGuard back(raw);
  ASSERT_NE(back.get(), nullptr);
  ASSERT_EQ(imgWidth(back.get()), n);
  ASSERT_EQ(imgHeight(back.get()), 2);
  // memcmp compares bit patterns, so a -0.0 that came back as 0.0 would fail here even though
  // float equality would pass.
  EXPECT_EQ(std::memcmp(back->pixels, img->pixels, sizeof(float) * n * 2 * 3), 0);
}

// A one-channel picture must come out as three equal floats per pixel under the colour magic PF.
TEST(ImagePfm, GreyPictureIsWrittenAsRgb) {
  ImageGuard img(imgNew(2, 1, 1));
  img->pixels[0] = 0.25f;
  img->pixels[1] = 0.75f;
  TempFile tmp(".pfm");
  capture([&] { ASSERT_EQ(imgWritePFM(tmp.path(), img.get()), 1); });
  Bytes expected;
  append_text(expected, "PF\n2 1\n1.000000\n");
  for (float v : {0.25f, 0.25f, 0.25f, 0.75f, 0.75f, 0.75f}) append_float(expected, v);
  EXPECT_EQ(read_file(tmp.name()), expected);
}

struct HeaderCase {
  const char *name;
  const char *header;
  int width; /* -1: the file is rejected */
  int height;
};

class PfmHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PfmHeader, IsParsedOrRejected) {
  const HeaderCase &c = GetParam();
  Bytes file;
  append_text(file, c.header);
  // Pixel data is appended only for a positive width, so rejected cases and the 0 x 5 picture
  // consist of the header alone; e.g. "Plain" gets 3 · 2 · 3 = 18 floats.
  if (c.width > 0) {
    Bytes data = ramp_floats(c.width * c.height * 3);
    file.insert(file.end(), data.begin(), data.end());
  }
  Captured s;
  ImageGuard img(read_bytes(imgReadPFM, ".pfm", file, &s));
  // A rejected header must give no picture, some message on standard error and nothing on standard
  // output.
  if (c.width < 0) {
    EXPECT_EQ(img.get(), nullptr);
    EXPECT_FALSE(s.err.empty());
    EXPECT_EQ(s.out, "");
    return;
  }
  ASSERT_NE(img.get(), nullptr) << s.err;
  EXPECT_EQ(imgWidth(img.get()), c.width);
  EXPECT_EQ(imgHeight(img.get()), c.height);
  for (int i = 0; i < c.width * c.height * 3; ++i) ASSERT_EQ(img->pixels[i], static_cast<float>(i) / 16.0f) << i;
}

// Each case is named by its name field. Accepted headers allow comments between any two tokens,
// the scale on the size line, exponent and leading-plus numbers, and a zero width. Rejected ones
// cover a wrong magic, bytes after PF on its line, truncated headers, and sizes that are negative,
// exceed int or cannot be backed by the file; 3000 x 2000 alone would need 72 000 000 bytes of
// floats.
INSTANTIATE_TEST_SUITE_P(
    Headers, PfmHeader,
    ::testing::Values(
        HeaderCase{"Plain", "PF\n3 2\n-1.0\n", 3, 2}, HeaderCase{"TwoComments", "PF\n# one\n# two\n3 2\n1\n", 3, 2},
        HeaderCase{"CommentBetweenSizes", "PF\n3\n# height follows\n2\n1.0\n", 3, 2},
        HeaderCase{"CommentBeforeScale", "PF\n3 2\n# scale\n0.5\n", 3, 2},
        HeaderCase{"ScaleOnTheSizeLine", "PF\n3 2 -1\n", 3, 2}, HeaderCase{"ExponentScale", "PF\n3 2\n1e0\n", 3, 2},
        HeaderCase{"SignedSizes", "PF\n+3 +2\n.5\n", 3, 2}, HeaderCase{"EmptyPicture", "PF\n0 5\n1\n", 0, 5},
        HeaderCase{"NotPf", "P6\n3 2\n255\n", -1, 0}, HeaderCase{"GreyPfIsNotRead", "Pf\n3 2\n-1.0\n", -1, 0},
        HeaderCase{"SpaceAfterMagic", "PF \n3 2\n-1.0\n", -1, 0},
        HeaderCase{"CarriageReturn", "PF\r\n3 2\n-1.0\n", -1, 0}, HeaderCase{"EmptyFile", "", -1, 0},
        HeaderCase{"OnlyMagic", "PF\n", -1, 0}, HeaderCase{"OnlyComments", "PF\n# a\n# b\n", -1, 0},
        HeaderCase{"NoScale", "PF\n3 2\n", -1, 0}, HeaderCase{"ExponentWithoutDigits", "PF\n3 2\n1e\n", -1, 0},
        HeaderCase{"NegativeWidth", "PF\n-3 2\n1\n", -1, 0}, HeaderCase{"NegativeHeight", "PF\n3 -2\n1\n", -1, 0},
        HeaderCase{"WidthBeyondInt", "PF\n99999999999 2\n1\n", -1, 0},
        /* A size the file cannot back: rejected without allocating for it. */
        HeaderCase{"SizeLargerThanData", "PF\n3000 2000\n1\n", -1, 0},
        HeaderCase{"HugeSize", "PF\n2147483647 2147483647\n1\n", -1, 0}),
    [](const ::testing::TestParamInfo<HeaderCase> &info) { return std::string(info.param.name); });

TEST(ImagePfm, ScaleWithCharactersAfterTheNumberIsRejected) {
  /* The pixels follow; reading "0" of "0x1p0" and taking the "x" as the line
   * end would start them four bytes early and accept the file. */
  for (const char *scale : {"0x1p0", "1.0f", "1e5x", "-1,5", "1.0.0"}) {
    Bytes file;
    // Each file declares one pixel and supplies its 12 data bytes, so only the scale text can make
    // it invalid.
    append_text(file, std::string("PF\n1 1\n") + scale + "\n");
    Bytes data = ramp_floats(3);
    file.insert(file.end(), data.begin(), data.end());
    Captured s;
    ImageGuard img(read_bytes(imgReadPFM, ".pfm", file, &s));
    EXPECT_EQ(img.get(), nullptr) << scale;
    EXPECT_NE(s.err.find("malformed scale"), std::string::npos) << scale << ": " << s.err;
    EXPECT_EQ(s.out, "") << scale;
  }
}

TEST(ImagePfm, FileEndingInsideThePixelsGivesNoImage) {
  Bytes file;
  append_text(file, "PF\n4 2\n-1.0\n");
  Bytes data = ramp_floats(24);
  // The last data byte is dropped, which leaves 95 of the 96 bytes that the 4 x 2 header asks for.
  file.insert(file.end(), data.begin(), data.end() - 1);
  Captured s;
  ImageGuard img(read_bytes(imgReadPFM, ".pfm", file, &s));
  EXPECT_EQ(img.get(), nullptr);
  EXPECT_NE(s.err.find("unexpected end of file"), std::string::npos) << s.err;
  EXPECT_EQ(s.out, "");
}

// Unlike the parse errors above, a file that cannot be opened is reported on standard output, in
// the exact text checked here.
TEST(ImagePfm, MissingFileMessageGoesToStandardOutput) {
  Image *img = nullptr;
  Captured s = capture([&] { img = imgReadPFM("imgtest_no_such_file.pfm"); });
  EXPECT_EQ(img, nullptr);
  EXPECT_EQ(s.out, "imgtest_no_such_file.pfm nao pode ser aberto\n");
}

TEST(ImagePfm, WriterFailureMessageIsInWindows1252) {
  ImageGuard img(imgNew(1, 1, 3));
  // The writer's open failure also goes to standard output, preceded by an empty line, and the
  // call returns 0.
  Captured s = capture([&] { EXPECT_EQ(imgWritePFM("imgtest_missing_dir/out.pfm", img.get()), 0); });
  /* 0xE3 is a-tilde in Windows-1252. */
  EXPECT_EQ(s.out, "\nN\xe3o foi possivel abrir o arquivo imgtest_missing_dir/out.pfm\n");
}

TEST(ImagePfm, WriterRejectsNullImage) {
  TempFile tmp(".pfm");
  // TempFile removed any earlier file of this name when it was made, so the absence checked next
  // shows that the writer created nothing for a null picture.
  EXPECT_EQ(imgWritePFM(tmp.path(), nullptr), 0);
  EXPECT_FALSE(file_exists(tmp.name()));
}

#if defined(__linux__)
// On Linux every write to /dev/full fails, so the writer must return 0 and report on standard
// error instead of printing its success line.
TEST(ImagePfm, FullDiskIsReportedNotSuccess) {
  ImageGuard img(imgNew(2, 2, 3));
  Captured s = capture([&] { EXPECT_EQ(imgWritePFM("/dev/full", img.get()), 0); });
  EXPECT_EQ(s.out, "");
  EXPECT_NE(s.err.find("write failed"), std::string::npos) << s.err;
}
#endif

}  // namespace
