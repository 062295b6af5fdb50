/* Fixtures of the extra-controls tests. ControlsTest opens the library for
 * each test (dialogs mapped, not shown). ShownSliderTest shares one shown
 * dialog with a horizontal and a vertical slider across a whole suite:
 * hiding a shown window costs about 2 s without a window manager. Also the
 * recording of the slider's callbacks and the input helpers. */
#ifndef ZAM_TEST_CONTROLS_FIXTURE_H
#define ZAM_TEST_CONTROLS_FIXTURE_H

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../win/win_test_fixture.h"
#include "zam_controls.h"

typedef std::vector<std::string> Events;

/* The slider callbacks seen, as "press 0.500000", "move ...", "release ...". */
inline std::vector<std::string> &slider_events(void) {
  static std::vector<std::string> events;
  return events;
}
/* Runs inside the next slider callback, once. */
inline std::function<void(ZamElement *)> &inside_callback(void) {
  static std::function<void(ZamElement *)> action;
  return action;
}

/* The value the last slider callback received. */
inline double &last_slider_value(void) {
  static double value = -1.0;
  return value;
}

inline int record_slider(const char *what, ZamElement *element, double value) {
  last_slider_value() = value;
  char text[96];
  std::snprintf(text, sizeof text, "%s %f", what, value);
  slider_events().push_back(text);
  std::function<void(ZamElement *)> action = inside_callback();
  inside_callback() = nullptr;
  if (action) action(element);
  return ZAM_DEFAULT;
}
inline int press_cb(ZamElement *element, double value) { return record_slider("press", element, value); }
inline int move_cb(ZamElement *element, double value) { return record_slider("move", element, value); }
inline int release_cb(ZamElement *element, double value) { return record_slider("release", element, value); }

/* A slider whose three callbacks are recorded. */
inline ZamElement *recorded_slider(const char *type) {
  ZamElement *slider = ZamVal(type);
  set_callback(slider, "BUTTON_PRESS_CB", press_cb);
  set_callback(slider, "MOUSEMOVE_CB", move_cb);
  set_callback(slider, "BUTTON_RELEASE_CB", release_cb);
  return slider;
}

/* Handles what is queued until the condition holds; input from SendInput
 * reaches the queue through the X server, a little later. */

inline void move_pointer(ZamElement *element, int x, int y) {
  POINT point = {x, y};
  ClientToScreen(hwnd(element), &point);
  SetCursorPos(point.x, point.y);
}

/* A key pressed (repeat: held down before) or released, as Windows posts it. */
inline void post_key(ZamElement *element, WPARAM key, bool down, bool repeat = false) {
  LPARAM flags = down ? (repeat ? 0x40000001 : 0x00000001) : static_cast<LPARAM>(0xC0000001u);
  PostMessageA(hwnd(element), down ? WM_KEYDOWN : WM_KEYUP, key, flags);
}

struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb &other) const { return red == other.red && green == other.green && blue == other.blue; }
  bool operator!=(const Rgb &other) const { return !(*this == other); }
};
inline std::ostream &operator<<(std::ostream &out, const Rgb &colour) {
  return out << "(" << colour.red << " " << colour.green << " " << colour.blue << ")";
}
/* One pixel of the element's window, y counted from the top. */
inline Rgb window_pixel(ZamElement *element, int x, int y) {
  HDC dc = GetDC(hwnd(element));
  COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(hwnd(element), dc);
  return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

class ControlsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_EQ(0, ZamControlsOpen());
    slider_events().clear();
    inside_callback() = nullptr;
  }
  void TearDown() override {
    inside_callback() = nullptr;
    DialogTest::TearDown();
    ZamControlsClose();
  }
};

/* The toolkit and the controls library opened for a suite that shows one
 * dialog for all its tests. */
inline void open_shown_suite() {
  ZamOpen();
  visible_dialog_count = 0;
  ZamControlsOpen();
}

/* The suite's dialog destroyed, both libraries closed, the queue emptied. */
inline void close_shown_suite(ZamElement *&dialog) {
  ZamDestroy(dialog);
  dialog = nullptr;
  visible_dialog_count = 0;
  ZamControlsClose();
  ZamClose();
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {}
}

class ShownSliderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    open_shown_suite();
    horizontal = recorded_slider(nullptr);
    vertical = recorded_slider("VERTICAL");
    shown_dialog = ZamDialog(ZamHbox(horizontal, vertical, nullptr));
    ZamSetAttribute(shown_dialog, "TITLE", "sliders");
    show_in_front(shown_dialog, 60, 60);
  }
  static void TearDownTestSuite() {
    close_shown_suite(shown_dialog);
    horizontal = vertical = nullptr;
  }
  /* Each test starts from the default range, value, steps and look. */
  void SetUp() override {
    ASSERT_TRUE(shown_dialog && IsWindowVisible(hwnd(shown_dialog)));
    for (ZamElement *slider : {horizontal, vertical}) {
      ZamSetAttributes(slider, "MIN=0, MAX=1, STEP=0.01, PAGESTEP=0.1, ACTIVE=YES, VALUE=0");
      ZamSetAttribute(slider, "BGCOLOR", "100 50 0");
    }
    SetForegroundWindow(hwnd(shown_dialog));
    settle();
    slider_events().clear();
    inside_callback() = nullptr;
  }
  static inline ZamElement *shown_dialog = nullptr;
  static inline ZamElement *horizontal = nullptr;
  static inline ZamElement *vertical = nullptr;
};

#endif
