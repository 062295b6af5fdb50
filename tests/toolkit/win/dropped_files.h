/* An HDROP as the shell makes it for WM_DROPFILES, for the tests of the
 * driver and of programs that take dropped files. */
#ifndef ZAM_TEST_DROPPED_FILES_H
#define ZAM_TEST_DROPPED_FILES_H

#include <windows.h>

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

/* A DROPFILES header and the names, each ending with a zero, the list with
 * another. The receiver frees it (DragFinish). */
inline HDROP make_drop(const std::vector<std::string> &names, POINT point = {10, 10}) {
  size_t size = sizeof(DROPFILES) + 1;
  for (const std::string &name : names) size += name.size() + 1;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto *header = static_cast<DROPFILES *>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->pt = point;
  header->fNC = FALSE;
  header->fWide = FALSE;
  char *text = reinterpret_cast<char *>(header + 1);
  for (const std::string &name : names) {
    std::memcpy(text, name.c_str(), name.size() + 1);
    text += name.size() + 1;
  }
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

#endif
