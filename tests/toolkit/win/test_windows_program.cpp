/* What the manifest of a Windows program gives it, read back in process:
 * this test program is built like every Windows program of the project, so
 * Common Controls 6 is in use and the driver draws themed, the system
 * reports it DPI aware, and the "A" functions speak UTF-8. */
#include <string>

#include "win_test_fixture.h"

#include <commctrl.h>

namespace {

/* The manifest embedded in this program, as text; empty without one. */
std::string own_manifest(void) {
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24) /* RT_MANIFEST */);
  if (!found) return std::string();
  HGLOBAL loaded = LoadResource(nullptr, found);
  const char *bytes = loaded ? static_cast<const char *>(LockResource(loaded)) : nullptr;
  return bytes ? std::string(bytes, SizeofResource(nullptr, found)) : std::string();
}

/* A button of the class this program's windows get answers the ideal-size
 * message, which only the buttons of Common Controls 6 know. */
bool buttons_are_version_6(void) {
  HWND button = CreateWindowA("BUTTON", "Ok", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, GetModuleHandleA(nullptr),
                              nullptr);
  if (!button) return false;
  SIZE ideal = {0, 0};
  bool answered = SendMessageA(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)) != 0;
  DestroyWindow(button);
  return answered && ideal.cx > 0;
}

}  // namespace

TEST(WindowsProgram, CarriesAManifestAskingForEveryConvention) {
  std::string manifest = own_manifest();
  ASSERT_FALSE(manifest.empty()) << "no manifest resource in this program";
  for (const char *wanted : {"Microsoft.Windows.Common-Controls", "PerMonitorV2", "<activeCodePage", "UTF-8",
                             "<longPathAware", "<dpiAware"})
    EXPECT_NE(std::string::npos, manifest.find(wanted)) << wanted;
}

using VisualStyles = WinTest;

TEST_F(VisualStyles, DetectedFromTheManifestWhateverComctl32Reports) {
  /* The manifest loaded version 6 (its buttons prove it), and the driver
   * knows: on Wine, whose version 6 reports 5.81, too. */
  ASSERT_TRUE(buttons_are_version_6());
  EXPECT_EQ(1, visual_styles_flag);
}

TEST_F(VisualStyles, DetectionIsReadAgainByEveryOpen) {
  /* A test that forced the classic look leaves nothing behind: the next
   * ZamOpen decides again. */
  visual_styles_flag = 0;
  ZamClose();
  ASSERT_EQ(0, ZamOpen());
  EXPECT_EQ(1, visual_styles_flag);
}

TEST(WindowsProgram, TheSystemReportsItDpiAware) {
  HMODULE user = GetModuleHandleA("user32.dll");
  ASSERT_NE(nullptr, user);
  using ThreadContext = void *(WINAPI *)(void);
  using AwarenessOf = int(WINAPI *)(void *);
  auto thread_context =
      reinterpret_cast<ThreadContext>(reinterpret_cast<void (*)(void)>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
  auto awareness_of = reinterpret_cast<AwarenessOf>(
      reinterpret_cast<void (*)(void)>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
  if (thread_context && awareness_of) {
    /* 2, per monitor, where the system knows PerMonitorV2; 1, the system's
     * resolution, where it does not: never 0 (unaware, scaled by the
     * system) and never -1 (invalid). */
    int awareness = awareness_of(thread_context());
    EXPECT_TRUE(awareness == 1 || awareness == 2) << "awareness " << awareness;
  }
  EXPECT_TRUE(IsProcessDPIAware());
}

TEST(WindowsProgram, AnsiFunctionsSpeakUtf8) {
  EXPECT_EQ(65001u, GetACP());
  /* A file named through an "A" function in UTF-8 is found under the same
   * name through the "W" function, and the other way round. */
  char folder[MAX_PATH];
  ASSERT_NE(0u, GetTempPathA(sizeof folder, folder));
  std::string name = std::string(folder) + "p\xC3\xB4r-do-sol.txt"; /* "pôr-do-sol.txt" */
  HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  CloseHandle(file);
  wchar_t wide_folder[MAX_PATH];
  ASSERT_NE(0u, GetTempPathW(MAX_PATH, wide_folder));
  std::wstring wide = std::wstring(wide_folder) + L"p\u00F4r-do-sol.txt";
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(wide.c_str(), &found);
  EXPECT_NE(INVALID_HANDLE_VALUE, search);
  if (search != INVALID_HANDLE_VALUE) {
    EXPECT_EQ(std::wstring(L"p\u00F4r-do-sol.txt"), found.cFileName);
    FindClose(search);
  }
  WIN32_FIND_DATAA narrow;
  search = FindFirstFileA(name.c_str(), &narrow);
  EXPECT_NE(INVALID_HANDLE_VALUE, search);
  if (search != INVALID_HANDLE_VALUE) {
    EXPECT_STREQ("p\xC3\xB4r-do-sol.txt", narrow.cFileName);
    FindClose(search);
  }
  EXPECT_TRUE(DeleteFileW(wide.c_str()));
}
