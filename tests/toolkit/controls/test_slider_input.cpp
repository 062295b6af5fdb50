/* The slider driven through the real message loop on a shown dialog: a
 * drag from SendInput, clicks, the wheel and the navigation keys from the
 * messages Windows posts, with the value and the callbacks checked. */
#include "controls_test_fixture.h"

/* Press at the middle, drag right and beyond the end, release; the pointer
 * moving afterwards with no button reports nothing. */
TEST_F(ShownSliderTest, DragFromRealInput) {
  move_pointer(horizontal, 62, 14);
  settle();
  slider_events().clear();
  send({mouse_input(MOUSEEVENTF_LEFTDOWN)});
  ASSERT_TRUE(pump_until([] { return slider_events().size() >= 1; }));
  EXPECT_EQ("0.500000", attribute(horizontal, "VALUE"));
  move_pointer(horizontal, 87, 14);
  ASSERT_TRUE(pump_until([] { return slider_events().size() >= 2; }));
  EXPECT_EQ("0.750000", attribute(horizontal, "VALUE"));
  move_pointer(horizontal, 400, 14);
  ASSERT_TRUE(pump_until([] { return slider_events().size() >= 3; }));
  send({mouse_input(MOUSEEVENTF_LEFTUP)});
  ASSERT_TRUE(pump_until([] { return slider_events().size() >= 4; }));
  move_pointer(horizontal, 40, 14);
  settle();
  EXPECT_EQ((Events{"press 0.500000", "move 0.750000", "move 1.000000", "release 1.000000"}), slider_events());
  EXPECT_EQ("1.000000", attribute(horizontal, "VALUE"));
}

/* Clicks as posted messages: the value goes to the pointer, press and
 * release report it; other buttons and an inactive slider do nothing. */
TEST_F(ShownSliderTest, ClicksOnBothForms) {
  struct Case {
    const char *name;
    bool upright;
    const char *attributes;
    UINT down, up;
    WPARAM keys;
    int x, y;
    Events expected;
    const char *value;
  } cases[] = {
      {"horizontal at the middle",
       false,
       "",
       WM_LBUTTONDOWN,
       WM_LBUTTONUP,
       MK_LBUTTON,
       62,
       14,
       {"press 0.500000", "release 0.500000"},
       "0.500000"},
      {"horizontal left of the groove",
       false,
       "",
       WM_LBUTTONDOWN,
       WM_LBUTTONUP,
       MK_LBUTTON,
       2,
       14,
       {"press 0.000000", "release 0.000000"},
       "0.000000"},
      {"horizontal in another range",
       false,
       "MAX=30, MIN=10",
       WM_LBUTTONDOWN,
       WM_LBUTTONUP,
       MK_LBUTTON,
       37,
       3,
       {"press 15.000000", "release 15.000000"},
       "15.000000"},
      {"vertical at the middle",
       true,
       "",
       WM_LBUTTONDOWN,
       WM_LBUTTONUP,
       MK_LBUTTON,
       14,
       61,
       {"press 0.500000", "release 0.500000"},
       "0.500000"},
      {"vertical near the top",
       true,
       "",
       WM_LBUTTONDOWN,
       WM_LBUTTONUP,
       MK_LBUTTON,
       14,
       36,
       {"press 0.750000", "release 0.750000"},
       "0.750000"},
      {"right button", false, "", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 62, 14, {}, "0.000000"},
      {"inactive", false, "ACTIVE=NO", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 62, 14, {}, "0.000000"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ZamElement *slider = c.upright ? vertical : horizontal;
    ZamSetAttributes(slider, "MIN=0, MAX=1, VALUE=0, ACTIVE=YES");
    if (*c.attributes) ZamSetAttributes(slider, c.attributes);
    slider_events().clear();
    PostMessageA(hwnd(slider), c.down, c.keys, MAKELPARAM(c.x, c.y));
    PostMessageA(hwnd(slider), c.up, 0, MAKELPARAM(c.x, c.y));
    settle();
    EXPECT_EQ(c.expected, slider_events());
    EXPECT_EQ(c.value, attribute(slider, "VALUE"));
  }
}

/* A motion reports only while button 1 is held after a press on the
 * slider. */
TEST_F(ShownSliderTest, MotionOnlyWhileDragged) {
  HWND window = hwnd(horizontal);
  PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(87, 14)); /* held, pressed elsewhere */
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(87, 14));
  settle();
  EXPECT_EQ(Events{}, slider_events());
  EXPECT_EQ("0.000000", attribute(horizontal, "VALUE"));
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(37, 14));
  PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(87, 14));
  PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(62, 14));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(62, 14));
  PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(112, 14)); /* after the release */
  settle();
  EXPECT_EQ((Events{"press 0.250000", "move 0.750000", "move 0.500000", "release 0.500000"}), slider_events());
  EXPECT_EQ("0.500000", attribute(horizontal, "VALUE"));
}

/* One wheel notch moves one step: press then release with the new value;
 * the snap rule lands exactly on the minimum. */
TEST_F(ShownSliderTest, Wheel) {
  struct Case {
    const char *start;
    int delta;
    Events expected;
  } cases[] = {
      {"0.5", 120, {"press 0.510000", "release 0.510000"}},     {"0.5", -240, {"press 0.480000", "release 0.480000"}},
      {"0.995", 120, {"press 1.000000", "release 1.000000"}},   {"0.004", -120, {"press 0.000000", "release 0.000000"}},
      {"0.0185", -120, {"press 0.000000", "release 0.000000"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.start);
    ZamSetAttribute(horizontal, "VALUE", c.start);
    slider_events().clear();
    POINT point = {62, 14};
    ClientToScreen(hwnd(horizontal), &point);
    PostMessageA(hwnd(horizontal), WM_MOUSEWHEEL, MAKEWPARAM(0, c.delta), MAKELPARAM(point.x, point.y));
    settle();
    EXPECT_EQ(c.expected, slider_events());
  }
  /* "STEP" 0 or negative keeps the step in use. */
  for (const char *step : {"0", "-0.1", "nan"}) {
    ZamSetAttribute(horizontal, "STEP", "0.1");
    ZamSetAttribute(horizontal, "STEP", step);
    ZamSetAttribute(horizontal, "VALUE", "0.5");
    slider_events().clear();
    PostMessageA(hwnd(horizontal), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    settle();
    EXPECT_EQ((Events{"press 0.600000", "release 0.600000"}), slider_events()) << step;
  }
}

/* Each navigation key from the middle: press on the way down, release on
 * the way up, the value moved as the key says. */
TEST_F(ShownSliderTest, NavigationKeys) {
  struct Case {
    WPARAM key;
    const char *value;
  } cases[] = {
      {VK_HOME, "1.000000"}, {VK_END, "0.000000"},  {VK_UP, "0.510000"},    {VK_RIGHT, "0.510000"},
      {VK_DOWN, "0.490000"}, {VK_LEFT, "0.490000"}, {VK_PRIOR, "0.600000"}, {VK_NEXT, "0.400000"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key);
    ZamSetAttribute(vertical, "VALUE", "0.5");
    slider_events().clear();
    post_key(vertical, c.key, true);
    post_key(vertical, c.key, false);
    settle();
    EXPECT_EQ((Events{std::string("press ") + c.value, std::string("release ") + c.value}), slider_events());
    EXPECT_EQ(c.value, attribute(vertical, "VALUE"));
  }
  /* Other keys do nothing. */
  ZamSetAttribute(vertical, "VALUE", "0.5");
  slider_events().clear();
  post_key(vertical, 'A', true);
  post_key(vertical, VK_RETURN, true);
  settle();
  EXPECT_EQ(Events{}, slider_events());
}

/* A key held down repeats as moves; ten up then ten down ends exactly at
 * the minimum; a step below the minimum stops there. */
TEST_F(ShownSliderTest, HeldKeysRepeatAsMoves) {
  post_key(horizontal, VK_RIGHT, true);
  for (int i = 0; i < 9; ++i) post_key(horizontal, VK_RIGHT, true, true);
  post_key(horizontal, VK_RIGHT, false);
  settle();
  ASSERT_EQ(11u, slider_events().size());
  EXPECT_EQ("press 0.010000", slider_events().front());
  EXPECT_EQ("move 0.020000", slider_events()[1]);
  EXPECT_EQ("move 0.100000", slider_events()[9]);
  EXPECT_EQ("release 0.100000", slider_events().back());
  slider_events().clear();
  post_key(horizontal, VK_LEFT, true);
  for (int i = 0; i < 9; ++i) post_key(horizontal, VK_LEFT, true, true);
  post_key(horizontal, VK_LEFT, false);
  settle();
  ASSERT_EQ(11u, slider_events().size());
  EXPECT_EQ("release 0.000000", slider_events().back());
  EXPECT_EQ(0.0, last_slider_value()); /* exactly, no rounding residue */

  ZamSetAttribute(horizontal, "VALUE", "0.005");
  slider_events().clear();
  post_key(horizontal, VK_LEFT, true);
  settle();
  EXPECT_EQ((Events{"press 0.000000"}), slider_events());
  post_key(horizontal, VK_LEFT, false);
  settle();
}
