/* For tests that run a program as its own process and look at it from
 * outside: the program beside the test program, and the windows of another
 * process found by title, class and text, waited for with a deadline. */
#ifndef ZAM_TEST_OTHER_PROCESS_WINDOWS_H
#define ZAM_TEST_OTHER_PROCESS_WINDOWS_H

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace other_process {

const DWORD patience_ms = 20000;

/* The path of a program in the test program's own folder (the build
 * folder's root, where every program lands). */
inline std::string beside_this_program(const char *name) {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  folder = folder.substr(0, folder.find_last_of("\\/") + 1);
  return folder + name;
}

inline std::string text_of(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

inline std::string class_of(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

struct Search {
  DWORD process;
  const char *title;
  const char *class_name;
  HWND found;
};

inline BOOL CALLBACK match_top(HWND window, LPARAM parameter) {
  Search *search = reinterpret_cast<Search *>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search->process || !IsWindowVisible(window)) return TRUE;
  if (search->title && text_of(window) != search->title) return TRUE;
  if (search->class_name && class_of(window) != search->class_name) return TRUE;
  search->found = window;
  return FALSE;
}

/* A visible top-level window of the process with that title (or class; null
 * matches any), waited for; null when none comes in time. */
inline HWND wait_for_window(DWORD process, const char *title, const char *class_name = nullptr,
                            DWORD ms = patience_ms) {
  for (DWORD waited = 0; waited <= ms; waited += 50) {
    Search search{process, title, class_name, nullptr};
    EnumWindows(match_top, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    Sleep(50);
  }
  return nullptr;
}

inline BOOL CALLBACK collect_child(HWND window, LPARAM parameter) {
  reinterpret_cast<std::vector<HWND> *>(parameter)->push_back(window);
  return TRUE;
}

/* Every descendant of the window. */
inline std::vector<HWND> children_of(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, collect_child, reinterpret_cast<LPARAM>(&children));
  return children;
}

/* The first descendant of that class (any case) showing that text. */
inline HWND child_with_text(HWND parent, const char *class_name, const char *text) {
  for (HWND child : children_of(parent))
    if (_stricmp(class_of(child).c_str(), class_name) == 0 && text_of(child) == text) return child;
  return nullptr;
}

}  // namespace other_process

#endif
