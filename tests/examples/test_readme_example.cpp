/* The README's C example (readme_example.exe, built from the README's own
 * text) run as its own process and used as a reader would: its dialog comes
 * up with the button, the program keeps running until the button is
 * clicked, and the click ends it with status 0. */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "../other_process_windows.h"

namespace {

/* What the README's example shows. */
const char *const dialog_title = "Hello from Zam";
const char *const button_title = "Goodbye";

using namespace other_process;

/* The visible buttons among the window's descendants. */
std::vector<HWND> buttons_of(HWND parent) {
  std::vector<HWND> buttons;
  for (HWND child : children_of(parent))
    if (_stricmp(class_of(child).c_str(), "Button") == 0 && IsWindowVisible(child)) buttons.push_back(child);
  return buttons;
}

/* Ends the program if the test leaves it running. */
struct ProcessGuard {
  PROCESS_INFORMATION process{};
  ~ProcessGuard() {
    if (!process.hProcess) return;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
};

}  // namespace

TEST(ReadmeExample, ItsButtonEndsTheProgram) {
  const std::string program = beside_this_program("readme_example.exe");
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  ProcessGuard guard;
  std::vector<char> command(program.begin(), program.end());
  command.push_back('\0');
  ASSERT_TRUE(CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &guard.process))
      << program;

  HWND dialog = wait_for_window(guard.process.dwProcessId, dialog_title);
  ASSERT_NE(nullptr, dialog) << "no window titled \"" << dialog_title << "\" appeared";

  std::vector<HWND> buttons = buttons_of(dialog);
  ASSERT_EQ(1u, buttons.size()) << "the dialog should show exactly one button";
  EXPECT_EQ(button_title, text_of(buttons[0]));

  /* Shown and waiting: nothing but the click may end it. */
  ASSERT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(guard.process.hProcess, 0))
      << "the program ended before its button was clicked";

  PostMessageA(buttons[0], BM_CLICK, 0, 0);
  ASSERT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(guard.process.hProcess, patience_ms))
      << "the program did not end after the click";
  DWORD status = 1;
  ASSERT_TRUE(GetExitCodeProcess(guard.process.hProcess, &status));
  EXPECT_EQ(0u, status);
}
