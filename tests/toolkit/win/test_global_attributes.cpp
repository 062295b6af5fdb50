/* Global attributes that act on the system: the pointer position, the
 * system's name and version (also as Wine reports other Windows versions,
 * in a child process), and the mouse hook with real clicks and moves on one
 * shown dialog. */
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

class GlobalAttributes : public DialogTest {};

/* ---- The pointer ---------------------------------------------------------- */

TEST_F(GlobalAttributes, CursorPosMovesThePointerAndReadsItBack) {
  struct Case {
    const char *set;
    int x, y; /* where the pointer is afterwards */
  } cases[] = {
      {"100x200", 100, 200},
      {"7x9", 7, 9},
      {"300x40", 300, 40},
      /* Values that do not scan leave the pointer where it is. */
      {"abc", 300, 40},
      {"5x", 300, 40},
      {nullptr, 300, 40},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.set ? c.set : "(null)");
    ZamSetGlobal("CURSORPOS", c.set);
    POINT point;
    ASSERT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point.x, c.x);
    EXPECT_EQ(point.y, c.y);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%dx%d", c.x, c.y);
    EXPECT_STREQ(ZamGetGlobal("CURSORPOS"), expected);
  }
  /* Moved from outside, read afresh. */
  SetCursorPos(55, 66);
  EXPECT_STREQ(ZamGetGlobal("CURSORPOS"), "55x66");
}

/* ---- The system's name and version ----------------------------------------- */

typedef LONG(WINAPI *RtlGetVersionFn)(OSVERSIONINFOEXW *);

OSVERSIONINFOEXW system_version_info(void) {
  OSVERSIONINFOEXW info = {};
  info.dwOSVersionInfoSize = sizeof info;
  auto get = reinterpret_cast<RtlGetVersionFn>(
      reinterpret_cast<void (*)(void)>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlGetVersion")));
  if (get) get(&info);
  return info;
}

/* The names of the NT family by version and first build. */
const struct Known {
  DWORD major, minor, first_build;
  const char *name;
} known_systems[] = {
    {4, 0, 0, "WinNT"}, {5, 0, 0, "Win2K"}, {5, 1, 0, "WinXP"},  {5, 2, 0, "WinXP"},      {6, 0, 0, "WinVista"},
    {6, 1, 0, "Win7"},  {6, 2, 0, "Win8"},  {6, 3, 0, "Win8.1"}, {10, 0, 22000, "Win11"}, {10, 0, 0, "Win10"},
};

std::string expected_name(const OSVERSIONINFOEXW &info) {
  for (const Known &k : known_systems) {
    if (k.major == info.dwMajorVersion && k.minor == info.dwMinorVersion && info.dwBuildNumber >= k.first_build)
      return k.name;
  }
  return "";
}

/* "SYSTEM" names the running system, "SYSTEMVERSION" gives its numbers and
 * service pack as the system reports them (not as GetVersionExA does to a
 * program without a manifest). Run with ZAM_EXPECTED_SYSTEM set by the test
 * below, the name must be that one. */
TEST_F(GlobalAttributes, SystemNamesTheRunningVersion) {
  OSVERSIONINFOEXW info = system_version_info();
  ASSERT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  const char *wanted = std::getenv("ZAM_EXPECTED_SYSTEM");
  std::string name = wanted ? wanted : expected_name(info);
  ASSERT_NE(ZamGetGlobal("SYSTEM"), nullptr);
  EXPECT_EQ(std::string(ZamGetGlobal("SYSTEM")), name);
  char version[256];
  char service_pack[128] = "";
  WideCharToMultiByte(CP_ACP, 0, info.szCSDVersion, -1, service_pack, sizeof service_pack, nullptr, nullptr);
  std::snprintf(version, sizeof version, "%u.%u.%u%s%s", static_cast<unsigned>(info.dwMajorVersion),
                static_cast<unsigned>(info.dwMinorVersion), static_cast<unsigned>(info.dwBuildNumber),
                service_pack[0] ? " " : "", service_pack);
  ASSERT_NE(ZamGetGlobal("SYSTEMVERSION"), nullptr);
  EXPECT_STREQ(ZamGetGlobal("SYSTEMVERSION"), version);
}

/* Runs a copy of this program with Wine told to report another Windows
 * version to it (its AppDefaults), asking the test above to find the
 * expected name. Under Windows itself the key means nothing: skipped. */
TEST_F(GlobalAttributes, SystemNamesOtherWindowsVersions) {
  if (!GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version")) GTEST_SKIP() << "not under Wine";
  char self[MAX_PATH];
  ASSERT_GT(GetModuleFileNameA(nullptr, self, sizeof self), 0u);
  std::string probe(self);
  probe = probe.substr(0, probe.find_last_of("\\/") + 1) + "zam_version_probe.exe";
  ASSERT_TRUE(CopyFileA(self, probe.c_str(), FALSE));
  const char *key = "Software\\Wine\\AppDefaults\\zam_version_probe.exe";
  const struct {
    const char *wine;
    const char *name;
  } versions[] = {{"winxp64", "WinXP"}, {"vista", "WinVista"}, {"win7", "Win7"},
                  {"win8", "Win8"},     {"win81", "Win8.1"},   {"win10", "Win10"}};
  for (const auto &v : versions) {
    SCOPED_TRACE(v.wine);
    HKEY handle;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(handle, "Version", 0, REG_SZ, reinterpret_cast<const BYTE *>(v.wine),
                   static_cast<DWORD>(std::strlen(v.wine) + 1));
    RegCloseKey(handle);
    SetEnvironmentVariableA("ZAM_EXPECTED_SYSTEM", v.name);
    std::string command = "\"" + probe + "\" --gtest_filter=GlobalAttributes.SystemNamesTheRunningVersion";
    /* The child's report stays out of this one's. */
    SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE null_output = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = null_output;
    startup.hStdError = null_output;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(null_output);
    EXPECT_EQ(code, 0u);
  }
  SetEnvironmentVariableA("ZAM_EXPECTED_SYSTEM", nullptr);
  RegDeleteKeyA(HKEY_CURRENT_USER, key);
  DeleteFileA(probe.c_str());
}

/* ---- The mouse hook ----------------------------------------------------------- */

std::vector<std::string> events;
int button_result = ZAM_DEFAULT;
int motion_result = ZAM_DEFAULT;
std::function<void(void)> inside_press;

int cbutton_cb(ZamElement *, int button, int pressed, int x, int y, char *status) {
  record_event(events, "cbutton %c %d %d,%d '%s'", button, pressed, x, y, status);
  if (pressed && inside_press) inside_press();
  return button_result;
}
int cmotion_cb(ZamElement *, int x, int y, char *status) {
  record_event(events, "cmotion %d,%d '%s'", x, y, status);
  return motion_result;
}
int motion_cb(ZamElement *, int x, int y, char *) {
  record_event(events, "motion %d,%d", x, y);
  return ZAM_DEFAULT;
}
int end_loop(ZamElement *) {
  record_event(events, "timer");
  return ZAM_CLOSE;
}
int action_cb(ZamElement *) {
  record_event(events, "action");
  return ZAM_DEFAULT;
}

/* A button and a canvas on one shown dialog, the pointer moved through
 * "CURSORPOS". */
class GlobalMouseHook : public GlobalAttributes {
 protected:
  void SetUp() override {
    GlobalAttributes::SetUp();
    events.clear();
    button_result = ZAM_DEFAULT;
    motion_result = ZAM_DEFAULT;
    inside_press = nullptr;
    button = ZamButton("Press", nullptr);
    ZamSetAttribute(button, "RASTERSIZE", "80x30");
    set_callback(button, "ACTION", action_cb);
    set_callback(button, "CBUTTON_CB", cbutton_cb);
    canvas = ZamCanvas(nullptr);
    ZamSetAttributes(canvas, "RASTERSIZE=100x60, BORDER=NO");
    set_callback(canvas, "CMOTION_CB", cmotion_cb);
    set_callback(canvas, "MOTION_CB", motion_cb);
    dialog = dialog_of(ZamHbox(button, canvas, nullptr));
    show_in_front(dialog, 60, 60);
  }
  void TearDown() override {
    ZamSetGlobal("MOUSEHOOK", "OFF");
    inside_press = nullptr;
    GlobalAttributes::TearDown();
  }
  void point_at(ZamElement *element, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(hwnd(element), &point);
    char position[32];
    std::snprintf(position, sizeof position, "%dx%d", static_cast<int>(point.x), static_cast<int>(point.y));
    ZamSetGlobal("CURSORPOS", position);
  }
  ZamElement *button = nullptr;
  ZamElement *canvas = nullptr;
  ZamElement *dialog = nullptr;
};

/* "CBUTTON_CB" sees every press and release first; the button itself sees
 * them (and so calls its "ACTION") only when the callback returns 0. */
TEST_F(GlobalMouseHook, ButtonCallbackConsumesOrPassesClicks) {
  point_at(button, 40, 15);
  const std::vector<INPUT> click = {mouse_input(MOUSEEVENTF_LEFTDOWN), mouse_input(MOUSEEVENTF_LEFTUP)};
  struct Case {
    const char *name;
    const char *hook;
    int result;
    std::vector<INPUT> inputs;
    std::vector<std::string> expected;
  } cases[] = {
      {"hook off", "OFF", ZAM_DEFAULT, click, {"action"}},
      {"passed on 0", "on", 0, click, {"cbutton 1 1 40,15 '  1  '", "cbutton 1 0 40,15 '     '", "action"}},
      {"consumed on ZAM_DEFAULT", "ON", ZAM_DEFAULT, click, {"cbutton 1 1 40,15 '  1  '", "cbutton 1 0 40,15 '     '"}},
      {"consumed on ZAM_IGNORE", "ON", ZAM_IGNORE, click, {"cbutton 1 1 40,15 '  1  '", "cbutton 1 0 40,15 '     '"}},
      {"hook off by YES", "YES", 0, click, {"action"}},
      {"right button with Shift",
       "ON",
       0,
       {key_input(VK_SHIFT, false), mouse_input(MOUSEEVENTF_RIGHTDOWN), mouse_input(MOUSEEVENTF_RIGHTUP),
        key_input(VK_SHIFT, true)},
       {"cbutton 3 1 40,15 'S   3'", "cbutton 3 0 40,15 'S    '"}},
      {"middle button",
       "ON",
       0,
       {mouse_input(MOUSEEVENTF_MIDDLEDOWN), mouse_input(MOUSEEVENTF_MIDDLEUP)},
       {"cbutton 2 1 40,15 '   2 '", "cbutton 2 0 40,15 '     '"}},
      {"double click consumed",
       "ON",
       ZAM_DEFAULT,
       {mouse_input(MOUSEEVENTF_LEFTDOWN), mouse_input(MOUSEEVENTF_LEFTUP), mouse_input(MOUSEEVENTF_LEFTDOWN),
        mouse_input(MOUSEEVENTF_LEFTUP)},
       {"cbutton 1 1 40,15 '  1  '", "cbutton 1 0 40,15 '     '", "cbutton 1 1 40,15 '  1  D'",
        "cbutton 1 0 40,15 '     '"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ZamSetGlobal("MOUSEHOOK", c.hook);
    button_result = c.result;
    /* No double click across cases. */
    Sleep(GetDoubleClickTime() + 50);
    events.clear();
    send(c.inputs);
    EXPECT_TRUE(pump_until([&] { return events.size() >= c.expected.size(); }));
    settle();
    EXPECT_EQ(c.expected, events);
    EXPECT_EQ(nullptr, GetCapture());
  }

  /* The hook holds the capture from the press to the release. */
  ZamSetGlobal("MOUSEHOOK", "ON");
  button_result = ZAM_DEFAULT;
  HWND captured = nullptr;
  inside_press = [&] { captured = GetCapture(); };
  Sleep(GetDoubleClickTime() + 50);
  events.clear();
  send(click);
  EXPECT_TRUE(pump_until([] { return events.size() >= 2; }));
  EXPECT_EQ(captured, hwnd(button));
  EXPECT_EQ(nullptr, GetCapture());

  /* ZAM_CLOSE on a press ends the loop and lets the capture go. */
  inside_press = nullptr;
  button_result = ZAM_CLOSE;
  Sleep(GetDoubleClickTime() + 50);
  events.clear();
  send({mouse_input(MOUSEEVENTF_LEFTDOWN)});
  /* Should the press never arrive, a timer ends the loop instead. */
  ZamElement *timer = ZamTimer();
  ZamSetAttribute(timer, "TIME", "5000");
  ZamSetCallback(timer, "ACTION_CB", end_loop);
  ZamSetAttribute(timer, "RUN", "YES");
  EXPECT_EQ(0, ZamMainLoop());
  ZamDestroy(timer);
  EXPECT_EQ((std::vector<std::string>{"cbutton 1 1 40,15 '  1  '"}), events);
  EXPECT_EQ(nullptr, GetCapture());
  button_result = 0;
  send({mouse_input(MOUSEEVENTF_LEFTUP)});
  settle();
}

/* "CMOTION_CB" sees each move first; only ZAM_IGNORE keeps it from the
 * canvas's own "MOTION_CB". */
TEST_F(GlobalMouseHook, MotionCallbackConsumesOnIgnore) {
  ZamSetGlobal("MOUSEHOOK", "ON");
  struct Case {
    int result;
    int x, y;
    std::vector<std::string> expected;
  } cases[] = {
      {ZAM_DEFAULT, 20, 30, {"cmotion 20,30 '     '", "motion 20,30"}},
      {ZAM_IGNORE, 25, 35, {"cmotion 25,35 '     '"}},
      {0, 30, 40, {"cmotion 30,40 '     '", "motion 30,40"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.result);
    motion_result = c.result;
    events.clear();
    point_at(canvas, c.x, c.y);
    EXPECT_TRUE(pump_until([&] { return events.size() >= c.expected.size(); }));
    settle();
    EXPECT_EQ(c.expected, events);
  }
}

}  // namespace
