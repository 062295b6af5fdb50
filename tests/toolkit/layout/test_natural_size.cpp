/*
 * Checks natural_size, which measures an element, and a box's children bottom-up. It stores
 * natural_width, natural_height and expand on each element and returns the expand value. Each test
 * builds a small tree, sets attributes, measures it and compares the result with sizes derived
 * from the headless metrics. The cases show size attributes replacing or raising measured sizes,
 * GAP and MARGIN inherited from enclosing boxes, fills taking their direction from the nearest
 * box, and a container's expand combining its own EXPAND with its children's.
 */
#include <string>
#include <vector>

#include "layout_fixture.h"

namespace {

struct Attr {
  const char *name;
  const char *value;
};

// Sets each attribute on element in the listed order.
void set_all(ZamElement *element, const std::vector<Attr> &attrs) {
  for (const Attr &a : attrs) ZamSetAttribute(element, a.name, a.value);
}

}  // namespace

using NaturalSizeTest = LayoutTest;

/* Headless metrics: character 6 x 13, button border 3, scroll bars 16. */
TEST_F(NaturalSizeTest, ControlsMeasureTheirTexts) {
  // "OK" is 2 * 6 = 12 wide plus 6 + 3 per side = 30, and 13 + 6 + 6 = 25 high. SIZE 80x12 becomes
  // 120 x 19 and replaces both dimensions, RASTERSIZE "200x" replaces only the width, and the
  // non-positive "0x-5" keeps the measured 30 x 25. Labels take their widest line and count their
  // lines, with "\r\n" as one break: "ab\ncdef" is 4 * 6 = 24 by 2 * 13. Text with no value or an
  // empty one measures 30 of text, while "abc" measures its own 18.
  struct Case {
    const char *label;
    ZamElement *(*make)();
    std::vector<Attr> attrs;
    int width;
    int height;
  } cases[] = {
      {"button", [] { return ZamButton("OK", nullptr); }, {}, 12 + 2 * (6 + 3), 13 + 6 + 6},
      {"button without title", [] { return ZamButton(nullptr, nullptr); }, {}, 18, 25},
      {"button SIZE 80x12", [] { return ZamButton("OK", nullptr); }, {{"SIZE", "80x12"}}, 120, 19},
      {"button RASTERSIZE 200x", [] { return ZamButton("OK", nullptr); }, {{"RASTERSIZE", "200x"}}, 200, 25},
      {"button RASTERSIZE 0x-5 is measured", [] { return ZamButton("OK", nullptr); }, {{"RASTERSIZE", "0x-5"}}, 30, 25},
      {"toggle", [] { return ZamToggle("Go", nullptr); }, {}, 12 + 20, 16},
      {"label", [] { return ZamLabel("ab\ncdef"); }, {}, 24, 26},
      {"label CRLF", [] { return ZamLabel("abc\r\nd"); }, {}, 18, 26},
      {"label without title", [] { return ZamLabel(nullptr); }, {}, 0, 13},
      {"separator label", [] { return ZamLabel("text"); }, {{"SEPARATOR", "HORIZONTAL"}}, 0, 0},
      {"text without value", [] { return ZamText(nullptr); }, {}, 30 + 14, 13 + 8},
      {"text with empty value", [] { return ZamText(nullptr); }, {{"VALUE", ""}}, 44, 21},
      {"text with value", [] { return ZamText(nullptr); }, {{"VALUE", "abc"}}, 18 + 14, 21},
      {"multiline", [] { return ZamMultiLine(nullptr); }, {}, 30 + 16 + 16, 13 + 16 + 8},
      {"multiline two lines", [] { return ZamMultiLine(nullptr); }, {{"VALUE", "a\nbcdefgh"}}, 42 + 32, 26 + 24},
      {"canvas", [] { return ZamCanvas(""); }, {}, 12, 26},
      {"canvas RASTERSIZE", [] { return ZamCanvas(""); }, {{"RASTERSIZE", "384x384"}}, 384, 384},
      {"user keeps its size", [] { return ZamUser(); }, {{"RASTERSIZE", "50x50"}}, 0, 0},
  };
  // Each case gets a fresh element, destroyed after checking, so no attribute carries over to the
  // next row.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    ZamElement *element = c.make();
    set_all(element, c.attrs);
    natural_size(element);
    EXPECT_EQ(c.width, element->natural_width);
    EXPECT_EQ(c.height, element->natural_height);
    ZamDestroy(element);
  }
}

// Buttons and toggles take the 10 x 8 image plus 6 in each direction, giving 16 x 14. The
// impressed button and the label take the bare 10 x 8, and the long title adds nothing in any
// case.
TEST_F(NaturalSizeTest, ImagesSizeButtonsTogglesAndLabels) {
  std::vector<unsigned char> pixels(10 * 8, 0);
  ZamElement *image = ZamImage(10, 8, pixels.data());
  ASSERT_NE(nullptr, image);
  ZamSetHandle("picture", image);
  struct Case {
    const char *label;
    ZamElement *element;
    bool impress;
    int width;
    int height;
  } cases[] = {
      {"button", ZamButton("long title", nullptr), false, 16, 14},
      {"impressed button", ZamButton("long title", nullptr), true, 10, 8},
      {"toggle", ZamToggle("long title", nullptr), false, 16, 14},
      {"label", ZamLabel("long title"), false, 10, 8},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    ZamSetAttribute(c.element, "IMAGE", "picture");
    if (c.impress) ZamSetAttribute(c.element, "IMPRESS", "picture");
    natural_size(c.element);
    EXPECT_EQ(c.width, c.element->natural_width);
    EXPECT_EQ(c.height, c.element->natural_height);
    ZamDestroy(c.element);
  }
  ZamDestroy(image);
}

TEST_F(NaturalSizeTest, ListsMeasureTheirItems) {
  // Items are read from "1" upward and stop at the first missing number, so "4" after "2" is
  // ignored: two lines, 26 + 10 high, with "bb" 12 wide. No items or empty items measure 30 of
  // text. A plain list adds 16 + 16 across and 10 down, while a drop-down adds the same across but
  // shows one line, 13 + 10 = 23. An edit box adds 5 + 13 in height, and a RASTERSIZE width
  // replaces only the width.
  struct Case {
    const char *label;
    std::vector<Attr> attrs;
    int width;
    int height;
  } cases[] = {
      {"plain", {{"1", "a"}, {"2", "bb"}, {"3", "ccc"}}, 18 + 16 + 16, 39 + 10},
      {"items stop at the first gap", {{"1", "a"}, {"2", "bb"}, {"4", "dddddddddd"}}, 12 + 32, 26 + 10},
      {"no items", {}, 30 + 32, 13 + 10},
      {"empty items", {{"1", ""}, {"2", ""}}, 30 + 32, 13 + 10},
      {"drop-down", {{"DROPDOWN", "YES"}, {"1", "a"}, {"2", "bb"}, {"3", "ccc"}}, 50, 23},
      {"drop-down with edit box", {{"DROPDOWN", "yes"}, {"EDITBOX", "YES"}, {"1", "a"}, {"2", "bb"}}, 12 + 32, 13 + 16},
      {"edit box, wide value",
       {{"EDITBOX", "YES"}, {"1", "a"}, {"2", "bb"}, {"VALUE", "abcdefghijklmnopqrstuvwxyz0123456789"}},
       216,
       26 + 10 + 5 + 13},
      {"edit box, no value", {{"EDITBOX", "YES"}, {"1", "abcdefghij"}}, 60 + 32, 13 + 10 + 5 + 13},
      {"RASTERSIZE width kept", {{"RASTERSIZE", "100x"}, {"1", "a"}}, 100, 23},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    ZamElement *list = ZamList(nullptr);
    set_all(list, c.attrs);
    natural_size(list);
    EXPECT_EQ(c.width, list->natural_width);
    EXPECT_EQ(c.height, list->natural_height);
    ZamDestroy(list);
  }
}

TEST_F(NaturalSizeTest, BoxesAddChildrenGapsAndMargins) {
  // Boxes add their children along their direction and take the largest across it, with one GAP
  // between neighbours and MARGIN on both sides. Three children with GAP 5 give 30 + 20 + 10 + 2 *
  // 5 = 70 by 50. The vbox case gives 30 + 2 * 1 = 32 by 40 + 50 + 3 + 2 * 2 = 97. RASTERSIZE only
  // raises a size: 500 replaces 30, but height 1 keeps 40.
  struct Case {
    const char *label;
    bool horizontal;
    std::vector<const char *> children; /* RASTERSIZE of canvas children */
    std::vector<Attr> attrs;
    int width;
    int height;
  } cases[] = {
      {"empty hbox with gap", true, {}, {{"GAP", "5"}}, 0, 0},
      {"hbox, one child, margin", true, {"30x40"}, {{"MARGIN", "10x2"}}, 50, 44},
      {"hbox, gap", true, {"30x40", "20x50", "10x10"}, {{"GAP", "5"}}, 70, 50},
      {"hbox wider by RASTERSIZE", true, {"30x40"}, {{"RASTERSIZE", "500x1"}}, 500, 40},
      {"hbox width from SIZE", true, {"30x40"}, {{"SIZE", "100x"}}, 150, 40},
      {"vbox, gap and margin", false, {"30x40", "20x50"}, {{"GAP", "3"}, {"MARGIN", "1x2"}}, 32, 97},
      {"empty vbox with margin", false, {}, {{"MARGIN", "4x6"}}, 8, 12},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    ZamElement *box = c.horizontal ? ZamHbox(nullptr) : ZamVbox(nullptr);
    for (const char *size : c.children) ZamAppend(box, sized_canvas(size));
    set_all(box, c.attrs);
    natural_size(box);
    EXPECT_EQ(c.width, box->natural_width);
    EXPECT_EQ(c.height, box->natural_height);
    ZamDestroy(box);
  }
}

// GAP set only on the outer vbox is used by the inner hbox: 10 + 4 + 10 = 24. The vbox's single
// child gets no gap, so the vbox is 24 wide too.
TEST_F(NaturalSizeTest, MarginAndGapAreInherited) {
  ZamElement *inner = ZamHbox(sized_canvas("10x10"), sized_canvas("10x10"), nullptr);
  ZamElement *outer = ZamVbox(inner, nullptr);
  ZamSetAttribute(outer, "GAP", "4");
  natural_size(outer);
  EXPECT_EQ(24, inner->natural_width);
  EXPECT_EQ(10, inner->natural_height);
  EXPECT_EQ(24, outer->natural_width);
  ZamDestroy(outer);
}

// A box's expand is its own EXPAND limited by what its children expand. Two buttons give 0 despite
// the hbox default. Adding a canvas gives 0xF0, an own HORIZONTAL with a canvas gives 0xC0, and an
// empty zbox gives 0.
TEST_F(NaturalSizeTest, BoxExpandIsOwnAndAnyChilds) {
  ZamElement *buttons = ZamHbox(ZamButton("a", nullptr), ZamButton("b", nullptr), nullptr);
  ZamElement *mixed = ZamHbox(ZamButton("a", nullptr), ZamCanvas(""), nullptr);
  ZamElement *horizontal = ZamVbox(ZamCanvas(""), nullptr);
  ZamSetAttribute(horizontal, "EXPAND", "HORIZONTAL");
  ZamElement *empty = ZamZbox(nullptr);
  struct Case {
    const char *label;
    ZamElement *box;
    int expand;
  } cases[] = {{"buttons only", buttons, 0},
               {"with a canvas", mixed, 0xF0},
               {"own HORIZONTAL", horizontal, 0xC0},
               {"empty", empty, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    // natural_size returns the same value it stores in expand.
    EXPECT_EQ(c.expand, natural_size(c.box));
    EXPECT_EQ(static_cast<unsigned>(c.expand), c.box->expand);
    ZamDestroy(c.box);
  }
}

// On each axis the zbox takes its largest child. RASTERSIZE raises only the height, 70 to 100, and
// MARGIN adds nothing, since the width stays 50.
TEST_F(NaturalSizeTest, ZboxTakesTheLargestChildAndItsOwnSize) {
  ZamElement *zbox = ZamZbox(sized_canvas("30x70"), sized_canvas("50x20"), nullptr);
  natural_size(zbox);
  EXPECT_EQ(50, zbox->natural_width);
  EXPECT_EQ(70, zbox->natural_height);
  ZamSetAttribute(zbox, "RASTERSIZE", "40x100");
  ZamSetAttribute(zbox, "MARGIN", "10x10");
  natural_size(zbox);
  EXPECT_EQ(50, zbox->natural_width);
  EXPECT_EQ(100, zbox->natural_height);
  ZamDestroy(zbox);
}

// A fill has a size only along its nearest box's direction, and expands only when it has no size.
// SIZE 20 in an hbox is 20 * 6 / 4 = 30 wide, and SIZE 16 in a vbox is 16 * 13 / 8 = 26 high. In a
// vbox the first number of "7x99" becomes the height. RASTERSIZE 0 or an unreadable value counts
// as no size.
TEST_F(NaturalSizeTest, FillsTakeTheirSizeFromTheNearestBox) {
  struct Case {
    const char *label;
    const char *rastersize;
    const char *size;
    int width;
    int height;
    unsigned expand;
  };
  /* fill directly in an hbox / a vbox */
  const Case in_hbox[] = {
      {"no size", nullptr, nullptr, 0, 0, 0x80},   {"SIZE 20", nullptr, "20", 30, 0, 0},
      {"RASTERSIZE 7", "7", nullptr, 7, 0, 0},     {"RASTERSIZE 0", "0", nullptr, 0, 0, 0x80},
      {"unreadable", "wide", nullptr, 0, 0, 0x80},
  };
  const Case in_vbox[] = {
      {"no size", nullptr, nullptr, 0, 0, 0x10},
      {"SIZE 16", nullptr, "16", 0, 26, 0},
      {"RASTERSIZE 7x99", "7x99", nullptr, 0, 7, 0},
  };
  // Runs the vbox cases when horizontal is 0 and the hbox cases when it is 1. The arrays are
  // copied into vectors so that one loop can take either.
  for (int horizontal = 0; horizontal < 2; ++horizontal) {
    for (const Case &c : horizontal ? std::vector<Case>(std::begin(in_hbox), std::end(in_hbox))
                                    : std::vector<Case>(std::begin(in_vbox), std::end(in_vbox))) {
      SCOPED_TRACE(std::string(horizontal ? "hbox: " : "vbox: ") + c.label);
      ZamElement *fill = ZamFill();
      ZamSetAttribute(fill, "EXPAND", "YES"); /* ignored by fills */
      if (c.rastersize) ZamSetAttribute(fill, "RASTERSIZE", c.rastersize);
      if (c.size) ZamSetAttribute(fill, "SIZE", c.size);
      ZamElement *box = horizontal ? ZamHbox(fill, nullptr) : ZamVbox(fill, nullptr);
      // The fill is measured alone but already inside its box; a fill with no box above it gets no
      // size, as shown below.
      EXPECT_EQ(static_cast<int>(c.expand), natural_size(box->first_child));
      EXPECT_EQ(c.width, fill->natural_width);
      EXPECT_EQ(c.height, fill->natural_height);
      EXPECT_EQ(c.expand, fill->expand);
      ZamDestroy(box);
    }
  }
}

// Through a frame the fill still finds the hbox above and takes its width of 30, but it does not
// expand. The unsized fill between two buttons stays 0 x 0, so the vbox is 25 + 0 + 25 = 50 high.
TEST_F(NaturalSizeTest, FillInsideAFrameUsesTheOuterBoxButDoesNotExpand) {
  ZamElement *fill = ZamFill();
  ZamSetAttribute(fill, "SIZE", "20");
  ZamElement *hbox = ZamHbox(ZamFrame(fill), nullptr);
  natural_size(hbox);
  EXPECT_EQ(30, fill->natural_width);
  EXPECT_EQ(0, fill->natural_height);
  EXPECT_EQ(0u, fill->expand);

  ZamElement *lonely = ZamFill();
  ZamSetAttribute(lonely, "SIZE", "20");
  natural_size(lonely);
  EXPECT_EQ(0, lonely->natural_width);
  EXPECT_EQ(0, lonely->natural_height);
  EXPECT_EQ(0u, lonely->expand);
  ZamDestroy(lonely);

  /* A fill without size between two buttons of a vbox. */
  ZamElement *spacer = ZamFill();
  ZamElement *vbox = ZamVbox(ZamButton("a", nullptr), spacer, ZamButton("b", nullptr), nullptr);
  natural_size(vbox);
  EXPECT_EQ(0x10u, spacer->expand);
  EXPECT_EQ(0, spacer->natural_width);
  EXPECT_EQ(0, spacer->natural_height);
  EXPECT_EQ(50, vbox->natural_height);
  EXPECT_EQ(0x10u, vbox->expand); /* the vbox's own 0xF0 and the fill's 0x10 */
  ZamDestroy(vbox);
  ZamDestroy(hbox);
}

// A frame adds 4 to each dimension of its child (30 x 40 becomes 34 x 44), plus 13 for a title.
// RASTERSIZE raises this size but never lowers it. The frame's expand is its own YES limited by
// its child.
TEST_F(NaturalSizeTest, FramesAddBordersAndTitle) {
  struct Case {
    const char *label;
    const char *title;
    const char *rastersize;
    int width;
    int height;
  } cases[] = {
      {"no title", nullptr, nullptr, 34, 44},
      {"title", "Options", nullptr, 34, 13 + 44},
      {"attribute larger", nullptr, "100x60", 100, 60},
      {"attribute smaller", nullptr, "10x10", 34, 44},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    ZamElement *frame = ZamFrame(sized_canvas("30x40"));
    if (c.title) ZamSetAttribute(frame, "TITLE", c.title);
    if (c.rastersize) ZamSetAttribute(frame, "RASTERSIZE", c.rastersize);
    EXPECT_EQ(0xF0, natural_size(frame));
    EXPECT_EQ(c.width, frame->natural_width);
    EXPECT_EQ(c.height, frame->natural_height);
    ZamDestroy(frame);
  }
  ZamElement *frame = ZamFrame(ZamButton("b", nullptr));
  EXPECT_EQ(0, natural_size(frame)); /* own YES and the button's NO */
  ZamDestroy(frame);
}

// The radio is exactly its vbox: the wider toggle, at 18 + 20, and two toggle heights of 16.
// Toggles do not expand, so the radio returns 0.
TEST_F(NaturalSizeTest, RadioTakesItsChildsSize) {
  ZamElement *radio = ZamRadio(ZamVbox(ZamToggle("One", nullptr), ZamToggle("Two", nullptr), nullptr));
  EXPECT_EQ(0, natural_size(radio));
  EXPECT_EQ(18 + 20, radio->natural_width);
  EXPECT_EQ(32, radio->natural_height);
  ZamDestroy(radio);
}

// For a dialog, a given RASTERSIZE wins even below the child's 30 x 40. A missing dimension takes
// the larger of the current size and the child's: current height 100 beats 40, current 10 loses to
// 40, and current width 70 beats 30. With nothing given, the current 500 x 500 is ignored.
TEST_F(NaturalSizeTest, DialogSizeAttributesAgainstItsChild) {
  struct Case {
    const char *label;
    const char *rastersize;
    int current_width;
    int current_height;
    int width;
    int height;
  } cases[] = {
      {"nothing given: the child's", nullptr, 500, 500, 30, 40},
      {"both given, even below the child", "10x20", 0, 0, 10, 20},
      {"width only: height from current", "300x", 0, 100, 300, 100},
      {"width only: height from child", "300x", 0, 10, 300, 40},
      {"height only", "x300", 70, 0, 70, 300},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    ZamElement *dialog = ZamDialog(sized_canvas("30x40"));
    if (c.rastersize) ZamSetAttribute(dialog, "RASTERSIZE", c.rastersize);
    dialog->current_width = c.current_width;
    dialog->current_height = c.current_height;
    EXPECT_EQ(0xF0, natural_size(dialog)); /* own NO, the canvas's YES */
    EXPECT_EQ(c.width, dialog->natural_width);
    EXPECT_EQ(c.height, dialog->natural_height);
    ZamDestroy(dialog);
  }
}

// A screen fraction on a dialog subtracts the decoration: 1025 / 2 - 8 = 504 wide and 769 / 4 - 42
// = 150 high.
TEST_F(NaturalSizeTest, DialogFractionOfTheScreenWithDecoration) {
  headless_set_decoration(8, 42);
  ZamElement *dialog = ZamDialog(nullptr);
  ZamSetAttribute(dialog, "SIZE", "HALFxQUARTER");
  natural_size(dialog);
  EXPECT_EQ(1025 / 2 - 8, dialog->natural_width);
  EXPECT_EQ(769 / 4 - 42, dialog->natural_height);
  ZamDestroy(dialog);
}

// A class created with no methods measures through GETSIZE, so RASTERSIZE 70x20 is taken as is and
// the result is 0xF0. The SETNATURALSIZE set later is used at the next measurement, here through
// the hbox, whose expand is then limited to the child's 0x40.
TEST_F(NaturalSizeTest, ClassElementsUseTheirClassMethods) {
  ZamClass *probe = ZamNewClass("probe", nullptr);
  ASSERT_NE(nullptr, probe);
  ZamElement *element = ZamCreateNoArgs("probe");
  ASSERT_NE(nullptr, element);
  ZamSetAttribute(element, "RASTERSIZE", "70x20");
  /* default SETNATURALSIZE: GETSIZE, which is read_size_attributes */
  EXPECT_EQ(0xF0, natural_size(element));
  EXPECT_EQ(70, element->natural_width);
  EXPECT_EQ(20, element->natural_height);

  // The unary + turns the captureless lambda into a plain function pointer, which reinterpret_cast
  // then converts to ZamMethod.
  ZamSetClassMethod(probe, "SETNATURALSIZE", reinterpret_cast<ZamMethod>(+[](ZamElement *e) -> int {
                      e->natural_width = 11;
                      e->natural_height = 22;
                      e->expand = 0x40;
                      return 0;
                    }));
  ZamElement *box = ZamHbox(element, nullptr);
  natural_size(box);
  EXPECT_EQ(11, element->natural_width);
  EXPECT_EQ(0x40, box->expand);
  ZamDestroy(box);
}

// The image's WIDTH is raised to INT_MAX after creation. The button's width then stops at INT_MAX
// instead of overflowing, while its height is the image's 2 plus 6.
TEST_F(NaturalSizeTest, HugeImageSizesSaturate) {
  std::vector<unsigned char> pixels(4, 0);
  ZamElement *image = ZamImage(2, 2, pixels.data());
  ZamSetHandle("huge", image);
  ZamSetAttribute(image, "WIDTH", "2147483647");
  ZamElement *button = ZamButton("b", nullptr);
  ZamSetAttribute(button, "IMAGE", "huge");
  natural_size(button);
  EXPECT_EQ(2147483647, button->natural_width);
  EXPECT_EQ(2 + 6, button->natural_height);
  ZamDestroy(button);
  ZamDestroy(image);
}
