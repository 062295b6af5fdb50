/*
 * Checks how a dialog tree is laid out and then handed to the headless backend. layout() assigns
 * each element's x, y, current_width and current_height and records nothing. apply_geometry()
 * turns those rectangles into a recorded list of geometry calls, and relayout() runs both for the
 * dialog that holds an element. The helpers compare rectangles and read back the calls recorded
 * since the last headless_geometry_clear(). Most tests share the fixture's dialog, whose GAP of 5
 * reaches both boxes, and several lay it out more than once to show what a second pass or a pass
 * on an inner box keeps.
 */
#include <string>
#include <vector>

#include "attributes.h"
#include "layout_fixture.h"

namespace {

struct Rect {
  int x, y, width, height;
};

// Packs the four values layout writes into one Rect, so that a whole pass can be stored and
// compared later.
Rect rect_of(const ZamElement *e) { return Rect{e->x, e->y, e->current_width, e->current_height}; }

// Compares all four values of e with expected; SCOPED_TRACE adds what to every failure message, so
// a failing row names its element.
void expect_rect(const Rect &expected, const ZamElement *e, const char *what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(expected.x, e->x);
  EXPECT_EQ(expected.y, e->y);
  EXPECT_EQ(expected.width, e->current_width);
  EXPECT_EQ(expected.height, e->current_height);
}

// Dereferences and copies each recorded call into a vector the test can index, in recording order.
std::vector<HeadlessGeometryCall> geometry_calls() {
  std::vector<HeadlessGeometryCall> out;
  for (int i = 0; i < headless_geometry_count(); ++i) out.push_back(*headless_geometry_call(i));
  return out;
}

// Returns the first call recorded for element with the given kind, or nullptr when none was
// recorded since the last clear.
const HeadlessGeometryCall *find_call(ZamElement *element, int kind) {
  for (int i = 0; i < headless_geometry_count(); ++i) {
    const HeadlessGeometryCall *call = headless_geometry_call(i);
    if (call->element == element && call->kind == kind) return call;
  }
  return nullptr;
}

}  // namespace

/* dialog( vbox( canvas, hbox( button "OK", button "Cancel" ) ) ), "GAP" 5
 * on the dialog (inherited by both boxes). Buttons: "OK" 30 x 25, "Cancel"
 * 54 x 25; hbox 89 x 25 and not expanding; canvas 12 x 26, expanding. */
class DialogLayoutTest : public LayoutTest {
 protected:
  // Builds children before the boxes that take them, and sets GAP on the dialog alone; both boxes
  // use it from there.
  void SetUp() override {
    LayoutTest::SetUp();
    canvas = ZamCanvas("");
    ok = ZamButton("OK", nullptr);
    cancel = ZamButton("Cancel", nullptr);
    buttons = ZamHbox(ok, cancel, nullptr);
    vbox = ZamVbox(canvas, buttons, nullptr);
    dialog = ZamDialog(vbox);
    ZamSetAttribute(dialog, "GAP", "5");
  }
  void TearDown() override {
    ZamDestroy(dialog);
    LayoutTest::TearDown();
  }
  ZamElement *canvas, *ok, *cancel, *buttons, *vbox, *dialog;
};

TEST_F(DialogLayoutTest, DialogTakesItsNaturalSize) {
  // With no size attribute the dialog takes its content's natural size: 30 + 5 + 54 = 89 wide and
  // 26 + 5 + 25 = 56 high. The expanding canvas is stretched from 12 to the full 89, the hbox sits
  // at 26 + 5 = 31, and Cancel sits at 30 + 5 = 35.
  EXPECT_EQ(0, layout(dialog));
  expect_rect({0, 0, 89, 56}, dialog, "dialog");
  expect_rect({0, 0, 89, 56}, vbox, "vbox");
  expect_rect({0, 0, 89, 26}, canvas, "canvas");
  expect_rect({0, 31, 89, 25}, buttons, "hbox");
  expect_rect({0, 31, 30, 25}, ok, "OK");
  expect_rect({35, 31, 54, 25}, cancel, "Cancel");
  EXPECT_EQ(0, headless_geometry_count()); /* layout alone moves nothing */
}

TEST_F(DialogLayoutTest, GivenSizeIsSharedByTheExpandingChild) {
  // The given 200 x 150 is larger than the natural 89 x 56. The extra height goes to the expanding
  // canvas alone, and the hbox keeps its natural width at the left edge.
  ZamSetAttribute(dialog, "RASTERSIZE", "200x150");
  layout(dialog);
  expect_rect({0, 0, 200, 150}, dialog, "dialog");
  expect_rect({0, 0, 200, 120}, canvas, "canvas"); /* 150 - 25 - 5 */
  expect_rect({0, 125, 89, 25}, buttons, "hbox");
  expect_rect({35, 125, 54, 25}, cancel, "Cancel");

  /* centred buttons */
  ZamSetAttribute(vbox, "ALIGNMENT", "ACENTER");
  // ACENTER on the vbox centres its non-expanding child: (200 - 89) / 2 = 55.5 gives x 55. The
  // buttons are placed inside the moved box, so OK moves to 55 as well.
  layout(dialog);
  expect_rect({55, 125, 89, 25}, buttons, "centred hbox");
  expect_rect({55, 125, 30, 25}, ok, "centred OK");
}

TEST_F(DialogLayoutTest, LayoutIsIdempotent) {
  // SIZE is in character units. The test needs only that a second layout reproduces every
  // rectangle of the first exactly.
  ZamSetAttribute(dialog, "SIZE", "200x40");
  layout(dialog);
  std::vector<Rect> first;
  // Takes a snapshot of all six rectangles; the comparison below walks the same list in the same
  // order.
  for (ZamElement *e : {dialog, vbox, canvas, buttons, ok, cancel}) first.push_back(rect_of(e));
  layout(dialog);
  int i = 0;
  for (ZamElement *e : {dialog, vbox, canvas, buttons, ok, cancel}) expect_rect(first[i++], e, "second run");
}

TEST_F(DialogLayoutTest, GeometryResizesTheDialogAndMovesControls) {
  // The decoration is added to the client size for the dialog resize: 200 + 8 = 208 and 150 + 30 =
  // 180.
  headless_set_decoration(8, 30);
  ZamSetAttribute(dialog, "RASTERSIZE", "200x150");
  layout(dialog);
  apply_geometry(dialog);
  std::vector<HeadlessGeometryCall> calls = geometry_calls();
  // Five calls are recorded: one resize, one move for each of the three controls and one
  // invalidate.
  ASSERT_EQ(5u, calls.size());
  /* the dialog first */
  EXPECT_EQ(GEOMETRY_RESIZE_DIALOG, calls[0].kind);
  EXPECT_EQ(dialog, calls[0].element);
  EXPECT_EQ(208, calls[0].width);
  EXPECT_EQ(180, calls[0].height);
  /* the canvas repaints, the buttons do not; boxes have no window */
  struct Move {
    ZamElement *element;
    Rect rect;
    int repaint;
  } moves[] = {{canvas, {0, 0, 200, 120}, 1}, {ok, {0, 125, 30, 25}, 0}, {cancel, {35, 125, 54, 25}, 0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The moves follow tree order (canvas, OK, Cancel), and each carries the rectangle layout gave
    // it.
    EXPECT_EQ(GEOMETRY_MOVE_CONTROL, calls[i + 1].kind);
    EXPECT_EQ(moves[i].element, calls[i + 1].element);
    EXPECT_EQ(moves[i].rect.x, calls[i + 1].x);
    EXPECT_EQ(moves[i].rect.y, calls[i + 1].y);
    EXPECT_EQ(moves[i].rect.width, calls[i + 1].width);
    EXPECT_EQ(moves[i].rect.height, calls[i + 1].height);
    EXPECT_EQ(moves[i].repaint, calls[i + 1].flag);
  }
  /* and the dialog is repainted last, children included */
  EXPECT_EQ(GEOMETRY_INVALIDATE_DIALOG, calls[4].kind);
  EXPECT_EQ(1, calls[4].flag);
}

TEST_F(DialogLayoutTest, ClipChildrenNoSkipsTheChildRedraw) {
  struct Case {
    const char *value;
    int all_children;
  } cases[] = {{nullptr, 1}, {"YES", 1}, {"NO", 0}, {"off", 0}, {"maybe", 1}};
  // Each case clears the record before apply_geometry, so find_call sees only that run's
  // invalidate. Only "NO" and "off" give flag 0; the unset case, "YES" and an unknown word like
  // "maybe" all give 1.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    ZamSetAttribute(dialog, "CLIPCHILDREN", c.value);
    headless_geometry_clear();
    apply_geometry(dialog);
    const HeadlessGeometryCall *call = find_call(dialog, GEOMETRY_INVALIDATE_DIALOG);
    ASSERT_NE(nullptr, call);
    EXPECT_EQ(c.all_children, call->flag);
  }
}

TEST_F(DialogLayoutTest, InnerLayoutKeepsTheElementsPlace) {
  // The whole dialog is laid out first, so the hbox already has a place, 0 / 125, to keep.
  ZamSetAttribute(dialog, "RASTERSIZE", "200x150");
  layout(dialog);
  ZamSetAttribute(ok, "TITLE", "OKAY!!"); /* 36 + 18 = 54 wide */
  // Laying out only the hbox keeps its x and y from the dialog pass and re-measures OK at 54.
  // Cancel moves to 54 + 5 = 59, so the GAP inherited from the dialog still applies.
  EXPECT_EQ(0, layout(buttons));
  EXPECT_EQ(0, buttons->x);
  EXPECT_EQ(125, buttons->y);
  expect_rect({0, 125, 54, 25}, ok, "OK");
  expect_rect({59, 125, 54, 25}, cancel, "Cancel");
  /* nothing else was touched */
  expect_rect({0, 0, 200, 120}, canvas, "canvas");
}

TEST_F(DialogLayoutTest, RelayoutLaysOutAndAppliesTheWholeDialog) {
  // relayout on a control deep in the tree lays out and applies the dialog above it. The dialog
  // gets its natural size, and both a resize and a move are recorded.
  EXPECT_EQ(0, relayout(cancel));
  expect_rect({0, 0, 89, 56}, dialog, "dialog");
  EXPECT_NE(nullptr, find_call(dialog, GEOMETRY_RESIZE_DIALOG));
  EXPECT_NE(nullptr, find_call(cancel, GEOMETRY_MOVE_CONTROL));

  headless_geometry_clear();
  // This box has no dialog above it: relayout returns 0 but records no calls and leaves its width
  // at 0.
  ZamElement *loose = ZamHbox(ZamButton("x", nullptr), nullptr);
  EXPECT_EQ(0, relayout(loose));
  // relayout also accepts null and returns 0.
  EXPECT_EQ(0, relayout(nullptr));
  EXPECT_EQ(0, headless_geometry_count());
  EXPECT_EQ(0, loose->current_width);
  // layout reports a null element with 1, unlike relayout.
  EXPECT_EQ(1, layout(nullptr));
  ZamDestroy(loose);
}

using ShrinkTest = LayoutTest;

// Only the exact upper-case "YES" in SHRINK lets the dialog squeeze the 200 x 80 canvas into its
// given 100 x 50. When SHRINK is unset or lower-case "yes", box and canvas keep their natural
// size, larger than the dialog.
TEST_F(ShrinkTest, OnlyShrinkYesLetsBoxesGoBelowTheirNaturalSize) {
  struct Case {
    const char *shrink;
    Rect box;
    Rect canvas;
  } cases[] = {
      {nullptr, {0, 0, 200, 80}, {0, 0, 200, 80}},
      {"yes", {0, 0, 200, 80}, {0, 0, 200, 80}},
      {"YES", {0, 0, 100, 50}, {0, 0, 100, 50}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.shrink ? c.shrink : "(unset)");
    ZamElement *canvas = sized_canvas("200x80");
    ZamElement *box = ZamHbox(canvas, nullptr);
    ZamElement *dialog = ZamDialog(box);
    ZamSetAttribute(dialog, "RASTERSIZE", "100x50");
    if (c.shrink) ZamSetAttribute(dialog, "SHRINK", c.shrink);
    layout(dialog);
    expect_rect({0, 0, 100, 50}, dialog, "dialog");
    expect_rect(c.box, box, "box");
    expect_rect(c.canvas, canvas, "canvas");
    /* the shrink mode ends with the dialog's pass */
    layout(box);
    // Even in the "YES" case, laying out the box alone brings it back to its natural width of 200.
    EXPECT_EQ(200, box->current_width);
    ZamDestroy(dialog);
  }
}

using GeometryTest = LayoutTest;

// A drop-down list is moved with a kind of its own and a height for its open list, not its
// laid-out height. With 13-pixel lines, "5" gives 7 * 13 + 7 = 98, while unset and "0" both give
// 10 * 13 + 7 = 137. A huge count stops at INT_MAX. Without DROPDOWN "YES" the list is moved as a
// plain control with its current height.
TEST_F(GeometryTest, DropDownListsGetTheHeightOfTheOpenList) {
  struct Case {
    const char *dropdown;
    const char *visible_items;
    int kind;
    int height; /* 0: the list's current height */
  } cases[] = {
      {"YES", "5", GEOMETRY_MOVE_DROPDOWN, 7 * 13 + 7},
      {"YES", nullptr, GEOMETRY_MOVE_DROPDOWN, 10 * 13 + 7},
      {"YES", "0", GEOMETRY_MOVE_DROPDOWN, 10 * 13 + 7},
      {"YES", "2147483647", GEOMETRY_MOVE_DROPDOWN, 2147483647}, /* saturates */
      {"NO", "5", GEOMETRY_MOVE_CONTROL, 0},
      {nullptr, nullptr, GEOMETRY_MOVE_CONTROL, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.dropdown ? c.dropdown : "-") + "/" + (c.visible_items ? c.visible_items : "-"));
    ZamElement *list = ZamList(nullptr);
    // One item gives the list content to measure.
    ZamSetAttribute(list, "1", "one");
    if (c.dropdown) ZamSetAttribute(list, "DROPDOWN", c.dropdown);
    if (c.visible_items) ZamSetAttribute(list, "VISIBLE_ITEMS", c.visible_items);
    ZamElement *dialog = ZamDialog(ZamVbox(ZamLabel("above"), list, nullptr));
    layout(dialog);
    headless_geometry_clear();
    apply_geometry(dialog);
    const HeadlessGeometryCall *call = find_call(list, c.kind);
    ASSERT_NE(nullptr, call);
    EXPECT_EQ(list->x, call->x);
    // The label above is one text line high, so the list starts at y 13.
    EXPECT_EQ(13, call->y);
    EXPECT_EQ(list->current_width, call->width);
    EXPECT_EQ(c.height ? c.height : list->current_height, call->height);
    ZamDestroy(dialog);
  }
}

// A titled frame is moved as a control with flag 0. The toggle inside is placed 2 across and 2 +
// 13 down, inside the frame's border and below its title row. The radio and the fill get no move
// of their own.
TEST_F(GeometryTest, FramesMoveRadiosAndFillsDoNot) {
  ZamElement *toggle = ZamToggle("t", nullptr);
  ZamElement *radio = ZamRadio(toggle);
  ZamElement *fill = ZamFill();
  ZamElement *frame = ZamFrame(ZamHbox(radio, fill, nullptr));
  ZamSetAttribute(frame, "TITLE", "Choice");
  ZamElement *dialog = ZamDialog(frame);
  layout(dialog);
  apply_geometry(dialog);
  const HeadlessGeometryCall *frame_move = find_call(frame, GEOMETRY_MOVE_CONTROL);
  ASSERT_NE(nullptr, frame_move);
  EXPECT_EQ(0, frame_move->flag);
  EXPECT_EQ(frame->current_width, frame_move->width);
  const HeadlessGeometryCall *toggle_move = find_call(toggle, GEOMETRY_MOVE_CONTROL);
  ASSERT_NE(nullptr, toggle_move);
  EXPECT_EQ(2, toggle_move->x);
  EXPECT_EQ(2 + 13, toggle_move->y);
  EXPECT_EQ(nullptr, find_call(radio, GEOMETRY_MOVE_CONTROL));
  EXPECT_EQ(nullptr, find_call(fill, GEOMETRY_MOVE_CONTROL));
  EXPECT_EQ(4, headless_geometry_count()); /* dialog, frame, toggle, invalidate */
  ZamDestroy(dialog);
}

// class_set_natural_size and class_get_size reach the layout code for a label without a class.
// "abc" is 3 * 6 = 18 wide, and the size call returns flags 3 with the RASTERSIZE values, as
// read_size_attributes does.
TEST_F(GeometryTest, CoreDispatchReachesLayoutForElementsWithoutClass) {
  ZamElement *label = ZamLabel("abc");
  class_set_natural_size(label);
  EXPECT_EQ(18, label->natural_width);
  int width = -1, height = -1;
  ZamSetAttribute(label, "RASTERSIZE", "40x20");
  EXPECT_EQ(3, class_get_size(label, &width, &height));
  EXPECT_EQ(40, width);
  EXPECT_EQ(20, height);
  ZamDestroy(label);
}
