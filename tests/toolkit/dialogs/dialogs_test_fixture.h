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

/* ---- A user in the toolkit's own dialogs --------------------------------- */

/* What a user does in a dialog of the toolkit's own while the toolkit's call
 * waits in the dialog's loop: steps run from a timer inside that loop, each
 * until it answers true, then the next. A step that acts answers true at
 * once; a step that waits for what the input did answers whether it
 * happened. A script stuck for long, or a dialog still open long after the
 * last step, ends the loop, so that a failing test fails instead of
 * hanging, and says so in gave_up. */
class UserScript {
 public:
  explicit UserScript(std::vector<std::function<bool(void)>> steps) : steps_(std::move(steps)) {
    running() = this;
    timer_ = SetTimer(nullptr, 0, 30, tick);
  }
  ~UserScript() {
    KillTimer(nullptr, timer_);
    running() = nullptr;
  }
  /* Every step ran. */
  bool finished() const { return next_ >= steps_.size(); }
  bool gave_up = false;

 private:
  static UserScript *&running(void) {
    static UserScript *script = nullptr;
    return script;
  }
  static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
    UserScript *script = running();
    if (!script || script->gave_up || script->busy_) return;
    /* A step may pump messages itself; it is not entered again. */
    script->busy_ = true;
    if (script->finished()) {
      /* Every step ran, and the dialog is still there. */
      if (++script->ticks_ > 500) {
        script->gave_up = true;
        PostQuitMessage(0);
      }
    } else if (script->steps_[script->next_]()) {
      ++script->next_;
      script->ticks_ = 0;
    } else if (++script->ticks_ > 500) {
      script->gave_up = true;
      PostQuitMessage(0);
    }
    script->busy_ = false;
  }
  std::vector<std::function<bool(void)>> steps_;
  size_t next_ = 0;
  int ticks_ = 0;
  bool busy_ = false;
  UINT_PTR timer_ = 0;
};

/* A mouse move to a point of the screen, as absolute input. */
inline INPUT mouse_to(POINT screen) {
  INPUT input = mouse_input(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  input.mi.dx = static_cast<LONG>((screen.x * 65536 + width / 2) / width);
  input.mi.dy = static_cast<LONG>((screen.y * 65536 + height / 2) / height);
  return input;
}

/* The centre of a window on the screen. */
inline POINT centre_of(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  return centre;
}

/* Left clicks at a point, as the mouse makes them: a move there, then a
 * press and a release per click. */
inline std::vector<INPUT> clicks_at(POINT screen, int count = 1) {
  std::vector<INPUT> inputs = {mouse_to(screen)};
  for (int i = 0; i < count; ++i) {
    inputs.push_back(mouse_input(MOUSEEVENTF_LEFTDOWN));
    inputs.push_back(mouse_input(MOUSEEVENTF_LEFTUP));
  }
  return inputs;
}

/* A key pressed and released. */
inline std::vector<INPUT> key_press(WORD key) { return {key_input(key, false), key_input(key, true)}; }

/* Characters typed on the keyboard (letters, digits, space). */
inline std::vector<INPUT> typing(const std::string &text) {
  std::vector<INPUT> inputs;
  for (char c : text) {
    const SHORT scan = VkKeyScanA(c);
    const bool shift = (scan & 0x100) != 0;
    if (shift) inputs.push_back(key_input(VK_SHIFT, false));
    inputs.push_back(key_input(static_cast<WORD>(scan & 0xFF), false));
    inputs.push_back(key_input(static_cast<WORD>(scan & 0xFF), true));
    if (shift) inputs.push_back(key_input(VK_SHIFT, true));
  }
  return inputs;
}

/* A step that waits until the dialog holding the named element is shown
 * and in front, so that the keyboard and the mouse reach it. */
inline std::function<bool(void)> until_in_front(const char *name) {
  return [name] {
    HWND window = window_of(ZamDialogOf(ZamGetHandle(name)));
    if (!window || !IsWindowVisible(window)) return false;
    if (GetForegroundWindow() == window) return true;
    SetForegroundWindow(window);
    return false;
  };
}

/* A step that sends input and goes on. */
inline std::function<bool(void)> input(std::vector<INPUT> inputs) {
  return [inputs] {
    send(inputs);
    return true;
  };
}

/* A step that clicks the named element (a button) with the mouse. */
inline std::function<bool(void)> click_named(const char *name) {
  return [name] {
    send(clicks_at(centre_of(window_of(ZamGetHandle(name)))));
    return true;
  };
}

/* A step that looks at the dialog and goes on. */
inline std::function<bool(void)> note(std::function<void(void)> look) {
  return [look] {
    look();
    return true;
  };
}

/* Whether the window has a sizing border and minimize or maximize boxes. */
struct FrameStyle {
  bool sizing, minimize, maximize;
  bool operator==(const FrameStyle &other) const {
    return sizing == other.sizing && minimize == other.minimize && maximize == other.maximize;
  }
};
inline FrameStyle frame_style(HWND window) {
  const LONG_PTR bits = GetWindowLongPtrA(window, GWL_STYLE);
  return {(bits & WS_THICKFRAME) != 0, (bits & WS_MINIMIZEBOX) != 0, (bits & WS_MAXIMIZEBOX) != 0};
}

/* A key pressed with Ctrl held. */
inline std::vector<INPUT> control_key(WORD key) {
  return {key_input(VK_CONTROL, false), key_input(key, false), key_input(key, true), key_input(VK_CONTROL, true)};
}

#endif
