/* Timers with the Windows driver: system timers on the hidden timer window,
 * firing through the message loop and stopping. */
#include "timer.h"
#include "win_test_fixture.h"

namespace {

// Tick counters that SetUp resets; close_after is not reset, so each test that runs
// count_b_and_close sets it first.
int ticks_a = 0;
int ticks_b = 0;
int close_after = 0;

int count_a(ZamElement *) {
  ++ticks_a;
  return ZAM_DEFAULT;
}

// Closes the loop on the close_after-th tick: with close_after 3, ticks 1 and 2 return ZAM_DEFAULT
// and tick 3 returns ZAM_CLOSE, so ZamMainLoop returns with ticks_b at 3.
int count_b_and_close(ZamElement *) {
  ++ticks_b;
  return ticks_b >= close_after ? ZAM_CLOSE : ZAM_DEFAULT;
}

// The timer is created stopped; setting "RUN" to "YES" starts it.
ZamElement *new_timer(int period, ZamCallback action) {
  ZamElement *timer = ZamTimer();
  ZamSetAttributeFormat(timer, "TIME", "%d", period);
  ZamSetCallback(timer, "ACTION_CB", action);
  return timer;
}

}  // namespace

class TimerTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    /* No dialog is shown: the loop must stay alive on the timers alone. */
    ZamSetGlobal("LOCKLOOP", "YES");
    ticks_a = ticks_b = 0;
  }
};

TEST_F(TimerTest, FiresUntilItsCallbackClosesTheLoop) {
  close_after = 3;
  ZamElement *timer = new_timer(10, count_b_and_close);
  ZamSetAttribute(timer, "RUN", "YES");
  EXPECT_EQ(0, ZamMainLoop());
  EXPECT_EQ(3, ticks_b);
  ZamDestroy(timer);
}

TEST_F(TimerTest, StoppedTimerNoLongerFires) {
  ZamElement *stopped = new_timer(5, count_a);
  ZamSetAttribute(stopped, "RUN", "YES");
  ZamSetAttribute(stopped, "RUN", "NO");
  // Stopping leaves the timer without a slot, shown as id -1.
  EXPECT_EQ(-1, stopped->id);
  close_after = 4;
  ZamElement *closer = new_timer(20, count_b_and_close);
  ZamSetAttribute(closer, "RUN", "YES");
  EXPECT_EQ(0, ZamMainLoop());
  // The closer fired four times while the stopped timer fired none.
  EXPECT_EQ(0, ticks_a);
  EXPECT_EQ(4, ticks_b);
  ZamDestroy(stopped);
  ZamDestroy(closer);
}

TEST_F(TimerTest, DestroyedTimerStopsAndFreesItsSlot) {
  ZamElement *first = new_timer(5, count_a);
  ZamSetAttribute(first, "RUN", "YES");
  ASSERT_EQ(0, first->id);
  ZamDestroy(first);
  // Destroying a running timer empties its slot, so the next timer started takes slot 0 again.
  EXPECT_EQ(nullptr, timer_in_slot(0));

  close_after = 2;
  ZamElement *second = new_timer(20, count_b_and_close);
  ZamSetAttribute(second, "RUN", "YES");
  EXPECT_EQ(0, second->id);
  EXPECT_EQ(0, ZamMainLoop());
  EXPECT_EQ(0, ticks_a);
  ZamDestroy(second);
}

TEST_F(TimerTest, OtherIdentifiersAndWindowsAreIgnored) {
  ZamElement *timer = new_timer(1000, count_a);
  ZamSetAttribute(timer, "RUN", "YES");
  ASSERT_EQ(0, timer->id);
  // Identifiers 40 and 0 match no running timer here, so count_a is not called.
  SendMessageA(timer_window, WM_TIMER, 40, 0);
  SendMessageA(timer_window, WM_TIMER, 0, 0);
  EXPECT_EQ(0, ticks_a);
  /* The identifier of slot 0 is 1. */
  SendMessageA(timer_window, WM_TIMER, 1, 0);
  EXPECT_EQ(1, ticks_a);
  ZamDestroy(timer);
}
