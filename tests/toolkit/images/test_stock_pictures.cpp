/* The 59 stock pictures: names, order, sizes and palettes. */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "images_fixture.h"
#include "stock_pictures.h"

namespace {

// One row of the expected catalogue: a stock name and the pixel size its image must have.
struct Expected {
  const char *name;
  int width;
  int height;
};

// Registration order: 46 button pictures (all 20 x 20 except ZAM_IMGBUT_VIDEO at 24 x 20), 8 small
// arrows at 11 x 11, then 5 labels. The order test compares this table entry by entry with
// library_order, so a picture added to the data must be added here at the same place.
const Expected expected_pictures[] = {
    {"ZAM_IMGBUT_TEXT", 20, 20},        {"ZAM_IMGBUT_OPEN", 20, 20},        {"ZAM_IMGBUT_SAVE", 20, 20},
    {"ZAM_IMGBUT_CASCADE", 20, 20},     {"ZAM_IMGBUT_TILE", 20, 20},        {"ZAM_IMGBUT_NEWSPRITE", 20, 20},
    {"ZAM_IMGBUT_PASTE", 20, 20},       {"ZAM_IMGBUT_CLOSEALL", 20, 20},    {"ZAM_IMGBUT_COPY", 20, 20},
    {"ZAM_IMGBUT_CUT", 20, 20},         {"ZAM_IMGBUT_HELP", 20, 20},        {"ZAM_IMGBUT_NEW", 20, 20},
    {"ZAM_IMGBUT_PREVIEW", 20, 20},     {"ZAM_IMGBUT_PRINT", 20, 20},       {"ZAM_IMGBUT_REDO", 20, 20},
    {"ZAM_IMGBUT_SEARCH", 20, 20},      {"ZAM_IMGBUT_UNDO", 20, 20},        {"ZAM_IMGBUT_GREENUP", 20, 20},
    {"ZAM_IMGBUT_GREENRIGHT", 20, 20},  {"ZAM_IMGBUT_GREENLEFT", 20, 20},   {"ZAM_IMGBUT_GREENDOWN", 20, 20},
    {"ZAM_IMGBUT_CLOSE", 20, 20},       {"ZAM_IMGBUT_PLAY", 20, 20},        {"ZAM_IMGBUT_STOP", 20, 20},
    {"ZAM_IMGBUT_PAUSE", 20, 20},       {"ZAM_IMGBUT_NEXT", 20, 20},        {"ZAM_IMGBUT_PLAYBACKWARD", 20, 20},
    {"ZAM_IMGBUT_PREVIOUS", 20, 20},    {"ZAM_IMGBUT_REWIND", 20, 20},      {"ZAM_IMGBUT_FOWARD", 20, 20},
    {"ZAM_IMGBUT_TENRIGHT", 20, 20},    {"ZAM_IMGBUT_ONELEFT", 20, 20},     {"ZAM_IMGBUT_TENLEFT", 20, 20},
    {"ZAM_IMGBUT_ONERIGHT", 20, 20},    {"ZAM_IMGBUT_AXIS", 20, 20},        {"ZAM_IMGBUT_FIT", 20, 20},
    {"ZAM_IMGBUT_CUBE", 20, 20},        {"ZAM_IMGBUT_XY", 20, 20},          {"ZAM_IMGBUT_XZ", 20, 20},
    {"ZAM_IMGBUT_YZ", 20, 20},          {"ZAM_IMGBUT_ZOOM", 20, 20},        {"ZAM_IMGBUT_ZOOMOUT", 20, 20},
    {"ZAM_IMGBUT_ZOOMIN", 20, 20},      {"ZAM_IMGBUT_NOZOOM", 20, 20},      {"ZAM_IMGBUT_CONFIGURE", 20, 20},
    {"ZAM_IMGBUT_VIDEO", 24, 20},       {"ZAM_IMGSML_SINGLELEFT", 11, 11},  {"ZAM_IMGSML_DOUBLELEFT", 11, 11},
    {"ZAM_IMGSML_SINGLERIGHT", 11, 11}, {"ZAM_IMGSML_DOUBLERIGHT", 11, 11}, {"ZAM_IMGSML_DOWN", 11, 11},
    {"ZAM_IMGSML_LEFT", 11, 11},        {"ZAM_IMGSML_RIGHT", 11, 11},       {"ZAM_IMGSML_UP", 11, 11},
    {"ZAM_IMGLBL_ZAM", 30, 30},         {"ZAM_IMGLBL_WARP", 30, 30},        {"ZAM_IMGLBL_TOOLKIT", 139, 30},
    {"ZAM_IMGLBL_TEXWARP", 154, 30},    {"ZAM_IMGLBL_QV", 30, 30},
};
// 59; compared with the library's order and with ZamGetAllNames after opening.
const size_t expected_count = sizeof expected_pictures / sizeof expected_pictures[0];

/* The library's pictures in the order it registers them. */
std::vector<const StockPicture *> library_order() {
  // Buttons first, then arrows, then labels; the pointers refer into the static arrays and stay
  // valid for the whole run.
  std::vector<const StockPicture *> order;
  for (size_t i = 0; i < button_picture_count; ++i) order.push_back(&button_pictures[i]);
  for (size_t i = 0; i < arrow_picture_count; ++i) order.push_back(&arrow_pictures[i]);
  for (size_t i = 0; i < label_picture_count; ++i) order.push_back(&label_pictures[i]);
  return order;
}

/* "R G B": three decimal numbers of at most 255, single spaces, nothing
 * else. */
bool well_formed_colour(const char *text) {
  int values = 0;
  const char *p = text;
  // Exactly three numbers are read, each of which must start with a digit, so an empty string or a
  // leading space fails at once.
  while (values < 3) {
    if (*p < '0' || *p > '9') return false;
    unsigned value = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9' && digits < 4) value = value * 10 + static_cast<unsigned>(*p++ - '0'), ++digits;
    // The digit loop stops after four digits, so value stays at most 9999 and cannot overflow;
    // "1000" fails on the digit count, "256" on the value.
    if (digits > 3 || value > 255) return false;
    // Exactly one space must follow the first and second numbers: in "0  0 0" one space is
    // consumed here and the next round rejects the second as not a digit. The third number needs
    // no separator.
    if (++values < 3 && *p++ != ' ') return false;
  }
  // Nothing may follow the third number, so "0 0 0 " and "0 0 0 0" fail.
  return *p == '\0';
}

// Reads entry index of an image's palette through the attribute named by the decimal index, such
// as "3"; the 8-byte buffer holds any index below ten million. A null result marks an absent
// entry, which the palette test relies on.
const char *palette_entry(ZamElement *image, int index) {
  char name[8];
  std::snprintf(name, sizeof name, "%d", index);
  return ZamGetAttribute(image, name);
}

TEST(StockPictureColours, WellFormedColourTexts) {
  struct Case {
    const char *text;
    bool good;
  } cases[] = {{"0 0 0", true},    {"255 255 255", true}, {"128 96 0", true}, {"256 0 0", false},
               {"0 0", false},     {"0  0 0", false},     {"0 0 0 ", false},  {"a b c", false},
               {"0 0 0 0", false}, {"", false},           {"1000 0 0", false}};
  // "0 0" fails because a space and a third number are demanded after the second; "a b c" fails on
  // its first character.
  for (const Case &c : cases) EXPECT_EQ(c.good, well_formed_colour(c.text)) << c.text;
}

TEST(StockPictureData, LegendStartsWithTheBackgroundAndHasWellFormedColours) {
  // At least one entry besides the background, so the loop below checks a real colour.
  ASSERT_GT(stock_legend_size, 1u);
  EXPECT_EQ('.', stock_legend[0].code);
  EXPECT_STREQ("BGCOLOR", stock_legend[0].value);
  // Entry 0 is skipped since its value is the word BGCOLOR, not a colour text. Each later code is
  // compared with every earlier one, so a repeat is reported at its second use.
  for (size_t i = 1; i < stock_legend_size; ++i) {
    EXPECT_TRUE(well_formed_colour(stock_legend[i].value)) << stock_legend[i].code;
    for (size_t j = 0; j < i; ++j) EXPECT_NE(stock_legend[i].code, stock_legend[j].code) << "code used twice";
  }
}

/* Every grid, written or drawn, has its size and only legend characters:
 * a stray character would silently become background. */
TEST(StockPictureData, GridsHoldOnlyLegendCharacters) {
  for (const StockPicture *picture : library_order()) {
    // One character per pixel, row by row, after the picture's turn is applied; an empty string
    // from a refused turn fails the size check below.
    std::string grid = stock_grid(*picture);
    ASSERT_EQ(static_cast<size_t>(picture->width) * picture->height, grid.size()) << picture->name;
    for (size_t p = 0; p < grid.size(); ++p) {
      // stock_colour gives null for a character that is not in the legend.
      ASSERT_NE(nullptr, stock_colour(grid[p])) << picture->name << " pixel " << p << " '" << grid[p] << "'";
    }
  }
}

TEST(StockPictureData, TurnsMoveThePixelsAsNamed) {
  /* A 2 x 2 grid with a single mark in the top-left corner. */
  static const char corner[] = "k...";
  struct Case {
    Turn turn;
    const char *expected;
  } cases[] = {{Turn::none, "k..."},
               {Turn::quarter, ".k.."},
               {Turn::half, "...k"},
               {Turn::three_quarters, "..k."},
               {Turn::mirror, ".k.."}};
  // Row-major indices 0..3 are top-left, top-right, bottom-left, bottom-right: quarter moves the
  // mark from top-left to top-right, half to bottom-right, three_quarters to bottom-left, and
  // mirror swaps left and right, matching quarter for this single mark.
  for (const Case &c : cases) {
    StockPicture picture{"test", 2, 2, corner, c.turn, nullptr};
    EXPECT_EQ(c.expected, stock_grid(picture)) << static_cast<int>(c.turn);
  }
  /* Turning a grid that is not square would scramble it: refused. */
  static const char wide[] = "k.....";
  StockPicture oblong{"test", 3, 2, wide, Turn::quarter, nullptr};
  // A 3 x 2 grid with a quarter turn gives an empty string rather than a grid of the wrong shape.
  EXPECT_EQ("", stock_grid(oblong));
}

TEST(StockPictureData, TheLibraryRegistersThe59NamesInTheirOrder) {
  std::vector<const StockPicture *> order = library_order();
  // ASSERT, not EXPECT: on a count mismatch the loop below would index past the end of one of the
  // two sequences.
  ASSERT_EQ(expected_count, order.size());
  for (size_t i = 0; i < expected_count; ++i) {
    EXPECT_STREQ(expected_pictures[i].name, order[i]->name) << i;
    EXPECT_EQ(expected_pictures[i].width, order[i]->width) << expected_pictures[i].name;
    EXPECT_EQ(expected_pictures[i].height, order[i]->height) << expected_pictures[i].name;
  }
}

TEST_F(ImagesTest, EveryNameHoldsAnImageOfItsSize) {
  // Opening registers every stock picture; the fixture's TearDown closes the library again.
  ZamImageLibOpen();
  for (const Expected &expected : expected_pictures) {
    ZamElement *image = ZamGetHandle(expected.name);
    ASSERT_NE(nullptr, image) << expected.name;
    EXPECT_STREQ("image", ZamGetClassName(image)) << expected.name;
    EXPECT_EQ(expected.width, ZamGetInt(image, "WIDTH")) << expected.name;
    EXPECT_EQ(expected.height, ZamGetInt(image, "HEIGHT")) << expected.name;
    // The name the element reports must be the one it was looked up under.
    EXPECT_STREQ(expected.name, ZamGetName(image));
  }
  char *names[64];
  // The capacity of 64 is above 59, so any extra registered name would raise the count instead of
  // being cut off.
  EXPECT_EQ(static_cast<int>(expected_count), ZamGetAllNames(names, 64));
}

TEST_F(ImagesTest, TheOpenButtonPictureIsTwentyPixelsSquare) {
  ZamImageLibOpen();
  ZamElement *open = ZamGetHandle("ZAM_IMGBUT_OPEN");
  ASSERT_NE(nullptr, open);
  EXPECT_STREQ("image", ZamGetClassName(open));
  // The attribute text itself reads "20", not just its integer value.
  EXPECT_STREQ("20", ZamGetAttribute(open, "WIDTH"));
  EXPECT_STREQ("20", ZamGetAttribute(open, "HEIGHT"));
}

/* Each picture: index 0 is "BGCOLOR"; the entries run 0..n-1 without a gap
 * and stop there; each is a well-formed colour; every pixel's index has an
 * entry and every entry but the background is used by some pixel. */
TEST_F(ImagesTest, EveryPaletteCoversItsPixelsWithWellFormedColours) {
  ZamImageLibOpen();
  for (const Expected &expected : expected_pictures) {
    ZamElement *image = ZamGetHandle(expected.name);
    ASSERT_NE(nullptr, image) << expected.name;
    int entries = 0;
    while (entries < 256 && palette_entry(image, entries)) ++entries;
    // ASSERT stops the test here, since with under 2 entries the checks below mean nothing.
    ASSERT_GE(entries, 2) << expected.name << ": a picture with nothing drawn";
    /* 16 entries or fewer: a four-bit picture whose palette is all its own. */
    EXPECT_LE(entries, 16) << expected.name;
    EXPECT_STREQ("BGCOLOR", palette_entry(image, 0)) << expected.name;
    for (int i = 1; i < entries; ++i) {
      EXPECT_TRUE(well_formed_colour(palette_entry(image, i))) << expected.name << " entry " << i;
    }
    // Index entries itself already read null in the counting loop; this goes on up to index 19, so
    // a palette with a gap, such as 5 missing but 6 present, is caught.
    for (int i = entries + 1; i < 20; ++i) EXPECT_EQ(nullptr, palette_entry(image, i)) << expected.name;

    // One byte per pixel, row by row, each a palette index.
    const unsigned char *pixels = static_cast<const unsigned char *>(ZamGetData(image));
    ASSERT_NE(nullptr, pixels);
    std::vector<bool> used(static_cast<size_t>(entries), false);
    for (int p = 0; p < expected.width * expected.height; ++p) {
      // ASSERT because the next line indexes used by this value, and one at or past entries would
      // write outside it.
      ASSERT_LT(pixels[p], entries) << expected.name << " pixel " << p << " has no colour";
      used[pixels[p]] = true;
    }
    // Entry 0 is left out: a picture need not show any background.
    for (int i = 1; i < entries; ++i) EXPECT_TRUE(used[static_cast<size_t>(i)]) << expected.name << " entry " << i;
  }
}

/* The picture the program shows on its Open button: a yellow folder on a
 * transparent background, its outline brown. */
TEST_F(ImagesTest, TheOpenPictureIsAYellowFolderOnTheBackground) {
  ZamImageLibOpen();
  ZamElement *open = ZamGetHandle("ZAM_IMGBUT_OPEN");
  ASSERT_NE(nullptr, open);
  const unsigned char *pixels = static_cast<const unsigned char *>(ZamGetData(open));
  ASSERT_NE(nullptr, pixels);
  // Pixels are row-major with rows of 20, so (x, y) is index y*20 + x, which is then turned into
  // its palette text.
  auto colour_at = [&](int x, int y) { return std::string(palette_entry(open, pixels[y * 20 + x])); };
  EXPECT_EQ("BGCOLOR", colour_at(0, 0));
  EXPECT_EQ("BGCOLOR", colour_at(19, 19));
  EXPECT_EQ("255 255 0", colour_at(8, 14)); /* the front, falling open */
  EXPECT_EQ("224 176 32", colour_at(6, 8)); /* the back */
  EXPECT_EQ("128 96 0", colour_at(1, 10));  /* the outline */
  int yellow = 0;
  // strcmp gives 0 on a match, so each pixel whose colour is "255 255 0" adds 1; more than 40 of
  // the 400 must be.
  for (int p = 0; p < 400; ++p) yellow += std::strcmp(palette_entry(open, pixels[p]), "255 255 0") == 0;
  EXPECT_GT(yellow, 40);
}

}  // namespace
