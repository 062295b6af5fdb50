/* The split box on a shown dialog: its child and handle live inside its
 * window, and the handle dragged with real button input (the pointer moved
 * by SetCursorPos, also far beyond the screen) resizes the child's native
 * window, never below the child's natural size. */
#include "controls_test_fixture.h"

namespace {

/* The outer size of the element's native window. */
SIZE window_size(ZamElement *element) {
  RECT rect;
  GetWindowRect(hwnd(element), &rect);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

/* The centre of a window, on the screen. */
POINT centre_on_screen(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

/* The handle: the child of the box's window that is not its overlay box's
 * content, found from the native side. */
HWND handle_window(ZamElement *sbox, ZamElement *child) {
  for (HWND window = GetWindow(hwnd(sbox), GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT)) {
    if (window != hwnd(child)) return window;
  }
  return nullptr;
}

/* Four split boxes side by side, each around a 100 x 50 multiline that
 * takes the space its box gives it. */
class ShownSboxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    open_shown_suite();
    ZamElement *boxes[5] = {};
    const char *directions[4] = {"EAST", "WEST", "SOUTH", "NORTH"};
    for (int i = 0; i < 4; ++i) {
      children[i] = ZamMultiLine(nullptr);
      ZamSetAttributes(children[i], "RASTERSIZE=100x50, EXPAND=YES");
      boxes[i] = sboxes[i] = ZamSbox(children[i]);
      ZamSetAttribute(sboxes[i], "DIRECTION", directions[i]);
    }
    shown_dialog = ZamDialog(ZamHboxFromArray(boxes));
    ZamSetAttribute(shown_dialog, "TITLE", "split boxes");
    show_in_front(shown_dialog, 40, 40);
  }
  static void TearDownTestSuite() { close_shown_suite(shown_dialog); }
  /* Every box back at its smallest size. */
  void SetUp() override {
    ASSERT_TRUE(shown_dialog && IsWindowVisible(hwnd(shown_dialog)));
    for (ZamElement *sbox : sboxes) ZamSetAttribute(sbox, "RASTERSIZE", "0x0");
    SetForegroundWindow(hwnd(shown_dialog));
    settle();
  }
  static inline ZamElement *shown_dialog = nullptr;
  static inline ZamElement *sboxes[4] = {};
  static inline ZamElement *children[4] = {};
};

TEST_F(ShownSboxTest, ChildAndHandleLiveInsideTheBoxWindow) {
  const struct {
    int index;
    RECT handle, child;
  } cases[] = {
      {0, {100, 0, 105, 55}, {0, 0, 100, 55}},
      {1, {0, 0, 5, 55}, {5, 0, 105, 55}},
      {2, {0, 50, 100, 55}, {0, 0, 100, 50}},
      {3, {0, 0, 100, 5}, {0, 5, 100, 55}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.index);
    ZamElement *sbox = sboxes[c.index];
    ZamElement *child = children[c.index];
    EXPECT_EQ(hwnd(sbox), GetParent(hwnd(child)));
    EXPECT_EQ(0, style(sbox) & WS_BORDER);
    HWND handle = handle_window(sbox, child);
    ASSERT_NE(nullptr, handle);
    EXPECT_NE(0, GetWindowLongPtrA(handle, GWL_STYLE) & WS_BORDER);
    RECT handle_rect = rect_in_parent(handle);
    RECT child_rect = rect_in_parent(hwnd(child));
    EXPECT_TRUE(EqualRect(&c.handle, &handle_rect))
        << handle_rect.left << "," << handle_rect.top << " " << handle_rect.right << "," << handle_rect.bottom;
    EXPECT_TRUE(EqualRect(&c.child, &child_rect))
        << child_rect.left << "," << child_rect.top << " " << child_rect.right << "," << child_rect.bottom;
  }
}

/* Press on the handle, move the pointer to the target (relative to the
 * press; SetCursorPos keeps it on the screen), release. The child's
 * native size follows the pointer's real move, limited to the minimum. */
TEST_F(ShownSboxTest, HandleDraggedWithTheMouse) {
  struct Case {
    const char *name;
    int index;
    int dx, dy;
    bool horizontal;
    int sign; /* +1: the size grows with the move; -1: against it */
  } cases[] = {
      {"east 30 right", 0, 30, 0, true, 1},
      {"east far beyond the screen", 0, 100000, 0, true, 1},
      {"east left past the minimum", 0, -60, 0, true, 1},
      {"west 30 left", 1, -30, 0, true, -1},
      {"west right past the minimum", 1, 30, 0, true, -1},
      {"west far right beyond the screen", 1, 100000, 0, true, -1},
      {"south up past the minimum", 2, 0, -40, false, 1},
      {"south 25 down", 2, 0, 25, false, 1},
      {"north far up beyond the screen", 3, 0, -100000, false, -1},
      {"north down past the minimum", 3, 0, 30, false, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ZamElement *sbox = sboxes[c.index];
    ZamElement *child = children[c.index];
    SIZE before = window_size(child);
    HWND handle = handle_window(sbox, child);
    POINT press = centre_on_screen(handle);
    SetCursorPos(press.x, press.y);
    settle();
    /* The pointer over the handle shows the resize cursor of its axis. */
    EXPECT_EQ(c.horizontal ? "RESIZE_W" : "RESIZE_N", attribute(element_of_window(handle), "CURSOR"));
    send({mouse_input(MOUSEEVENTF_LEFTDOWN)});
    settle();
    SetCursorPos(press.x + c.dx, press.y + c.dy);
    POINT reached;
    GetCursorPos(&reached);
    int moved = c.horizontal ? reached.x - press.x : reached.y - press.y;
    int grown = c.sign * moved;
    int expected = (c.horizontal ? 100 : 50) + (grown > 0 ? grown : 0);
    pump_until([&] { return (c.horizontal ? window_size(child).cx : window_size(child).cy) == expected; });
    send({mouse_input(MOUSEEVENTF_LEFTUP)});
    settle();
    SIZE after = window_size(child);
    if (c.horizontal) {
      EXPECT_EQ(expected, after.cx);
      EXPECT_EQ(before.cy, after.cy);
    } else {
      EXPECT_EQ(expected, after.cy);
      EXPECT_EQ(before.cx, after.cx);
    }
    /* The drag ended with the release: moving on changes nothing. */
    SetCursorPos(press.x + c.dx / 2, press.y + c.dy / 2);
    settle();
    EXPECT_EQ(after.cx, window_size(child).cx);
    EXPECT_EQ(after.cy, window_size(child).cy);
  }
}

/* The handle losing the focus in the middle of a drag ends it: the pointer
 * moving on with the button still down changes nothing. */
TEST_F(ShownSboxTest, FocusLostEndsTheDrag) {
  ZamElement *child = children[0];
  POINT press = centre_on_screen(handle_window(sboxes[0], child));
  SetCursorPos(press.x, press.y);
  settle();
  send({mouse_input(MOUSEEVENTF_LEFTDOWN)});
  settle();
  SetCursorPos(press.x + 20, press.y);
  ASSERT_TRUE(pump_until([&] { return window_size(child).cx == 120; }));
  SetFocus(hwnd(children[1]));
  settle();
  SetCursorPos(press.x + 50, press.y);
  settle();
  send({mouse_input(MOUSEEVENTF_LEFTUP)});
  settle();
  EXPECT_EQ(120, window_size(child).cx);
}

/* A size set on the mapped box is what it asks for, never less than its
 * minimum; the dialog is laid out again at once. */
TEST_F(ShownSboxTest, RasterSizeOnTheMappedBox) {
  const struct {
    int index;
    const char *size;
    int width, height;
  } cases[] = {
      {0, "300x10", 295, 55}, {0, "20x20", 100, 55},         {2, "10x90", 100, 85},
      {2, "5x-40", 100, 50},  {0, "999999999x1", 32762, 55},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.size);
    ZamSetAttribute(sboxes[c.index], "RASTERSIZE", c.size);
    settle(2);
    EXPECT_EQ(c.width, window_size(children[c.index]).cx);
    EXPECT_EQ(c.height, window_size(children[c.index]).cy);
  }
}

}  // namespace

/* A split box without a child is its handle alone, mapped, laid out and
 * destroyed without harm. */
TEST_F(ControlsTest, SboxWithoutChildIsTheHandleAlone) {
  ZamElement *sbox = ZamSbox(nullptr);
  ZamElement *dialog = dialog_of(ZamHbox(ZamLabel("left"), sbox, nullptr));
  ASSERT_NE(nullptr, hwnd(sbox));
  HWND handle = GetWindow(hwnd(sbox), GW_CHILD);
  ASSERT_NE(nullptr, handle);
  RECT rect = rect_in_parent(handle);
  EXPECT_EQ(5, rect.right - rect.left);
  EXPECT_EQ(5, ZamGetNaturalWidth(sbox));
  EXPECT_EQ(0, ZamGetNaturalHeight(sbox));
  ZamSetAttribute(sbox, "RASTERSIZE", "50x50");
  EXPECT_EQ(50, ZamGetCurrentWidth(sbox));
  (void)dialog;
}
