/* Drawing into off-screen images and reading the pixels back: exact pixels
 * of lines, boxes, rectangles, single pixels and colour-mapped images, y up,
 * and geometry far outside the picture. */
#include <climits>

#include "qv_win_fixture.h"

namespace {

struct Probe {
  int x, y; /* device pixel */
  long colour;
};

}  // namespace

class QvImageCanvasTest : public QvWinTest {
 protected:
  // Reads each probed pixel of the active canvas through GetPixel and names the case and device
  // point on failure.
  void expect_pixels(const std::vector<Probe> &probes, const char *what) {
    for (const Probe &p : probes)
      EXPECT_EQ(p.colour, device_pixel(p.x, p.y)) << what << " at device " << p.x << "," << p.y;
  }
};

TEST_F(QvImageCanvasTest, ANewImageIsWhiteAndHasItsSize) {
  image_canvas(124, 28);
  int width = 0, height = 0;
  qvGetCanvasSize(&width, &height, nullptr, nullptr);
  EXPECT_EQ(124, width);
  EXPECT_EQ(28, height);
  // A fresh image reads white at each corner and at the centre.
  expect_pixels({{0, 0, white}, {123, 0, white}, {0, 27, white}, {123, 27, white}, {60, 14, white}}, "new image");
}

TEST_F(QvImageCanvasTest, PrimitivesSetExactlyTheirPixels) {
  image_canvas(124, 28);
  struct Case {
    const char *what;
    void (*draw)(void);
    std::vector<Probe> probes;
  };
  // Device y is 27 - y here, so canvas rows 0 and 27 are the bottom and top device rows.
  const Case cases[] = {
      {"a line at y 0 sets 11 pixels of the bottom row",
       [] {
         qvForeground(red);
         // Both ends are drawn: x 0..10 sets 11 pixels.
         qvLine(0, 0, 10, 0);
       },
       {{0, 27, red}, {5, 27, red}, {10, 27, red}, {11, 27, white}, {0, 26, white}}},
      {"a line at y 27 sets the top row; both ends drawn",
       [] {
         qvForeground(blue);
         qvLine(20, 27, 30, 27);
       },
       {{19, 0, white}, {20, 0, blue}, {30, 0, blue}, {31, 0, white}}},
      {"a vertical line",
       [] {
         qvForeground(green);
         // Canvas y 2..6 becomes device rows 25..21; rows 26 and 20 stay white.
         qvLine(40, 2, 40, 6);
       },
       {{40, 25, green}, {40, 21, green}, {40, 20, white}, {40, 26, white}}},
      {"a one-point line is one pixel",
       [] {
         qvForeground(red);
         qvLine(3, 4, 3, 4);
       },
       {{3, 23, red}, {2, 23, white}, {4, 23, white}, {3, 22, white}, {3, 24, white}}},
      {"a box 12..14 by 3..3 fills a 3 x 1 strip",
       [] {
         qvForeground(blue);
         // A box with equal y ends still fills one row: device 28 - 3 - 1 = 24.
         qvBox(12, 14, 3, 3);
       },
       {{11, 24, white},
        {12, 24, blue},
        {13, 24, blue},
        {14, 24, blue},
        {15, 24, white},
        {13, 23, white},
        {13, 25, white}}},
      {"a box includes all four edges",
       [] {
         qvForeground(green);
         // Canvas rows 10..12 become device rows 17..15; probes just outside each edge stay white.
         qvBox(50, 53, 10, 12);
       },
       {{50, 15, green},
        {53, 15, green},
        {50, 17, green},
        {53, 17, green},
        {49, 16, white},
        {54, 16, white},
        {51, 14, white},
        {51, 18, white}}},
      {"a rectangle outlines both edges and leaves the inside",
       [] {
         qvForeground(red);
         // The outline covers device rows 13 and 17 and columns 60 and 64, while (62, 15) inside
         // stays white.
         qvRect(60, 64, 10, 14);
       },
       {{60, 13, red},
        {64, 13, red},
        {62, 13, red},
        {60, 17, red},
        {64, 17, red},
        {62, 17, red},
        {62, 15, white},
        {59, 15, white},
        {65, 15, white},
        {62, 12, white},
        {62, 18, white}}},
      {"a pixel in its own colour", [] { qvPixel(70, 0, 0x123456); }, {{70, 27, 0x123456}, {71, 27, white}}},
  };
  for (const Case &c : cases) {
    // Clearing with white between cases keeps one case's pixels out of the next.
    qvBackground(white);
    qvClear();
    c.draw();
    expect_pixels(c.probes, c.what);
  }
}

TEST_F(QvImageCanvasTest, ClearFillsWithTheBackground) {
  image_canvas(30, 10);
  qvBackground(0x336699);
  // Clear fills every pixel with the background, corners and centre alike.
  qvClear();
  expect_pixels({{0, 0, 0x336699}, {29, 9, 0x336699}, {15, 5, 0x336699}}, "clear");
}

TEST_F(QvImageCanvasTest, AColourMappedImageShowsItsColoursWithYUp) {
  image_canvas(124, 28);
  /* Index 1 (blue) in the bottom row and the left column, index 0 (red)
   * elsewhere: row 0 of the indices is the picture's bottom. */
  static unsigned char indices[16][20];
  for (int row = 0; row < 16; row++)
    for (int column = 0; column < 20; column++) indices[row][column] = (row == 0 || column == 0) ? 1 : 0;
  const long colours[2] = {red, blue};
  // Column 5 is blue all the way up, while column 24, the image's last, is blue only in the bottom
  // row.
  qvPutImageRectMap(20, 16, &indices[0][0], colours, 5, 6, 0, 0, 0, 0, 0, 0);
  /* Bottom row on canvas row 6 (device row 21), top row on device row 6. */
  expect_pixels({{5, 21, blue},
                 {24, 21, blue},
                 {10, 20, red},
                 {5, 6, blue},
                 {24, 6, red},
                 {10, 6, red},
                 {4, 21, white},
                 {25, 21, white},
                 {10, 22, white},
                 {10, 5, white}},
                "mapped image");
}

TEST_F(QvImageCanvasTest, AColourMappedImagePartlyOutsideIsClipped) {
  image_canvas(30, 10);
  static unsigned char indices[4][8];
  for (int row = 0; row < 4; row++)
    for (int column = 0; column < 8; column++) indices[row][column] = static_cast<unsigned char>(column);
  const long colours[8] = {0x000010, 0x000020, 0x000030, 0x000040, 0x000050, 0x000060, 0x000070, 0x000080};
  /* Columns 0..2 fall off the left edge and the top row off the top. */
  qvPutImageRectMap(8, 4, &indices[0][0], colours, -3, 7, 0, 0, 0, 0, 0, 0);
  // Column 3 lands on x 0 and column 7 on x 4; row 0 at canvas y 7 is device row 2 and row 2 at y
  // 9 is device row 0, while device row 3 lies below the image.
  expect_pixels({{0, 2, 0x000040}, {4, 2, 0x000080}, {5, 2, white}, {0, 0, 0x000040}, {0, 3, white}}, "clipped image");
}

TEST_F(QvImageCanvasTest, AScaledPartFillsItsDestination) {
  image_canvas(30, 10);
  // Row 0 is the bottom: red then blue at the bottom, blue then red above.
  static unsigned char indices[2][2] = {{0, 1}, {1, 0}};
  const long colours[2] = {red, blue};
  /* Each source pixel becomes a 3 x 3 block. */
  qvPutImageRectMap(2, 2, &indices[0][0], colours, 0, 0, 6, 6, 0, 0, 0, 0);
  // Bottom blocks cover device rows 9..7 and top blocks rows 6..4; column 6 lies past the 6-wide
  // destination.
  expect_pixels({{0, 9, red}, {2, 7, red}, {3, 9, blue}, {5, 7, blue}, {0, 6, blue}, {3, 4, red}, {6, 9, white}},
                "scaled image");
}

TEST_F(QvImageCanvasTest, FarAwayAndHugeGeometryDrawsOnlyWhatFalls) {
  image_canvas(30, 10);
  qvForeground(red);
  // Canvas y 0 is device row 9, which this line fills end to end.
  qvLine(INT_MIN, 0, INT_MAX, 0);
  qvLine(INT_MIN, INT_MIN, INT_MIN + 3, INT_MIN);
  // Refused, so device row 4 stays white.
  qvBox(INT_MIN, INT_MAX, 5, 5);
  qvForeground(blue);
  // Cut to the canvas, this box fills the top device row in blue.
  qvBox(-1073741823, 1073741823, 9, 9);
  // Beyond the canvas, so no pixel changes.
  qvPixel(INT_MAX, 0, green);
  static unsigned char one = 0;
  // Without a colour map index 0 is black; the huge width is cut, so canvas row 3, device row 6,
  // turns black across.
  qvPutImageRectMap(1, 1, &one, nullptr, 0, 3, INT_MAX, 1, 0, 0, 0, 0);
  expect_pixels({{0, 9, red}, {29, 9, red}, {0, 4, white}, {0, 0, blue}, {29, 0, blue}, {0, 6, black}, {29, 6, black}},
                "far geometry");
}

TEST_F(QvImageCanvasTest, ImagesCopyToOtherCanvasesAndReadBack) {
  QvImage *source = nullptr;
  image_canvas(8, 4, &source);
  qvBackground(green);
  qvClear();
  qvForeground(red);
  // Canvas (0, 0) is the image's bottom-left pixel and (7, 3) its top-right.
  qvPixel(0, 0, red);
  qvPixel(7, 3, blue);
  image_canvas(30, 10);
  // Placed at (10, 2), the 8 x 4 image covers columns 10..17 and device rows 7..4.
  qvPutImageRect(source, 10, 2, 0, 0, 0, 0);
  /* The image's lower-left pixel lands on canvas (10, 2), device (10, 7). */
  expect_pixels({{10, 7, red}, {17, 4, blue}, {11, 6, green}, {9, 7, white}, {10, 8, white}, {18, 4, white}},
                "copied image");
  /* A part only: columns 6..7, rows 2..3 at (0, 0). */
  qvPutImageRect(source, 0, 0, 6, 7, 2, 3);
  // The part's top-right blue pixel lands at canvas (1, 1), device (1, 8), and the part stays 2 x
  // 2.
  expect_pixels({{1, 8, blue}, {0, 9, green}, {2, 9, white}, {0, 7, white}}, "copied part");

  QvImage *target = qvCreateImage(3, 2);
  ASSERT_NE(nullptr, target);
  images.push_back(target);
  // Reads the 3 x 2 area at canvas (10, 2) of the active canvas into target: the copy's red corner
  // and the green beside and above it.
  qvGetImage(target, 10, 2);
  QvCanvas *reader = qvCreateCanvas(qvContextImage(), target);
  ASSERT_NE(nullptr, reader);
  image_canvases.push_back(reader);
  ASSERT_EQ(0, qvActivate(reader));
  // Target device row 1 is its bottom row, canvas y 2 of the area read, which holds the red pixel.
  expect_pixels({{0, 1, red}, {1, 1, green}, {0, 0, green}}, "read back");
}

TEST_F(QvImageCanvasTest, ExclusiveOrWriteModeInvertsTwice) {
  image_canvas(30, 10);
  qvWriteMode(1);
  qvForeground(0x00FFFF);
  // Exclusive or of 0x00FFFF with white 0xFFFFFF gives 0xFF0000, red; a second pass restores
  // white.
  qvBox(0, 4, 0, 0);
  expect_pixels({{0, 9, red}, {4, 9, red}}, "first exclusive or");
  qvBox(0, 4, 0, 0);
  expect_pixels({{0, 9, white}, {4, 9, white}}, "second exclusive or");
}

TEST_F(QvImageCanvasTest, ClippingKeepsDrawingInsideTheAreaButNotClear) {
  image_canvas(30, 10);
  // The area 5..9 by 2..4 covers device rows 7..5.
  qvClipArea(5, 9, 2, 4);
  qvClip(1);
  qvForeground(red);
  qvBox(0, 29, 0, 9);
  qvForeground(blue);
  // Canvas y 3 is device row 6, so only columns 5..9 of that row turn blue.
  qvLine(0, 3, 29, 3);
  expect_pixels({{5, 7, red},
                 {9, 5, red},
                 {4, 6, white},
                 {10, 6, white},
                 {7, 4, white},
                 {7, 8, white},
                 {5, 6, blue},
                 {9, 6, blue},
                 {4, 6, white},
                 {10, 6, white}},
                "clipped drawing");
  qvBackground(green);
  // Clear covers the whole picture even with clipping on.
  qvClear();
  expect_pixels({{0, 0, green}, {29, 9, green}}, "clear ignores the clip area");
  qvClip(0);
  qvForeground(red);
  // This pixel lies outside the old area, so it shows only because clipping is off.
  qvPixel(0, 0, red);
  expect_pixels({{0, 9, red}}, "clipping off");
}

TEST_F(QvImageCanvasTest, ImagesNeedAPositiveAndBoundedSize) {
  image_canvas(10, 10);
  EXPECT_EQ(nullptr, qvCreateImage(0, 10));
  EXPECT_EQ(nullptr, qvCreateImage(10, -1));
  // Very large sizes are refused along with non-positive ones.
  EXPECT_EQ(nullptr, qvCreateImage(100000, 100000));
  EXPECT_EQ(nullptr, qvCreateImage(INT_MAX, 2));
  EXPECT_EQ(nullptr, qvCreateCanvas(qvContextImage(), nullptr));
  QvImage *gone = qvCreateImage(4, 4);
  ASSERT_NE(nullptr, gone);
  qvKillImage(gone);
  // A canvas cannot be made on a destroyed image.
  EXPECT_EQ(nullptr, qvCreateCanvas(qvContextImage(), gone));
}

TEST_F(QvImageCanvasTest, ACanvasOutlivedByItsImageDrawsNothing) {
  QvImage *image = nullptr;
  QvCanvas *canvas = image_canvas(10, 10, &image);
  qvKillImage(image);
  // Cleared because the image is killed and TearDown kills each image left in this list.
  images.clear();
  // The canvas stays active, but every call finds no surface and does nothing.
  qvForeground(red);
  qvLine(0, 0, 9, 9);
  qvBox(0, 9, 0, 9);
  qvClear();
  EXPECT_EQ(nullptr, qvGetAttribute("HDC"));
  EXPECT_EQ(nullptr, qvCreateImage(4, 4));
  // Once maker is active, the dead canvas cannot be activated again; if maker fails to activate,
  // the expression yields 0 and the check fails.
  EXPECT_EQ(-1, qvActivate(maker) == 0 ? qvActivate(canvas) : 0);
  // The failed activation leaves no canvas active.
  EXPECT_EQ(nullptr, qvActiveCanvas());
}
