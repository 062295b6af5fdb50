/* Colours: colour texts (components, system colour names, colour elements,
 * texts that are no colour), the dialog's class background, the canvas's
 * erase, the colours controls ask their parent for, the shared brushes and
 * the colour defaults of each type. */
#include <cstdlib>
#include <string>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

// A sentinel colour that each call starts from, so a result still equal to it shows the call wrote
// nothing.
const COLORREF untouched = RGB(1, 2, 3);

/* The colour of a solid brush. */
COLORREF brush_colour(HBRUSH brush) {
  LOGBRUSH description;
  // A null brush, or a GetObjectA call that does not fill a whole LOGBRUSH, gives the sentinel. A
  // missing brush then fails the colour comparisons instead of reading garbage.
  if (!brush || GetObjectA(brush, sizeof description, &description) != sizeof description) return untouched;
  return description.lbColor;
}

/* A memory device context with a 32-bit bitmap of the given size. */
struct MemoryCanvas {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
  // The DC and bitmap are made compatible with the screen, so GetPixel results compare directly
  // with COLORREF values. The screen DC is released at once, and the bitmap the new DC held is
  // kept in previous.
  MemoryCanvas(int width, int height) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    previous = SelectObject(dc, bitmap);
  }
  // The original bitmap is selected back before the bitmap is deleted, because GDI will not delete
  // a bitmap still selected into a DC.
  ~MemoryCanvas() {
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

class ColourTest : public DialogTest {};

TEST_F(ColourTest, ColourTextsReadAsWindowsColours) {
  // Registering the colour element under a handle name is what lets the text "my_colour" resolve
  // to RGB(10, 20, 30) below.
  ZamElement *colour = ZamColor(10, 20, 30);
  ZamSetHandle("my_colour", colour);
  struct Case {
    const char *text;
    int reads;
    COLORREF expected;
  };
  // reads is the expected return of colour_of_text: 1 when the text was read, 0 when it was not.
  // For 0, expected must stay the sentinel.
  const Case cases[] = {
      {"255 128 0", 1, RGB(255, 128, 0)},
      {"0 0 0", 1, RGB(0, 0, 0)},
      {"my_colour", 1, RGB(10, 20, 30)},
      {"COLOR_BTNFACE", 1, GetSysColor(COLOR_BTNFACE)},
      {"COLOR_HIGHLIGHT", 1, GetSysColor(COLOR_HIGHLIGHT)},
      {"COLOR_BTNHIGHLIGHT", 1, GetSysColor(COLOR_BTNHIGHLIGHT)},
      /* System names are exact. */
      {"color_btnface", 0, untouched},
      {"Color_BtnFace", 0, untouched},
      {"COLOR_BTNFACE ", 0, untouched},
      {"COLOR_INFOBK", 0, untouched},
      /* Texts that are no colour leave the caller's colour alone. */
      {"", 0, untouched},
      {"red", 0, untouched},
      {"1 2", 0, untouched},
      {"no_such_colour", 0, untouched},
  };
  for (const Case &c : cases) {
    // The result is reset on every case, so a 0-read case cannot pass on a value left by the one
    // before.
    COLORREF result = untouched;
    EXPECT_EQ(c.reads, colour_of_text(c.text, &result)) << c.text;
    EXPECT_EQ(c.expected, result) << c.text;
  }
  // A null text is treated like any unreadable text: it returns 0 and leaves the result alone.
  COLORREF result = untouched;
  EXPECT_EQ(0, colour_of_text(nullptr, &result));
  EXPECT_EQ(untouched, result);
  ZamDestroy(colour);
}

TEST_F(ColourTest, EverySystemColourNameHasItsIndex) {
  const char *const names[] = {
      "COLOR_SCROLLBAR",    "COLOR_BACKGROUND",  "COLOR_ACTIVECAPTION", "COLOR_INACTIVECAPTION",
      "COLOR_MENU",         "COLOR_WINDOW",      "COLOR_WINDOWFRAME",   "COLOR_MENUTEXT",
      "COLOR_WINDOWTEXT",   "COLOR_CAPTIONTEXT", "COLOR_ACTIVEBORDER",  "COLOR_INACTIVEBORDER",
      "COLOR_APPWORKSPACE", "COLOR_HIGHLIGHT",   "COLOR_HIGHLIGHTTEXT", "COLOR_BTNFACE",
      "COLOR_BTNSHADOW",    "COLOR_GRAYTEXT",    "COLOR_BTNTEXT",       "COLOR_INACTIVECAPTIONTEXT",
      "COLOR_BTNHIGHLIGHT"};
  // The names are listed in Windows' own COLOR_ order, from COLOR_SCROLLBAR = 0 to
  // COLOR_BTNHIGHLIGHT = 20. So the array index is the expected system index, and also the
  // argument to GetSysColor.
  for (int index = 0; index < 21; ++index) {
    EXPECT_EQ(index, system_colour_index(names[index])) << names[index];
    COLORREF result = untouched;
    EXPECT_EQ(1, colour_of_text(names[index], &result));
    EXPECT_EQ(GetSysColor(index), result) << names[index];
  }
}

TEST_F(ColourTest, AttributeColoursAbsentOrUnreadableReportNothing) {
  ZamElement *button = ZamButton("B", nullptr);
  ZamElement *dialog = dialog_of(ZamVbox(button, nullptr), false);
  COLORREF result = untouched;
  // An attribute nobody set reads as nothing, just like a value that does not parse.
  EXPECT_EQ(0, colour_of(dialog, "NO_SUCH_COLOUR", &result));
  ZamSetAttribute(button, "FGCOLOR", "not a colour");
  EXPECT_EQ(0, colour_of(button, "FGCOLOR", &result));
  EXPECT_EQ(untouched, result);
  /* Inherited from the dialog. */
  ZamSetAttribute(dialog, "BGCOLOR", "COLOR_HIGHLIGHT");
  // The button has no BGCOLOR of its own, so 1 here shows colour_of looked up the parent chain to
  // the dialog.
  EXPECT_EQ(1, colour_of(button, "BGCOLOR", &result));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), result);
}

TEST_F(ColourTest, DialogBackgroundIsTheBrushOfItsColour) {
  ZamElement *dialog = keep(ZamDialog(ZamVbox(nullptr)));
  ZamSetAttribute(dialog, "BGCOLOR", "COLOR_HIGHLIGHT");
  ZamMap(dialog);
  // The background is read from the window class, not the window. So the dialog's colour is what
  // its class erases with.
  HBRUSH brush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(hwnd(dialog), GCLP_HBRBACKGROUND));
  // The class brush is the same handle brush_of_rgb hands out for that colour, not a private copy.
  EXPECT_EQ(brush_of_rgb(GetSysColor(COLOR_HIGHLIGHT)), brush);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), brush_colour(brush));
  /* Set again once mapped. */
  ZamSetAttribute(dialog, "BGCOLOR", "12 34 56");
  brush = reinterpret_cast<HBRUSH>(GetClassLongPtrA(hwnd(dialog), GCLP_HBRBACKGROUND));
  EXPECT_EQ(RGB(12, 34, 56), brush_colour(brush));
  /* A text that is no colour keeps the brush. */
  ZamSetAttribute(dialog, "BGCOLOR", "color_highlight");
  // A rejected colour text must not touch the class. The handle read here equals the "12 34 56"
  // brush from before.
  EXPECT_EQ(brush, reinterpret_cast<HBRUSH>(GetClassLongPtrA(hwnd(dialog), GCLP_HBRBACKGROUND)));
}

TEST_F(ColourTest, CanvasWithoutActionErasesWithItsBackground) {
  ZamElement *canvas = ZamCanvas(nullptr);
  ZamSetAttribute(canvas, "RASTERSIZE", "40x30");
  ZamSetAttribute(canvas, "BGCOLOR", "200 100 50");
  dialog_of(ZamVbox(canvas, nullptr));
  MemoryCanvas memory(40, 30);
  const char *const colours[] = {"200 100 50", "COLOR_HIGHLIGHT"};
  const COLORREF expected[] = {RGB(200, 100, 50), GetSysColor(COLOR_HIGHLIGHT)};
  for (int i = 0; i < 2; ++i) {
    ZamSetAttribute(canvas, "BGCOLOR", colours[i]);
    RECT all = {0, 0, 40, 30};
    // The bitmap is painted black before each erase, so the expected colour at a pixel can only
    // come from the canvas's own erase.
    FillRect(memory.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // A return of 1 tells Windows the background was erased.
    EXPECT_EQ(1, SendMessageA(hwnd(canvas), WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.dc), 0));
    EXPECT_EQ(expected[i], GetPixel(memory.dc, 5, 5)) << colours[i];
    // (20, 15) is the centre of the 40x30 area, and (5, 5) is near its corner. So the erase covers
    // more than one spot.
    EXPECT_EQ(expected[i], GetPixel(memory.dc, 20, 15)) << colours[i];
  }
}

TEST_F(ColourTest, ControlsPaintWithTheirColours) {
  ZamElement *label = ZamLabel("Label");
  ZamSetAttribute(label, "FGCOLOR", "COLOR_HIGHLIGHTTEXT");
  ZamSetAttribute(label, "BGCOLOR", "COLOR_HIGHLIGHT");
  ZamElement *text = ZamText(nullptr);
  ZamSetAttribute(text, "BGCOLOR", "9 8 7");
  ZamSetAttribute(text, "FGCOLOR", "bad colour");
  ZamElement *dialog = dialog_of(ZamVbox(label, text, nullptr));
  MemoryCanvas memory(4, 4);
  // The text colour is preset to the sentinel, so a foreground the control does not set can be
  // told apart from one it sets.
  SetTextColor(memory.dc, untouched);
  HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageA(
      hwnd(dialog), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(memory.dc), reinterpret_cast<LPARAM>(hwnd(label))));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), brush_colour(brush));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), GetTextColor(memory.dc));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), GetBkColor(memory.dc));

  SetTextColor(memory.dc, untouched);
  // An edit control asks through WM_CTLCOLOREDIT. The text's BGCOLOR "9 8 7" comes back as the
  // brush.
  brush = reinterpret_cast<HBRUSH>(SendMessageA(hwnd(dialog), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(memory.dc),
                                                reinterpret_cast<LPARAM>(hwnd(text))));
  EXPECT_EQ(RGB(9, 8, 7), brush_colour(brush));
  /* A foreground that is no colour leaves the system's. */
  EXPECT_EQ(untouched, GetTextColor(memory.dc));
}

TEST_F(ColourTest, BrushesAreSharedPerColourAndBounded) {
  HBRUSH first = brush_of_rgb(RGB(1, 1, 1));
  EXPECT_EQ(first, brush_of_rgb(RGB(1, 1, 1)));
  // A colour text and the RGB value it reads as map to one shared brush.
  EXPECT_EQ(first, brush_of_color("1 1 1"));
  EXPECT_NE(first, brush_of_rgb(RGB(2, 2, 2)));
  // An unreadable text gives no brush at all, rather than a fallback.
  EXPECT_EQ(nullptr, brush_of_color("color_window"));
  EXPECT_EQ(brush_of_rgb(GetSysColor(COLOR_WINDOW)), brush_of_color("COLOR_WINDOW"));
  /* 256 slots: colours past them share the first slot's brush. */
  for (int i = 0; i < 300; ++i) brush_of_rgb(RGB(i % 256, i / 256, 7));
  EXPECT_EQ(first, brush_of_rgb(RGB(250, 250, 250)));
}

TEST_F(ColourTest, ColourDefaultsByType) {
  struct Case {
    ZamElement *element;
    int background; /* system colour index, -1 for none */
    int foreground;
  };
  const char *dialog_index = ZamGetGlobal("_ZAMWIN_DLGBGCOLOR");
  // The dialog background index is stored as a decimal text in a global. When it is unset,
  // COLOR_BTNFACE is expected.
  const int dialog_background = dialog_index ? std::atoi(dialog_index) : COLOR_BTNFACE;
  ZamElement *image_pixels_owner = nullptr;
  unsigned char pixel = 0;
  // A 1x1 image over a single zero byte is the smallest image that can be built, used to check an
  // image's defaults.
  image_pixels_owner = ZamImage(1, 1, &pixel);
  const Case cases[] = {
      {ZamButton("B", nullptr), COLOR_BTNFACE, COLOR_BTNTEXT},
      {image_pixels_owner, COLOR_BTNFACE, COLOR_WINDOWTEXT},
      {ZamLabel("L"), dialog_background, COLOR_WINDOWTEXT},
      {ZamToggle("T", nullptr), dialog_background, COLOR_WINDOWTEXT},
      {ZamFrame(ZamVbox(nullptr)), dialog_background, COLOR_WINDOWTEXT},
      {ZamText(nullptr), COLOR_WINDOW, COLOR_WINDOWTEXT},
      {ZamMultiLine(nullptr), COLOR_WINDOW, COLOR_WINDOWTEXT},
      {ZamList(nullptr), COLOR_WINDOW, COLOR_WINDOWTEXT},
      {ZamCanvas(nullptr), COLOR_WINDOW, COLOR_WINDOWTEXT},
      {ZamItem("I", nullptr), COLOR_MENU, COLOR_WINDOWTEXT},
      {ZamFill(), -1, COLOR_WINDOWTEXT},
  };
  for (const Case &c : cases) {
    COLORREF colour = untouched;
    // -1 marks a type with no background default. There colour_of must report 0.
    if (c.background < 0) {
      EXPECT_EQ(0, colour_of(c.element, "BGCOLOR", &colour)) << c.element->type_name;
    } else {
      EXPECT_EQ(1, colour_of(c.element, "BGCOLOR", &colour)) << c.element->type_name;
      EXPECT_EQ(GetSysColor(c.background), colour) << c.element->type_name;
    }
    EXPECT_EQ(1, colour_of(c.element, "FGCOLOR", &colour)) << c.element->type_name;
    EXPECT_EQ(GetSysColor(c.foreground), colour) << c.element->type_name;
    // None of the elements is ever mapped into a dialog, so every colour checked comes from the
    // element's type alone. Each one is destroyed right after its checks.
    ZamDestroy(c.element);
  }
}

}  // namespace
