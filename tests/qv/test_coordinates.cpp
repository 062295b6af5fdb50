/* Canvas coordinates reach the driver as device coordinates: origin added,
 * y inverted on a y-down device, ranges checked, far-away geometry cut down
 * without overflow. */
#include <functional>

#include "qv_fixture.h"

namespace {

// One labelled drawing step and the exact log lines it must produce.
struct DrawCase {
  const char *what;
  std::function<void()> draw;
  std::vector<std::string> expected; /* on a 124 x 28 canvas */
};

// A one-pixel index array for the 1 x 1 image case.
const unsigned char no_indices[1] = {0};

}  // namespace

class QvCoordinatesTest : public QvTest {
 protected:
  // Activates a canvas of driver A on surface, sets the origin, then runs each case on an empty
  // log and names a failing case by its label.
  void check(const std::vector<DrawCase> &cases, TestSurface surface = TestSurface(), int ox = 0, int oy = 0) {
    active('A', surface);
    qvOrigin(ox, oy);
    for (const DrawCase &c : cases) {
      clear_log();
      c.draw();
      EXPECT_EQ(c.expected, log()) << c.what;
    }
  }
};

// On a y-down device the device y is height - 1 - y: with height 28, canvas y 0 becomes 27, and
// box rows 3..3 become 28 - 3 - 1 = 24.
TEST_F(QvCoordinatesTest, YIsInvertedOnAYDownDevice) {
  check({
      {"line at y 0 reaches the bottom row", [] { qvLine(0, 0, 10, 0); }, lines({"A line 0 27 10 27"})},
      {"line at y 27 reaches the top row", [] { qvLine(0, 27, 10, 27); }, lines({"A line 0 0 10 0"})},
      {"a one-point line is one foreground pixel", [] { qvLine(3, 4, 3, 4); }, lines({"A pixel 3 23 000000"})},
      {"pixel", [] { qvPixel(0, 0, 0xFF0000); }, lines({"A pixel 0 27 ff0000"})},
      {"box spans from height-ymax-1 to height-ymin-1", [] { qvBox(12, 14, 3, 3); }, lines({"A box 12 14 24 24"})},
      {"box with swapped ends", [] { qvBox(14, 12, 5, 3); }, lines({"A box 12 14 22 24"})},
      {"rect", [] { qvRect(1, 5, 2, 6); }, lines({"A rect 1 5 21 25"})},
      {"clear", [] { qvClear(); }, lines({"A clear s"})},
      {"image at its own size: bottom row on device row 21",
       [] {
         static unsigned char indices[20 * 16] = {};
         // An image is placed by its bottom row: at canvas y 6 that row is device 27 - 6 = 21, and
         // zero sizes and ranges mean the whole 20 x 16 image.
         qvPutImageRectMap(20, 16, indices, nullptr, 5, 6, 0, 0, 0, 0, 0, 0);
       },
       lines({"A map 20x16 at 5 21 size 20x16 part 0 19 0 15"})},
  });
}

// With invert_y 0, coordinates reach the driver unchanged.
TEST_F(QvCoordinatesTest, YStaysOnAYUpDevice) {
  TestSurface up;
  up.invert_y = 0;
  check(
      {
          {"line", [] { qvLine(0, 0, 10, 0); }, lines({"A line 0 0 10 0"})},
          {"box", [] { qvBox(12, 14, 3, 3); }, lines({"A box 12 14 3 3"})},
          {"pixel", [] { qvPixel(2, 5, 0x00FF00); }, lines({"A pixel 2 5 00ff00"})},
      },
      up);
}

// Origin (2, 3) is added first: canvas (1, 1) becomes (3, 4) and then device y 27 - 4 = 23.
TEST_F(QvCoordinatesTest, TheOriginIsAddedBeforeInversion) {
  check(
      {
          {"line", [] { qvLine(0, 0, 10, 0); }, lines({"A line 2 24 12 24"})},
          {"pixel", [] { qvPixel(1, 1, 0x000001); }, lines({"A pixel 3 23 000001"})},
          {"box", [] { qvBox(0, 1, 0, 1); }, lines({"A box 2 3 23 24"})},
          {"image", [] { qvPutImageRectMap(1, 1, no_indices, nullptr, 0, 0, 0, 0, 0, 0, 0, 0); },
           lines({"A map 1x1 at 2 24 size 1x1 part 0 0 0 0"})},
      },
      TestSurface(), 2, 3);
}

// A line reaching far out is cut to one pixel beyond each edge, while -1000..5000 passes as given;
// a box spanning INT_MIN..INT_MAX is dropped, but plus and minus INT_MAX / 2 is cut to -1..124;
// the rect's y -50 becomes -1 and then device 28, so cut edges stay just outside the canvas.
TEST_F(QvCoordinatesTest, FarAwayAndHugeGeometryIsCutDownOrRefused) {
  check({
      {"pixel outside the canvas", [] { qvPixel(124, 0, 0); }, {}},
      {"pixel far outside", [] { qvPixel(INT_MIN, INT_MAX, 0); }, {}},
      {"horizontal line across the whole int range is clipped to one pixel beyond the canvas",
       [] { qvLine(INT_MIN, 0, INT_MAX, 0); }, lines({"A line -1 27 124 27"})},
      {"line wholly outside and far away", [] { qvLine(INT_MIN, INT_MIN, INT_MIN + 5, INT_MIN); }, {}},
      {"moderately distant lines are left to the driver", [] { qvLine(-1000, 0, 5000, 0); },
       lines({"A line -1000 27 5000 27"})},
      {"a box of the widest range is refused", [] { qvBox(INT_MIN, INT_MAX, 0, 0); }, {}},
      {"a box just inside the range limit is cut to the canvas", [] { qvBox(-1073741823, 1073741823, 0, 0); },
       lines({"A box -1 124 27 27"})},
      {"a box outside is not drawn", [] { qvBox(200, 300, 0, 5); }, {}},
      {"a rect cut to the canvas keeps its outside edges outside", [] { qvRect(-50, 50, -50, 10); },
       lines({"A rect -1 50 17 28"})},
  });
}

// With the origin at INT_MAX every shifted coordinate would leave the int range, so nothing at all
// must reach the driver rather than wrapped values.
TEST_F(QvCoordinatesTest, AnOriginNearTheIntLimitsDoesNotOverflow) {
  check(
      {
          {"line", [] { qvLine(INT_MAX, INT_MAX, INT_MAX - 1, INT_MAX); }, {}},
          {"pixel", [] { qvPixel(INT_MAX, INT_MAX, 0); }, {}},
          {"box", [] { qvBox(0, INT_MAX / 2, 0, 0); }, {}},
      },
      TestSurface(), INT_MAX, INT_MAX);
}

TEST_F(QvCoordinatesTest, HollowBoxesAreDrawnAsRectangles) {
  active();
  // Interior style 4 turns a box into an outline, so the driver gets rect instead of box.
  qvInteriorStyle(4);
  clear_log();
  qvBox(1, 3, 1, 3);
  EXPECT_EQ(lines({"A rect 1 3 24 26"}), log());
}

TEST_F(QvCoordinatesTest, UpdateYAxisConvertsForCallersThatDrawThemselves) {
  active();
  int y = 0;
  // qvUpdateYAxis converts a y in place: 0 becomes 28 - 0 - 1 = 27.
  qvUpdateYAxis(&y);
  EXPECT_EQ(27, y);
  qvOrigin(0, 2);
  y = 0;
  qvUpdateYAxis(&y);
  EXPECT_EQ(23, y); /* the caller adds the origin's 2 itself: 25 = 27 - 2 */
  // A null pointer must be accepted without effect.
  qvUpdateYAxis(nullptr);
  /* Beyond the int range the result stays at the edge instead of wrapping. */
  qvOrigin(0, INT_MIN + 1);
  y = INT_MIN;
  qvUpdateYAxis(&y);
  EXPECT_EQ(INT_MAX, y);
}

TEST_F(QvCoordinatesTest, ColoursEncodeAndDecode) {
  struct {
    unsigned char r, g, b;
    long colour;
  } cases[] = {{0, 0, 0, 0},          {255, 0, 0, 0xFF0000}, {0, 255, 0, 0x00FF00},
               {0, 0, 255, 0x0000FF}, {1, 2, 3, 0x010203},   {255, 255, 255, 0xFFFFFF}};
  for (const auto &c : cases) {
    // The colour packs red, green and blue as 0xRRGGBB, so 1, 2, 3 gives 0x010203.
    EXPECT_EQ(c.colour, qvEncodeColour(c.r, c.g, c.b));
    // Starting at 9 proves decoding overwrites all three outputs, zeros included.
    unsigned char r = 9, g = 9, b = 9;
    qvDecodeColour(c.colour, &r, &g, &b);
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
  }
  // Null outputs are skipped without a crash.
  qvDecodeColour(0x123456, nullptr, nullptr, nullptr);
}
