/* Live global attributes and the system information stored as globals at
 * start-up. */
#include <cstdio>
#include <cstring>

#include "text.h"
#include "win_attributes.h"

namespace {

// The text functions below return these static buffers; each call overwrites the last result, and
// global_text is shared by "CURSORPOS", "SCREENDEPTH" and "SCREENSIZE".
char system_version_text[200];
char computer_name_text[MAX_COMPUTERNAME_LENGTH + 1];
char user_name_text[257];
char global_text[64];

/* What the system says of its version. */
struct SystemVersion {
  DWORD major, minor, build;
  char service_pack[128];
};

typedef LONG(WINAPI *RtlGetVersionFn)(OSVERSIONINFOEXW *);

/* The toolkit's one question about the system's version. RtlGetVersion
 * from ntdll, which every supported system has: GetVersionExA answers 6.2
 * on every newer system to a program without a compatibility manifest.
 * False when it cannot be read. */
bool read_version(SystemVersion *version) {
  // Zeroing first leaves every field 0 and the service pack empty when a later step fails.
  std::memset(version, 0, sizeof *version);
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  auto rtl_get_version =
      ntdll
          ? reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void (*)(void)>(GetProcAddress(ntdll, "RtlGetVersion")))
          : nullptr;
  if (!rtl_get_version) return false;
  OSVERSIONINFOEXW info;
  std::memset(&info, 0, sizeof info);
  info.dwOSVersionInfoSize = sizeof info;
  // RtlGetVersion returns 0 on success; any other status counts as unreadable.
  if (rtl_get_version(&info) != 0) return false;
  version->major = info.dwMajorVersion;
  version->minor = info.dwMinorVersion;
  version->build = info.dwBuildNumber;
  // The wide service-pack text is converted to the ANSI code page; a failed conversion leaves it
  // empty, and the last byte is forced to a terminator either way.
  if (!WideCharToMultiByte(CP_ACP, 0, info.szCSDVersion, -1, version->service_pack, sizeof version->service_pack,
                           nullptr, nullptr))
    version->service_pack[0] = '\0';
  version->service_pack[sizeof version->service_pack - 1] = '\0';
  return true;
}

/* The NT family from Vista on, by version; Windows 11 kept 10.0 and is
 * told apart by its build numbers, from 22000. "" for versions not known. */
const char *modern_name(const SystemVersion &version) {
  if (version.major == 6) {
    switch (version.minor) {
      case 0: return "WinVista";
      case 1: return "Win7";
      case 2: return "Win8";
      case 3: return "Win8.1";
      default: return "";
    }
  }
  // For example version 10.0 with build 21999 is "Win10", with build 22000 "Win11".
  if (version.major == 10 && version.minor == 0) return version.build >= 22000 ? "Win11" : "Win10";
  return "";
}

// The high bit of GetAsyncKeyState is set while the key is held down.
bool key_down(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

}  // namespace

// Null only when the version cannot be read. Major 4 or lower is "WinNT", 5.0 "Win2K", any other
// 5.x "WinXP"; later versions go through modern_name, which may give "".
const char *system_name(void) {
  SystemVersion info;
  if (!read_version(&info)) return nullptr;
  if (info.major <= 4) return "WinNT";
  if (info.major == 5) return info.minor == 0 ? "Win2K" : "WinXP";
  return modern_name(info);
}

// Gives "major.minor.build", followed by a space and the service pack text when there is one.
const char *system_version(void) {
  SystemVersion info;
  if (!read_version(&info)) return nullptr;
  unsigned major = static_cast<unsigned>(info.major), minor = static_cast<unsigned>(info.minor);
  unsigned build = static_cast<unsigned>(info.build);
  if (info.service_pack[0])
    std::snprintf(system_version_text, sizeof system_version_text, "%u.%u.%u %s", major, minor, build,
                  info.service_pack);
  else
    std::snprintf(system_version_text, sizeof system_version_text, "%u.%u.%u", major, minor, build);
  return system_version_text;
}

const char *computer_name(void) {
  // size goes in as the buffer's capacity and comes back as the length written; an empty name
  // counts as unknown.
  DWORD size = sizeof computer_name_text;
  if (!GetComputerNameA(computer_name_text, &size) || computer_name_text[0] == '\0') return nullptr;
  computer_name_text[sizeof computer_name_text - 1] = '\0';
  return computer_name_text;
}

const char *user_name(void) {
  DWORD size = sizeof user_name_text;
  if (!GetUserNameA(user_name_text, &size) || user_name_text[0] == '\0') return nullptr;
  user_name_text[sizeof user_name_text - 1] = '\0';
  return user_name_text;
}

// Returns 1 when the name is handled here, even if the value is malformed, and 0 for other names
// so that the caller can treat them itself. "CURSORPOS" takes "XxY", for example "100x200"; a
// value that does not parse moves nothing.
int set_global_native(const char *name, const char *value) {
  if (!name) return 0;
  if (std::strcmp(name, "CURSORPOS") == 0) {
    int x, y;
    if (value && std::sscanf(value, "%dx%d", &x, &y) == 2) SetCursorPos(x, y);
    return 1;
  }
  if (std::strcmp(name, "MOUSEHOOK") == 0) {
    // mouse_hook_flag with 1 or 0 switches the hook, and with -1 only reports it, as the read
    // below does.
    mouse_hook_flag(text_is_on_nocase(value) ? 1 : 0);
    return 1;
  }
  return 0;
}

// Returns constant texts or the shared buffer, never memory to free; null for names not handled
// here. The const_casts only fit the return type, and callers must not write through them.
char *get_global_native(const char *name) {
  if (!name) return nullptr;
  if (std::strcmp(name, "CURSORPOS") == 0) {
    POINT point = {0, 0};
    GetCursorPos(&point);
    std::snprintf(global_text, sizeof global_text, "%dx%d", static_cast<int>(point.x), static_cast<int>(point.y));
    return global_text;
  }
  if (std::strcmp(name, "SHIFTKEY") == 0) return const_cast<char *>(key_down(VK_SHIFT) ? "ON" : "OFF");
  if (std::strcmp(name, "CONTROLKEY") == 0) return const_cast<char *>(key_down(VK_CONTROL) ? "ON" : "OFF");
  if (std::strcmp(name, "SCREENDEPTH") == 0) {
    HDC dc = GetDC(nullptr);
    // The depth reads 0 when no screen context is obtained.
    int depth = dc ? GetDeviceCaps(dc, BITSPIXEL) : 0;
    if (dc) ReleaseDC(nullptr, dc);
    std::snprintf(global_text, sizeof global_text, "%d", depth);
    return global_text;
  }
  if (std::strcmp(name, "SCREENSIZE") == 0) {
    RECT area = {0, 0, 0, 0};
    // The work area leaves out the taskbar; for an area of 0,0 to 1920,1040 the text is
    // "1920x1040".
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    std::snprintf(global_text, sizeof global_text, "%dx%d", static_cast<int>(area.right - area.left),
                  static_cast<int>(area.bottom - area.top));
    return global_text;
  }
  if (std::strcmp(name, "MOUSEHOOK") == 0) return const_cast<char *>(mouse_hook_flag(-1) ? "ON" : "OFF");
  return nullptr;
}

/* ---- The driver's global services ------------------------------------------- */

int driver_set_global(const char *name, const char *value) { return set_global_native(name, value); }

char *driver_get_global(const char *name) { return get_global_native(name); }
