/* The README's C example (readme_example.exe, built from the README's own
 * text) run as its own process and used as a reader would: its dialog comes
 * up with the button, the program keeps running until the button is
 * clicked, and the click ends it with status 0. */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

/* What the README's example shows. */
const char *const dialog_title = "Hello from Zam";
const char *const button_title = "Goodbye";

const DWORD patience_ms = 20000;

std::string beside_this_program(const char *name) {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  folder = folder.substr(0, folder.find_last_of("\\/") + 1);
  return folder + name;
}

std::string text_of(HWND window) {
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string class_of(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

struct Search {
  DWORD process;
  const char *title;
  HWND found;
};

BOOL CALLBACK match_top(HWND window, LPARAM parameter) {
  Search *search = reinterpret_cast<Search *>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->process || !IsWindowVisible(window) || text_of(window) != search->title) return TRUE;
  search->found = window;
  return FALSE;
}

/* A visible top-level window of the process with that title, waited for;
 * null when none comes in time. */
HWND wait_for_window(DWORD process, const char *title) {
  for (DWORD waited = 0; waited <= patience_ms; waited += 50) {
    Search search{process, title, nullptr};
    EnumWindows(match_top, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    Sleep(50);
  }
  return nullptr;
}

BOOL CALLBACK collect_child(HWND window, LPARAM parameter) {
  reinterpret_cast<std::vector<HWND> *>(parameter)->push_back(window);
  return TRUE;
}

/* The visible buttons among the window's descendants. */
std::vector<HWND> buttons_of(HWND parent) {
  std::vector<HWND> children, buttons;
  EnumChildWindows(parent, collect_child, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children)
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
