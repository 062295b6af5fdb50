/* Start-up and shutdown with the Windows driver, and the rules by which the
 * message loops end. */
#include <cstdio>
#include <cstring>
#include <string>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

// Shared by the two idle callbacks below. Each test resets them before installing a callback,
// because their values carry over from earlier tests.
int idle_calls = 0;
int idle_limit = 0;

// Returns ZAM_CLOSE on the call that brings idle_calls up to idle_limit. For example, with a limit
// of 5, calls one to four return ZAM_DEFAULT and the fifth returns ZAM_CLOSE, which is why the
// lock-loop test expects exactly 5 calls.
int idle_until_limit(void) {
  ++idle_calls;
  return idle_calls >= idle_limit ? ZAM_CLOSE : ZAM_DEFAULT;
}

int idle_default(void) {
  ++idle_calls;
  return ZAM_DEFAULT;
}

void set_idle(int (*function)(void)) {
  // "IDLE_ACTION" takes a callback with no element argument, so the function is cast through a
  // plain void(void) pointer to the generic callback type. A null function stays null through both
  // casts, which is how a test removes the callback.
  ZamSetFunction("IDLE_ACTION", reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(function)));
}

// Peeks only at WM_QUIT and leaves it queued. A test can then see whether something posted a quit
// without consuming it.
bool quit_pending(void) {
  MSG message;
  // Checks the thread's queue for any window, because a null window handle is passed.
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

/* A plain window that counts the WM_USER messages it receives. */
int user_messages = 0;

LRESULT CALLBACK counting_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_USER) {
    ++user_messages;
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND counting_window(void) {
  // The class is registered at most once per process. If RegisterClassA fails, the flag stays
  // false and the next call tries again, and CreateWindowExA then returns null, which the caller
  // asserts against.
  static bool registered = false;
  if (!registered) {
    WNDCLASSA window_class;
    std::memset(&window_class, 0, sizeof window_class);
    window_class.lpfnWndProc = counting_procedure;
    window_class.hInstance = GetModuleHandleA(nullptr);
    window_class.lpszClassName = "ZamTestCounter";
    registered = RegisterClassA(&window_class) != 0;
  }
  // Style 0 and no show call leave the window hidden. It only serves as the target of posted
  // messages.
  return CreateWindowExA(0, "ZamTestCounter", "", 0, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr),
                         nullptr);
}

}  // namespace

using OpenCloseTest = WinTest;

TEST_F(OpenCloseTest, SecondOpenIsRefusedAndCloseIsRepeatable) {
  // The fixture has already opened the driver, so a second open returns -1. Two closes in a row
  // must both be harmless, and the final open, returning 0, leaves the driver open again.
  EXPECT_EQ(-1, ZamOpen());
  ZamClose();
  ZamClose();
  EXPECT_EQ(0, ZamOpen());
}

TEST_F(OpenCloseTest, StartUpGlobals) {
  EXPECT_STREQ("Win32", ZamGetGlobal("DRIVER"));
  EXPECT_STREQ("2.5.1", ZamGetGlobal("VERSION"));
  EXPECT_EQ(static_cast<void *>(GetModuleHandleA(nullptr)), static_cast<void *>(ZamGetGlobal("HINSTANCE")));
  EXPECT_EQ(nullptr, ZamGetGlobal("SYSTEMLANGUAGE"));

  HDC screen = GetDC(nullptr);
  int resolution = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  // The expected size follows the screen's horizontal DPI. At 96 it is "Tahoma::8", and at 120 it
  // is "Tahoma::10".
  std::string expected_font = std::string("Tahoma::") + (resolution > 100 ? "10" : "8");
  EXPECT_STREQ(expected_font.c_str(), ZamGetGlobal("DEFAULTFONT"));

  // The internal global holds the system colour index as text, and COLOR_BTNFACE is 15. The public
  // "DLGBGCOLOR" holds that colour's components as "R G B".
  EXPECT_STREQ("15", ZamGetGlobal("_ZAMWIN_DLGBGCOLOR"));
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  char colour[32];
  std::snprintf(colour, sizeof colour, "%d %d %d", GetRValue(face), GetGValue(face), GetBValue(face));
  EXPECT_STREQ(colour, ZamGetGlobal("DLGBGCOLOR"));
  EXPECT_STREQ("PORTUGUESE", ZamGetLanguage());
}

TEST_F(OpenCloseTest, TimerWindowLivesFromOpenToClose) {
  HWND window = timer_window;
  ASSERT_NE(nullptr, window);
  char class_name[32] = "";
  GetClassNameA(window, class_name, sizeof class_name);
  EXPECT_EQ(0, lstrcmpiA("BUTTON", class_name));
  char text[32] = "";
  GetWindowTextA(window, text, sizeof text);
  EXPECT_STREQ("dummy", text);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(IsWindowEnabled(window));
  // Closing must destroy the hidden window and clear the fixture's pointer. Reopening then creates
  // a fresh one.
  ZamClose();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(nullptr, timer_window);
  ASSERT_EQ(0, ZamOpen());
  EXPECT_TRUE(IsWindow(timer_window));
}

namespace {

std::string seen_title;
std::string seen_class;

/* Runs from a timer while the version dialog's loop is running. */
int look_at_version_dialog(ZamElement *) {
  // seen_title is only set when a top-level window titled "ZAM" exists while the timer fires, so
  // an empty value means the dialog was never found. Returning ZAM_CLOSE ends the dialog's loop.
  HWND window = FindWindowA(nullptr, "ZAM");
  if (window) {
    char text[64] = "";
    GetClassNameA(window, text, sizeof text);
    seen_class = text;
    seen_title = "ZAM";
  }
  return ZAM_CLOSE;
}

}  // namespace

TEST_F(OpenCloseTest, VersionDialogRunsUntilItsLoopEnds) {
  seen_title.clear();
  seen_class.clear();
  ZamElement *timer = ZamTimer();
  ZamSetAttribute(timer, "TIME", "50");
  ZamSetCallback(timer, "ACTION_CB", look_at_version_dialog);
  ZamSetAttribute(timer, "RUN", "YES");
  // Blocks in the dialog's own loop until the timer callback ends it. The timer is destroyed
  // afterwards so it cannot fire in later tests.
  driver_show_version();
  ZamDestroy(timer);
  EXPECT_EQ("ZAM", seen_title);
  // rfind from position 0 only matches at the start, so this checks that the class name begins
  // with "ZAMDlg".
  EXPECT_EQ(0u, seen_class.rfind("ZAMDlg", 0)) << seen_class;
  /* The dialog is gone and the visible count is back. */
  EXPECT_EQ(nullptr, FindWindowA(nullptr, "ZAM"));
  EXPECT_EQ(0, visible_dialog_count);
}

namespace {

std::string popup_state;
UINT closing_message = 0;

/* Runs from a timer inside the version dialog's loop: notes whether it runs
 * as a popup, then closes it as a user would, by its "Ok" button or by the
 * window's close command. */
int close_version_dialog(ZamElement *timer) {
  // The timer is stopped first so it does not fire again while the posted close is still being
  // handled.
  ZamSetAttribute(timer, "RUN", "NO");
  HWND window = FindWindowA(nullptr, "ZAM");
  ZamElement *dialog = element_of_window(window);
  // If the window is not found, no element is looked up and the state is recorded as "(null)".
  const char *popup = dialog ? env_get_attribute(dialog, "_ZAMWIN_POPUP") : nullptr;
  popup_state = popup ? popup : "(null)";
  if (closing_message == WM_COMMAND) {
    HWND ok = FindWindowExA(window, nullptr, "BUTTON", "Ok");
    // A BN_CLICKED notification carrying the button's id and handle is what a real click on "Ok"
    // would send to its parent.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(ok), BN_CLICKED), reinterpret_cast<LPARAM>(ok));
  } else {
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return ZAM_DEFAULT;
}

}  // namespace

/* The "Ok" button and the close command both end the version dialog's
 * popup and nothing else: no quit message is left for the loop outside. */
TEST_F(OpenCloseTest, VersionDialogIsAPopupEndedByOkOrClose) {
  ZamElement *timer = ZamTimer();
  ZamSetAttribute(timer, "TIME", "50");
  ZamSetCallback(timer, "ACTION_CB", close_version_dialog);
  // Both closing paths run in turn with the same timer. RUN is set again each pass because the
  // callback switches it off.
  for (UINT message : {WM_COMMAND, WM_SYSCOMMAND}) {
    SCOPED_TRACE(message == WM_COMMAND ? "Ok" : "close");
    popup_state.clear();
    closing_message = message;
    ZamSetAttribute(timer, "RUN", "YES");
    driver_show_version();
    EXPECT_EQ("1", popup_state);
    EXPECT_EQ(nullptr, FindWindowA(nullptr, "ZAM"));
    EXPECT_EQ(0, visible_dialog_count);
    EXPECT_FALSE(quit_pending());
  }
  ZamDestroy(timer);
}

/* ---- Ending the loops ------------------------------------------------------- */

using LoopTest = WinTest;

// lock is the value given to "LOCKLOOP", and step_result is what ZamLoopStep must return with no
// dialog visible.
struct NoDialogCase {
  const char *lock;
  int step_result; /* ZamLoopStep */
};

class NoDialogLoopTest : public WinTest, public ::testing::WithParamInterface<NoDialogCase> {};

// With no visible dialog, ZamMainLoop returns 0 at once. Every listed value, including null and
// "yes", gives ZAM_CLOSE from a single step.
TEST_P(NoDialogLoopTest, EndsAtOnceUnlessLockLoopIsExactlyYes) {
  ZamSetGlobal("LOCKLOOP", GetParam().lock);
  EXPECT_EQ(0, ZamMainLoop());
  EXPECT_EQ(GetParam().step_result, ZamLoopStep());
  EXPECT_FALSE(quit_pending());
}

INSTANTIATE_TEST_SUITE_P(LockValues, NoDialogLoopTest,
                         ::testing::Values(NoDialogCase{nullptr, ZAM_CLOSE}, NoDialogCase{"yes", ZAM_CLOSE},
                                           NoDialogCase{"NO", ZAM_CLOSE}, NoDialogCase{"Yes", ZAM_CLOSE}));

TEST_F(LoopTest, LockLoopKeepsTheLoopAliveOnTheIdleCallback) {
  ZamSetGlobal("LOCKLOOP", "YES");
  idle_calls = 0;
  idle_limit = 5;
  set_idle(idle_until_limit);
  EXPECT_EQ(0, ZamMainLoop());
  EXPECT_EQ(5, idle_calls);
  /* Closing through the idle callback posts no quit message. */
  EXPECT_FALSE(quit_pending());
}

// With the lock set and no idle callback, a step returns ZAM_DEFAULT and a flush returns instead
// of waiting. Only the posted WM_QUIT ends the main loop here.
TEST_F(LoopTest, LockLoopWithoutIdleCallbackNeitherEndsNorSpinsInFlush) {
  ZamSetGlobal("LOCKLOOP", "YES");
  EXPECT_EQ(ZAM_DEFAULT, ZamLoopStep());
  EXPECT_EQ(0, ZamFlush());
  PostQuitMessage(0);
  EXPECT_EQ(0, ZamMainLoop());
}

TEST_F(LoopTest, EmptyQueueWithVisibleDialog) {
  visible_dialog_count = 1;
  EXPECT_EQ(ZAM_DEFAULT, ZamLoopStep());
  EXPECT_EQ(0, ZamFlush());
  EXPECT_EQ(STEP_QUEUE_EMPTY, driver_message_step(STEP_NO_WAIT));
  EXPECT_EQ(STEP_HANDLED, driver_message_step(STEP_NO_WAIT_BUSY));
}

TEST_F(LoopTest, FlushCallsTheIdleCallbackOnce) {
  visible_dialog_count = 1;
  idle_calls = 0;
  set_idle(idle_default);
  // With the callback returning ZAM_DEFAULT, a flush returns 3 and calls it once, and the
  // following step calls it a second time.
  EXPECT_EQ(3, ZamFlush());
  EXPECT_EQ(1, idle_calls);
  EXPECT_EQ(ZAM_DEFAULT, ZamLoopStep());
  EXPECT_EQ(2, idle_calls);

  idle_calls = 0;
  // With a limit of 1, the first call already returns ZAM_CLOSE. The flush then returns 2 and the
  // step returns ZAM_CLOSE.
  idle_limit = 1;
  set_idle(idle_until_limit);
  EXPECT_EQ(2, ZamFlush());
  EXPECT_EQ(ZAM_CLOSE, ZamLoopStep());
  set_idle(nullptr);
  EXPECT_EQ(0, ZamFlush());
}

TEST_F(LoopTest, QuitMessageEndsTheMainLoop) {
  visible_dialog_count = 1;
  // A quit message ends the main loop even while a dialog is visible. A single step that takes
  // WM_QUIT reports ZAM_CLOSE.
  PostQuitMessage(0);
  EXPECT_EQ(0, ZamMainLoop());
  PostQuitMessage(0);
  EXPECT_EQ(ZAM_CLOSE, ZamLoopStep());
}

TEST_F(LoopTest, FlushHandlesEveryQueuedMessage) {
  visible_dialog_count = 1;
  HWND window = counting_window();
  ASSERT_NE(nullptr, window);
  user_messages = 0;
  // All three messages are queued before the flush, which must dispatch every one of them before
  // it returns.
  for (int i = 0; i < 3; ++i) PostMessageA(window, WM_USER, 0, 0);
  EXPECT_EQ(0, ZamFlush());
  EXPECT_EQ(3, user_messages);
  DestroyWindow(window);
}

TEST_F(LoopTest, CallbackResultCloseRequestsTheExit) {
  EXPECT_EQ(ZAM_DEFAULT, dispatch_result(ZAM_DEFAULT));
  EXPECT_FALSE(quit_pending());
  // Only ZAM_CLOSE posts a WM_QUIT, and it stays queued for quit_pending to find.
  EXPECT_EQ(ZAM_CLOSE, dispatch_result(ZAM_CLOSE));
  EXPECT_TRUE(quit_pending());
}

TEST_F(LoopTest, MouseHookFlagIsReadAndSwitched) {
  // An argument of -1 only reads the flag, while 0 or 1 sets it. Each call returns the value held
  // before the call: 0, then 0 while setting 1, then 1, then 1 while setting 0, then 0.
  EXPECT_EQ(0, mouse_hook_flag(-1));
  EXPECT_EQ(0, mouse_hook_flag(1));
  EXPECT_EQ(1, mouse_hook_flag(-1));
  EXPECT_EQ(1, mouse_hook_flag(0));
  EXPECT_EQ(0, mouse_hook_flag(-1));
}
