/* Fonts: description parsing, portable names, the cache and the "FONT" /
 * "WINFONT" handlers on mapped and unmapped controls. */
#include <cstring>
#include <string>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

// One row of the parse table: the text, parse_font_text's expected return, and every field it
// should leave in the FontSpec, defaults included.
struct ParseCase {
  const char *text;
  int well_formed;
  const char *face;
  int size, bold, italic, underline, strikeout;
};

// The face runs up to the first colon, the styles are comma-separated words up to the second, and
// the size follows. A missing or unreadable size leaves 8. Style words match only in upper case,
// so "bold,Italic" sets nothing. An overlong word is dropped while the next one still counts. A
// text without any colon returns 0 but still fills the defaults. The last row expects the face cut
// to its first 35 characters.
const ParseCase parse_cases[] = {
    {"Tahoma::8", 1, "Tahoma", 8, 0, 0, 0, 0},
    {"Arial:BOLD:12", 1, "Arial", 12, 1, 0, 0, 0},
    {"Courier New:BOLD,ITALIC,UNDERLINE,STRIKEOUT:14", 1, "Courier New", 14, 1, 1, 1, 1},
    {":ITALIC:10", 1, "", 10, 0, 1, 0, 0},
    {"Arial::", 1, "Arial", 8, 0, 0, 0, 0},
    {"Arial:BOLD", 1, "Arial", 8, 1, 0, 0, 0},
    {"Arial:bold,Italic:9", 1, "Arial", 9, 0, 0, 0, 0},
    {"Arial:UNDERLINEXXXXXXXXXXXXXXXXXX,STRIKEOUT:9", 1, "Arial", 9, 0, 0, 0, 1},
    {"Arial:", 1, "Arial", 8, 0, 0, 0, 0},
    {"::", 1, "", 8, 0, 0, 0, 0},
    {"Arial::x", 1, "Arial", 8, 0, 0, 0, 0},
    {"Tahoma", 0, "Tahoma", 8, 0, 0, 0, 0},
    {"", 0, "", 8, 0, 0, 0, 0},
    {"A234567890123456789012345678901234567890:BOLD:7", 1, "A2345678901234567890123456789012345", 7, 1, 0, 0, 0},
};

class FontParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FontParse, ReadsFaceStylesAndSize) {
  const ParseCase &c = GetParam();
  FontSpec desc;
  // The 0x5A pattern leaves every field non-zero, so each expectation below only passes if the
  // parser itself writes that field, on ill-formed texts too.
  std::memset(&desc, 0x5A, sizeof desc);
  EXPECT_EQ(parse_font_text(c.text, &desc), c.well_formed);
  EXPECT_STREQ(desc.face, c.face);
  EXPECT_EQ(desc.size, c.size);
  EXPECT_EQ(desc.bold, c.bold);
  EXPECT_EQ(desc.italic, c.italic);
  EXPECT_EQ(desc.underline, c.underline);
  EXPECT_EQ(desc.strikeout, c.strikeout);
}

INSTANTIATE_TEST_SUITE_P(Texts, FontParse, ::testing::ValuesIn(parse_cases));

// A null text returns 0 and still leaves the default face "" and size 8 in the spec. A null spec
// returns 0 without writing anywhere.
TEST(FontParseNull, NullTextAndNullSpec) {
  FontSpec desc;
  EXPECT_EQ(parse_font_text(nullptr, &desc), 0);
  EXPECT_STREQ(desc.face, "");
  EXPECT_EQ(desc.size, 8);
  EXPECT_EQ(parse_font_text("Arial::8", nullptr), 0);
}

// Portable names must match exactly, in upper case and with a listed size. Lowercase, an unlisted
// size such as 9, a Windows text itself and null all give null.
TEST(FontNames, PortableNamesMapToWindowsTexts) {
  const struct {
    const char *name;
    const char *text;
  } cases[] = {
      {"HELVETICA_NORMAL_8", "Arial::8"},
      {"HELVETICA_ITALIC_8", "Arial:ITALIC:8"},
      {"HELVETICA_BOLD_8", "Arial:BOLD:8"},
      {"HELVETICA_ITALIC_12", "Arial:ITALIC:12"},
      {"COURIER_NORMAL_10", "Courier New::10"},
      {"COURIER_BOLD_12", "Courier New:BOLD:12"},
      {"TIMES_BOLD_14", "Times New Roman:BOLD:14"},
      {"TIMES_NORMAL_8", "Times New Roman::8"},
      {"helvetica_normal_8", nullptr},
      {"HELVETICA_NORMAL_9", nullptr},
      {"Arial::8", nullptr},
      {nullptr, nullptr},
  };
  for (const auto &c : cases) {
    const char *text = font_lookup(c.name);
    if (c.text) {
      EXPECT_STREQ(text, c.text) << c.name;
    } else {
      EXPECT_EQ(text, nullptr) << (c.name ? c.name : "(null)");
    }
  }
}

// The point size times the dots per inch over 72, rounded to the nearest pixel: 8 * 96 / 72 =
// 10.67 gives 11, and 10 * 120 / 72 = 16.67 gives 17.
TEST(FontHeight, PointsToPixelsRounded) {
  EXPECT_EQ(font_pixel_height(96, 8), 11);   /* 10.67 */
  EXPECT_EQ(font_pixel_height(96, 12), 16);  /* exactly 16 */
  EXPECT_EQ(font_pixel_height(120, 10), 17); /* 16.67 */
  EXPECT_EQ(font_pixel_height(96, 9), 12);   /* exactly 12 */
  EXPECT_EQ(font_pixel_height(72, 7), 7);
  EXPECT_EQ(font_pixel_height(96, 0), 0);
}

class Fonts : public DialogTest {
 protected:
  // The font the control itself reports through WM_GETFONT, whatever the toolkit recorded.
  static HFONT font_of(ZamElement *element) {
    return reinterpret_cast<HFONT>(SendMessageA(hwnd(element), WM_GETFONT, 0, 0));
  }
  static LOGFONTA logfont_of(ZamElement *element) {
    // Zeroed first, so a control without a font reads back as an empty face and zero fields rather
    // than stack garbage.
    LOGFONTA lf;
    std::memset(&lf, 0, sizeof lf);
    GetObjectA(font_of(element), sizeof lf, &lf);
    return lf;
  }
  static int screen_dpi() {
    HDC dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi;
  }
};

TEST_F(Fonts, PortableFontNameOnMappedLabel) {
  ZamElement *label = ZamLabel("Courier");
  dialog_of(label);
  // On a mapped label "FONT" is stored translated, and "WINFONT" reads the same text. The control
  // gets weight 700 for BOLD, and a negative lfHeight, which asks for the character height in
  // pixels at the screen's DPI.
  ZamSetAttribute(label, "FONT", "COURIER_BOLD_12");
  EXPECT_EQ(attribute(label, "FONT"), "Courier New:BOLD:12");
  EXPECT_EQ(attribute(label, "WINFONT"), "Courier New:BOLD:12");
  LOGFONTA lf = logfont_of(label);
  EXPECT_STREQ(lf.lfFaceName, "Courier New");
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 0);
  EXPECT_EQ(lf.lfHeight, -font_pixel_height(screen_dpi(), 12));
  EXPECT_EQ(reinterpret_cast<HFONT>(ZamGetAttribute(label, "HFONT")), font_of(label));
}

TEST_F(Fonts, WinfontAcceptsPortableNames) {
  ZamElement *label = ZamLabel("Arial");
  dialog_of(label);
  ZamSetAttribute(label, "WINFONT", "HELVETICA_NORMAL_8");
  EXPECT_EQ(attribute(label, "FONT"), "Arial::8");
  LOGFONTA lf = logfont_of(label);
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfHeight, -font_pixel_height(screen_dpi(), 8));
}

// The cache hands out one HFONT per distinct description. Equal texts on different labels share
// it, and a differing style set gives another.
TEST_F(Fonts, EqualDescriptionsShareOneFont) {
  ZamElement *a = ZamLabel("a");
  ZamElement *b = ZamLabel("b");
  ZamElement *c = ZamLabel("c");
  ZamElement *d = ZamLabel("d");
  dialog_of(ZamVbox(a, b, c, d, nullptr));
  ZamSetAttribute(a, "WINFONT", "Arial:BOLD:11");
  ZamSetAttribute(b, "WINFONT", "Arial:BOLD:11");
  ZamSetAttribute(c, "WINFONT", "Arial:BOLD,ITALIC:11");
  ZamSetAttribute(d, "WINFONT", "Arial:BOLD,ITALIC:11");
  EXPECT_EQ(font_of(a), font_of(b));
  EXPECT_EQ(font_of(c), font_of(d));
  EXPECT_NE(font_of(a), font_of(c));
  EXPECT_EQ(logfont_of(c).lfItalic, 1);
}

// Size 0 yields a height of 0 pixels. The control keeps its previous font, but the text is still
// recorded in "WINFONT".
TEST_F(Fonts, ZeroSizeKeepsTheFontButRecordsTheText) {
  ZamElement *label = ZamLabel("zero");
  dialog_of(label);
  HFONT before = font_of(label);
  ASSERT_NE(before, nullptr);
  ZamSetAttribute(label, "WINFONT", "Arial::0");
  EXPECT_EQ(font_of(label), before);
  EXPECT_EQ(attribute(label, "WINFONT"), "Arial::0");
}

TEST_F(Fonts, InitialFontIsTheDefaultFont) {
  ZamElement *button = ZamButton("OK", nullptr);
  dialog_of(button);
  const char *global = ZamGetGlobal("DEFAULTFONT");
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(attribute(button, "WINFONT"), global);
  FontSpec desc;
  parse_font_text(global, &desc);
  EXPECT_STREQ(logfont_of(button).lfFaceName, desc.face);
}

// While unmapped, "FONT" keeps the portable name as given and no HFONT exists. Mapping translates
// the name and applies the font.
TEST_F(Fonts, UnmappedLabelOnlyRecordsUntilMapped) {
  ZamElement *label = ZamLabel("later");
  ZamElement *dialog = dialog_of(label, false);
  ZamSetAttribute(label, "FONT", "TIMES_ITALIC_10");
  EXPECT_EQ(attribute(label, "FONT"), "TIMES_ITALIC_10");
  EXPECT_EQ(ZamGetAttribute(label, "HFONT"), nullptr);
  ZamMap(dialog);
  EXPECT_EQ(attribute(label, "FONT"), "Times New Roman:ITALIC:10");
  LOGFONTA lf = logfont_of(label);
  EXPECT_STREQ(lf.lfFaceName, "Times New Roman");
  EXPECT_EQ(lf.lfItalic, 1);
}

// The box's font is set before mapping and inherited by the child without its own "WINFONT". The
// child with one keeps it.
TEST_F(Fonts, FontOfABoxReachesChildrenWithoutTheirOwn) {
  ZamElement *plain = ZamLabel("plain");
  ZamElement *own = ZamLabel("own");
  ZamElement *box = ZamHbox(plain, own, nullptr);
  ZamSetAttribute(own, "WINFONT", "Arial::9");
  ZamSetAttribute(box, "FONT", "COURIER_NORMAL_10");
  dialog_of(box);
  EXPECT_STREQ(logfont_of(plain).lfFaceName, "Courier New");
  EXPECT_STREQ(logfont_of(own).lfFaceName, "Arial");
  /* Applying a font stores the texts in the label's own environment, so a
   * later font of the box no longer reaches it. */
  EXPECT_STREQ(env_get_attribute(plain, "WINFONT"), "Courier New::10");
  // Changing the box's font now leaves the plain label alone, because its own environment already
  // holds the earlier text.
  ZamSetAttribute(box, "FONT", "TIMES_NORMAL_10");
  EXPECT_STREQ(logfont_of(plain).lfFaceName, "Courier New");
}

TEST_F(Fonts, NullFontMeansTheDefaultFont) {
  ZamElement *label = ZamLabel("x");
  dialog_of(label);
  ZamSetAttribute(label, "FONT", "COURIER_NORMAL_10");
  // Setting a null "FONT" resets it to the "DEFAULTFONT" global rather than leaving the Courier
  // text.
  ZamSetAttribute(label, "FONT", nullptr);
  EXPECT_EQ(attribute(label, "FONT"), ZamGetGlobal("DEFAULTFONT"));
}

TEST_F(Fonts, ABiggerFontGrowsTheDialog) {
  ZamElement *label = ZamLabel("Some words of text");
  ZamElement *dialog = dialog_of(label);
  RECT small, big;
  GetClientRect(hwnd(dialog), &small);
  // A font change lays the dialog out again, so the larger text widens and heightens the client
  // area.
  ZamSetAttribute(label, "FONT", "TIMES_BOLD_14");
  GetClientRect(hwnd(dialog), &big);
  EXPECT_GT(big.right, small.right);
  EXPECT_GT(big.bottom, small.bottom);
}

// GetObjectType returns OBJ_FONT while the handle lives and 0 once it has been deleted.
TEST(FontCache, FreedAtClose) {
  ASSERT_EQ(ZamOpen(), 0);
  ZamElement *label = ZamLabel("x");
  ZamElement *dialog = ZamDialog(label);
  ZamSetAttribute(label, "WINFONT", "Arial:BOLD:13");
  ZamMap(dialog);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(hwnd(label), WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(OBJ_FONT, static_cast<int>(GetObjectType(font)));
  // Destroying the only user leaves the cached font alive. Only ZamClose deletes it.
  ZamDestroy(dialog);
  /* the cache keeps the font until the toolkit closes */
  EXPECT_EQ(OBJ_FONT, static_cast<int>(GetObjectType(font)));
  ZamClose();
  EXPECT_EQ(0, static_cast<int>(GetObjectType(font)));
}

}  // namespace
