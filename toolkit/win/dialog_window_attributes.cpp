/* Attributes of a dialog's top-level window: its icon, its place among the
 * system's windows, translucency, full-screen mode and the tray icon. Each
 * handler does nothing unless the element is a mapped dialog. */
#include "win_attributes.h"

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "attributes.h"
#include "layout.h"
#include "text.h"

namespace {

/* The tray icon's identifier and the message its notifications come as. */
const UINT tray_icon_id = 1000;
const UINT tray_message = WM_USER + 102;

HWND dialog_window(ZamElement *element) {
  if (!element || element->type_name != type_dialog) return nullptr;
  return window_of(element);
}

/* ---- Translucency -------------------------------------------------------------- */

typedef BOOL(WINAPI *LayeredAttributesFunction)(HWND, COLORREF, BYTE, DWORD);

/* Older systems lack the function, so it is looked up once, at first use. */
LayeredAttributesFunction layered_attributes(void) {
  static bool looked_up = false;
  static LayeredAttributesFunction function = nullptr;
  if (!looked_up) {
    looked_up = true;
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (user32) {
      function = reinterpret_cast<LayeredAttributesFunction>(
          reinterpret_cast<void (*)(void)>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
    }
  }
  return function;
}

/* The value's leading decimal number, 0 without one; above 255 it is 255,
 * the most an alpha can be, rather than wrapping around. */
BYTE leading_alpha(const char *value) {
  unsigned long number = 0;
  for (const char *c = value ? value : ""; *c >= '0' && *c <= '9'; ++c) {
    number = number * 10 + static_cast<unsigned long>(*c - '0');
    if (number > 255) return 255;
  }
  return static_cast<BYTE>(number);
}

/* ---- Full screen ----------------------------------------------------------------- */

/* The style attributes that full screen turns off, with the names of their
 * saved copies. */
struct SavedAttribute {
  const char *name;
  const char *copy;
};
const SavedAttribute style_attributes[] = {
    {"MAXBOX", "_ZAMWIN_FS_MAXBOX"}, {"MINBOX", "_ZAMWIN_FS_MINBOX"}, {"MENUBOX", "_ZAMWIN_FS_MENUBOX"},
    {"TITLE", "_ZAMWIN_FS_TITLE"},   {"RESIZE", "_ZAMWIN_FS_RESIZE"}, {"BORDER", "_ZAMWIN_FS_BORDER"},
};
/* The style bits full screen clears, and the only ones it puts back: the
 * others (disabled by a popup, visible) may have changed meanwhile. */
const LONG_PTR frame_bits = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

const SavedAttribute geometry_attributes[] = {
    {"X", "_ZAMWIN_FS_X"},
    {"Y", "_ZAMWIN_FS_Y"},
    {"RASTERSIZE", "_ZAMWIN_FS_SIZE"},
};

void enter_full_screen(ZamElement *dialog, HWND window) {
  const bool was_visible = IsWindowVisible(window) != 0;
  if (was_visible) ShowWindow(window, SW_HIDE);
  LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  char number[32];
  std::snprintf(number, sizeof number, "%lld", static_cast<long long>(style));
  env_store_attribute(dialog, "_ZAMWIN_FS_STYLE", number);
  SetWindowLongPtrA(window, GWL_STYLE, style & ~frame_bits);

  for (const SavedAttribute &saved : style_attributes)
    env_store_attribute(dialog, saved.copy, env_get_attribute(dialog, saved.name));
  /* The live values; each getter's text is only good until the next call. */
  for (const SavedAttribute &saved : geometry_attributes)
    env_store_attribute(dialog, saved.copy, ZamGetAttribute(dialog, saved.name));

  for (const char *name : {"MAXBOX", "MINBOX", "MENUBOX", "RESIZE", "BORDER"}) env_set_attribute(dialog, name, "NO");
  env_set_attribute(dialog, "TITLE", nullptr);

  RECT screen = {0, 0, 0, 0};
  GetWindowRect(GetDesktopWindow(), &screen);
  SetWindowPos(window, nullptr, 0, 0, screen.right - screen.left, screen.bottom - screen.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  relayout(dialog);
  if (was_visible) ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
}

void leave_full_screen(ZamElement *dialog, HWND window, const char *saved_style) {
  const bool was_visible = IsWindowVisible(window) != 0;
  if (was_visible) ShowWindow(window, SW_HIDE);
  for (const SavedAttribute &saved : style_attributes) {
    env_store_attribute(dialog, saved.name, env_get_attribute(dialog, saved.copy));
    env_set_attribute(dialog, saved.copy, nullptr);
  }
  const LONG_PTR saved = static_cast<LONG_PTR>(std::strtoll(saved_style, nullptr, 10));
  SetWindowLongPtrA(window, GWL_STYLE, (GetWindowLongPtrA(window, GWL_STYLE) & ~frame_bits) | (saved & frame_bits));

  const char *x = env_get_attribute(dialog, "_ZAMWIN_FS_X");
  const char *y = env_get_attribute(dialog, "_ZAMWIN_FS_Y");
  const char *size = env_get_attribute(dialog, "_ZAMWIN_FS_SIZE");
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  if (!x || !y) flags |= SWP_NOMOVE;
  /* The saved size is the client area's (what "RASTERSIZE" reads), so the
   * window gets it plus its decoration again. Entering full screen while
   * mapping saves no size: the dialog then takes its natural size. */
  int width = 0, height = 0;
  env_store_attribute(dialog, "RASTERSIZE", size);
  env_set_attribute(dialog, "SIZE", nullptr);
  if (size && std::sscanf(size, "%dx%d", &width, &height) == 2) {
    SetWindowPos(window, nullptr, x ? std::atoi(x) : 0, y ? std::atoi(y) : 0, border_width(dialog) + width,
                 decoration_height(dialog) + height, flags);
  } else {
    SetWindowPos(window, nullptr, x ? std::atoi(x) : 0, y ? std::atoi(y) : 0, 0, 0, flags | SWP_NOSIZE);
  }
  for (const SavedAttribute &saved : geometry_attributes) env_set_attribute(dialog, saved.copy, nullptr);
  relayout(dialog);
  if (was_visible) ShowWindow(window, SW_SHOWNORMAL);
  env_set_attribute(dialog, "_ZAMWIN_FS_STYLE", nullptr);
}

/* ---- Tray icon --------------------------------------------------------------------- */

/* A request about the dialog's tray icon, in the size that every system
 * since the first with a tray understands. */
NOTIFYICONDATAA tray_request(HWND window) {
  NOTIFYICONDATAA data;
  std::memset(&data, 0, sizeof data);
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = window;
  data.uID = tray_icon_id;
  return data;
}

}  // namespace

void set_icon(ZamElement *element, const char *value) {
  HWND window = dialog_window(element);
  if (!window) return;
  HICON icon = nullptr;
  if (value) {
    icon = icon_of_name(value);
    if (!icon) icon = LoadIcon(nullptr, IDI_APPLICATION);
  }
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  /* A minimised dialog shows its icon in the frame. */
  if (IsIconic(window)) RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

/* The dialog's own "TOPMOST" decides, whatever value is being passed down. */
void set_topmost(ZamElement *element, const char *) {
  HWND window = dialog_window(element);
  if (!window) return;
  const bool topmost = text_flag(ZamGetAttribute(element, "TOPMOST")) == 1;
  SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void set_bring_front(ZamElement *element, const char *value) {
  HWND window = dialog_window(element);
  if (window && text_is_yes_nocase(value)) SetForegroundWindow(window);
}

void set_hide_taskbar(ZamElement *element, const char *value) {
  HWND window = dialog_window(element);
  if (!window) return;
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(window, nullptr, 0, 0, 0, 0, flags | (text_is_yes(value) ? SWP_HIDEWINDOW : SWP_SHOWWINDOW));
}

void set_layered(ZamElement *element, const char *value) {
  HWND window = dialog_window(element);
  if (!window) return;
  LONG_PTR extended = GetWindowLongPtrA(window, GWL_EXSTYLE);
  if (text_is_yes(value)) {
    SetWindowLongPtrA(window, GWL_EXSTYLE, extended | WS_EX_LAYERED);
  } else {
    SetWindowLongPtrA(window, GWL_EXSTYLE, extended & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
    RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

void set_layer_alpha(ZamElement *element, const char *value) {
  HWND window = dialog_window(element);
  if (!window || text_flag(ZamGetAttribute(element, "LAYERED")) != 1) return;
  LayeredAttributesFunction function = layered_attributes();
  if (function) function(window, 0, leading_alpha(value), LWA_ALPHA);
}

/* Entering saves the normal state once; leaving needs that saved state, so
 * any other request (a second "YES", "NO" on a normal dialog) does nothing.
 * An unmapped dialog enters when it is mapped, which applies it again. */
void set_full_screen(ZamElement *element, const char *value) {
  HWND window = dialog_window(element);
  if (!window) return;
  const char *saved_style = env_get_attribute(element, "_ZAMWIN_FS_STYLE");
  if (text_is_yes_nocase(value)) {
    if (!saved_style) enter_full_screen(element, window);
  } else if (saved_style) {
    leave_full_screen(element, window, saved_style);
  }
}

char *get_full_screen(ZamElement *element) {
  if (!dialog_window(element)) return nullptr;
  return const_cast<char *>(env_get_attribute(element, "_ZAMWIN_FS_STYLE") ? "YES" : "NO");
}

void set_tray(ZamElement *element, const char *value) {
  HWND window = dialog_window(element);
  if (!window) return;
  NOTIFYICONDATAA data = tray_request(window);
  if (text_is_yes_nocase(value)) {
    data.uFlags = NIF_MESSAGE;
    data.uCallbackMessage = tray_message;
    Shell_NotifyIconA(NIM_ADD, &data);
  } else {
    Shell_NotifyIconA(NIM_DELETE, &data);
  }
}

void set_tray_tip(ZamElement *element, const char *value) {
  HWND window = dialog_window(element);
  if (!window) return;
  NOTIFYICONDATAA data = tray_request(window);
  if (value) {
    data.uFlags = NIF_TIP;
    /* The first request size holds 63 characters and the terminator. */
    std::snprintf(data.szTip, 64, "%s", value);
  }
  Shell_NotifyIconA(NIM_MODIFY, &data);
}

void set_tray_image(ZamElement *element, const char *value) {
  HWND window = dialog_window(element);
  if (!window) return;
  NOTIFYICONDATAA data = tray_request(window);
  HICON icon = icon_of_name(value);
  if (icon) {
    data.uFlags = NIF_ICON;
    data.hIcon = icon;
  }
  Shell_NotifyIconA(NIM_MODIFY, &data);
}
