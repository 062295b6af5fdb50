/* A spin whose dialog is destroyed while one of its arrows is held: the
 * shared repeat timer stops and nothing is called through the freed
 * arrow, whether the application destroys the dialog between two repeats
 * or from inside "SPIN_CB". */
#include <vector>

#include "controls_test_fixture.h"
#include "spin.h"

namespace {

std::vector<int> increments;
ZamElement *destroy_at_call = nullptr; /* the dialog destroyed by the third call */

int record_and_destroy(ZamElement *, int increment) {
  increments.push_back(increment);
  if (destroy_at_call && increments.size() == 3) {
    ZamElement *dialog = destroy_at_call;
    destroy_at_call = nullptr;
    ZamDestroy(dialog);
  }
  return ZAM_DEFAULT;
}

void pump_for(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    ZamFlush();
    Sleep(10);
  }
}

}  // namespace

TEST_F(ControlsTest, SpinHeldWhileItsDialogIsDestroyed) {
  struct Case {
    const char *name;
    bool from_callback;
  } cases[] = {
      {"by the application between repeats", false},
      {"from inside the spin callback", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ZamElement *spin = ZamSpinbox(ZamText(nullptr));
    set_callback(spin, "SPIN_CB", record_and_destroy);
    ZamElement *dialog = ZamDialog(spin);
    ZamMap(dialog);
    ZamElement *up = ZamNextChild(ZamNextChild(spin, ZamNextChild(spin, nullptr)), nullptr);
    HWND window = hwnd(up);
    ASSERT_NE(nullptr, window);
    increments.clear();
    destroy_at_call = c.from_callback ? dialog : nullptr;
    /* The press as Windows posts it; the button takes the capture. */
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ASSERT_TRUE(pump_until([] { return increments.size() >= 3; })) << "no repeats while held";
    if (!c.from_callback) ZamDestroy(dialog);
    EXPECT_FALSE(IsWindow(window));
    pump_for(300);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), increments);
    EXPECT_LT(spin_shared_timer()->id, 0) << "the timer still runs";
    EXPECT_EQ(0, spin_holding(spin_shared_timer()));
    EXPECT_EQ(nullptr, GetCapture());
  }
}
