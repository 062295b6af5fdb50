/* The Windows driver's steps of ZamOpen and ZamClose. */
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shlwapi.h>

#include <cstdio>
#include <cstring>

#include "layout.h"
#include "win_attributes.h"
#include "win_driver.h"
#include "zam_dialogs.h"

namespace {

/* Common Controls 6 (visual styles) is in use when comctl32.dll says it is
 * version 6.0 or later, as Windows does, or when the process's activation
 * context (its manifest) sends comctl32.dll to a side-by-side assembly:
 * the only such assembly is Common Controls 6, and Wine's version 6, loaded
 * that way, still answers 5.81 to DllGetVersion. */
int comctl32_is_themed(void) {
  HMODULE library = GetModuleHandleA("comctl32.dll");
  if (!library) library = LoadLibraryA("comctl32.dll");
  if (!library) return 0;
  auto get_version =
      reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void (*)(void)>(GetProcAddress(library, "DllGetVersion")));
  if (get_version) {
    DLLVERSIONINFO info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    if (SUCCEEDED(get_version(&info)) && info.dwMajorVersion >= 6) return 1;
  }
  ACTCTX_SECTION_KEYED_DATA redirection;
  std::memset(&redirection, 0, sizeof redirection);
  redirection.cbSize = sizeof redirection;
  return FindActCtxSectionStringA(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, "comctl32.dll",
                                  &redirection)
             ? 1
             : 0;
}

}  // namespace

void driver_open_system(void) {
  win_instance = GetModuleHandleA(nullptr);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls;
  controls.dwSize = 8;
  controls.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);
}

void driver_open_globals(void) {
  ZamSetGlobal("HINSTANCE", reinterpret_cast<const char *>(win_instance));
  ZamSetGlobal("DRIVER", "Win32");
  ZamStoreGlobal("SYSTEM", system_name());
  ZamStoreGlobal("SYSTEMVERSION", system_version());
  ZamStoreGlobal("SYSTEMLANGUAGE", nullptr);
  ZamStoreGlobal("COMPUTERNAME", computer_name());
  ZamStoreGlobal("USERNAME", user_name());

  HDC screen = GetDC(nullptr);
  int resolution = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  char font[64];
  std::snprintf(font, sizeof font, "Tahoma::%d", resolution > 100 ? 10 : 8);
  ZamStoreGlobal("DEFAULTFONT", font);
}

/* The file dialog class registers itself here once the predefined dialogs
 * exist; the timer class follows from the core. */
void driver_open_classes(void) { file_dialog_register(); }

void driver_open_finish(void) {
  int index = COLOR_BTNFACE;
  char text[32];
  std::snprintf(text, sizeof text, "%d", index);
  ZamStoreGlobal("_ZAMWIN_DLGBGCOLOR", text);
  COLORREF colour = GetSysColor(index);
  std::snprintf(text, sizeof text, "%d %d %d", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  ZamStoreGlobal("DLGBGCOLOR", text);
  keyboard_hook_install();
  menu_identifiers_clear();
  visual_styles_flag = comctl32_is_themed();
  mdi_walk_reset();
}

void driver_close_system(void) { CoUninitialize(); }

void driver_close_resources(void) {
  keyboard_hook_remove();
  font_cache_free();
  brush_cache_free();
}

namespace {

int close_version(ZamElement *) { return ZAM_CLOSE; }

}  // namespace

/* The version dialog: version, date and notice in a frame, and an "Ok"
 * button. It runs as a popup, so its "Ok" and its close box end its own
 * loop only, and it is destroyed on return. */
void driver_show_version(void) {
  ZamElement *ok = ZamButton("Ok", nullptr);
  ZamSetCallback(ok, "ACTION", close_version);
  ZamElement *labels = ZamVbox(ZamLabel(ZamVersion()), ZamLabel(ZamVersionDate()),
                               ZamLabel("Zam toolkit - portable user-interface elements"), nullptr);
  ZamElement *dialog = ZamDialog(ZamVbox(ZamFrame(labels), ok, nullptr));
  ZamSetAttributes(dialog, "TITLE=ZAM, MENUBOX=NO, MINBOX=NO, MAXBOX=NO, RESIZE=NO, GAP=5, MARGIN=5");
  ZamSetCallback(dialog, "CLOSE_CB", close_version);
  ZamPopup(dialog, ZAM_CENTER, ZAM_CENTER);
  ZamDestroy(dialog);
}

void ZamVersionShow(void) { driver_show_version(); }
