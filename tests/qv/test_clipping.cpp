/* Clipping to an area: the area is limited to the canvas and reaches the
 * driver in device coordinates; pixels outside it are not drawn. */
#include "qv_fixture.h"

TEST_F(QvTest, ClippingIsOffAtCreationWithTheWholeCanvasAsArea) {
  active();
  int xmin = -1, xmax = -1, ymin = -1, ymax = -1;
  EXPECT_EQ(0, qvGetClipArea(&xmin, &xmax, &ymin, &ymax));
  EXPECT_EQ(0, xmin);
  EXPECT_EQ(123, xmax);
  EXPECT_EQ(0, ymin);
  EXPECT_EQ(27, ymax);
}

TEST_F(QvTest, TheClipAreaReachesTheDriverInDeviceCoordinates) {
  active();
  qvClipArea(10, 20, 2, 5);
  EXPECT_TRUE(log().empty()); /* clipping is off: nothing to tell */
  EXPECT_EQ(0, qvClip(1));
  EXPECT_EQ(lines({"A clip_area 10 20 22 25", "A clip 1"}), log());
  clear_log();
  qvClipArea(-5, 500, 30, -30); /* reversed and beyond the canvas */
  EXPECT_EQ(lines({"A clip_area 0 123 0 27"}), log());
  clear_log();
  EXPECT_EQ(1, qvClip(7));
  EXPECT_EQ(1, qvClip(-1));
  EXPECT_EQ(1, qvClip(0));
  EXPECT_EQ(lines({"A clip 0"}), log());
}

TEST_F(QvTest, PixelsOutsideTheClipAreaAreNotDrawn) {
  active();
  qvClipArea(10, 20, 2, 5);
  qvClip(1);
  struct {
    int x, y;
    bool drawn;
  } cases[] = {{10, 2, true},  {20, 5, true},  {15, 3, true}, {9, 3, false},
               {21, 3, false}, {15, 1, false}, {15, 6, false}};
  for (const auto &c : cases) {
    clear_log();
    qvPixel(c.x, c.y, 0x010101);
    EXPECT_EQ(c.drawn ? 1u : 0u, log().size()) << c.x << "," << c.y;
  }
  /* The origin moves the point, not the area. */
  qvOrigin(5, 0);
  clear_log();
  qvPixel(16, 3, 0);
  EXPECT_TRUE(log().empty());
  qvPixel(15, 3, 0);
  EXPECT_EQ(lines({"A pixel 20 24 000000"}), log());
}
