/* Fixtures of the Windows driver tests: the toolkit is opened for each test
 * and the message loop's state is left as it was found; dialogs kept by a
 * test are hidden and destroyed after it. Also the small look-ups the tests
 * share: an element's window, its style, text and place, an attribute's
 * value. */
#ifndef ZAM_TEST_WIN_FIXTURE_H
#define ZAM_TEST_WIN_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <string>
#include <vector>

#include "element.h"
#include "win_attributes.h"
#include "win_driver.h"
#include "zam.h"
#include "dropped_files.h"

#include <shlobj.h>

#include <functional>
#include <vector>

class WinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, ZamOpen());
    visible_dialog_count = 0;
  }
  void TearDown() override {
    ZamSetFunction("IDLE_ACTION", nullptr);
    visible_dialog_count = 0;
    ZamClose();
    /* Nothing a test posted reaches the next test. */
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {}
  }
};

/* A WinTest whose dialogs, once kept, are destroyed after the test. */
class DialogTest : public WinTest {
 protected:
  void TearDown() override {
    for (ZamElement *dialog : dialogs) {
      HWND window = window_of(dialog);
      if (window && IsWindowVisible(window)) ZamSetAttribute(dialog, "VISIBLE", "NO");
      ZamDestroy(dialog);
    }
    WinTest::TearDown();
  }
  ZamElement *keep(ZamElement *dialog) {
    dialogs.push_back(dialog);
    return dialog;
  }
  /* A dialog around child, kept for destruction; mapped when asked. */
  ZamElement *dialog_of(ZamElement *child, bool map = true) {
    ZamElement *dialog = keep(ZamDialog(child));
    if (map) ZamMap(dialog);
    return dialog;
  }
  std::vector<ZamElement *> dialogs;
};

/* The window of a mapped element (boxes answer their dialog's window). */
inline HWND hwnd(ZamElement *element) { return window_of(element); }

inline LONG_PTR style(ZamElement *element) { return GetWindowLongPtrA(hwnd(element), GWL_STYLE); }
inline bool has_visible_style(ZamElement *element) { return (style(element) & WS_VISIBLE) != 0; }

/* The window's rectangle in its parent's client coordinates. */
inline RECT rect_in_parent(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT *>(&rect), 2);
  return rect;
}

inline std::string text_of(HWND window) {
  char buffer[512] = "";
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}
inline std::string text_of(ZamElement *element) { return text_of(hwnd(element)); }

/* An attribute's value as the application reads it; "(null)" when absent. */
inline std::string attribute(ZamElement *element, const char *name) {
  const char *value = ZamGetAttribute(element, name);
  return value ? value : "(null)";
}


/* ---- Callbacks and real input ------------------------------------------- */

/* A callback of any signature, stored as the toolkit stores callbacks. */
template <typename Function>
void set_callback(ZamElement *element, const char *name, Function function) {
  ZamSetCallback(element, name, ZAM_CALLBACK(function));
}

/* Handles what is queued until the condition holds; input from SendInput
 * reaches the queue through the X server, a little later. */
inline bool pump_until(const std::function<bool(void)> &condition) {
  for (int round = 0; round < 300; ++round) {
    ZamFlush();
    if (condition()) return true;
    Sleep(10);
  }
  return false;
}
/* Handles what is queued now, with a short wait for input on its way. */
inline void settle(int rounds = 20) {
  for (int round = 0; round < rounds; ++round) {
    ZamFlush();
    Sleep(10);
  }
}

inline INPUT mouse_input(DWORD flags, DWORD data = 0) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.mouseData = data;
  return input;
}
inline INPUT key_input(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}
inline void send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

/* The dialog shown at (x, y) and brought to the front, where real input
 * reaches it. */
inline void show_in_front(ZamElement *dialog, int x, int y) {
  ZamShowXY(dialog, x, y);
  SetForegroundWindow(hwnd(dialog));
  settle();
}

/* Appends a printf-formatted line to a test's event list. */
inline void record_event(std::vector<std::string> &events, const char *format, ...)
    __attribute__((format(printf, 2, 3)));
inline void record_event(std::vector<std::string> &events, const char *format, ...) {
  char text[256];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  events.push_back(text);
}

#endif
