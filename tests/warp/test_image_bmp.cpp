/* 24-bit BMP reader and writer. */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "bmp_canvas.h"
#include "image.h"
#include "test_image_util.h"

using namespace imgtest;

namespace {

// Rounds 3 * width up to a multiple of four: when s is not already one, s | 3 sets its two low
// bits and the + 1 carries past them. Width 5 gives s = 15, 15 | 3 = 15, then 16; width 2 gives 6,
// 7, then 8; width 4 keeps 12.
std::size_t stride_of(int width) {
  std::size_t s = 3 * static_cast<std::size_t>(width);
  return s % 4 ? (s | 3) + 1 : s;
}

/* A well-formed header followed by the given pixel rows. */
Bytes bmp_file(std::int32_t width, std::int32_t height, const Bytes &rows) {
  // Layout is the 14-byte file header then a 40-byte info header: magic, file size (54 plus row
  // bytes), two reserved zeros, data offset 54, info size 40, width, height, one plane, 24 bits,
  // then six zero dwords starting with compression. The offsets patched by the rejection cases
  // follow from this order: 18 width, 22 height, 26 planes, 28 bits per pixel, 30 compression.
  Bytes b;
  append_u16(b, 19778);
  append_u32(b, static_cast<std::uint32_t>(54 + rows.size()));
  append_u16(b, 0);
  append_u16(b, 0);
  append_u32(b, 54);
  append_u32(b, 40);
  append_u32(b, static_cast<std::uint32_t>(width));
  append_u32(b, static_cast<std::uint32_t>(height));
  append_u16(b, 1);
  append_u16(b, 24);
  // 30 bytes so far plus six dwords makes exactly the 54-byte header.
  for (int i = 0; i < 6; ++i) append_u32(b, 0);
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

/* A 2 x 2 file whose first stored pixel (bottom-left) is blue. */
Bytes blue_corner_file() {
  /* Each row: two pixels as B, G, R, then two padding bytes. */
  Bytes rows = {255, 0, 0,   0,  255, 0,  0, 0,  /* row 0: blue, green */
                0,   0, 255, 10, 20,  30, 0, 0}; /* row 1: red, (30, 20, 10) */
  // Width 2 needs 6 bytes per row padded to 8, so the two rows add 16 bytes after the 54-byte
  // header.
  return bmp_file(2, 2, rows);
}

TEST(ImageBmp, BottomLeftPixelOfTheFileIsRowZeroColumnZero) {
  Captured s;
  ImageGuard img(read_bytes(imgReadBMP, ".bmp", blue_corner_file(), &s));
  ASSERT_NE(img.get(), nullptr) << s.err;
  EXPECT_EQ(imgWidth(img.get()), 2);
  EXPECT_EQ(imgHeight(img.get()), 2);
  EXPECT_EQ(imgChannels(img.get()), 3);
  float r, g, b;
  // The first stored triple is B = 255, G = 0, R = 0, so the reader must swap to RGB and put the
  // first stored row at y = 0.
  imgFetchPixel(img.get(), 0, 0, &r, &g, &b);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(g, 0.0f);
  EXPECT_EQ(b, 1.0f);
  imgFetchPixel(img.get(), 1, 0, &r, &g, &b);
  EXPECT_EQ(g, 1.0f);
  imgFetchPixel(img.get(), 0, 1, &r, &g, &b);
  EXPECT_EQ(r, 1.0f);
  imgFetchPixel(img.get(), 1, 1, &r, &g, &b);
  // Stored as B = 10, G = 20, R = 30; the expected values are the double division cast to float,
  // so exact equality holds only if the reader scales the same way.
  EXPECT_EQ(r, static_cast<float>(30 / 255.0));
  EXPECT_EQ(g, static_cast<float>(20 / 255.0));
  EXPECT_EQ(b, static_cast<float>(10 / 255.0));
  EXPECT_EQ(s.out, "");
  EXPECT_EQ(s.err, "");
}

// A 3 x 2 picture has 9 row bytes padded to 12, so the file is 54 + 2 * 12 = 78 bytes; that 78
// shows in the size field at offset 2, with 3 and 2 at offsets 18 and 22, then 1 and 24.
TEST(ImageBmp, WriterHeaderBytesAreExact) {
  ImageGuard img(imgNew(3, 2, 3));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) imgPutBytes(img.get(), x, y, 0, 0, 0);
  TempFile tmp(".bmp");
  Captured s = capture([&] { EXPECT_EQ(imgWriteBMP(tmp.path(), img.get()), 1); });
  const Bytes expected = {0x42, 0x4d, 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1,
                          0,    24,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Bytes file = read_file(tmp.name());
  ASSERT_EQ(file.size(), 78u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 54), expected);
  // The writer's success line on standard output is compared verbatim, spelling and newline
  // included.
  EXPECT_EQ(s.out, "imgWriteBMP: " + tmp.name() + " successfuly generated\n");
  EXPECT_EQ(s.err, "");
}

struct StrideCase {
  int width;
  std::size_t stride;
};

class BmpStride : public ::testing::TestWithParam<StrideCase> {};

TEST_P(BmpStride, RowsArePaddedToFourBytesWithZeros) {
  const StrideCase c = GetParam();
  // Checks the helper against the table first, so a wrong helper fails here rather than as shifted
  // row offsets below.
  ASSERT_EQ(stride_of(c.width), c.stride);
  const int height = 3;
  ImageGuard img(imgNew(c.width, height, 3));
  // Red varies by column and green by row, so swapped channels, columns or rows change the bytes
  // checked below.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < c.width; ++x)
      imgPutBytes(img.get(), x, y, static_cast<unsigned char>(1 + x), static_cast<unsigned char>(100 + y), 200);
  TempFile tmp(".bmp");
  capture([&] { ASSERT_EQ(imgWriteBMP(tmp.path(), img.get()), 1); });
  Bytes file = read_file(tmp.name());
  // Width 5, for example: stride 16, three rows, 54 + 48 = 102 bytes.
  ASSERT_EQ(file.size(), 54 + height * c.stride);
  /* The file size field says the same. */
  EXPECT_EQ(file[2] | (file[3] << 8), static_cast<int>(54 + height * c.stride));
  // Rows are checked in file order, so y = 0 is the first row after the header.
  for (int y = 0; y < height; ++y) {
    const unsigned char *row = file.data() + 54 + y * c.stride;
    for (int x = 0; x < c.width; ++x) {
      // Each pixel is stored as blue, green, red.
      EXPECT_EQ(row[3 * x], 200);         /* B */
      EXPECT_EQ(row[3 * x + 1], 100 + y); /* G */
      EXPECT_EQ(row[3 * x + 2], 1 + x);   /* R */
    }
    // Bytes from 3 * width up to the stride must be zero; width 4 has none, since 12 is already a
    // multiple of four.
    for (std::size_t i = 3 * c.width; i < c.stride; ++i)
      EXPECT_EQ(row[i], 0) << "padding byte " << i << " of row " << y;
  }
  /* And the reader skips the padding again. */
  ImageGuard back(imgReadBMP(tmp.path()));
  ASSERT_NE(back.get(), nullptr);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < c.width; ++x) {
      unsigned char r, g, b;
      imgFetchBytes(back.get(), x, y, &r, &g, &b);
      EXPECT_EQ(r, 1 + x);
      EXPECT_EQ(g, 100 + y);
      EXPECT_EQ(b, 200);
    }
}

// Widths 1 to 5 give 3 * width mod 4 of 3, 2, 1, 0 and 3, so every amount of padding is exercised.
INSTANTIATE_TEST_SUITE_P(Widths, BmpStride,
                         ::testing::Values(StrideCase{1, 4}, StrideCase{2, 8}, StrideCase{3, 12}, StrideCase{4, 12},
                                           StrideCase{5, 16}));

// 16 x 17 is 272 pixels, so y * w + x passes 255 and the cast wraps, putting every byte value in
// red; width 16 gives 48-byte rows with no padding.
TEST(ImageBmp, RoundTripKeepsEveryByteValue) {
  const int w = 16, h = 17;
  ImageGuard img(imgNew(w, h, 3));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      imgPutBytes(img.get(), x, y, static_cast<unsigned char>(y * w + x),
                  static_cast<unsigned char>(255 - (y * w + x) % 256),
                  static_cast<unsigned char>((x * 37 + y * 11) % 256));
  TempFile tmp(".bmp");
  capture([&] { ASSERT_EQ(imgWriteBMP(tmp.path(), img.get()), 1); });
  Image *back_raw = nullptr;
  Captured s = capture([&] { back_raw = imgReadBMP(tmp.path()); });
  ImageGuard back(back_raw);
  ASSERT_NE(back.get(), nullptr) << s.err;
  ASSERT_EQ(imgWidth(back.get()), w);
  ASSERT_EQ(imgHeight(back.get()), h);
  // Compares the floats exactly, so the read values must match what imgPutBytes stored for the
  // same bytes.
  for (int i = 0; i < w * h * 3; ++i) ASSERT_EQ(back->pixels[i], img->pixels[i]) << i;
  /* Writing the read picture again gives the same file. */
  TempFile again(".bmp");
  capture([&] { ASSERT_EQ(imgWriteBMP(again.path(), back.get()), 1); });
  // A second write of the read picture must reproduce the first file byte for byte, header
  // included.
  EXPECT_EQ(read_file(again.name()), read_file(tmp.name()));
}

// A one-channel picture: 0.5 * 255 = 127.5 rounds up to 128, and each grey value is written as
// three equal bytes; two pixels take 6 bytes padded to 8, so the file is 62 bytes.
TEST(ImageBmp, GreyPictureIsWrittenAsThreeEqualBytes) {
  ImageGuard img(imgNew(2, 1, 1));
  img->pixels[0] = 0.5f;
  img->pixels[1] = 1.0f;
  TempFile tmp(".bmp");
  capture([&] { ASSERT_EQ(imgWriteBMP(tmp.path(), img.get()), 1); });
  Bytes file = read_file(tmp.name());
  ASSERT_EQ(file.size(), 62u);
  EXPECT_EQ(Bytes(file.begin() + 54, file.end()), (Bytes{128, 128, 128, 255, 255, 255, 0, 0}));
}

// A 0 x 0 picture writes only the 54-byte header, and reading that header back still yields a
// picture.
TEST(ImageBmp, EmptyPictureRoundTrips) {
  ImageGuard img(imgNew(0, 0, 3));
  TempFile tmp(".bmp");
  capture([&] { ASSERT_EQ(imgWriteBMP(tmp.path(), img.get()), 1); });
  EXPECT_EQ(read_file(tmp.name()).size(), 54u);
  ImageGuard back(imgReadBMP(tmp.path()));
  ASSERT_NE(back.get(), nullptr);
  EXPECT_EQ(imgWidth(back.get()), 0);
  EXPECT_EQ(imgHeight(back.get()), 0);
}

// One damaged-header case; name becomes the test suffix, damage edits a copy of the good 2 x 2
// file, and exact chooses full equality over a substring match.
struct Rejection {
  const char *name;
  std::function<void(Bytes &)> damage;
  const char *message; /* expected on the error stream */
  bool exact;          /* the whole error output, or a part of it */
};

class BmpRejects : public ::testing::TestWithParam<Rejection> {};

/* The reader of BMP bytes refuses the same files with the same words. */
BmpCanvas *read_canvas_bytes(const Bytes &file, Captured *streams) {
  // bmpCanvasRead takes a path, so the bytes go through a temporary file, which is removed when
  // this function returns.
  TempFile tmp(".bmp");
  write_file(tmp.name(), file);
  BmpCanvas *canvas = nullptr;
  *streams = capture([&] { canvas = bmpCanvasRead(tmp.path()); });
  return canvas;
}

// Both readers get the same damaged bytes and must return null, print the expected diagnostic and
// leave standard output empty.
TEST_P(BmpRejects, WithItsDiagnosticAndNoImage) {
  const Rejection &c = GetParam();
  Bytes file = blue_corner_file();
  c.damage(file);
  for (int reader = 0; reader < 2; ++reader) {
    SCOPED_TRACE(reader == 0 ? "imgReadBMP" : "bmpCanvasRead");
    Captured s;
    if (reader == 0) {
      Image *img = read_bytes(imgReadBMP, ".bmp", file, &s);
      EXPECT_EQ(img, nullptr);
      // Frees whatever came back, so a reader that wrongly succeeds does not leak.
      imgFree(img);
    } else {
      BmpCanvas *canvas = read_canvas_bytes(file, &s);
      EXPECT_EQ(canvas, nullptr);
      bmpCanvasFree(canvas);
    }
    if (c.exact)
      EXPECT_EQ(s.err, c.message);
    else
      EXPECT_NE(s.err.find(c.message), std::string::npos) << s.err;
    EXPECT_EQ(s.out, "");
  }
}

/* Read as bytes, a file is its own bytes; read as floats, each byte b/255. */
TEST(ImageBmp, BytesReadAsStoredAndAsTheFloatsOfThePicture) {
  const int widths[] = {1, 2, 3, 4, 5};
  for (int width : widths) {
    SCOPED_TRACE(width);
    Bytes rows;
    // Row bytes, padding included, are i * 41 + 7 wrapped to a byte, so padding is non-zero here
    // and a canvas that dropped or zeroed it would differ.
    for (std::size_t i = 0; i < 3 * stride_of(width); ++i) rows.push_back(static_cast<unsigned char>(i * 41 + 7));
    const Bytes file = bmp_file(width, 3, rows);
    Captured s;
    BmpCanvas *canvas = read_canvas_bytes(file, &s);
    ASSERT_NE(canvas, nullptr) << s.err;
    EXPECT_EQ(canvas->width, width);
    EXPECT_EQ(canvas->height, 3);
    EXPECT_EQ(canvas->stride, stride_of(width));
    // The canvas keeps the file's bytes as they are, rows and padding alike, after the 54-byte
    // header.
    EXPECT_TRUE(Bytes(canvas->file + 54, canvas->file + 54 + rows.size()) == rows);
    Image *img = read_bytes(imgReadBMP, ".bmp", file, &s);
    ASSERT_NE(img, nullptr);
    Image *back = bmpCanvasToImage(canvas);
    // Converting the canvas must give the same floats bit for bit as reading the file with
    // imgReadBMP; the size covers width x 3 rows x 3 channels.
    EXPECT_EQ(0, std::memcmp(img->pixels, back->pixels, sizeof(float) * 3 * width * 3));
    imgFree(back);
    imgFree(img);
    bmpCanvasFree(canvas);
  }
}

// Each case patches blue_corner_file at an offset from bmp_file's layout. EndsInsideFirstRow keeps
// 5 of the first row's 8 bytes; EndsInsideLastPadding drops only the final padding byte, so
// readers must consume padding; TooManyRows sets height 3, needing 24 row bytes where the file
// holds 16.
INSTANTIATE_TEST_SUITE_P(
    Headers, BmpRejects,
    ::testing::Values(
        Rejection{"WrongMagic", [](Bytes &b) { b[1] = 'N'; }, "bfType == 19778", false},
        Rejection{"FirstReserved", [](Bytes &b) { set_u16(b, 6, 1); }, "ushortSkip == 0", false},
        Rejection{"SecondReserved", [](Bytes &b) { set_u16(b, 8, 7); }, "ushortSkip == 0", false},
        Rejection{"DataOffset", [](Bytes &b) { set_u32(b, 10, 55); }, "dwordSkip == 54", false},
        Rejection{"InfoHeader108", [](Bytes &b) { set_u32(b, 14, 108); }, "dwordSkip == 40", false},
        Rejection{"InfoHeader124", [](Bytes &b) { set_u32(b, 14, 124); }, "dwordSkip == 40", false},
        Rejection{"NegativeWidth", [](Bytes &b) { set_u32(b, 18, 0xffffffffu); }, "width >= 0", false},
        /* Top-down files are not read. */
        Rejection{"NegativeHeight", [](Bytes &b) { set_u32(b, 22, 0xfffffffeu); }, "height >= 0", false},
        Rejection{"Planes", [](Bytes &b) { set_u16(b, 26, 2); }, "wordSkip == 1", false},
        Rejection{"ThirtyTwoBits", [](Bytes &b) { set_u16(b, 28, 32); }, "imgReadBMP: Not a bitmap 24 bits file.\n",
                  true},
        Rejection{"EightBits", [](Bytes &b) { set_u16(b, 28, 8); }, "imgReadBMP: Not a bitmap 24 bits file.\n", true},
        Rejection{"Compressed", [](Bytes &b) { set_u32(b, 30, 1); }, "dwordSkip == 0", false},
        Rejection{"EmptyFile", [](Bytes &b) { b.clear(); }, "end of file in the header", false},
        Rejection{"EndsInsideHeader", [](Bytes &b) { b.resize(40); }, "end of file in the header", false},
        Rejection{"EndsInsideFirstRow", [](Bytes &b) { b.resize(54 + 5); }, "get24bits: Unexpected end of file.\n",
                  true},
        Rejection{"EndsInsideLastPadding", [](Bytes &b) { b.resize(b.size() - 1); },
                  "get24bits: Unexpected end of file.\n", true},
        /* A header that asks for more rows than the file holds. */
        Rejection{"TooManyRows", [](Bytes &b) { set_u32(b, 22, 3); }, "get24bits: Unexpected end of file.\n", true},
        /* Sizes whose pixel buffer cannot be allocated on any build. */
        Rejection{"HugeSize",
                  [](Bytes &b) {
                    // Width and height both become the largest 32-bit signed value, which the
                    // message prints in decimal.
                    set_u32(b, 18, 0x7fffffffu);
                    set_u32(b, 22, 0x7fffffffu);
                  },
                  "picture too large: 2147483647 x 2147483647", false}),
    [](const ::testing::TestParamInfo<Rejection> &info) { return std::string(info.param.name); });

TEST(ImageBmp, LyingSizeOnASmallFileCostsNoMemory) {
  /* 100000 x 100000 pixels would take 120 GB as floats; the file holds 12 bytes. */
  Bytes file = blue_corner_file();
  // The header now claims 100000 x 100000 while only 16 row bytes follow.
  set_u32(file, 18, 100000);
  set_u32(file, 22, 100000);
  Captured s;
  Image *img = read_bytes(imgReadBMP, ".bmp", file, &s);
  EXPECT_EQ(img, nullptr);
  imgFree(img);
  // Only checks that some diagnostic was printed, not which one.
  EXPECT_FALSE(s.err.empty());
}

TEST(ImageBmp, MissingFileIsReportedThroughFilePtr) {
  Image *img = nullptr;
  Captured s = capture([&] { img = imgReadBMP("imgtest_no_such_file.bmp"); });
  EXPECT_EQ(img, nullptr);
  // The diagnostic must name both the failing call and the path.
  EXPECT_NE(s.err.find("filePtr"), std::string::npos) << s.err;
  EXPECT_NE(s.err.find("imgtest_no_such_file.bmp"), std::string::npos) << s.err;
}

TEST(ImageBmp, WriterRejectsNullImageWithoutCreatingAFile) {
  TempFile tmp(".bmp");
  EXPECT_EQ(imgWriteBMP(tmp.path(), nullptr), 0);
  // A null picture returns 0 before the output file is opened.
  EXPECT_FALSE(file_exists(tmp.name()));
}

TEST(ImageBmp, WriterReportsAFileThatCannotBeCreated) {
  ImageGuard img(imgNew(1, 1, 3));
  imgPutPixel(img.get(), 0, 0, 0, 0, 0);
  // The directory does not exist, so opening fails; empty standard output means no success line
  // was printed.
  Captured s = capture([&] { EXPECT_EQ(imgWriteBMP("imgtest_missing_dir/sub/out.bmp", img.get()), 0); });
  EXPECT_NE(s.err.find("filePtr"), std::string::npos) << s.err;
  EXPECT_EQ(s.out, "");
}

#if defined(__linux__)
TEST(ImageBmp, FullDiskIsReportedNotSuccess) {
  /* Writes to /dev/full fail with "no space left"; they may only show when
   * the buffered data are flushed. */
  ImageGuard img(imgNew(4, 4, 3));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) imgPutPixel(img.get(), x, y, 0.5f, 0.5f, 0.5f);
  Captured s = capture([&] { EXPECT_EQ(imgWriteBMP("/dev/full", img.get()), 0); });
  // The whole diagnostic is compared, and it has no trailing newline.
  EXPECT_EQ(s.err, "put24bits: Disk full.");
  EXPECT_EQ(s.out, "");
}
#endif

}  // namespace

namespace {

// 1073741826 * 3 = 3221225478 bytes for one row; with height 0 the file is just the header, and
// the width still round-trips.
TEST(ImageBmp, PictureWithoutRowsNeedsNoRowBuffer) {
  /* A row of this width would take 3 GB; there are no rows to write. */
  ImageGuard img(imgNew(1073741826, 0, 3));
  TempFile tmp(".bmp");
  capture([&] { EXPECT_EQ(imgWriteBMP(tmp.path(), img.get()), 1); });
  Bytes file = read_file(tmp.name());
  ASSERT_EQ(file.size(), 54u);
  // Rebuilds the little-endian width stored at offset 18.
  EXPECT_EQ(file[18] | (file[19] << 8) | (file[20] << 16) | (file[21] << 24), 1073741826);
  ImageGuard back(imgReadBMP(tmp.path()));
  ASSERT_NE(back.get(), nullptr);
  EXPECT_EQ(imgWidth(back.get()), 1073741826);
  EXPECT_EQ(imgHeight(back.get()), 0);
}

}  // namespace
