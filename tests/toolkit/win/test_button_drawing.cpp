/* Owner-drawn buttons read back pixel by pixel: the raised, sunken and flat
 * faces, the title moved while pressed and greyed while inactive, and the
 * picture placed, pressed and greyed. Painted into a memory bitmap with
 * WM_PRINTCLIENT, which has the dialog draw the button as on screen. */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

const COLORREF green = RGB(10, 200, 30); /* the buttons' background */
const COLORREF red = RGB(255, 0, 0);
const COLORREF dark = RGB(20, 40, 60);
const COLORREF white = RGB(255, 255, 255);
const COLORREF near_green = RGB(12, 203, 33);
const COLORREF default_dark_blue = RGB(0, 0, 128);
const COLORREF half_green = RGB(5, 100, 15);
const COLORREF default_green = RGB(0, 128, 0);

/* 5 x 2; entry 1 is transparent, entry 4 takes the default palette. */
ZamElement *sample_image(const char *name) {
  const unsigned char pixels[] = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0};
  ZamElement *image = ZamImage(5, 2, pixels);
  ZamSetAttribute(image, "0", "20 40 60");
  ZamSetAttribute(image, "1", "BGCOLOR");
  ZamSetAttribute(image, "2", "255 255 255");
  ZamSetAttribute(image, "3", "12 203 33");
  ZamSetHandle(name, image);
  return image;
}

/* 5 x 2 of one default-palette entry. */
ZamElement *plain_image(const char *name, unsigned char index) {
  unsigned char pixels[10];
  std::memset(pixels, index, sizeof pixels);
  ZamElement *image = ZamImage(5, 2, pixels);
  ZamSetHandle(name, image);
  return image;
}

const std::vector<COLORREF> sample_on_green = {
    dark, green, white, near_green, default_dark_blue, default_dark_blue, near_green, white, green, dark};
const std::vector<COLORREF> sample_greyed_on_green = {half_green, green, green, green, half_green,
                                                      half_green, green, green, green, half_green};

/* What a button looks like when painted, pixel by pixel. */
struct Painting {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;
  COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  std::vector<COLORREF> block(int x, int y, int w, int h) const {
    std::vector<COLORREF> result;
    for (int row = y; row < y + h; ++row)
      for (int column = x; column < x + w; ++column) result.push_back(at(column, row));
    return result;
  }
  int count_of(COLORREF colour) const {
    int count = 0;
    for (COLORREF pixel : pixels) count += pixel == colour ? 1 : 0;
    return count;
  }
  /* The smallest rectangle holding every pixel inside the edge (inset) that
   * is not the background; empty when there is none. */
  RECT ink(COLORREF background, int inset) const {
    RECT r = {width, height, 0, 0};
    for (int y = inset; y < height - inset; ++y)
      for (int x = inset; x < width - inset; ++x)
        if (at(x, y) != background) {
          if (x < r.left) r.left = x;
          if (y < r.top) r.top = y;
          if (x + 1 > r.right) r.right = x + 1;
          if (y + 1 > r.bottom) r.bottom = y + 1;
        }
    if (r.right == 0) SetRectEmpty(&r);
    return r;
  }
};

Painting paint(ZamElement *button) {
  Painting result;
  RECT client;
  GetClientRect(hwnd(button), &client);
  result.width = client.right;
  result.height = client.bottom;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  /* Black first, so that anything left unpainted shows. */
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SendMessageA(hwnd(button), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) result.pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return result;
}

/* The ink of a text drawn with a window's font from x = 0, relative to its
 * start, and the text's advance. */
RECT ink_of_text(HWND window, const char *text, int *advance) {
  const int width = 200, height = 60, origin = 20;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous_bitmap = SelectObject(dc, bitmap);
  HGDIOBJ previous_font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0)));
  RECT all = {0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  int length = static_cast<int>(std::strlen(text));
  SIZE extent = {};
  GetTextExtentPoint32A(dc, text, length, &extent);
  *advance = extent.cx;
  TextOutA(dc, origin, origin, text, length);
  RECT ink = {width, height, 0, 0};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
        ink.left = std::min<LONG>(ink.left, x - origin);
        ink.right = std::max<LONG>(ink.right, x + 1 - origin);
      }
  SelectObject(dc, previous_font);
  SelectObject(dc, previous_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return ink;
}

/* Held down with the left mouse button, as a click in its middle. */
void press(ZamElement *button) { SendMessageA(hwnd(button), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }
void release(ZamElement *button) {
  SendMessageA(hwnd(button), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ReleaseCapture();
  /* The click gave it the focus: take it away, for plain pictures. */
  SetFocus(nullptr);
}

ZamElement *green_button(const char *title, const char *size) {
  ZamElement *button = ZamButton(title, nullptr);
  ZamSetAttribute(button, "BGCOLOR", "10 200 30");
  ZamSetAttribute(button, "RASTERSIZE", size);
  return button;
}

class ButtonDrawingTest : public DialogTest {};

TEST_F(ButtonDrawingTest, FaceIsRaisedAndSunkenWhilePressed) {
  if (visual_styles_flag) GTEST_SKIP() << "the classic faces are drawn only without visual styles";
  ZamElement *raised = green_button("", "30x20");
  dialog_of(ZamVbox(raised, nullptr));

  Painting up = paint(raised);
  ASSERT_EQ(30, up.width);
  ASSERT_EQ(20, up.height);
  /* A raised edge: light top-left, dark bottom-right, the colour inside. */
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), up.at(0, 0));
  EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), up.at(29, 19));
  EXPECT_EQ(green, up.at(15, 10));

  press(raised);
  Painting down = paint(raised);
  release(raised);
  /* Sunken: the dark side is now top-left. */
  EXPECT_NE(up.at(0, 0), down.at(0, 0));
  EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), down.at(0, 0));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), down.at(29, 19));
  EXPECT_EQ(green, down.at(15, 10));

  /* The click gave it the focus: a dotted rectangle 2 pixels inside the
   * edge, which the unfocused face has not. */
  int dots_up = 0, dots_down = 0;
  for (int y = 2; y < 18; ++y) {
    dots_up += up.at(2, y) != green ? 1 : 0;
    dots_down += down.at(2, y) != green ? 1 : 0;
  }
  EXPECT_EQ(0, dots_up);
  EXPECT_GT(dots_down, 0);
}

TEST_F(ButtonDrawingTest, TitleIsCentredMovesWhenPressedAndGreysWhenInactive) {
  ZamElement *button = green_button("HH", "60x30");
  ZamSetAttribute(button, "FGCOLOR", "255 0 0");
  dialog_of(ZamVbox(button, nullptr));

  Painting shown = paint(button);
  EXPECT_GT(shown.count_of(red), 0);
  RECT up = shown.ink(green, 3);
  ASSERT_FALSE(IsRectEmpty(&up));
  /* Centred, give or take the rounding of odd sizes: the title's advance is
   * centred, and its ink lies within the advance where the font (whichever
   * face the system substitutes for the default one) puts it. */
  int advance = 0;
  RECT ink = ink_of_text(hwnd(button), "HH", &advance);
  int left = 30 - advance / 2;
  int expected = 2 * left + ink.left + ink.right;
  EXPECT_LE(std::abs((up.left + up.right) - expected), 2) << up.left << " " << up.right << " " << expected;
  EXPECT_LE(std::abs((up.top + up.bottom) - 30), 4) << up.top << " " << up.bottom;

  press(button);
  RECT down = paint(button).ink(green, 3);
  release(button);
  EXPECT_EQ(up.left + 1, down.left);
  EXPECT_EQ(up.top + 1, down.top);
  EXPECT_EQ(up.right + 1, down.right);
  EXPECT_EQ(up.bottom + 1, down.bottom);

  /* Inactive: the same title in the system's grey, whatever "FGCOLOR". */
  ZamSetAttribute(button, "ACTIVE", "NO");
  Painting greyed = paint(button);
  EXPECT_EQ(0, greyed.count_of(red));
  EXPECT_GT(greyed.count_of(GetSysColor(COLOR_GRAYTEXT)), 0);
  RECT grey = greyed.ink(green, 3);
  EXPECT_TRUE(EqualRect(&up, &grey)) << grey.left << "," << grey.top << " " << grey.right << "," << grey.bottom;
}

TEST_F(ButtonDrawingTest, PicturesArePlacedPressedAndGreyed) {
  sample_image("button_sample");
  plain_image("button_pressed", 2);
  plain_image("button_inactive", 2);
  ZamElement *button = green_button(nullptr, "20x12");
  dialog_of(ZamVbox(button, nullptr));
  const int centre_x = (20 - 5) / 2, centre_y = (12 - 2) / 2;
  const std::vector<COLORREF> plain(10, default_green);

  /* What surrounds the picture. */
  enum class Around { face, background, untouched };
  struct Case {
    const char *name;
    const char *pressed_image;
    const char *inactive_image;
    const char *active;
    bool pressed;
    int x, y; /* the picture's top-left corner */
    const std::vector<COLORREF> *expected;
    Around around;
  };
  const Case cases[] = {
      {"picture", nullptr, nullptr, "YES", false, centre_x, centre_y, &sample_on_green, Around::face},
      {"picture pressed", nullptr, nullptr, "YES", true, centre_x + 1, centre_y + 1, &sample_on_green, Around::face},
      {"both pictures", "button_pressed", nullptr, "YES", false, 0, 0, &sample_on_green, Around::background},
      {"both pictures pressed", "button_pressed", nullptr, "YES", true, 0, 0, &plain, Around::untouched},
      {"greyed", nullptr, nullptr, "NO", false, centre_x, centre_y, &sample_greyed_on_green, Around::face},
      {"inactive picture", nullptr, "button_inactive", "NO", false, centre_x, centre_y, &plain, Around::face},
  };
  for (const Case &c : cases) {
    ZamSetAttribute(button, "IMAGE", "button_sample");
    ZamSetAttribute(button, "IMPRESS", c.pressed_image);
    ZamSetAttribute(button, "IMINACTIVE", c.inactive_image);
    ZamSetAttribute(button, "ACTIVE", c.active);
    if (c.pressed) press(button);
    Painting painting = paint(button);
    if (c.pressed) release(button);
    ASSERT_EQ(20, painting.width) << c.name;
    ASSERT_EQ(12, painting.height) << c.name;
    EXPECT_EQ(*c.expected, painting.block(c.x, c.y, 5, 2)) << c.name;
    COLORREF corner = painting.at(19, 11);
    if (c.around == Around::face) {
      EXPECT_NE(green, corner) << c.name;
      EXPECT_EQ(green, painting.at(c.x - 1, c.y)) << c.name;
    } else {
      /* Bare: no face, and only the unpressed one on a background. */
      COLORREF expected = c.around == Around::background ? green : RGB(0, 0, 0);
      EXPECT_EQ(expected, corner) << c.name;
      EXPECT_EQ(expected, painting.at(0, 11)) << c.name;
    }
  }
}

TEST_F(ButtonDrawingTest, FlatPictureButtonShowsOnlyItsPictureOnItsBackground) {
  sample_image("flat_sample");
  ZamElement *button = green_button(nullptr, "20x12");
  ZamSetAttribute(button, "IMAGE", "flat_sample");
  ZamSetAttribute(button, "FLAT", "YES");
  dialog_of(ZamVbox(button, nullptr));
  Painting painting = paint(button);
  EXPECT_EQ(sample_on_green, painting.block(7, 5, 5, 2));
  EXPECT_EQ(green, painting.at(0, 0));
  EXPECT_EQ(green, painting.at(19, 11));
}

}  // namespace
