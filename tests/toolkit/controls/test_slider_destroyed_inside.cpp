/* A slider destroyed by the application from inside its own callbacks, in
 * the middle of a drag, a wheel turn or a held key: what the loop still
 * holds for it goes nowhere and nothing touches the freed slider. */
#include "controls_test_fixture.h"

namespace {

struct Posted {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

/* The slider callbacks still to come before the one that destroys it. */
size_t calls_left = 0;

void destroy_on_last_call(ZamElement *element) {
  if (--calls_left == 0) {
    ZamDestroy(element);
  } else {
    inside_callback() = destroy_on_last_call;
  }
}

}  // namespace

TEST_F(ControlsTest, DestroyedFromInsideItsCallbacks) {
  struct Case {
    const char *name;
    std::vector<Posted> messages;
    Events expected;
  } cases[] = {
      {"while dragged",
       {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(37, 14)},
        {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(62, 14)},
        {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(87, 14)},
        {WM_LBUTTONUP, 0, MAKELPARAM(87, 14)}},
       {"press 0.250000", "move 0.500000"}},
      {"on the press",
       {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(62, 14)}, {WM_LBUTTONUP, 0, MAKELPARAM(62, 14)}},
       {"press 0.500000"}},
      {"on the release",
       {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(62, 14)}, {WM_LBUTTONUP, 0, MAKELPARAM(62, 14)}},
       {"press 0.500000", "release 0.500000"}},
      /* The wheel's release call is not made for a slider that is gone. */
      {"on a wheel turn", {{WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0}}, {"press 0.010000"}},
      {"while a key repeats",
       {{WM_KEYDOWN, VK_UP, 1},
        {WM_KEYDOWN, VK_UP, 0x40000001},
        {WM_KEYDOWN, VK_UP, 0x40000001},
        {WM_KEYUP, VK_UP, static_cast<LPARAM>(0xC0000001u)}},
       {"press 0.010000", "move 0.020000"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ZamElement *slider = recorded_slider(nullptr);
    ZamElement *neighbour = ZamVal(nullptr);
    ZamElement *dialog = dialog_of(ZamHbox(slider, neighbour, nullptr));
    HWND window = hwnd(slider);
    ASSERT_NE(nullptr, window);
    slider_events().clear();
    /* The callback that makes the last expected entry destroys the slider. */
    calls_left = c.expected.size();
    inside_callback() = destroy_on_last_call;
    for (const Posted &posted : c.messages) PostMessageA(window, posted.message, posted.wparam, posted.lparam);
    settle();
    inside_callback() = nullptr;
    EXPECT_EQ(c.expected, slider_events());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(nullptr, GetCapture());
    /* The dialog and the other slider go on working. */
    ZamSetAttribute(neighbour, "VALUE", "0.25");
    EXPECT_EQ("0.250000", attribute(neighbour, "VALUE"));
    EXPECT_EQ(neighbour, ZamNextChild(ZamNextChild(dialog, nullptr), nullptr));
  }
}
