/*
 * Tests the toolkit's lifetime and what runs inside it. ZamOpen creates the global tables and
 * ZamClose frees them; a second open is refused and extra closes do nothing. The startup banner
 * depends on ZAM_QUIET. A running timer holds one of TIMER_SLOTS slots and fires its ACTION_CB.
 * The headless main loop ends when no dialog is visible unless LOCKLOOP keeps it going through the
 * idle function. The OpenClose and FreeClass tests open and close the toolkit themselves, while
 * the timer and loop tests use the CoreTest fixture.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "core_state.h"
#include "element.h"
#include "timer.h"
#include "headless.h"

namespace {

// Sets or clears an environment variable. On Windows, _putenv_s with an empty value removes the
// variable, so nullptr maps to "".
void set_env(const char *name, const char *value) {
#ifdef _WIN32
  _putenv_s(name, value ? value : "");
#else
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
#endif
}

// Counts calls so a test can see that a firing timer reached this callback; tests reset it before
// checking.
int ticks = 0;
int tick(ZamElement *) {
  ++ticks;
  return ZAM_DEFAULT;
}
int close_now(ZamElement *) { return ZAM_CLOSE; }

// idle_closing returns ZAM_DEFAULT on calls 1 and 2 and ZAM_CLOSE on call 3, so a locked loop runs
// exactly three idle steps.
int idle_calls = 0;
int idle_closing(void) {
  ++idle_calls;
  return idle_calls >= 3 ? ZAM_CLOSE : ZAM_DEFAULT;
}
int idle_default(void) { return ZAM_DEFAULT; }

}  // namespace

TEST(OpenClose, OpenTwiceClosesOnceAndCloseWithoutOpenIsHarmless) {
  // Closing first clears anything an earlier test left open and shows that a close without an open
  // is harmless.
  ZamClose();
  EXPECT_EQ(0, core_is_open());
  ASSERT_EQ(0, ZamOpen());
  // A second open returns -1 and leaves the first open's state in place.
  EXPECT_EQ(-1, ZamOpen());
  EXPECT_EQ(1, core_is_open());
  EXPECT_NE(nullptr, name_table);
  EXPECT_NE(nullptr, element_name_table);
  EXPECT_NE(nullptr, callback_table);
  EXPECT_NE(nullptr, zdl_class_table);
  EXPECT_NE(nullptr, class_table);
  EXPECT_NE(nullptr, global_table);
  EXPECT_NE(nullptr, native_handle_table);
  EXPECT_STREQ("2.5.1", ZamGetGlobal("VERSION"));
  EXPECT_STREQ("Tahoma::8", ZamGetGlobal("DEFAULTFONT"));
  ZamClose();
  // After close, the table pointers are null and globals read as nullptr; the final close is again
  // a no-op.
  EXPECT_EQ(nullptr, name_table);
  EXPECT_EQ(nullptr, class_table);
  EXPECT_EQ(nullptr, global_table);
  EXPECT_EQ(nullptr, ZamGetGlobal("VERSION"));
  ZamClose();
}

TEST(OpenClose, LanguageDefaultsToPortugueseOnlyWhenUnset) {
  // Clearing the language makes ZamOpen apply its default, while a language set before opening is
  // kept.
  ZamSetLanguage(nullptr);
  ASSERT_EQ(0, ZamOpen());
  EXPECT_STREQ("PORTUGUESE", ZamGetLanguage());
  ZamClose();
  ZamSetLanguage("ENGLISH");
  ASSERT_EQ(0, ZamOpen());
  EXPECT_STREQ("ENGLISH", ZamGetLanguage());
  ZamClose();
}

TEST(OpenClose, ClassesNamesAndCallbacksEndWithClose) {
  ASSERT_EQ(0, ZamOpen());
  ZamNewClass("transient", "n");  // freed by ZamClose (the leak checker watches)
  EXPECT_NE(nullptr, ZamFindClass("timer"));
  EXPECT_NE(nullptr, table_get(zdl_class_table, "transient"));
  ZamElement *e = ZamUser();
  ZamSetHandle("kept", e);
  ZamSetFunction("f", tick);
  ZamClose();
  EXPECT_EQ(nullptr, ZamFindClass("transient"));
  EXPECT_EQ(nullptr, ZamGetHandle("kept"));
  EXPECT_EQ(nullptr, ZamGetFunction("f"));
  ZamDestroy(e);  // elements outlive the toolkit's tables
  // A fresh open starts without "transient", so the class can be created again without a clash.
  ASSERT_EQ(0, ZamOpen());
  EXPECT_EQ(nullptr, ZamFindClass("transient"));
  EXPECT_NE(nullptr, ZamNewClass("transient", nullptr));
  ZamClose();
}

TEST(OpenClose, BannerOnlyWithZamQuietExactlyNoAndOncePerProcess) {
  struct Step {
    const char *quiet;  // null: unset
    bool printed;
  } steps[] = {{nullptr, false}, {"no", false}, {"YES", false}, {"NO", true}, {"NO", false}};
  for (const Step &s : steps) {
    set_env("ZAM_QUIET", s.quiet);
    testing::internal::CaptureStdout();
    ASSERT_EQ(0, ZamOpen());
    std::string out = testing::internal::GetCapturedStdout();
    ZamClose();
    // The banner is recognised by the version text it contains; every silent step must print
    // nothing at all.
    EXPECT_EQ(s.printed, out.find("2.5.1") != std::string::npos) << (s.quiet ? s.quiet : "unset") << ": " << out;
    if (!s.printed) {
      EXPECT_EQ("", out);
    }
  }
  // Unset so later tests do not inherit ZAM_QUIET.
  set_env("ZAM_QUIET", nullptr);
}

TEST(FreeClass, TheDescriptionReaderForgetsAFreedClass) {
  ASSERT_EQ(0, ZamOpen());
  ZamClass *cls = ZamNewClass("Dial", nullptr);
  // The class made as "Dial" is found under "dial", and ZamFreeClass removes that entry along with
  // the class.
  EXPECT_EQ(cls, table_get(zdl_class_table, "dial"));
  ZamFreeClass(cls);
  EXPECT_EQ(nullptr, table_get(zdl_class_table, "dial"));
  EXPECT_EQ(nullptr, ZamFindClass("Dial"));
  ZamClose();
}

using TimerTest = CoreTest;

TEST_F(TimerTest, RunStartsOnlyWithATimeAndStopsOnAnyOtherValue) {
  ZamElement *timer = ZamTimer();
  ASSERT_NE(nullptr, timer);
  // A timer is a user-type element of class timer; id -1 means it holds no slot.
  EXPECT_EQ(type_user, timer->type_name);
  EXPECT_STREQ("timer", ZamGetClassName(timer));
  EXPECT_EQ(-1, timer->id);

  ZamSetAttribute(timer, "RUN", "YES");  // no "TIME" yet
  EXPECT_EQ(-1, timer->id);
  ZamSetAttribute(timer, "TIME", "250");  // not started by the time alone
  EXPECT_EQ(-1, timer->id);
  ZamSetAttribute(timer, "RUN", "YES");
  // id is zero-based, while headless_timer_period and timer_fire take one-based slots, so id 0 is
  // slot 1.
  EXPECT_EQ(0, timer->id);
  EXPECT_EQ(250, headless_timer_period(1));
  ZamSetAttribute(timer, "TIME", "500");  // running: the new time waits for a restart
  EXPECT_EQ(250, headless_timer_period(1));
  ZamSetAttribute(timer, "RUN", "yes");  // exact case only
  EXPECT_EQ(-1, timer->id);
  // Stopping sets the driver's period for the slot to 0.
  EXPECT_EQ(0, headless_timer_period(1));
  ZamSetAttribute(timer, "RUN", "YES");
  EXPECT_EQ(500, headless_timer_period(1));
  ZamSetAttribute(timer, "RUN", nullptr);
  // Any value other than exact YES stops the timer, nullptr included.
  EXPECT_EQ(-1, timer->id);
  ZamDestroy(timer);
}

TEST_F(TimerTest, ThirtyThreeTimersAndSlotsFreedByDestruction) {
  std::vector<ZamElement *> timers;
  // 33 timers compete for 32 slots, so the last one cannot start.
  for (int i = 0; i < 33; ++i) {
    ZamElement *t = ZamTimer();
    ZamSetAttribute(t, "TIME", "10");
    ZamSetAttribute(t, "RUN", "YES");
    timers.push_back(t);
  }
  for (int i = 0; i < 32; ++i) EXPECT_EQ(i, timers[i]->id);
  EXPECT_EQ(-1, timers[32]->id);  // all 32 slots taken
  // Destroying a running timer frees its slot. timer_in_slot takes the zero-based id (5), and
  // headless_timer_period the one-based slot (6).
  ZamDestroy(timers[5]);
  EXPECT_EQ(nullptr, timer_in_slot(5));
  EXPECT_EQ(0, headless_timer_period(6));
  // Restarting the 33rd timer takes slot 5, the one just freed.
  ZamSetAttribute(timers[32], "RUN", "YES");
  EXPECT_EQ(5, timers[32]->id);
  for (int i = 0; i < 33; ++i)
    if (i != 5) ZamDestroy(timers[i]);
  // Once every timer is destroyed, no slot refers to any of them.
  for (int slot = 0; slot < TIMER_SLOTS; ++slot) EXPECT_EQ(nullptr, timer_in_slot(slot));
}

TEST_F(TimerTest, FiringRunsTheActionCallback) {
  ZamElement *timer = ZamTimer();
  ZamSetAttribute(timer, "TIME", "10");
  ZamSetAttribute(timer, "RUN", "YES");
  // With no ACTION_CB, firing slot 1 (id 0) returns ZAM_DEFAULT.
  EXPECT_EQ(ZAM_DEFAULT, timer_fire(1));  // no callback yet
  ZamSetFunction("tick", tick);
  ZamSetAttribute(timer, "ACTION_CB", "tick");
  ticks = 0;
  EXPECT_EQ(ZAM_DEFAULT, timer_fire(1));
  EXPECT_EQ(1, ticks);
  // A function stored on the element replaces the table name, and timer_fire passes its return
  // value back.
  ZamSetCallback(timer, "ACTION_CB", close_now);
  EXPECT_EQ(ZAM_CLOSE, timer_fire(1));
  EXPECT_EQ(ZAM_DEFAULT, timer_fire(2));  // empty slot
  EXPECT_EQ(ZAM_DEFAULT, timer_fire(0));  // out of range
  EXPECT_EQ(ZAM_DEFAULT, timer_fire(33));
  ZamDestroy(timer);
  EXPECT_EQ(ZAM_DEFAULT, timer_fire(1));  // destroyed: no more callbacks
}

using HeadlessLoopTest = CoreTest;

TEST_F(HeadlessLoopTest, LoopsEndWithoutVisibleDialogs) {
  // With no visible dialog the main loop returns 0 at once, and a single step reports ZAM_CLOSE.
  EXPECT_EQ(0, ZamMainLoop());
  EXPECT_EQ(ZAM_CLOSE, ZamLoopStep());
  ZamSetGlobal("LOCKLOOP", "yes");  // exact case only
  EXPECT_EQ(0, ZamMainLoop());
  // With LOCKLOOP set to YES the loop keeps running without dialogs and returns only when the idle
  // function gives ZAM_CLOSE, on its third call.
  ZamSetGlobal("LOCKLOOP", "YES");
  idle_calls = 0;
  ZamSetFunction("IDLE_ACTION", ZAM_CALLBACK(idle_closing));
  EXPECT_EQ(0, ZamMainLoop());
  EXPECT_EQ(3, idle_calls);
  ZamSetFunction("IDLE_ACTION", ZAM_CALLBACK(idle_default));
  EXPECT_EQ(3, ZamFlush());
  ZamSetFunction("IDLE_ACTION", nullptr);
  EXPECT_EQ(0, ZamFlush());
  // With no idle function a step returns ZAM_DEFAULT, unlike the first step, because LOCKLOOP is
  // still YES.
  EXPECT_EQ(ZAM_DEFAULT, ZamLoopStep());
}
