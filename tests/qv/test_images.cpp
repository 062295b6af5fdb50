/* Indexed images and off-screen images: defaults and limits of the ranges,
 * the grey ramp, and images that keep their own driver's functions whatever
 * canvas is active and after their canvas is gone. */
#include <functional>

#include "qv_fixture.h"

namespace {

// All zeros, because the logged calls record only sizes and ranges, not index values.
unsigned char indices[20 * 16] = {};
const long two_colours[2] = {0xFF0000, 0x0000FF};

struct MapCase {
  const char *what;
  std::function<void()> draw;
  std::vector<std::string> expected;
};

}  // namespace

TEST_F(QvTest, IndexedImageRangesTakeDefaultsAndLimits) {
  active();
  // Arguments are width, height, indices, colours, x, y, destination width and height, then the
  // part's xmin, xmax, ymin, ymax; zero sizes and all-zero ranges mean the whole image, ranges are
  // limited to 0..19 and 0..15, a range past the image keeps only column 19, and reversed or badly
  // sized calls log nothing.
  const MapCase cases[] = {
      {"zeros draw the whole image at its own size",
       [] { qvPutImageRectMap(20, 16, indices, two_colours, 5, 6, 0, 0, 0, 0, 0, 0); },
       lines({"A map 20x16 at 5 21 size 20x16 part 0 19 0 15"})},
      {"a part scaled", [] { qvPutImageRectMap(20, 16, indices, two_colours, 0, 0, 40, 8, 2, 11, 4, 7); },
       lines({"A map 20x16 at 0 27 size 40x8 part 2 11 4 7"})},
      {"ranges beyond the image are limited to it",
       [] { qvPutImageRectMap(20, 16, indices, two_colours, 0, 0, 0, 0, -5, 100, -3, 40); },
       lines({"A map 20x16 at 0 27 size 20x16 part 0 19 0 15"})},
      {"a range of the widest span is refused",
       [] { qvPutImageRectMap(20, 16, indices, two_colours, 0, 0, 0, 0, INT_MIN, INT_MAX, 0, 0); },
       {}},
      {"a range lying wholly beyond the image leaves one edge column",
       [] { qvPutImageRectMap(20, 16, indices, two_colours, 0, 0, 0, 0, 30, 40, 0, 0); },
       lines({"A map 20x16 at 0 27 size 20x16 part 19 19 0 15"})},
      {"a reversed range draws nothing",
       [] { qvPutImageRectMap(20, 16, indices, two_colours, 0, 0, 0, 0, 9, 3, 0, 0); },
       {}},
      {"no indices", [] { qvPutImageRectMap(20, 16, nullptr, two_colours, 0, 0, 0, 0, 0, 0, 0, 0); }, {}},
      {"zero width", [] { qvPutImageRectMap(0, 16, indices, two_colours, 0, 0, 0, 0, 0, 0, 0, 0); }, {}},
      {"negative height", [] { qvPutImageRectMap(20, -1, indices, two_colours, 0, 0, 0, 0, 0, 0, 0, 0); }, {}},
      {"negative destination size",
       [] { qvPutImageRectMap(20, 16, indices, two_colours, 0, 0, -4, 0, 0, 0, 0, 0); },
       {}},
  };
  for (const MapCase &c : cases) {
    clear_log();
    c.draw();
    EXPECT_EQ(c.expected, log()) << c.what;
  }
}

// Without a colour map each index i becomes grey i in all three channels, so 200 gives 0xC8C8C8.
TEST_F(QvTest, IndexedImageWithoutColourMapUsesTheGreyRamp) {
  active();
  qvPutImageRectMap(20, 16, indices, nullptr, 0, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_EQ(1u, log().size());
  const long *map = last_colour_map();
  ASSERT_NE(nullptr, map);
  EXPECT_EQ(0x000000, map[0]);
  EXPECT_EQ(0xC8C8C8, map[200]);
  EXPECT_EQ(0xFFFFFF, map[255]);
}

TEST_F(QvTest, OffScreenImageCopiesWithDefaultsLimitsAndInversion) {
  active();
  QvImage *made = image(30, 10);
  ASSERT_NE(nullptr, made);
  // Arguments are image, x, y, then xmin, xmax, ymin, ymax of the part, zeros meaning the whole
  // image; part 5..99 by -2..3 is limited to 5..29 by 0..3, y 2 reaches the driver as 27 - 2 = 25,
  // and qvGetImage's y 1 as 26.
  const MapCase cases[] = {
      {"the whole image", [made] { qvPutImageRect(made, 0, 0, 0, 0, 0, 0); },
       lines({"A put_image 30x10 0 27 part 0 29 0 9 on s"})},
      {"a part, limited", [made] { qvPutImageRect(made, 4, 2, 5, 99, -2, 3); },
       lines({"A put_image 30x10 4 25 part 5 29 0 3 on s"})},
      {"the widest range is refused", [made] { qvPutImageRect(made, 0, 0, 0, 0, INT_MIN, INT_MAX); }, {}},
      {"a reversed range draws nothing", [made] { qvPutImageRect(made, 0, 0, 8, 2, 0, 0); }, {}},
      {"reading back", [made] { qvGetImage(made, 3, 1); }, lines({"A get_image 30x10 3 26 on s"})},
      {"a null image", [] { qvPutImageRect(nullptr, 0, 0, 0, 0, 0, 0); }, {}},
  };
  for (const MapCase &c : cases) {
    clear_log();
    c.draw();
    EXPECT_EQ(c.expected, log()) << c.what;
  }
}

TEST_F(QvTest, ImagesNeedAnActiveCanvasAndAPositiveSize) {
  // With no active canvas creation fails, sizes must be positive in both directions, and no
  // failure logs anything.
  EXPECT_EQ(nullptr, qvCreateImage(10, 10));
  active();
  EXPECT_EQ(nullptr, qvCreateImage(0, 10));
  EXPECT_EQ(nullptr, qvCreateImage(10, 0));
  EXPECT_EQ(nullptr, qvCreateImage(-3, -3));
  EXPECT_TRUE(log().empty());
}

TEST_F(QvTest, AnImageKeepsItsDriversFunctionsWhateverCanvasIsActive) {
  TestSurface a_surface, b_surface;
  a_surface.name = "a";
  b_surface.name = "b";
  QvCanvas *a = active('A', a_surface);
  // Made while A's canvas is active, the image is bound to driver A.
  QvImage *made = qvCreateImage(8, 4);
  ASSERT_NE(nullptr, made);
  QvCanvas *b = make('B', b_surface);
  ASSERT_EQ(0, qvActivate(b));
  clear_log();
  /* Driver A's functions, with no canvas of A current: A draws nowhere. */
  qvPutImageRect(made, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(lines({"A put_image 8x4 0 27 part 0 7 0 3 on -"}), log());

  /* The canvas that made it goes; the image still copies and dies through A. */
  qvKillCanvas(a);
  canvases.erase(canvases.begin());
  TestSurface a2_surface;
  a2_surface.name = "a2";
  active('A', a2_surface);
  qvPutImageRect(made, 1, 1, 0, 0, 0, 0);
  EXPECT_EQ(lines({"A put_image 8x4 1 26 part 0 7 0 3 on a2"}), log());
  // B is active again when the image is killed, so kill_image reaching A shows the active canvas
  // plays no part.
  ASSERT_EQ(0, qvActivate(b));
  clear_log();
  qvKillImage(made);
  EXPECT_EQ(lines({"A kill_image"}), log());
}

TEST_F(QvTest, DestroyedImagesAreRefused) {
  active();
  QvImage *made = qvCreateImage(8, 4);
  qvKillImage(made);
  clear_log();
  // Every use of the destroyed handle, and of null, is refused without any driver call.
  qvKillImage(made);
  qvPutImageRect(made, 0, 0, 0, 0, 0, 0);
  qvGetImage(made, 0, 0);
  qvKillImage(nullptr);
  EXPECT_TRUE(log().empty());
}
