/*
 * Checks read_size_attributes and compute_expand on single elements. read_size_attributes fills
 * width and height from RASTERSIZE in pixels, or from SIZE in character units or screen fractions.
 * It returns 1 when a width was read, 2 for a height and 3 for both. compute_expand turns the
 * EXPAND value into expand bits, whether that value is set on the element, found on an ancestor or
 * taken from the element kind's default.
 */
#include <climits>
#include <string>

#include "layout_fixture.h"

using SizeAttributeTest = LayoutTest;

TEST_F(SizeAttributeTest, ReadsRasterSizeAndSizeInEveryForm) {
  // SIZE widths are units * 6 / 4 and heights units * 13 / 8, truncated toward zero: 80x12 gives
  // 120 and 19 (from 19.5), and -3 gives -4. A word that is not a known fraction, such as HALVES,
  // leaves that dimension unread. A value without digits, or an empty one, reads as nothing.
  struct Case {
    const char *name; /* attribute set on a button */
    const char *value;
    int flags;
    int width;
    int height;
  } cases[] = {
      {"RASTERSIZE", "200x80", 3, 200, 80},
      {"RASTERSIZE", "200x", 1, 200, 0},
      {"RASTERSIZE", "x80", 2, 0, 80},
      {"RASTERSIZE", "200", 1, 200, 0},
      {"RASTERSIZE", "abcxdef", 0, 0, 0},
      {"RASTERSIZE", "", 0, 0, 0},
      {"RASTERSIZE", " 7x 9", 3, 7, 9},
      {"RASTERSIZE", "200X80", 1, 200, 0}, /* only a lower-case x separates */
      /* character units: a quarter of the width 6, an eighth of the height 13 */
      {"SIZE", "80x12", 3, 120, 19},
      {"SIZE", "1x1", 3, 1, 1},
      {"SIZE", "-3x-3", 3, -4, -4}, /* truncation toward zero */
      {"SIZE", "x16", 2, 0, 26},
      /* screen fractions of 1024 x 768, any case, no decoration on a button */
      {"RASTERSIZE", "HALFxQUARTER", 3, 512, 192},
      {"SIZE", "fullxeighth", 3, 1025, 96},
      {"SIZE", "ThirdxHalf", 3, 341, 384},
      {"SIZE", "HALVESx10", 2, 0, 16},
      /* absurd numbers saturate instead of overflowing */
      {"SIZE", "2000000000x", 1, INT_MAX, 0},
      {"RASTERSIZE", "-99999999999x99999999999", 3, INT_MIN, INT_MAX},
      {"SIZE", "x-99999999999", 2, 0, INT_MIN},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    ZamElement *button = ZamButton("OK", nullptr);
    ZamSetAttribute(button, c.name, c.value);
    // Both outputs start at -99, so an unread dimension is seen to be written as 0.
    int width = -99;
    int height = -99;
    EXPECT_EQ(c.flags, read_size_attributes(button, &width, &height));
    EXPECT_EQ(c.width, width);
    EXPECT_EQ(c.height, height);
    ZamDestroy(button);
  }
}

// With neither attribute set, the result is 0 and both outputs become 0. With both set, RASTERSIZE
// is used and SIZE 40x8 is ignored.
TEST_F(SizeAttributeTest, RasterSizeWinsOverSizeAndNeitherGivesZero) {
  ZamElement *label = ZamLabel("x");
  int width = -1;
  int height = -1;
  EXPECT_EQ(0, read_size_attributes(label, &width, &height));
  EXPECT_EQ(0, width);
  EXPECT_EQ(0, height);

  ZamSetAttribute(label, "SIZE", "40x8");
  ZamSetAttribute(label, "RASTERSIZE", "33x44");
  EXPECT_EQ(3, read_size_attributes(label, &width, &height));
  EXPECT_EQ(33, width);
  EXPECT_EQ(44, height);
  ZamDestroy(label);

  // A null element also returns 0 and writes 0.
  EXPECT_EQ(0, read_size_attributes(nullptr, &width, &height));
  EXPECT_EQ(0, width);
}

// A RASTERSIZE on the enclosing box is not read for the button, unlike EXPAND in the last test.
TEST_F(SizeAttributeTest, SizeAttributesAreNotInherited) {
  ZamElement *button = ZamButton("OK", nullptr);
  ZamElement *box = ZamHbox(button, nullptr);
  ZamSetAttribute(box, "RASTERSIZE", "300x300");
  int width = -1;
  int height = -1;
  EXPECT_EQ(0, read_size_attributes(button, &width, &height));
  ZamDestroy(box);
}

// Screen fractions on a dialog lose the 8 x 30 decoration: 1025 / 2 - 8 = 504 and 769 / 4 - 30 =
// 162.
TEST_F(SizeAttributeTest, ScreenFractionsSubtractTheDialogDecoration) {
  headless_set_decoration(8, 30);
  ZamElement *dialog = ZamDialog(nullptr);
  ZamSetAttribute(dialog, "SIZE", "HALFxQUARTER");
  int width = 0;
  int height = 0;
  EXPECT_EQ(3, read_size_attributes(dialog, &width, &height));
  EXPECT_EQ(1025 / 2 - 8, width);
  EXPECT_EQ(769 / 4 - 30, height);
  ZamDestroy(dialog);
}

TEST_F(SizeAttributeTest, OverlongSizeTextIsCutNotOverrun) {
  /* The separator lies beyond what the 40-character work buffer keeps. */
  std::string text = "7" + std::string(45, ' ') + "x5";
  ZamElement *canvas = ZamCanvas("");
  ZamStoreAttribute(canvas, "RASTERSIZE", text.c_str());
  int width = 0;
  int height = 0;
  EXPECT_EQ(1, read_size_attributes(canvas, &width, &height));
  EXPECT_EQ(7, width);
  EXPECT_EQ(0, height);
  ZamDestroy(canvas);
}

// Only the exact upper-case "YES", "NO" and "HORIZONTAL" are recognised here; every other set
// value, lower-case ones included, gives 0x30, as "VERTICAL" does. Without a value, the default
// for the element's kind applies. expand starts at 0x5A to show that compute_expand replaces it
// rather than adding bits.
TEST_F(SizeAttributeTest, ExpandIsComparedExactly) {
  struct Case {
    const char *value; /* null: not set */
    bool box;          /* element is an hbox (driver default "YES") or a button ("NO") */
    unsigned expand;
  } cases[] = {
      {nullptr, false, 0x00u},    {nullptr, true, 0xF0u},       {"YES", false, 0xF0u},
      {"NO", true, 0x00u},        {"HORIZONTAL", false, 0xC0u}, {"VERTICAL", false, 0x30u},
      {"vertical", false, 0x30u}, {"yes", false, 0x30u},        {"horizontal", false, 0x30u},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.value ? c.value : "(unset)") + (c.box ? " on hbox" : " on button"));
    ZamElement *element = c.box ? ZamHbox(nullptr) : ZamButton("b", nullptr);
    if (c.value) ZamSetAttribute(element, "EXPAND", c.value);
    element->expand = 0x5A;
    compute_expand(element);
    EXPECT_EQ(c.expand, element->expand);
    ZamDestroy(element);
  }
}

// EXPAND set on the outer vbox reaches the button through the hbox between them, which has no
// value of its own. The result is HORIZONTAL's 0xC0.
TEST_F(SizeAttributeTest, ExpandIsInheritedFromAncestors) {
  ZamElement *button = ZamButton("b", nullptr);
  ZamElement *box = ZamVbox(ZamHbox(button, nullptr), nullptr);
  ZamSetAttribute(box, "EXPAND", "HORIZONTAL");
  compute_expand(button);
  EXPECT_EQ(0xC0u, button->expand);
  ZamDestroy(box);
}
