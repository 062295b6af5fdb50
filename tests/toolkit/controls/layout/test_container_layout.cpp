/* The layout of the absolute-position box and the split box with the
 * headless driver (character 6 x 13, button border 3): the sizes they ask
 * for, where their children go, what the native moves would be, and the
 * split box's drag arithmetic. */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "containers.h"
#include "headless_layout.h"
#include "layout.h"
#include "zam.h"

namespace {

class ContainerLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, ZamOpen());
    ASSERT_NE(nullptr, cbox_register());
    ASSERT_NE(nullptr, sbox_register(nullptr));
    headless_set_decoration(0, 0);
    headless_geometry_clear();
  }
  void TearDown() override {
    ZamClose();
    headless_geometry_clear();
  }
};

struct Rect {
  int x, y, width, height;
  bool operator==(const Rect &other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height;
  }
};
std::ostream &operator<<(std::ostream &out, const Rect &r) {
  return out << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
}

Rect laid_out(ZamElement *element) {
  return Rect{ZamGetX(element), ZamGetY(element), ZamGetCurrentWidth(element), ZamGetCurrentHeight(element)};
}

/* The last native move asked for the element; width -1 when none. */
Rect last_move(ZamElement *element) {
  Rect found = {0, 0, -1, -1};
  for (int i = 0; i < headless_geometry_count(); ++i) {
    const HeadlessGeometryCall *call = headless_geometry_call(i);
    if (call->kind == GEOMETRY_MOVE_CONTROL && call->element == element)
      found = Rect{call->x, call->y, call->width, call->height};
  }
  return found;
}

std::string text(const char *value) { return value ? value : "(null)"; }

/* An empty label (0 wide, 13 high) above the box, so that the box itself
 * does not sit at (0, 0): the children's places stay relative to the box. */
ZamElement *dialog_with_label_above(ZamElement *box) { return ZamDialog(ZamVbox(ZamLabel(""), box, nullptr)); }

TEST_F(ContainerLayoutTest, CboxPlacesChildrenAtTheirCoordinatesAndAsksForItsOwnSize) {
  struct Case {
    const char *name;
    const char *size_attribute, *size, *cx, *cy;
    int width, height, x, y;
  } cases[] = {
      {"raster size and coordinates", "RASTERSIZE", "200x100", "10", "20", 200, 100, 10, 20},
      {"no coordinates", "RASTERSIZE", "200x100", nullptr, nullptr, 200, 100, 0, 0},
      {"no size", nullptr, nullptr, "10", "20", 0, 0, 10, 20},
      {"width only", "RASTERSIZE", "200x", "3", "4", 200, 0, 3, 4},
      {"character units", "SIZE", "40x16", "3", "4", 60, 26, 3, 4},
      {"negative coordinates", "RASTERSIZE", "200x100", "-40", "-1", 200, 100, 0, 0},
      {"huge coordinates", "RASTERSIZE", "200x100", "99999999999", "40000", 200, 100, 32767, 32767},
      {"negative size", "RASTERSIZE", "-5x-7", "1", "1", 0, 0, 1, 1},
      {"huge size", "RASTERSIZE", "2000000000x100", "1", "1", 32767, 100, 1, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    headless_geometry_clear();
    ZamElement *button = ZamButton("OK", nullptr);
    if (c.cx) ZamSetAttribute(button, "CX", c.cx);
    if (c.cy) ZamSetAttribute(button, "CY", c.cy);
    ZamElement *cbox = ZamCreate("cbox", button, nullptr);
    ASSERT_NE(nullptr, cbox);
    if (c.size_attribute) ZamSetAttribute(cbox, c.size_attribute, c.size);
    ZamElement *dialog = dialog_with_label_above(cbox);
    ASSERT_EQ(0, layout(dialog));
    apply_geometry(dialog);
    EXPECT_EQ(c.width, ZamGetNaturalWidth(cbox));
    EXPECT_EQ(c.height, ZamGetNaturalHeight(cbox));
    EXPECT_EQ((Rect{0, 13, c.width, c.height}), laid_out(cbox));
    /* "OK": 12 + 2 x (6 + 3) by 13 + 6 + 2 x 3, its natural size. */
    EXPECT_EQ((Rect{c.x, c.y, 30, 25}), laid_out(button));
    EXPECT_EQ((Rect{c.x, c.y, 30, 25}), last_move(button));
    EXPECT_EQ((Rect{0, 13, c.width, c.height}), last_move(cbox));
    ZamDestroy(dialog);
  }
}

/* Space offered beyond its size does not reach the box or its children,
 * and it never reads as expanding. */
TEST_F(ContainerLayoutTest, CboxKeepsItsSizeInALargerDialog) {
  ZamElement *canvas = ZamCanvas(nullptr);
  ZamSetAttributes(canvas, "RASTERSIZE=40x30, CX=7, CY=8, EXPAND=YES");
  ZamElement *cbox = ZamCreate("cbox", canvas, nullptr);
  ZamSetAttributes(cbox, "RASTERSIZE=200x100, EXPAND=YES, SCROLLBAR=YES");
  ZamElement *dialog = ZamDialog(ZamHbox(cbox, nullptr));
  ZamSetAttribute(dialog, "RASTERSIZE", "500x400");
  layout(dialog);
  EXPECT_EQ("NO", text(ZamGetAttribute(cbox, "EXPAND")));
  EXPECT_EQ("NO", text(ZamGetAttribute(cbox, "SCROLLBAR")));
  EXPECT_EQ((Rect{0, 0, 200, 100}), laid_out(cbox));
  EXPECT_EQ((Rect{7, 8, 40, 30}), laid_out(canvas));
  ZamDestroy(dialog);
}

TEST_F(ContainerLayoutTest, DraggedCboxChildStaysInsideTheBox) {
  struct Case {
    int x, y, width, height, box_width, box_height, new_x, new_y;
  } cases[] = {
      {10, 20, 30, 25, 200, 100, 10, 20},        {-5, -9, 30, 25, 200, 100, 0, 0},
      {190, 90, 30, 25, 200, 100, 169, 74},      {50, 50, 300, 25, 200, 100, 0, 50},
      {2000000000, 5, 30, 25, 200, 100, 169, 5},
  };
  for (const Case &c : cases) {
    int x = -1;
    int y = -1;
    cbox_drag_position(c.x, c.y, c.width, c.height, c.box_width, c.box_height, &x, &y);
    EXPECT_EQ(c.new_x, x) << c.x << "," << c.y;
    EXPECT_EQ(c.new_y, y) << c.x << "," << c.y;
  }
}

/* The child of every split box is a 100 x 50 canvas; a missing child
 * leaves the handle alone. */
TEST_F(ContainerLayoutTest, SboxHandleOnTheSideItsDirectionNames) {
  struct Case {
    const char *direction;
    bool with_child;
    int width, height;
    Rect handle, child;
  } cases[] = {
      {nullptr, true, 105, 50, {100, 0, 5, 50}, {0, 0, 100, 50}},
      {"EAST", true, 105, 50, {100, 0, 5, 50}, {0, 0, 100, 50}},
      {"WEST", true, 105, 50, {0, 0, 5, 50}, {5, 0, 100, 50}},
      {"SOUTH", true, 100, 55, {0, 50, 100, 5}, {0, 0, 100, 50}},
      {"NORTH", true, 100, 55, {0, 0, 100, 5}, {0, 5, 100, 50}},
      {"north", true, 105, 50, {100, 0, 5, 50}, {0, 0, 100, 50}},
      {"Sideways", true, 105, 50, {100, 0, 5, 50}, {0, 0, 100, 50}},
      {"EAST", false, 5, 0, {0, 0, 5, 0}, {0, 0, 0, 0}},
      {"SOUTH", false, 0, 5, {0, 0, 0, 5}, {0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(text(c.direction) + (c.with_child ? " with a child" : " without a child"));
    headless_geometry_clear();
    ZamElement *child = nullptr;
    if (c.with_child) {
      child = ZamCanvas(nullptr);
      ZamSetAttribute(child, "RASTERSIZE", "100x50");
    }
    ZamElement *sbox = ZamCreate("sbox", child, nullptr);
    ASSERT_NE(nullptr, sbox);
    if (c.direction) ZamSetAttribute(sbox, "DIRECTION", c.direction);
    ZamElement *dialog = dialog_with_label_above(sbox);
    layout(dialog);
    apply_geometry(dialog);
    SboxRecord *record = sbox_record_of(sbox);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(c.width, ZamGetNaturalWidth(sbox));
    EXPECT_EQ(c.height, ZamGetNaturalHeight(sbox));
    EXPECT_EQ((Rect{0, 13, c.width, c.height}), last_move(sbox));
    EXPECT_EQ(c.handle, laid_out(record->handle));
    EXPECT_EQ(c.handle, last_move(record->handle));
    EXPECT_EQ(c.child, laid_out(record->child_box));
    if (child) {
      EXPECT_EQ(c.child, last_move(child));
    }
    ZamDestroy(dialog);
  }
}

TEST_F(ContainerLayoutTest, SboxReadsNoGapMarginOrExpansion) {
  ZamElement *sbox = ZamCreate("sbox", ZamButton("OK", nullptr), nullptr);
  ZamSetAttributes(sbox, "GAP=9, MARGIN=4x4, EXPAND=YES, SCROLLBAR=YES");
  const struct {
    const char *name, *expected;
  } cases[] = {{"GAP", "0"}, {"MARGIN", "0x0"}, {"EXPAND", "NO"}, {"SCROLLBAR", "NO"}, {"BGCOLOR", "128 128 128"}};
  for (const auto &c : cases) EXPECT_EQ(c.expected, text(ZamGetAttribute(sbox, c.name))) << c.name;
  ZamSetAttribute(sbox, "BGCOLOR", "1 2 3");
  EXPECT_EQ("1 2 3", text(ZamGetAttribute(sbox, "BGCOLOR")));
  /* "COLOR" paints the handle, a copy of the value. */
  ZamStoreAttribute(sbox, "COLOR", "10 20 30");
  ZamStoreAttribute(sbox, "COLOR", "40 50 60");
  EXPECT_EQ("40 50 60", text(ZamGetAttribute(sbox_record_of(sbox)->handle, "BGCOLOR")));
  ZamDestroy(sbox);
}

/* A drag from a box laid out at its minimum: the pointer's move (dx, dy)
 * in screen pixels, the size asked for after it and the child box's
 * width and height once the dialog is laid out again. */
TEST_F(ContainerLayoutTest, SboxDragNeverGoesBelowTheMinimumOrBeyondTheLimit) {
  struct Case {
    const char *direction;
    long long dx, dy;
    bool changed;
    int width, height;
    Rect child;
  } cases[] = {
      {"EAST", 30, 0, true, 135, 50, {0, 0, 130, 50}},
      {"EAST", 30, 99, true, 135, 50, {0, 0, 130, 50}},
      {"EAST", -30, 0, false, 105, 50, {0, 0, 100, 50}},
      {"EAST", 5000000000LL, 0, true, 32767, 50, {0, 0, 32762, 50}},
      {"EAST", -5000000000LL, 0, false, 105, 50, {0, 0, 100, 50}},
      {"WEST", 30, 0, false, 105, 50, {5, 0, 100, 50}},
      {"WEST", -30, 0, true, 135, 50, {5, 0, 130, 50}},
      {"SOUTH", 0, -40, false, 100, 55, {0, 0, 100, 50}},
      {"SOUTH", 40, 20, true, 100, 75, {0, 0, 100, 70}},
      {"NORTH", 0, -20, true, 100, 75, {0, 5, 100, 70}},
      {"NORTH", 0, 5000000000LL, false, 100, 55, {0, 5, 100, 50}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.direction) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
    ZamElement *child = ZamCanvas(nullptr);
    ZamSetAttribute(child, "RASTERSIZE", "100x50");
    ZamElement *sbox = ZamCreate("sbox", child, nullptr);
    ZamSetAttribute(sbox, "DIRECTION", c.direction);
    ZamElement *dialog = dialog_with_label_above(sbox);
    layout(dialog);
    SboxRecord *record = sbox_record_of(sbox);
    EXPECT_EQ(c.changed, sbox_drag_size(record, record->width, record->height, c.dx, c.dy));
    EXPECT_EQ(c.width, record->width);
    EXPECT_EQ(c.height, record->height);
    ASSERT_EQ(0, relayout(sbox));
    EXPECT_EQ((Rect{0, 13, c.width, c.height}), laid_out(sbox));
    EXPECT_EQ(c.child, laid_out(record->child_box));
    EXPECT_EQ(c.child, laid_out(child));
    ZamDestroy(dialog);
  }
}

/* A size asked for before mapping is dropped; destroying a box that is
 * being dragged ends the drag. */
TEST_F(ContainerLayoutTest, SboxForgetsUnmappedRequestsAndDragsOfDestroyedBoxes) {
  ZamElement *child = ZamCanvas(nullptr);
  ZamSetAttribute(child, "RASTERSIZE", "100x50");
  ZamElement *sbox = ZamCreate("sbox", child, nullptr);
  ZamSetAttribute(sbox, "RASTERSIZE", "300x200");
  ZamElement *dialog = ZamDialog(sbox);
  layout(dialog);
  EXPECT_EQ((Rect{0, 0, 105, 50}), laid_out(sbox));
  sbox_drag().handle = sbox_record_of(sbox)->handle;
  ZamDestroy(dialog);
  EXPECT_EQ(nullptr, sbox_drag().handle);
}

/* Both boxes keep their children in an inner box, and both load from a
 * description file with children, alone or inside other boxes: every
 * child ends up below the box the file names, and a failed file gives the
 * program's own elements back from inside them. */
TEST_F(ContainerLayoutTest, BoxesLoadFromDescriptionFilesWithTheirChildren) {
  struct Case {
    const char *source;
    const char *message;               // empty: loads
    std::vector<const char *> inside;  // names that end up below x
  } cases[] = {
      {"x = cbox", "", {}},
      {"x = sbox()", "", {}},
      {"x = cbox(a = button[CX=10, CY=20](A), b = label(B))", "", {"a", "b"}},
      {"x = sbox(a = canvas)", "", {"a"}},
      {"x = sbox(a = label(A), b = fill)", "", {"a", "b"}},
      {"x = dialog(vbox(hbox(y = cbox(a = label(A)), z = sbox(b = label(B)))))", "", {"y", "a", "z", "b"}},
      {"x = cbox(y = sbox(z = cbox(a = label(A))), b = sbox(vbox(c = fill)))", "", {"y", "z", "a", "b", "c"}},
      {"x = sbox(logo)", "", {"logo"}},
      {"x = vbox(cbox(fill, logo))\ny = oops", "line 2 - expected type keyword but found identifier", {}},
      {"x = sbox(logo)\ny = oops", "line 2 - expected type keyword but found identifier", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.source);
    ZamElement *logo = ZamLabel("logo");
    ZamSetHandle("logo", logo);
    const char *file = "container_layout_fixture.zdl";
    std::FILE *f = std::fopen(file, "wb");
    ASSERT_NE(nullptr, f);
    std::fputs(c.source, f);
    std::fclose(f);
    const char *loaded = ZamLoad(file);
    std::remove(file);
    const std::string message = loaded ? loaded : "";
    if (*c.message) {
      EXPECT_NE(std::string::npos, message.find(c.message)) << message;
      EXPECT_EQ(nullptr, ZamGetHandle("x"));
      EXPECT_EQ(logo, ZamGetHandle("logo"));
      EXPECT_EQ(nullptr, ZamGetParent(logo));
      EXPECT_EQ("logo", text(ZamGetAttribute(logo, "TITLE")));
      ZamDestroy(logo);
      continue;
    }
    ASSERT_EQ("", message);
    ZamElement *x = ZamGetHandle("x");
    ASSERT_NE(nullptr, x);
    for (const char *name : c.inside) {
      ZamElement *e = ZamGetHandle(name);
      ASSERT_NE(nullptr, e) << name;
      bool below = false;
      for (ZamElement *p = ZamGetParent(e); p && !below; p = ZamGetParent(p)) below = p == x;
      EXPECT_TRUE(below) << name;
    }
    /* A loaded cbox places its children as one built in code does. */
    ZamElement *placed = std::string(c.source).find("CX=10") != std::string::npos ? ZamGetHandle("a") : nullptr;
    ZamElement *root = x;
    while (ZamGetParent(root)) root = ZamGetParent(root);
    if (placed) {
      root = ZamDialog(root);
      layout(root);
      EXPECT_EQ((Rect{10, 20, ZamGetNaturalWidth(placed), ZamGetNaturalHeight(placed)}), laid_out(placed));
    }
    const bool logo_placed = ZamGetParent(logo) != nullptr;
    ZamDestroy(root);
    if (!logo_placed) ZamDestroy(logo);
  }
}

}  // namespace
