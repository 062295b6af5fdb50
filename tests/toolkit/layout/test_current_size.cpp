/*
 * Checks layout once natural sizes are known: tests set natural sizes and expand bits on elements
 * by hand, as the natural-size pass would have left them, then call current_size to share out an
 * offered size and place to set positions, and compare each child's current size and x/y. Box
 * cases are written for an hbox and run again turned on their side as a vbox, with natural sizes
 * swapped and expand bits moved to the vertical pair. Controls, frames, radios, zboxes,
 * class-defined elements with their own SETCURRENTSIZE and SETPOSITION methods, and null elements
 * are checked too. The fixture's character height of 13 is the frame title's height.
 */
#include <string>
#include <vector>

#include "layout_fixture.h"

namespace {

/* A canvas child with given natural width/height and expand bits, as pass 1
 * would have left it. */
struct ChildSpec {
  // Natural width written straight into the child before any current_size call.
  int natural_width;
  int natural_height;
  // Copied into the child's expand field; the control cases show 0xC0 bits acting along the width
  // and 0x30 bits along the height.
  unsigned expand;
};

// Builds an hbox or vbox of canvases whose natural sizes and expand bits are set by hand rather
// than computed; the box's own natural size is left for the caller.
ZamElement *box_of(bool horizontal, unsigned expand, const std::vector<ChildSpec> &children) {
  ZamElement *box = horizontal ? ZamHbox(nullptr) : ZamVbox(nullptr);
  box->expand = expand;
  for (const ChildSpec &desc : children) {
    ZamElement *child = ZamCanvas("");
    child->natural_width = desc.natural_width;
    child->natural_height = desc.natural_height;
    child->expand = desc.expand;
    ZamAppend(box, child);
  }
  return box;
}

// Children in sibling order, first_child then next_sibling, which is the order the expected sizes
// are listed in.
std::vector<ZamElement *> children_of(ZamElement *parent) {
  std::vector<ZamElement *> out;
  for (ZamElement *c = parent->first_child; c; c = c->next_sibling) out.push_back(c);
  return out;
}

}  // namespace

using CurrentSizeTest = LayoutTest;

TEST_F(CurrentSizeTest, BoxesShareFreeSpace) {
  struct Case {
    const char *label;
    unsigned box_expand;
    std::vector<ChildSpec> children;
    const char *gap;
    int offered;
    std::vector<int> sizes; /* children's current size along the axis */
  } cases[] = {
      {"expanding child takes all, fill none", 0xF0, {{100, 20, 0xF0}, {50, 20, 0x80}}, nullptr, 300, {250, 50}},
      {"fills share when nothing expands", 0x80, {{100, 20, 0x80}, {50, 20, 0x80}}, nullptr, 300, {175, 125}},
      {"three share 100, one pixel left", 0xF0, {{0, 5, 0xF0}, {0, 5, 0xF0}, {0, 5, 0xF0}}, nullptr, 100, {33, 33, 33}},
      {"gap is not free", 0xF0, {{10, 5, 0xF0}, {10, 5, 0}}, "20", 100, {70, 10}},
      {"box without bits hands out nothing", 0x00, {{10, 5, 0xF0}, {10, 5, 0x80}}, nullptr, 100, {10, 10}},
      {"offer below natural keeps natural", 0xF0, {{60, 5, 0xF0}, {60, 5, 0xF0}}, nullptr, 50, {60, 60}},
  };
  // Worked hbox numbers: in the first case the naturals sum to 150 of 300, and all the free 150
  // goes to the 0xF0 child (250) while the 0x80 child keeps 50; in the second both carry 0x80 and
  // each gets 75. Three zero-width children offered 100 get 33 each, and the remaining 1 is not
  // handed out.
  for (int horizontal = 0; horizontal < 2; ++horizontal) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(horizontal ? "hbox: " : "vbox: ") + c.label);
      std::vector<ChildSpec> specs = c.children;
      unsigned box_expand = c.box_expand;
      if (!horizontal) {
        /* the same case turned on its side */
        box_expand = (box_expand & 0x40 ? 0x20 : 0) | (box_expand & 0x80 ? 0x10 : 0);
        for (ChildSpec &s : specs) {
          std::swap(s.natural_width, s.natural_height);
          s.expand = (s.expand & 0x40 ? 0x20 : 0) | (s.expand & 0x80 ? 0x10 : 0);
        }
      }
      ZamElement *box = box_of(horizontal, box_expand, specs);
      int along = 0;
      // The box's natural size along its axis is the sum of its children's, with no gap added even
      // in the gap case; across it is fixed at 5.
      for (const ChildSpec &s : specs) along += horizontal ? s.natural_width : s.natural_height;
      box->natural_width = horizontal ? along : 5;
      box->natural_height = horizontal ? 5 : along;
      // In the gap case the free space is 100 - 20 (gap) - 20 (naturals) = 60, all given to the
      // expanding first child: 10 + 60 = 70.
      if (c.gap) ZamSetAttribute(box, "GAP", c.gap);
      if (horizontal) {
        // Only the axis offer varies; the cross offer of 40 is above the cross natural size of 5.
        current_size(box, c.offered, 40);
      } else {
        current_size(box, 40, c.offered);
      }
      std::vector<ZamElement *> kids = children_of(box);
      ASSERT_EQ(c.sizes.size(), kids.size());
      for (size_t i = 0; i < kids.size(); ++i) {
        EXPECT_EQ(c.sizes[i], horizontal ? kids[i]->current_width : kids[i]->current_height) << "child " << i;
      }
      ZamDestroy(box);
    }
  }
}

TEST_F(CurrentSizeTest, CrossAxisGetsBoxSizeLessMargins) {
  ZamElement *box = box_of(true, 0xF0, {{10, 10, 0xF0}, {10, 10, 0x00}});
  // "3x4" gives 3 pixels at the left and right and 4 at the top and bottom, as the expected values
  // show.
  ZamSetAttribute(box, "MARGIN", "3x4");
  box->natural_width = 26;
  box->natural_height = 18;
  current_size(box, 100, 50);
  EXPECT_EQ(100, box->current_width);
  EXPECT_EQ(50, box->current_height);
  std::vector<ZamElement *> kids = children_of(box);
  // 100 less both side margins (6) and the second child's natural 10 leaves 84 for the expanding
  // first child; no gap is set.
  EXPECT_EQ(100 - 6 - 10, kids[0]->current_width);
  EXPECT_EQ(42, kids[0]->current_height); /* expands vertically */
  EXPECT_EQ(10, kids[1]->current_height); /* does not */
  ZamDestroy(box);
}

TEST_F(CurrentSizeTest, ControlsTakeTheOfferOnlyAlongTheirBits) {
  struct Case {
    unsigned expand;
    int width;
    int height;
  } cases[] = {{0x00, 20, 10}, {0xC0, 300, 10}, {0x80, 300, 10}, {0x30, 20, 200}, {0x10, 20, 200}, {0xF0, 300, 200}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expand);
    ZamElement *button = ZamButton("b", nullptr);
    button->natural_width = 20;
    button->natural_height = 10;
    button->expand = c.expand;
    // With an offer above the natural 20 x 10, an axis carrying an expand bit takes the offer and
    // the other keeps its natural size; 0x80 alone is enough for the width and 0x10 alone for the
    // height.
    current_size(button, 300, 200);
    EXPECT_EQ(c.width, button->current_width);
    EXPECT_EQ(c.height, button->current_height);
    /* below the natural size the offer is taken as is */
    current_size(button, 5, 5);
    // Below the natural size an expanding axis shrinks to the offer of 5 while a non-expanding one
    // stays natural; boxes, in contrast, keep their natural size under a small offer.
    EXPECT_EQ(c.expand & 0xC0 ? 5 : 20, button->current_width);
    EXPECT_EQ(c.expand & 0x30 ? 5 : 10, button->current_height);
    ZamDestroy(button);
  }
}

TEST_F(CurrentSizeTest, FrameHandsItsInsideToTheChild) {
  ZamElement *child = ZamCanvas("");
  ZamElement *frame = ZamFrame(child);
  ZamSetAttribute(frame, "TITLE", "T");
  natural_size(frame); /* canvas 12 x 26, frame 16 x 43 */
  current_size(frame, 100, 80);
  // The child gets the offer less 4 in each direction and, in height, less the title's 13 as well:
  // 100 - 4 = 96 and 80 - 4 - 13 = 63.
  EXPECT_EQ(96, child->current_width);
  EXPECT_EQ(80 - 4 - 13, child->current_height);
  EXPECT_EQ(100, frame->current_width);
  EXPECT_EQ(80, frame->current_height);
  /* an offer below the natural size: the frame keeps its natural size */
  current_size(frame, 1, 1);
  // The natural size computed above: 12 + 4 = 16 and 26 + 4 + 13 = 43.
  EXPECT_EQ(16, frame->current_width);
  EXPECT_EQ(43, frame->current_height);
  ZamDestroy(frame);
}

TEST_F(CurrentSizeTest, RadioAndZboxPassTheOfferOn) {
  ZamElement *inner = ZamCanvas("");
  ZamElement *radio = ZamRadio(inner);
  // natural_size runs first so the radio and its child have natural sizes for the offer to be
  // measured against.
  natural_size(radio);
  current_size(radio, 70, 80);
  // The radio passes its whole offer on to its child unchanged.
  EXPECT_EQ(70, inner->current_width);
  EXPECT_EQ(70, radio->current_width);
  EXPECT_EQ(80, radio->current_height);
  ZamDestroy(radio);

  ZamElement *a = sized_canvas("10x10");
  ZamElement *b = ZamButton("b", nullptr);
  ZamElement *zbox = ZamZbox(a, b, nullptr);
  natural_size(zbox);
  current_size(zbox, 200, 100);
  EXPECT_EQ(200, zbox->current_width);
  // Inside the zbox the canvas takes the full offered height despite its 10 x 10 RASTERSIZE, while
  // the button keeps its natural width.
  EXPECT_EQ(100, a->current_height);
  EXPECT_EQ(b->natural_width, b->current_width);
  ZamDestroy(zbox);
}

TEST_F(CurrentSizeTest, BoxPositionsFollowMarginGapAndAlignment) {
  struct Case {
    const char *alignment;
    bool horizontal;
    std::vector<int> cross; /* cross-axis position of each child */
  } cases[] = {
      {nullptr, true, {2, 2}},     {"ACENTER", true, {2 + 20, 2 + 15}},
      {"acenter", true, {2, 2}},   {"SOUTH", true, {2 + 40, 2 + 30}},
      {"ABOTTOM", true, {42, 32}}, {"EAST", true, {2, 2}},
      {nullptr, false, {3, 3}},    {"ACENTER", false, {3 + 20, 3 + 15}},
      {"ARIGHT", false, {43, 33}}, {"EAST", false, {43, 33}},
      {"SOUTH", false, {3, 3}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.horizontal ? "hbox " : "vbox ") + (c.alignment ? c.alignment : "(none)"));
    ZamElement *box = box_of(c.horizontal, 0, {{0, 0, 0}, {0, 0, 0}});
    // Both branches give "3x2": 3 pixels left and right, 2 top and bottom.
    ZamSetAttribute(box, "MARGIN", c.horizontal ? "3x2" : "3x2");
    ZamSetAttribute(box, "GAP", "5");
    // From the cases, alignment names are case-sensitive ("acenter" gives the default), and a name
    // meant for the other axis, EAST in an hbox or SOUTH in a vbox, also gives the default start.
    if (c.alignment) ZamSetAttribute(box, "ALIGNMENT", c.alignment);
    std::vector<ZamElement *> kids = children_of(box);
    kids[0]->current_width = 10;
    kids[0]->current_height = 10;
    kids[1]->current_width = 20;
    // Current sizes are set by hand because place only positions and does not size.
    kids[1]->current_height = 20;
    /* cross room: 50 - 2 x margin - child */
    box->current_width = c.horizontal ? 100 : 2 * 3 + 50;
    // The cross room is 50 either way: 54 - 2 x 2 for the hbox, 56 - 2 x 3 for the vbox. ACENTER
    // then puts the first child at 2 + (50 - 10)/2 = 22 and the second at 2 + (50 - 20)/2 = 17.
    box->current_height = c.horizontal ? 2 * 2 + 50 : 100;
    place(box, 7, 9);
    EXPECT_EQ(7, box->x);
    EXPECT_EQ(9, box->y);
    if (c.horizontal) {
      // Along the axis children follow from the margin: 7 + 3 = 10, then 10 + 10 (first width) + 5
      // (gap) = 25.
      EXPECT_EQ(7 + 3, kids[0]->x);
      EXPECT_EQ(7 + 3 + 10 + 5, kids[1]->x);
      EXPECT_EQ(9 + c.cross[0], kids[0]->y);
      EXPECT_EQ(9 + c.cross[1], kids[1]->y);
    } else {
      EXPECT_EQ(9 + 2, kids[0]->y);
      EXPECT_EQ(9 + 2 + 10 + 5, kids[1]->y);
      EXPECT_EQ(7 + c.cross[0], kids[0]->x);
      EXPECT_EQ(7 + c.cross[1], kids[1]->x);
    }
    ZamDestroy(box);
  }
}

TEST_F(CurrentSizeTest, ZboxAlignmentTable) {
  struct Case {
    const char *alignment;
    int x;
    int y;
  } cases[] = {
      {nullptr, 75, 40}, {"ACENTER", 75, 40}, {"bogus", 75, 40},   {"NORTH", 75, 0},
      {"ATOP", 75, 0},   {"SOUTH", 75, 80},   {"ABOTTOM", 75, 80}, {"WEST", 0, 40},
      {"ALEFT", 0, 40},  {"EAST", 150, 40},   {"ARIGHT", 150, 40}, {"NE", 150, 0},
      {"SE", 150, 80},   {"NW", 0, 0},        {"SW", 0, 80},       {"se", 75, 40},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.alignment ? c.alignment : "(none)");
    ZamElement *child = ZamCanvas("");
    ZamElement *zbox = ZamZbox(child, nullptr);
    ZamSetAttribute(zbox, "MARGIN", "9x9");          /* a zbox has no margin */
    ZamSetAttribute(zbox, "ALIGNMENT", c.alignment); /* null removes the constructor's "NE" */
    zbox->current_width = 200;
    zbox->current_height = 100;
    child->current_width = 50;
    child->current_height = 20;
    place(zbox, 10, 20);
    // Centre is (200 - 50)/2 = 75 and (100 - 20)/2 = 40; EAST gives 200 - 50 = 150 and SOUTH 100 -
    // 20 = 80. Unknown names and lowercase "se" fall back to the centre.
    EXPECT_EQ(10 + c.x, child->x);
    EXPECT_EQ(20 + c.y, child->y);
    ZamDestroy(zbox);
  }
}

TEST_F(CurrentSizeTest, FrameAndRadioPlaceTheirChild) {
  ZamElement *child = ZamCanvas("");
  ZamElement *frame = ZamFrame(child);
  ZamSetAttribute(frame, "TITLE", "Options");
  place(frame, 10, 10);
  // The child sits 2 pixels in from the frame's corner, plus the 13-pixel title line in height
  // while a title is set.
  EXPECT_EQ(12, child->x);
  EXPECT_EQ(12 + 13, child->y);
  // With the title removed by null, the 13 pixels drop away again.
  ZamSetAttribute(frame, "TITLE", nullptr);
  place(frame, 10, 10);
  EXPECT_EQ(12, child->y);
  ZamDestroy(frame);

  ZamElement *toggle = ZamToggle("t", nullptr);
  ZamElement *radio = ZamRadio(toggle);
  place(radio, 4, 5);
  // The radio puts its child at its own position with no offset.
  EXPECT_EQ(4, toggle->x);
  EXPECT_EQ(5, toggle->y);
  ZamDestroy(radio);
}

TEST_F(CurrentSizeTest, ClassElementsGetTheirClassMethods) {
  // Static rather than captured: the lambdas must turn into plain function pointers through unary
  // +, which only captureless lambdas allow. Starting at -1 shows whether a method was called at
  // all.
  static int offered_width, offered_height, placed_x, placed_y;
  offered_width = offered_height = placed_x = placed_y = -1;
  ZamClass *probe = ZamNewClass("probe2", nullptr);
  ZamSetClassMethod(probe, "SETCURRENTSIZE", reinterpret_cast<ZamMethod>(+[](ZamElement *, int w, int h) -> int {
                      offered_width = w;
                      offered_height = h;
                      return 0;
                    }));
  ZamSetClassMethod(probe, "SETPOSITION", reinterpret_cast<ZamMethod>(+[](ZamElement *, int x, int y) -> int {
                      placed_x = x;
                      placed_y = y;
                      return 0;
                    }));
  ZamElement *element = ZamCreateNoArgs("probe2");
  ASSERT_NE(nullptr, element);
  // current_size hands the offer straight to the class's SETCURRENTSIZE method.
  current_size(element, 31, 32);
  EXPECT_EQ(31, offered_width);
  EXPECT_EQ(32, offered_height);
  place(element, 41, 42);
  EXPECT_EQ(41, placed_x);
  EXPECT_EQ(42, placed_y);
  EXPECT_EQ(41, element->x); /* stored before the class is called */
  EXPECT_EQ(42, element->y);
  ZamDestroy(element);
}

TEST_F(CurrentSizeTest, NullElementsAreIgnored) {
  // Each entry point returns 0 for a null element, and compute_expand and apply_geometry must not
  // crash on it.
  EXPECT_EQ(0, natural_size(nullptr));
  EXPECT_EQ(0, current_size(nullptr, 1, 1));
  EXPECT_EQ(0, place(nullptr, 1, 1));
  compute_expand(nullptr);
  apply_geometry(nullptr);
  // The headless driver recorded no geometry call for any of the null calls.
  EXPECT_EQ(0, headless_geometry_count());
}
