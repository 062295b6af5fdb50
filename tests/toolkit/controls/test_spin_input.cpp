/* The spin arrows driven by real input on one shown dialog: clicks with
 * the modifier keys, an arrow held down and repeating until its release,
 * the repeat ended by a release outside the arrow or by a lost capture, and
 * the space bar on a focused arrow. The dialog holds a spin box around a
 * text field and a spin of its own; "SPIN_CB" is set on the spin box, on
 * the spin box's inner vertical box (which must never be called) and on the
 * lone spin. */
#include <vector>

#include "controls_test_fixture.h"
#include "spin.h"

namespace {

struct SpinCall {
  ZamElement *box;
  int increment;
  bool operator==(const SpinCall &other) const { return box == other.box && increment == other.increment; }
};
std::ostream &operator<<(std::ostream &out, const SpinCall &call) {
  return out << "{" << static_cast<const void *>(call.box) << " " << call.increment << "}";
}
std::vector<SpinCall> spin_calls;

int record_spin(ZamElement *box, int increment) {
  spin_calls.push_back({box, increment});
  return ZAM_DEFAULT;
}

/* Handles the queue for about that long: the input being held meanwhile. */
void pump_for(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    ZamFlush();
    Sleep(10);
  }
}

bool timer_running(void) { return spin_shared_timer()->id >= 0; }

/* The pointer moved onto the middle of the element, as the mouse moves it. */
void point_at_middle(ZamElement *element) {
  RECT client;
  GetClientRect(hwnd(element), &client);
  POINT point = {client.right / 2 - 1, client.bottom / 2};
  ClientToScreen(hwnd(element), &point);
  SetCursorPos(point.x, point.y);
  INPUT move = mouse_input(MOUSEEVENTF_MOVE);
  move.mi.dx = 1;
  send({move});
}

/* The keys pressed before the mouse button and released after it. */
std::vector<INPUT> with_keys(const std::vector<WORD> &keys, const std::vector<INPUT> &inputs) {
  std::vector<INPUT> all;
  for (WORD key : keys) all.push_back(key_input(key, false));
  all.insert(all.end(), inputs.begin(), inputs.end());
  for (WORD key : keys) all.push_back(key_input(key, true));
  return all;
}

ZamElement *up_arrow(ZamElement *spin) { return ZamNextChild(spin, nullptr); }
ZamElement *down_arrow(ZamElement *spin) { return ZamNextChild(spin, up_arrow(spin)); }

}  // namespace

class ShownSpinTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    open_shown_suite();
    text = ZamText(nullptr);
    spinbox = ZamSpinbox(text);
    inner = ZamNextChild(spinbox, text);
    lone = ZamSpin();
    for (ZamElement *box : {spinbox, inner, lone}) set_callback(box, "SPIN_CB", record_spin);
    shown_dialog = ZamDialog(ZamVbox(spinbox, lone, nullptr));
    ZamSetAttribute(shown_dialog, "TITLE", "spins");
    show_in_front(shown_dialog, 60, 60);
  }
  static void TearDownTestSuite() {
    close_shown_suite(shown_dialog);
    spinbox = inner = lone = text = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(shown_dialog && IsWindowVisible(hwnd(shown_dialog)));
    ASSERT_EQ(inner, ZamGetParent(up_arrow(inner)));
    SetForegroundWindow(hwnd(shown_dialog));
    settle();
    spin_calls.clear();
  }
  void TearDown() override {
    /* Nothing left held for the next test. */
    send({mouse_input(MOUSEEVENTF_LEFTUP)});
    settle();
    ZamSetAttribute(spin_shared_timer(), "RUN", "NO");
  }
  static inline ZamElement *shown_dialog = nullptr;
  static inline ZamElement *text = nullptr;
  static inline ZamElement *spinbox = nullptr; /* the horizontal box */
  static inline ZamElement *inner = nullptr;   /* the spin box's arrows */
  static inline ZamElement *lone = nullptr;    /* a spin in no spin box */
};

/* A click reports one increment, on the box that owns the spin, and no
 * repeat follows once the button is up. */
TEST_F(ShownSpinTest, ClickReportsOneIncrement) {
  struct Case {
    const char *name;
    bool up, on_lone;
    std::vector<WORD> keys;
    DWORD down, release;
    int increment; /* 0: no call */
  } cases[] = {
      {"up", true, false, {}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1},
      {"down", false, false, {}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, -1},
      {"down with Shift", false, false, {VK_SHIFT}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, -2},
      {"up with Control", true, false, {VK_CONTROL}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 10},
      {"down with Shift and Control",
       false,
       false,
       {VK_SHIFT, VK_CONTROL},
       MOUSEEVENTF_LEFTDOWN,
       MOUSEEVENTF_LEFTUP,
       -100},
      {"up of a lone spin", true, true, {}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1},
      {"right button", true, false, {}, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ZamElement *spin = c.on_lone ? lone : inner;
    point_at_middle(c.up ? up_arrow(spin) : down_arrow(spin));
    settle();
    spin_calls.clear();
    send(with_keys(c.keys, {mouse_input(c.down), mouse_input(c.release)}));
    if (c.increment) pump_until([] { return !spin_calls.empty(); });
    pump_for(600); /* past the first repeat, were one to come */
    std::vector<SpinCall> expected;
    if (c.increment) expected.push_back({c.on_lone ? lone : spinbox, c.increment});
    EXPECT_EQ(expected, spin_calls);
    EXPECT_FALSE(timer_running());
  }
}

/* Held down, an arrow reports its press, then repeats with the same
 * increment (the keys of the press) until it is released; nothing comes
 * after the release. */
TEST_F(ShownSpinTest, HeldArrowRepeatsUntilReleased) {
  struct Case {
    const char *name;
    bool up;
    std::vector<WORD> keys;
    int increment;
  } cases[] = {
      {"up", true, {}, 1},
      {"down with Shift and Control", false, {VK_SHIFT, VK_CONTROL}, -100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    point_at_middle(c.up ? up_arrow(inner) : down_arrow(inner));
    settle();
    spin_calls.clear();
    std::vector<INPUT> press;
    for (WORD key : c.keys) press.push_back(key_input(key, false));
    press.push_back(mouse_input(MOUSEEVENTF_LEFTDOWN));
    send(press);
    ASSERT_TRUE(pump_until([] { return !spin_calls.empty(); }));
    /* The press alone so far: the first repeat waits 400 ms. */
    EXPECT_EQ(1u, spin_calls.size());
    EXPECT_STREQ("0", ZamGetAttribute(spin_shared_timer(), "_ZAMSPIN_COUNT"));
    pump_for(600);
    std::vector<INPUT> release = {mouse_input(MOUSEEVENTF_LEFTUP)};
    for (WORD key : c.keys) release.push_back(key_input(key, true));
    send(release);
    ASSERT_TRUE(pump_until([] { return !timer_running(); }));
    const size_t calls = spin_calls.size();
    pump_for(300);
    EXPECT_EQ(calls, spin_calls.size()) << "a call after the release";
    /* About 0.6 s: the press, one repeat at 0.4 s, then about four at
     * 50 ms; fewer when the timer is coarse, a few more when the release
     * comes late under load, never the dozens of a repeat without the
     * first long wait. */
    EXPECT_GE(calls, 3u);
    EXPECT_LE(calls, 30u);
    EXPECT_EQ(std::to_string(calls - 1), attribute(spin_shared_timer(), "_ZAMSPIN_COUNT"))
        << "every call but the press is a repeat";
    for (const SpinCall &call : spin_calls) EXPECT_EQ((SpinCall{spinbox, c.increment}), call);
  }
}

/* The repeat ends with the hold however the hold ends: a release away
 * from the arrow (the arrow holds the mouse captured, so the release still
 * comes to it), or the capture taken by another window, after which no
 * release ever comes to the arrow. */
TEST_F(ShownSpinTest, RepeatEndsWhenTheHoldEndsElsewhere) {
  struct Case {
    const char *name;
    bool take_capture;
  } cases[] = {
      {"released over the text field", false},
      {"capture taken by the text field", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    point_at_middle(up_arrow(inner));
    settle();
    spin_calls.clear();
    send({mouse_input(MOUSEEVENTF_LEFTDOWN)});
    ASSERT_TRUE(pump_until([] { return spin_calls.size() >= 2; })) << "no repeat while held";
    if (c.take_capture) {
      SetCapture(hwnd(text));
    } else {
      point_at_middle(text);
      send({mouse_input(MOUSEEVENTF_LEFTUP)});
    }
    ASSERT_TRUE(pump_until([] { return !timer_running(); }));
    const size_t calls = spin_calls.size();
    pump_for(300);
    EXPECT_EQ(calls, spin_calls.size());
    if (c.take_capture) {
      send({mouse_input(MOUSEEVENTF_LEFTUP)});
      settle();
      ReleaseCapture();
    }
    EXPECT_FALSE(timer_running());
    for (const SpinCall &call : spin_calls) EXPECT_EQ((SpinCall{spinbox, 1}), call);
  }
}

/* The space bar on a focused arrow: one call per press, 1, 2 with Shift,
 * 10 with Control, negative on the down arrow; no repeat starts. */
TEST_F(ShownSpinTest, SpaceOnFocusedArrow) {
  struct Case {
    bool up;
    std::vector<WORD> keys;
    int increment;
  } cases[] = {
      {false, {}, -1}, {false, {VK_SHIFT}, -2}, {false, {VK_CONTROL}, -10}, {true, {}, 1}, {true, {VK_CONTROL}, 10},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.up ? "up" : "down") << " " << c.increment);
    SetFocus(hwnd(c.up ? up_arrow(inner) : down_arrow(inner)));
    settle();
    spin_calls.clear();
    send(with_keys(c.keys, {key_input(VK_SPACE, false), key_input(VK_SPACE, true)}));
    pump_until([] { return !spin_calls.empty(); });
    settle();
    EXPECT_EQ((std::vector<SpinCall>{{spinbox, c.increment}}), spin_calls);
    EXPECT_FALSE(timer_running());
  }
}
