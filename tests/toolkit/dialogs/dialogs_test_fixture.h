/* Fixtures of the predefined dialogs' tests: a helper thread that answers
 * the system's dialogs the way a user would (types into the file name box,
 * presses the buttons), a folder of files to choose from, and the lookup of
 * the system dialogs of this process. */
#ifndef ZAM_TEST_DIALOGS_FIXTURE_H
#define ZAM_TEST_DIALOGS_FIXTURE_H

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../win/win_test_fixture.h"
#include "zam_dialogs.h"
#include "zam_win.h"

/* File name box of the explorer-style dialog, and of the old style. */
const int FILE_NAME_COMBO = 0x47C;
const int FILE_NAME_EDIT = 0x480;
/* The "Files of type" list. */
const int FILTER_COMBO = 0x470;

struct SystemDialogSearch {
  HWND skip;
  HWND found;
};

/* Window enumeration callbacks are stdcall functions on 32-bit Windows,
 * which a lambda does not convert to: a named function. */
inline BOOL CALLBACK match_system_dialog(HWND window, LPARAM data) {
  auto *search = reinterpret_cast<SystemDialogSearch *>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char class_name[16] = "";
  GetClassNameA(window, class_name, sizeof class_name);
  if (process != GetCurrentProcessId() || std::strcmp(class_name, "#32770") != 0 || !IsWindowVisible(window) ||
      window == search->skip)
    return TRUE;
  search->found = window;
  return FALSE;
}

/* A visible top-level system dialog ("#32770") of this process other than
 * skip, or null. */
inline HWND find_system_dialog(HWND skip = nullptr) {
  SystemDialogSearch search = {skip, nullptr};
  EnumWindows(match_system_dialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

/* Runs a user's answer to the system dialogs on its own thread while the
 * toolkit's thread is inside the dialog. The answer waits for the dialogs
 * with wait_dialog, which gives up once the toolkit's call has returned. */
class Answer {
 public:
  explicit Answer(std::function<void(Answer &)> script) : thread_([this, script] { script(*this); }) {}
  ~Answer() { finish(); }
  /* Called when the toolkit's call has returned. */
  void finish() {
    finished_ = true;
    if (thread_.joinable()) thread_.join();
  }
  /* The next visible system dialog other than skip; null when the toolkit's
   * call returned without one. */
  HWND wait_dialog(HWND skip = nullptr) {
    while (!finished_) {
      HWND found = find_system_dialog(skip);
      if (found) return found;
      Sleep(10);
    }
    return nullptr;
  }

 private:
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

inline HWND file_name_box(HWND dialog) {
  HWND box = GetDlgItem(dialog, FILE_NAME_COMBO);
  return box ? box : GetDlgItem(dialog, FILE_NAME_EDIT);
}

/* The text goes into the file name box as if typed. */
inline void type_file_name(HWND dialog, const std::string &text) {
  SendMessageA(file_name_box(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

/* What a click on the dialog's button sends the dialog. */
inline void press(HWND dialog, int identifier) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(identifier, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, identifier)));
}

inline std::string window_text(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

/* A folder with files to choose from: "<temp>zam_dialogs\". */
inline std::string test_folder(void) {
  char temp[MAX_PATH] = "";
  GetTempPathA(sizeof temp, temp);
  std::string folder = std::string(temp) + "zam_dialogs\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

/* Creates (or empties) a file in the folder; its full path. */
inline std::string make_file(const std::string &folder, const std::string &name) {
  std::string path = folder + name;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  return path;
}

inline std::string without_last_separator(std::string path) {
  if (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

#endif
