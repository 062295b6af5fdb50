/* Text measurement, dialog decoration metrics and the live global
 * attributes. */
#include <cstring>
#include <string>

#include "win_test_fixture.h"

namespace {

class Metrics : public DialogTest {
 protected:
  /* Text metrics and extents measured directly with the element's font. */
  static TEXTMETRICA metrics_of(ZamElement *element) {
    // The element's font is selected into the window's DC and the previous object is put back
    // before release, so the DC is returned unchanged. The metrics therefore describe that font,
    // not the DC's default font.
    HDC dc = GetDC(hwnd(element));
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(ZamGetAttribute(element, "HFONT")));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd(element), dc);
    return tm;
  }
  // Uses the same select-and-restore pattern as metrics_of and returns only the horizontal extent.
  // The text must be non-null, since strlen is applied to it.
  static int width_of(ZamElement *element, const char *text) {
    HDC dc = GetDC(hwnd(element));
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(ZamGetAttribute(element, "HFONT")));
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd(element), dc);
    return size.cx;
  }
};

TEST_F(Metrics, CharSizeAndLineExtentUseTheElementsFont) {
  ZamElement *label = ZamLabel("measure");
  dialog_of(label);
  // The font is set after the dialog exists, so the HFONT attribute read by metrics_of is the new
  // font. A tmHeight above 20 shows the 20-point font took effect rather than the default one.
  ZamSetAttribute(label, "WINFONT", "Times New Roman::20");
  TEXTMETRICA tm = metrics_of(label);
  ASSERT_GT(tm.tmHeight, 20);
  int w = -1, h = -1;
  // char_size must return the font's average character width and full text height.
  // driver_char_size is then called with a null height pointer, so a null out-parameter has to be
  // skipped rather than written.
  char_size(label, &w, &h);
  EXPECT_EQ(w, tm.tmAveCharWidth);
  EXPECT_EQ(h, tm.tmHeight);
  driver_char_size(label, &w, nullptr);
  EXPECT_EQ(w, tm.tmAveCharWidth);

  // A single line must measure exactly as GDI measures it, with one line's height. Empty and null
  // text both give zero width, and the last call also passes a null height pointer.
  line_extent(label, "Hello, world", &w, &h);
  EXPECT_EQ(w, width_of(label, "Hello, world"));
  EXPECT_EQ(h, tm.tmHeight);
  line_extent(label, "", &w, &h);
  EXPECT_EQ(w, 0);
  line_extent(label, nullptr, &w, nullptr);
  EXPECT_EQ(w, 0);
}

TEST_F(Metrics, BlockExtentSplitsLines) {
  ZamElement *label = ZamLabel("block");
  dialog_of(label);
  // ch is the height of one line; each case below expects a height of lines × ch.
  int ch = metrics_of(label).tmHeight;
  int shorter = width_of(label, "short");
  int longer = width_of(label, "a much longer line");
  ASSERT_LT(shorter, longer);

  // Width is the widest line. A trailing newline adds no line, "\r\n" counts as one break, an
  // empty middle line still counts, and empty text is one line of width 0. For example
  // "short\n\nshort" gives the width of "short" and 3 × ch, while "\n\n" gives width 0 and 2 × ch.
  const struct {
    const char *text;
    int width;
    int lines;
  } cases[] = {
      {"short\na much longer line", longer, 2},
      {"short\na much longer line\n", longer, 2},
      {"a much longer line\r\nshort", longer, 2},
      {"short\n\nshort", shorter, 3},
      {"short", shorter, 1},
      {"", 0, 1},
      {"\n", 0, 1},
      {"\n\n", 0, 2},
  };
  for (const auto &c : cases) {
    int w = -1, h = -1;
    block_extent(label, c.text, &w, &h);
    EXPECT_EQ(w, c.width) << c.text;
    EXPECT_EQ(h, c.lines * ch) << c.text;
  }
  int w = -1, h = -1;
  // Null text measures like empty text: zero width and one line's height.
  block_extent(label, nullptr, &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, ch);
}

TEST_F(Metrics, MeasuringWithoutAWindowUsesTheScreen) {
  // The label is never placed in a dialog, so it has no window. char_size must still return
  // positive sizes by measuring on the screen, and it must also accept a null element.
  ZamElement *label = ZamLabel("unmapped");
  int w = -1, h = -1;
  char_size(label, &w, &h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  char_size(nullptr, &w, &h);
  EXPECT_GT(h, 0);
  ZamDestroy(label);
}

TEST_F(Metrics, ButtonBorderAndScrollbarSize) {
  // Without visual styles the button border is fixed at 3. With them, only agreement between the
  // driver value and the generic value is checked.
  if (!visual_styles_flag) {
    EXPECT_EQ(button_border(nullptr), 3);
  }
  EXPECT_EQ(driver_button_border(nullptr), button_border(nullptr));
  // The expected size is the larger of the vertical bar's width and the horizontal bar's height.
  int expected = GetSystemMetrics(SM_CXVSCROLL);
  if (GetSystemMetrics(SM_CYHSCROLL) > expected) expected = GetSystemMetrics(SM_CYHSCROLL);
  EXPECT_EQ(scrollbar_size(), expected);
}

/* Decoration metrics from a dialog's style attributes. */
struct DecorationCase {
  // Applied to the dialog with ZamSetAttributes before any metric is read.
  const char *attributes;
  int border;     /* factor x frame kind of width */
  int frame_kind; /* 0 none, 1 border, 2 dialog frame, 3 sizing frame */
  int caption;    /* 0 none, 1 caption, 2 small caption */
  // True when the dialog has a menu, which adds SM_CYMENU to the caption height.
  bool menu;
};

// Gives the thickness of one side for a frame kind. Kind 0, or any value outside 1 to 3, gives 0.
int frame_x(int kind) {
  return kind == 3   ? GetSystemMetrics(SM_CXFRAME)
         : kind == 2 ? GetSystemMetrics(SM_CXDLGFRAME)
         : kind == 1 ? GetSystemMetrics(SM_CXBORDER)
                     : 0;
}

// The vertical counterpart of frame_x, using the same kinds.
int frame_y(int kind) {
  return kind == 3   ? GetSystemMetrics(SM_CYFRAME)
         : kind == 2 ? GetSystemMetrics(SM_CYDLGFRAME)
         : kind == 1 ? GetSystemMetrics(SM_CYBORDER)
                     : 0;
}

// The defaults ("") give a sizing frame and a normal caption. RESIZE=NO alone drops this to a
// dialog frame. Turning off every box and RESIZE without a TITLE leaves a thin border and no
// caption. BORDER=NO together with RESIZE=NO leaves nothing, but BORDER=NO while still resizable
// keeps the sizing frame. TOOLBOX gives a small caption only together with PARENTDIALOG.
const DecorationCase decoration_cases[] = {
    {"MAXBOX=NO, MINBOX=NO, MENUBOX=NO, RESIZE=NO, BORDER=NO", 0, 0, 0, false},
    {"MAXBOX=NO, MINBOX=NO, MENUBOX=NO, RESIZE=NO, BORDER=NO, MENU=m", 0, 0, 0, true},
    {"TITLE=t, MENU=m", 2, 3, 1, true},
    {"", 2, 3, 1, false},
    {"RESIZE=NO", 2, 2, 1, false},
    {"MAXBOX=NO, MINBOX=OFF, MENUBOX=NO, RESIZE=NO", 2, 1, 0, false},
    {"MAXBOX=NO, MINBOX=NO, MENUBOX=NO, RESIZE=NO, TITLE=t", 2, 2, 1, false},
    {"RESIZE=NO, TOOLBOX=YES, PARENTDIALOG=p", 2, 2, 2, false},
    {"RESIZE=NO, TOOLBOX=YES", 2, 2, 1, false},
    {"MAXBOX=NO, MINBOX=NO, MENUBOX=NO, BORDER=NO", 2, 3, 0, false},
};

class Decoration : public DialogTest, public ::testing::WithParamInterface<DecorationCase> {};

TEST_P(Decoration, MetricsFollowTheStyleAttributes) {
  const DecorationCase &c = GetParam();
  ZamElement *dialog = dialog_of(ZamLabel("x"), false);
  ZamSetAttributes(dialog, c.attributes);
  // caption_height counts only the top frame, while decoration_height counts both top and bottom.
  // For kind 3 with a normal caption and no menu, caption_height is SM_CYCAPTION + SM_CYFRAME, and
  // decoration_height adds one more SM_CYFRAME.
  int caption = c.caption == 2 ? GetSystemMetrics(SM_CYSMCAPTION) : c.caption == 1 ? GetSystemMetrics(SM_CYCAPTION) : 0;
  int menu = c.menu ? GetSystemMetrics(SM_CYMENU) : 0;
  EXPECT_EQ(border_left(dialog), frame_x(c.frame_kind));
  EXPECT_EQ(border_width(dialog), 2 * frame_x(c.frame_kind));
  EXPECT_EQ(driver_border_width(dialog), 2 * frame_x(c.frame_kind));
  EXPECT_EQ(caption_height(dialog), caption + menu + frame_y(c.frame_kind));
  EXPECT_EQ(decoration_height(dialog), caption + menu + 2 * frame_y(c.frame_kind));
  EXPECT_EQ(driver_decoration_height(dialog), decoration_height(dialog));
}

INSTANTIATE_TEST_SUITE_P(Styles, Decoration, ::testing::ValuesIn(decoration_cases));

TEST_F(Metrics, ScreenFractions) {
  ZamElement *dialog = dialog_of(ZamLabel("x"), false);
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  int w = desktop.right - desktop.left, h = desktop.bottom - desktop.top;
  // A fraction is (screen size + 1) / divisor, less the decoration. For a 1920-wide desktop and
  // divisor 2, that is 1921 / 2 = 960 minus border_width. Divisor 0 gives 0 instead of dividing.
  EXPECT_EQ(screen_fraction_width(dialog, 2), (w + 1) / 2 - border_width(dialog));
  EXPECT_EQ(screen_fraction_height(dialog, 4), (h + 1) / 4 - decoration_height(dialog));
  EXPECT_EQ(screen_fraction_width(dialog, 1), w + 1 - border_width(dialog));
  EXPECT_EQ(screen_fraction_width(dialog, 0), 0);
  int sw = 0, sh = 0;
  // driver_screen_size reports the plain desktop rectangle, without the +1.
  driver_screen_size(&sw, &sh);
  EXPECT_EQ(sw, w);
  EXPECT_EQ(sh, h);
}

TEST_F(Metrics, NullDialogHasNoDecoration) {
  // A null dialog has no decoration in either direction.
  EXPECT_EQ(border_width(nullptr), 0);
  EXPECT_EQ(decoration_height(nullptr), 0);
  EXPECT_EQ(caption_height(nullptr), 0);
}

/* The metrics describe the real window: outer minus client size. */
TEST_F(Metrics, MappedDialogWindowMatchesTheMetrics) {
  // The three styles cover a sizing frame with caption, a fixed dialog frame with caption, and a
  // thin border with no caption. For each one, the mapped window's outer size minus its client
  // size must equal the computed metrics.
  const char *styles[] = {"TITLE=Sizable", "TITLE=Fixed, RESIZE=NO", "MAXBOX=NO, MINBOX=NO, MENUBOX=NO, RESIZE=NO"};
  for (const char *attributes : styles) {
    ZamElement *dialog = dialog_of(ZamLabel("x"), false);
    ZamSetAttributes(dialog, attributes);
    ZamMap(dialog);
    RECT outer, client;
    ASSERT_TRUE(GetWindowRect(hwnd(dialog), &outer));
    ASSERT_TRUE(GetClientRect(hwnd(dialog), &client));
    EXPECT_EQ((outer.right - outer.left) - client.right, border_width(dialog)) << attributes;
    EXPECT_EQ((outer.bottom - outer.top) - client.bottom, decoration_height(dialog)) << attributes;
  }
}

/* Screen fractions reach the real window: the client area is the fraction
 * of the screen less the decoration. */
TEST_F(Metrics, DialogSizedByScreenFractions) {
  ZamElement *dialog = dialog_of(ZamLabel("x"), false);
  // HALF and QUARTER go through the same screen-fraction formula, so the client area is the
  // fraction minus the decoration.
  ZamSetAttribute(dialog, "RASTERSIZE", "HALFxQUARTER");
  ZamMap(dialog);
  RECT desktop, client;
  GetWindowRect(GetDesktopWindow(), &desktop);
  GetClientRect(hwnd(dialog), &client);
  EXPECT_EQ(client.right, (desktop.right - desktop.left + 1) / 2 - border_width(dialog));
  EXPECT_EQ(client.bottom, (desktop.bottom - desktop.top + 1) / 4 - decoration_height(dialog));
}

/* "SIZE" counts a quarter of the average character width and an eighth of
 * the character height of the dialog's font. */
TEST_F(Metrics, DialogSizedInCharacterUnits) {
  ZamElement *dialog = dialog_of(ZamLabel("x"), false);
  // The sizes are in character units. With an average width of 7, 200 becomes 200 × 7 / 4 = 350
  // pixels.
  ZamSetAttribute(dialog, "SIZE", "200x80");
  ZamMap(dialog);
  int cw = 0, ch = 0;
  char_size(dialog, &cw, &ch);
  RECT client;
  GetClientRect(hwnd(dialog), &client);
  EXPECT_EQ(client.right, 200 * cw / 4);
  EXPECT_EQ(client.bottom, 80 * ch / 8);
}

/* ---- Live global attributes ------------------------------------------------- */

TEST_F(Metrics, MouseHookGlobalIsLive) {
  // Input is normalized to upper case, so "on" reads back as "ON" and sets the flag read through
  // mouse_hook_flag(-1). "YES" is not taken as on and reads back as "OFF". A null value clears the
  // flag.
  ZamSetGlobal("MOUSEHOOK", "on");
  EXPECT_STREQ(ZamGetGlobal("MOUSEHOOK"), "ON");
  EXPECT_EQ(mouse_hook_flag(-1), 1);
  ZamSetGlobal("MOUSEHOOK", "YES");
  EXPECT_STREQ(ZamGetGlobal("MOUSEHOOK"), "OFF");
  ZamSetGlobal("MOUSEHOOK", "ON");
  ZamSetGlobal("MOUSEHOOK", nullptr);
  EXPECT_EQ(mouse_hook_flag(-1), 0);
}

TEST_F(Metrics, CursorPositionIsLiveAndNeverStored) {
  // Setting CURSORPOS neither moves the cursor nor stores the value. Reading it formats the live
  // position as "XxY".
  ZamSetGlobal("CURSORPOS", "100x200");
  POINT point;
  GetCursorPos(&point);
  char expected[32];
  snprintf(expected, sizeof expected, "%dx%d", static_cast<int>(point.x), static_cast<int>(point.y));
  EXPECT_STREQ(ZamGetGlobal("CURSORPOS"), expected);
  /* The lower-case name is an ordinary global: nothing was stored. */
  EXPECT_EQ(ZamGetGlobal("cursorpos"), nullptr);
  ZamSetGlobal("cursorpos", "1x1");
  EXPECT_STREQ(ZamGetGlobal("cursorpos"), "1x1");
  // set_global_native returns 1 for CURSORPOS whatever the value, including nonsense and null. It
  // returns 0 for LOCKLOOP.
  EXPECT_EQ(set_global_native("CURSORPOS", "nonsense"), 1);
  EXPECT_EQ(set_global_native("CURSORPOS", nullptr), 1);
  EXPECT_EQ(set_global_native("LOCKLOOP", "YES"), 0);
}

TEST_F(Metrics, ScreenGlobalsAndKeys) {
  RECT area;
  // SCREENSIZE is the work area, which excludes taskbars, not the full desktop that
  // driver_screen_size reports.
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  char expected[32];
  snprintf(expected, sizeof expected, "%dx%d", static_cast<int>(area.right - area.left),
           static_cast<int>(area.bottom - area.top));
  EXPECT_STREQ(ZamGetGlobal("SCREENSIZE"), expected);
  HDC dc = GetDC(nullptr);
  snprintf(expected, sizeof expected, "%d", GetDeviceCaps(dc, BITSPIXEL));
  ReleaseDC(nullptr, dc);
  EXPECT_STREQ(ZamGetGlobal("SCREENDEPTH"), expected);
  // Both key globals must read "ON" or "OFF", depending on the key state at that moment.
  const std::string shift = ZamGetGlobal("SHIFTKEY");
  EXPECT_TRUE(shift == "ON" || shift == "OFF");
  const std::string control = ZamGetGlobal("CONTROLKEY");
  EXPECT_TRUE(control == "ON" || control == "OFF");
  /* Setting them stores an ordinary global, but reading stays live. */
  ZamSetGlobal("SCREENDEPTH", "1");
  EXPECT_STRNE(ZamGetGlobal("SCREENDEPTH"), "1");
}

TEST_F(Metrics, SystemInformationGlobals) {
  // SYSTEMLANGUAGE is expected to be unset. SYSTEMVERSION must parse as three dot-separated
  // unsigned numbers.
  EXPECT_EQ(ZamGetGlobal("SYSTEMLANGUAGE"), nullptr);
  const char *version = ZamGetGlobal("SYSTEMVERSION");
  ASSERT_NE(version, nullptr);
  unsigned major = 0, minor = 0, build = 0;
  EXPECT_EQ(sscanf(version, "%u.%u.%u", &major, &minor, &build), 3);
  EXPECT_NE(ZamGetGlobal("SYSTEM"), nullptr);
  const char *user = user_name();
  if (user) {
    EXPECT_STREQ(ZamGetGlobal("USERNAME"), user);
  }
  const char *computer = computer_name();
  if (computer) {
    // Fifteen characters is the NetBIOS computer-name limit.
    EXPECT_LE(std::strlen(computer), 15u);
    EXPECT_STREQ(ZamGetGlobal("COMPUTERNAME"), computer);
  }
}

}  // namespace
