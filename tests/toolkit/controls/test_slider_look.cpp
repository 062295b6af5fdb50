/* The slider's look read back from its shown window: the handle follows
 * the value in the colours derived from "BGCOLOR", a handle picture
 * replaces the drawn handle, the focus shows, and a slider squeezed to
 * nothing draws again once it has a size. Pixel rows are counted from the
 * top of the window (the drawing's y = 27 - row on a 28-pixel slider). */
#include "controls_test_fixture.h"

namespace {

const Rgb background = {100, 50, 0};
const Rgb light = {255, 205, 155};
const Rgb dark = {0, 0, 0};
const Rgb mid = {50, 25, 0};

/* Draws again now, as after any change. */
void refresh(ZamElement *slider) {
  InvalidateRect(hwnd(slider), nullptr, FALSE);
  UpdateWindow(hwnd(slider));
}

}  // namespace

/* At value 0 the handle (centre 13) spans x 1 to 24, at value 1 (centre
 * 111) x 99 to 122: its left edge is light, its right edge dark, its face
 * the background, its mark dark then light. */
TEST_F(ShownSliderTest, HandleFollowsTheValue) {
  struct Probe {
    int x, row;
    Rgb colour;
  };
  struct Case {
    const char *value;
    std::vector<Probe> probes;
  } cases[] = {
      {"0",
       {{1, 13, light},
        {24, 13, dark},
        {5, 13, background},
        {12, 13, dark},
        {13, 13, light},
        {99, 5, background},
        {122, 13, background}}},
      {"1", {{1, 13, background}, {99, 13, light}, {122, 13, dark}, {110, 13, dark}, {111, 13, light}}},
      /* The groove at rows 12 to 15, away from the handle: mid on top, light
       * at the bottom. */
      {"1", {{50, 12, mid}, {50, 15, light}, {50, 13, dark}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    ZamSetAttribute(horizontal, "VALUE", c.value);
    settle();
    for (const Probe &p : c.probes) EXPECT_EQ(p.colour, window_pixel(horizontal, p.x, p.row)) << p.x << "," << p.row;
  }
}

/* The vertical form: the handle centre at row 124 - 1 - 13 for value 0 and
 * row 13 for 1; its face across x 7 to 19. */
TEST_F(ShownSliderTest, VerticalHandleFollowsTheValue) {
  ZamSetAttribute(vertical, "VALUE", "0");
  settle();
  EXPECT_EQ(light, window_pixel(vertical, 10, 110)); /* mark at drawing y 13 */
  EXPECT_EQ(background, window_pixel(vertical, 10, 20));
  ZamSetAttribute(vertical, "VALUE", "1");
  settle();
  EXPECT_EQ(light, window_pixel(vertical, 10, 12)); /* mark at drawing y 111 */
  EXPECT_EQ(background, window_pixel(vertical, 10, 110));
}

/* A handle picture stands for the handle, its "BGCOLOR" entries taking the
 * slider's background; the picture's first row is its top. */
TEST_F(ShownSliderTest, HandlePicture) {
  const unsigned char pixels[4 * 3] = {1, 1, 1, 1, 0, 2, 2, 0, 0, 0, 0, 0};
  ZamElement *picture = ZamImage(4, 3, pixels);
  ZamSetAttribute(picture, "0", "0 0 255");
  ZamSetAttribute(picture, "1", "255 0 0");
  ZamSetAttribute(picture, "2", "BGCOLOR");
  ZamSetHandle("slider_handle_picture", picture);
  ZamSetAttribute(horizontal, "HANDLER_IMAGE", "slider_handle_picture");
  ZamSetAttribute(horizontal, "VALUE", "0.5");
  settle();
  /* Centre 62: columns 60 to 63; the picture's bottom at drawing y 13
   * (rows 12 to 14 of the window from the top: 27 - 15 = 12). */
  EXPECT_EQ((Rgb{255, 0, 0}), window_pixel(horizontal, 60, 12));
  EXPECT_EQ((Rgb{0, 0, 255}), window_pixel(horizontal, 60, 13));
  EXPECT_EQ(background, window_pixel(horizontal, 61, 13));
  EXPECT_EQ((Rgb{0, 0, 255}), window_pixel(horizontal, 63, 14));
  ZamSetAttribute(horizontal, "HANDLER_IMAGE", nullptr);
  ZamDestroy(picture);
  settle();
  /* The drawn handle again: its mark at the centre. */
  EXPECT_EQ(light, window_pixel(horizontal, 62, 13));
}

/* With the focus the slider's border shows the dotted focus rectangle. */
TEST_F(ShownSliderTest, FocusLook) {
  auto border_marks = [] {
    int marked = 0;
    for (int row = 2; row < 26; ++row) marked += window_pixel(horizontal, 0, row) != background;
    return marked;
  };
  SetFocus(hwnd(vertical));
  settle();
  EXPECT_EQ(0, border_marks());
  SetFocus(hwnd(horizontal));
  settle();
  EXPECT_GT(border_marks(), 5);
  SetFocus(hwnd(vertical));
  settle();
  EXPECT_EQ(0, border_marks());
}

/* Squeezed to zero size the slider draws nothing (no image to draw into)
 * and takes values; grown again it shows the value it has. */
TEST_F(ShownSliderTest, ZeroSizeThenGrownAgain) {
  HWND window = hwnd(horizontal);
  RECT before = rect_in_parent(window);
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
  settle();
  ZamSetAttribute(horizontal, "VALUE", "1");
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(0, 0));
  refresh(horizontal);
  settle();
  EXPECT_EQ((Events{"press 1.000000", "release 1.000000"}), slider_events());
  SetWindowPos(window, nullptr, 0, 0, before.right - before.left, before.bottom - before.top,
               SWP_NOMOVE | SWP_NOZORDER);
  refresh(horizontal);
  settle();
  EXPECT_EQ(light, window_pixel(horizontal, 99, 13));
  EXPECT_EQ(background, window_pixel(horizontal, 1, 13));
}

/* An inactive slider draws its light edges in the middle shade. */
TEST_F(ShownSliderTest, InactiveLook) {
  ZamSetAttribute(horizontal, "ACTIVE", "NO");
  settle();
  EXPECT_EQ(mid, window_pixel(horizontal, 1, 13));
  EXPECT_EQ(mid, window_pixel(horizontal, 50, 15));
  ZamSetAttribute(horizontal, "ACTIVE", "YES");
  settle();
  EXPECT_EQ(light, window_pixel(horizontal, 1, 13));
}
