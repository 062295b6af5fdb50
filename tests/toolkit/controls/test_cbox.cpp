/* The absolute-position box under Windows: its children's native windows
 * are children of its own window, at their "CX", "CY" and natural size;
 * the movable variant's children follow a real left-button drag and stay
 * inside the box. */
#include "controls_test_fixture.h"

namespace {

RECT rect_of(int x, int y, int width, int height) { return RECT{x, y, x + width, y + height}; }

std::string text_of_rect(const RECT &r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}

}  // namespace

TEST_F(ControlsTest, CboxChildrenSitInsideItsWindowAtTheirPlaces) {
  const struct {
    const char *title, *cx, *cy;
    int x, y;
  } cases[] = {
      {"at 10 20", "10", "20", 10, 20}, {"nowhere", nullptr, nullptr, 0, 0},           {"far", "150", "60", 150, 60},
      {"negative", "-30", "-2", 0, 0},  {"huge", "9999999999", "70000", 32767, 32767},
  };
  ZamElement *buttons[6] = {};
  for (size_t i = 0; i < 5; ++i) {
    buttons[i] = ZamButton(cases[i].title, nullptr);
    if (cases[i].cx) ZamSetAttribute(buttons[i], "CX", cases[i].cx);
    if (cases[i].cy) ZamSetAttribute(buttons[i], "CY", cases[i].cy);
  }
  ZamElement *cbox = ZamCboxFromArray(buttons);
  ZamSetAttributes(cbox, "RASTERSIZE=200x100, EXPAND=YES");
  ZamElement *label = ZamLabel("above");
  ZamElement *dialog = dialog_of(ZamVbox(label, cbox, nullptr));
  ASSERT_NE(nullptr, hwnd(cbox));
  EXPECT_EQ(hwnd(dialog), GetParent(hwnd(cbox)));
  EXPECT_EQ(0, style(cbox) & WS_BORDER);
  EXPECT_EQ("NO", attribute(cbox, "EXPAND"));
  RECT box = rect_in_parent(hwnd(cbox));
  RECT expected_box = rect_of(0, ZamGetNaturalHeight(label), 200, 100);
  EXPECT_TRUE(EqualRect(&expected_box, &box)) << text_of_rect(box);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(cases[i].title);
    ASSERT_NE(nullptr, hwnd(buttons[i]));
    EXPECT_EQ(hwnd(cbox), GetParent(hwnd(buttons[i])));
    RECT placed = rect_in_parent(hwnd(buttons[i]));
    RECT expected = rect_of(cases[i].x, cases[i].y, ZamGetNaturalWidth(buttons[i]), ZamGetNaturalHeight(buttons[i]));
    EXPECT_GT(ZamGetNaturalWidth(buttons[i]), 20);
    EXPECT_TRUE(EqualRect(&expected, &placed)) << text_of_rect(placed);
  }
}

namespace {

int clicks = 0;
int count_click(ZamElement *) {
  ++clicks;
  return ZAM_DEFAULT;
}

}  // namespace

/* A movable box on a shown dialog: the left button pressed on a child and
 * the pointer moved drags the child (its click never happens), stopping at
 * the box's edges; the new place is the child's "CX" and "CY". */
TEST_F(ControlsTest, MovableCboxChildFollowsTheMouse) {
  ZamElement *button = ZamButton("drag me", "count_click");
  ZamSetFunction("count_click", ZAM_CALLBACK(&count_click));
  ZamSetAttributes(button, "CX=30, CY=20");
  ZamElement *cbox = ZamCboxMovable(button, nullptr);
  ZamSetAttribute(cbox, "RASTERSIZE", "240x120");
  ZamElement *dialog = keep(ZamDialog(cbox));
  ZamSetAttribute(dialog, "TITLE", "movable");
  ZamShowXY(dialog, 50, 50);
  SetForegroundWindow(hwnd(dialog));
  settle();
  clicks = 0;
  const int width = ZamGetCurrentWidth(button);
  const int height = ZamGetCurrentHeight(button);
  struct Case {
    const char *name;
    int dx, dy;
    int x, y;
  } cases[] = {
      {"by 20 and 10", 20, 10, 50, 30},
      {"back up and left past the corner", -400, -400, 0, 0},
      {"beyond the far corner", 3000, 3000, 240 - width - 1, 120 - height - 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    move_pointer(button, 5, 5);
    settle();
    send({mouse_input(MOUSEEVENTF_LEFTDOWN)});
    settle();
    move_pointer(button, 5 + c.dx, 5 + c.dy);
    pump_until([&] { return rect_in_parent(hwnd(button)).left == c.x && rect_in_parent(hwnd(button)).top == c.y; });
    send({mouse_input(MOUSEEVENTF_LEFTUP)});
    settle();
    RECT placed = rect_in_parent(hwnd(button));
    RECT expected = rect_of(c.x, c.y, width, height);
    EXPECT_TRUE(EqualRect(&expected, &placed)) << text_of_rect(placed);
    EXPECT_EQ(std::to_string(c.x), attribute(button, "CX"));
    EXPECT_EQ(std::to_string(c.y), attribute(button, "CY"));
  }
  EXPECT_EQ(0, clicks);
  ZamSetGlobal("MOUSEHOOK", "OFF");
}
