/* Uncompressed 24-bit TGA reader and writer. */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "image.h"
#include "test_image_util.h"

using namespace imgtest;

namespace {

// Builds the 18-byte header: identification length 0, no colour map, image type 2, nine zero
// bytes, then width and height as little-endian 16-bit values at offsets 12 and 14, 24 bits per
// pixel and descriptor 0. append_u16 keeps only the low 16 bits of each size.
Bytes tga_header(unsigned width, unsigned height) {
  Bytes b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  append_u16(b, width);
  append_u16(b, height);
  b.push_back(24);
  b.push_back(0);
  return b;
}

/* A 2 x 2 file: B, G, R per pixel, rows without padding. */
Bytes small_file() {
  // 18 header bytes plus 2 · 2 · 3 = 12 data bytes, 30 in all.
  Bytes b = tga_header(2, 2);
  const Bytes block = {255, 0, 0,   0,  255, 0,   /* row 0: blue, green */
                       0,   0, 255, 10, 20,  30}; /* row 1: red, (30, 20, 10) */
  b.insert(b.end(), block.begin(), block.end());
  return b;
}

// Pixel i sits at x = i % 2, y = i / 2, and each file triple B, G, R must come back as R, G, B;
// e.g. the first triple 255, 0, 0 is pixel (0, 0) = (0, 0, 255).
TEST(ImageTga, ReadsPixelsInFileOrderFromRowZero) {
  Captured s;
  ImageGuard img(read_bytes(imgReadTGA, ".tga", small_file(), &s));
  ASSERT_NE(img.get(), nullptr) << s.err;
  EXPECT_EQ(imgWidth(img.get()), 2);
  EXPECT_EQ(imgHeight(img.get()), 2);
  EXPECT_EQ(imgChannels(img.get()), 3);
  const unsigned char expected[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {30, 20, 10}};
  for (int i = 0; i < 4; ++i) {
    unsigned char r, g, b;
    imgFetchBytes(img.get(), i % 2, i / 2, &r, &g, &b);
    EXPECT_EQ(r, expected[i][0]) << i;
    EXPECT_EQ(g, expected[i][1]) << i;
    EXPECT_EQ(b, expected[i][2]) << i;
  }
  // pixels[9] is the red of pixel (1, 1); the byte 30 must be stored as 30 / 255 rounded once to
  // float.
  EXPECT_EQ(img->pixels[3 * 3], static_cast<float>(30 / 255.0));
  EXPECT_EQ(s.out, "");
  EXPECT_EQ(s.err, "");
}

// A 3-pixel row takes 9 bytes, which is not a multiple of 4, so this expected file also shows that
// the writer adds no row padding.
TEST(ImageTga, WriterProducesHeaderThenBlock) {
  ImageGuard img(imgNew(3, 2, 3));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      imgPutBytes(img.get(), x, y, static_cast<unsigned char>(10 * x + y), 100, static_cast<unsigned char>(200 + y));
  TempFile tmp(".tga");
  Captured s = capture([&] { EXPECT_EQ(imgWriteTGA(tmp.path(), img.get()), 1); });
  // Width 3 and height 2 appear low byte first at offsets 12 and 14.
  Bytes expected = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      expected.push_back(static_cast<unsigned char>(200 + y));
      expected.push_back(100);
      expected.push_back(static_cast<unsigned char>(10 * x + y));
    }
  EXPECT_EQ(read_file(tmp.name()), expected);
  EXPECT_EQ(s.out, "");
  EXPECT_EQ(s.err, "");
}

// The red channel runs through each of the 256 byte values once, so equal floats after writing and
// reading back show that the byte → float → byte → float trip returns the same value.
TEST(ImageTga, RoundTripKeepsEveryByteValue) {
  const int w = 16, h = 16;
  ImageGuard img(imgNew(w, h, 3));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      imgPutBytes(img.get(), x, y, static_cast<unsigned char>(y * w + x), static_cast<unsigned char>(255 - (y * w + x)),
                  static_cast<unsigned char>((x * 37 + y * 11) % 256));
  TempFile tmp(".tga");
  ASSERT_EQ(imgWriteTGA(tmp.path(), img.get()), 1);
  ImageGuard back(imgReadTGA(tmp.path()));
  ASSERT_NE(back.get(), nullptr);
  ASSERT_EQ(imgWidth(back.get()), w);
  ASSERT_EQ(imgHeight(back.get()), h);
  for (int i = 0; i < w * h * 3; ++i) ASSERT_EQ(back->pixels[i], img->pixels[i]) << i;
}

TEST(ImageTga, IdentificationFieldAndColourMapAreReportedButReadingGoesOn) {
  Bytes file = small_file();
  // Byte 0 announces a five-byte identification field and byte 1 a colour map, though neither is
  // present.
  file[0] = 5;
  file[1] = 1;
  Captured s;
  std::string name;
  ImageGuard img(read_bytes(imgReadTGA, ".tga", file, &s, &name));
  /* Neither field is skipped: the block still starts right after the header. */
  ASSERT_NE(img.get(), nullptr) << s.err;
  float r, g, b;
  // Had the five bytes been skipped, pixel (0, 0) would start at block byte 5, which is 0, and its
  // blue could not be 1.0.
  imgFetchPixel(img.get(), 0, 0, &r, &g, &b);
  EXPECT_EQ(b, 1.0f);
  // Both notices go to standard output, descriptor first, and neither stops the read.
  EXPECT_EQ(s.out, "erro na leitura de " + name + ": imagem com descritor\n" + "erro na leitura de " + name +
                       ": imagem com tabela de cores\n");
  EXPECT_EQ(s.err, "");
}

TEST(ImageTga, ZeroSizedPicturesAreSafe) {
  const std::pair<unsigned, unsigned> sizes[] = {{0, 5}, {5, 0}, {0, 0}};
  for (const auto &size : sizes) {
    Captured s;
    // Only the 18-byte header is written: with zero pixels no data is needed, and the reader must
    // still return a picture of that size.
    ImageGuard img(read_bytes(imgReadTGA, ".tga", tga_header(size.first, size.second), &s));
    ASSERT_NE(img.get(), nullptr) << s.err;
    EXPECT_EQ(imgWidth(img.get()), static_cast<int>(size.first));
    EXPECT_EQ(imgHeight(img.get()), static_cast<int>(size.second));
  }
}

struct Rejection {
  const char *name;
  std::function<void(Bytes &)> damage;
  const char *message; /* a part of the error output */
};

class TgaRejects : public ::testing::TestWithParam<Rejection> {};

TEST_P(TgaRejects, WithItsDiagnosticAndNoImage) {
  const Rejection &c = GetParam();
  Bytes file = small_file();
  // Each case damages a copy of the valid 2 x 2 file in one way, so that change alone causes the
  // rejection.
  c.damage(file);
  Captured s;
  Image *img = read_bytes(imgReadTGA, ".tga", file, &s);
  EXPECT_EQ(img, nullptr);
  // The result is freed so that a picture wrongly returned does not leak.
  imgFree(img);
  EXPECT_NE(s.err.find(c.message), std::string::npos) << s.err;
}

// Types 10 and 1 fail the image type check and 32 and 16 bits the bit count check; resizing to 17
// leaves the header one byte short, and dropping the last byte leaves the block one byte short.
INSTANTIATE_TEST_SUITE_P(
    Headers, TgaRejects,
    ::testing::Values(Rejection{"RunLengthType", [](Bytes &b) { b[2] = 10; }, "imageType == 2"},
                      Rejection{"ColourMappedType", [](Bytes &b) { b[2] = 1; }, "imageType == 2"},
                      Rejection{"ThirtyTwoBits", [](Bytes &b) { b[16] = 32; }, "bitCount == 24"},
                      Rejection{"SixteenBits", [](Bytes &b) { b[16] = 16; }, "bitCount == 24"},
                      Rejection{"EmptyFile", [](Bytes &b) { b.clear(); }, "end of file in the header"},
                      Rejection{"EndsInsideHeader", [](Bytes &b) { b.resize(17); }, "end of file in the header"},
                      Rejection{"EndsInsideBlock", [](Bytes &b) { b.resize(b.size() - 1); },
                                "end of file in the pixel data"},
                      /* 65535 x 65535 pixels announced, 12 bytes present. */
                      Rejection{"LargestSizeOnSmallFile",
                                [](Bytes &b) {
                                  // Bytes 12 to 15 become 0xff, announcing 65535 x 65535 pixels,
                                  // about 12.9 billion data bytes (65535 · 65535 · 3); only the
                                  // reader's name is required in the message.
                                  b[12] = b[13] = 0xff;
                                  b[14] = b[15] = 0xff;
                                },
                                "imgReadTGA"}),
    [](const ::testing::TestParamInfo<Rejection> &info) { return std::string(info.param.name); });

TEST(ImageTga, MissingFileIsReportedThroughFilePtr) {
  Image *img = nullptr;
  // A file that cannot be opened gives no picture and a message on standard error naming filePtr.
  Captured s = capture([&] { img = imgReadTGA("imgtest_no_such_file.tga"); });
  EXPECT_EQ(img, nullptr);
  EXPECT_NE(s.err.find("filePtr"), std::string::npos) << s.err;
}

TEST(ImageTga, WriterRejectsNullImageAndUncreatableFiles) {
  TempFile tmp(".tga");
  // TempFile removes any earlier file of this name, so the absence shows that the writer created
  // nothing for a null picture.
  EXPECT_EQ(imgWriteTGA(tmp.path(), nullptr), 0);
  EXPECT_FALSE(file_exists(tmp.name()));
  ImageGuard img(imgNew(1, 1, 3));
  Captured s = capture([&] { EXPECT_EQ(imgWriteTGA("imgtest_missing_dir/out.tga", img.get()), 0); });
  EXPECT_NE(s.err.find("filePtr"), std::string::npos) << s.err;
}

TEST(ImageTga, WriterRejectsSizesThatDoNotFitSixteenBits) {
  /* The header would otherwise announce 4464 columns for 70000. */
  ImageGuard img(imgNew(70000, 1, 1));
  TempFile tmp(".tga");
  // The size check must come before the file is opened, since no file may be left behind.
  Captured s = capture([&] { EXPECT_EQ(imgWriteTGA(tmp.path(), img.get()), 0); });
  EXPECT_FALSE(file_exists(tmp.name()));
  EXPECT_NE(s.err.find("too large"), std::string::npos) << s.err;
}

}  // namespace
