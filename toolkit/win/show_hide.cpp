/* Showing, popping up and hiding dialogs: placement by position codes, the
 * count of visible dialogs that keeps the loop alive, and the popup levels by
 * which a modal dialog disables the other visible dialogs. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "attributes.h"
#include "element.h"
#include "names.h"
#include "text.h"
#include "win_attributes.h"
#include "win_driver.h"

namespace {

typedef int (*ShowCallback)(ZamElement *element, int state);

/* Raised by one for each modal popup in progress. */
int popup_level = 1;

/* One running popup loop. Callbacks run inside the loop may destroy the
 * dialog, or hide a popup further out than the innermost one, so the loop
 * learns about both here instead of from the (maybe freed) element. */
struct PopupRecord {
  ZamElement *dialog;
  bool destroyed;
  bool hidden; /* its quit message was posted */
  PopupRecord *outer;
};
PopupRecord *innermost_popup = nullptr;

PopupRecord *record_of(ZamElement *dialog) {
  for (PopupRecord *record = innermost_popup; record; record = record->outer) {
    if (record->dialog == dialog && !record->destroyed) return record;
  }
  return nullptr;
}

/* The dialogs of the list, copied: enabling a window runs its procedure,
 * and the list has a single shared cursor. */
std::vector<ZamElement *> all_dialogs(void) {
  std::vector<ZamElement *> dialogs;
  for (ZamElement *dialog = dialog_list_first(); dialog; dialog = dialog_list_next()) dialogs.push_back(dialog);
  return dialogs;
}

void raise_popup_level(ZamElement *popup) {
  for (ZamElement *dialog : all_dialogs()) {
    if (dialog == popup) continue;
    HWND window = window_of(dialog);
    if (!window || !IsWindowVisible(window) || env_get_attribute(dialog, "_ZAMWIN_POPUP_LEVEL")) continue;
    EnableWindow(window, FALSE);
    char level[16];
    std::snprintf(level, sizeof level, "%d", popup_level);
    env_store_attribute(dialog, "_ZAMWIN_POPUP_LEVEL", level);
  }
  ++popup_level;
}

void lower_popup_level(void) {
  for (ZamElement *dialog : all_dialogs()) {
    HWND window = window_of(dialog);
    if (!window) continue;
    const char *level = env_get_attribute(dialog, "_ZAMWIN_POPUP_LEVEL");
    if (popup_level != (level ? std::atoi(level) : 0) + 1) continue;
    EnableWindow(window, TRUE);
    env_set_attribute(dialog, "_ZAMWIN_POPUP_LEVEL", nullptr);
  }
  --popup_level;
}

/* Shown by its own style: an MDI child in a hidden frame is shown, though
 * IsWindowVisible says no. The same as IsWindowVisible for the others. */
bool is_shown(HWND window) { return (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

bool is_mdi_child(ZamElement *dialog) { return text_is_yes_nocase(ZamGetAttribute(dialog, "MDICHILD")); }

/* One coordinate from its position code; -4 stays for an MDI child, which
 * keeps its place. */
int resolve_position(int code, int size, int screen, int pointer, bool mdi_child) {
  switch (code) {
    case -1: return (screen - size) / 2;
    case -2: return 0;
    case -3: return screen - size;
    case -4: return mdi_child ? -4 : (screen - size) / 2;
    case -5: return pointer;
    default: return code;
  }
}

/* Each canvas gets its "RESIZE_CB" again before the dialog is shown. */
void resize_canvases(ZamElement *element) {
  for (ZamElement *child = element->first_child; child; child = child->next_sibling) {
    const char *type = child->type_name;
    if (type == type_canvas) {
      HWND window = window_of(child);
      if (!window) continue;
      RECT rect;
      GetWindowRect(window, &rect);
      SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.right - rect.left, rect.bottom - rect.top));
    } else if (type == type_hbox || type == type_vbox || type == type_zbox || type == type_frame) {
      resize_canvases(child);
    }
  }
}

/* literal: x and y are coordinates even where they look like position
 * codes (a full-screen show puts the borders just off the screen). */
void place_dialog(ZamElement *dialog, HWND window, int x, int y, bool literal) {
  int width = border_width(dialog) + dialog->current_width;
  int height = decoration_height(dialog) + dialog->current_height;
  RECT area = {0, 0, 0, 0};
  POINT pointer = {0, 0};
  GetCursorPos(&pointer);
  const bool mdi_child = is_mdi_child(dialog);
  /* An MDI child is placed in its client's client area, in its
   * coordinates; any other dialog on the screen. */
  HWND client =
      mdi_child ? window_of(reinterpret_cast<ZamElement *>(win_kept(dialog, "_ZAMWIN_MDICLIENT"))) : nullptr;
  if (client) {
    GetClientRect(client, &area);
    ScreenToClient(client, &pointer);
  } else {
    GetWindowRect(GetDesktopWindow(), &area);
  }
  UINT flags = 0;
  if (!literal) {
    x = resolve_position(x, width, area.right - area.left, pointer.x, mdi_child);
    y = resolve_position(y, height, area.bottom - area.top, pointer.y, mdi_child);
    if (x == -4 || y == -4) flags = SWP_NOMOVE;
  }
  resize_canvases(dialog);
  /* The size comes from the layout, not from the user. */
  env_set_attribute(dialog, "_ZAMWIN_NOT_WM_SIZE", "YES");
  SetWindowPos(window, HWND_TOP, x, y, width, height, flags);
  env_set_attribute(dialog, "_ZAMWIN_NOT_WM_SIZE", nullptr);
}

void show_dialog(ZamElement *dialog, int x, int y) {
  ZamMap(dialog);
  HWND window = window_of(dialog);
  if (!window) return;
  int command = SW_SHOWNORMAL;
  bool literal = false;
  const char *placement = ZamGetAttribute(dialog, "PLACEMENT");
  if (placement && std::strcmp(placement, "MAXIMIZED") == 0) {
    command = SW_SHOWMAXIMIZED;
    ZamSetAttribute(dialog, "PLACEMENT", "NORMAL");
  } else if (placement && std::strcmp(placement, "MINIMIZED") == 0) {
    command = SW_SHOWMINIMIZED;
    ZamSetAttribute(dialog, "PLACEMENT", "NORMAL");
  } else if (placement && std::strcmp(placement, "FULL") == 0) {
    RECT screen = {0, 0, 0, 0};
    GetWindowRect(GetDesktopWindow(), &screen);
    dialog->current_width = screen.right - screen.left;
    dialog->current_height = screen.bottom - screen.top;
    x = -border_left(dialog);
    y = -caption_height(dialog);
    literal = true;
    ZamSetAttribute(dialog, "PLACEMENT", "NORMAL");
  }
  if (!text_is_yes(ZamGetAttribute(dialog, "FULLSCREEN"))) place_dialog(dialog, window, x, y, literal);

  const bool was_visible = is_shown(window);
  const bool restoring =
      (IsIconic(window) && command != SW_SHOWMINIMIZED) || (IsZoomed(window) && command != SW_SHOWMAXIMIZED);
  ShowWindow(window, command);
  UpdateWindow(window);
  if (!was_visible) {
    ++visible_dialog_count;
    env_set_attribute(dialog, "_ZAMWIN_SHOWING", "YES");
    set_native_attribute(dialog, "VISIBLE", "YES");
    env_set_attribute(dialog, "_ZAMWIN_SHOWING", nullptr);
  }
  if (env_get_attribute(dialog, "_ZAMWIN_POPUP_LEVEL")) {
    EnableWindow(window, TRUE);
    env_set_attribute(dialog, "_ZAMWIN_POPUP_LEVEL", nullptr);
  }
  ZamCallback callback = get_callback(dialog, "SHOW_CB");
  if (callback) {
    int state = command == SW_SHOWMINIMIZED ? 2 : restoring ? 1 : 0;
    reinterpret_cast<ShowCallback>(reinterpret_cast<void (*)(void)>(callback))(dialog, state);
  }
}

int popup_dialog(ZamElement *dialog, int x, int y) {
  HWND reactivate = window_of(ZamGetHandle(ZamGetAttribute(dialog, "PARENTDIALOG")));
  if (!reactivate) reactivate = GetActiveWindow();
  show_dialog(dialog, x, y);
  if (env_get_attribute(dialog, "_ZAMWIN_POPUP")) return 1;
  if (!window_of(dialog)) return 1;

  raise_popup_level(dialog);
  env_set_attribute(dialog, "_ZAMWIN_POPUP", "1");
  PopupRecord record = {dialog, false, false, innermost_popup};
  innermost_popup = &record;
  while (driver_message_step(STEP_WAIT) != STEP_END_LOOP) {}
  innermost_popup = record.outer;

  if (!record.destroyed && window_of(dialog)) {
    env_set_attribute(dialog, "_ZAMWIN_POPUP", "2");
    ZamHide(dialog);
    env_set_attribute(dialog, "_ZAMWIN_POPUP", nullptr);
  }
  /* An outer popup hidden while this one ran: its quit message ended this
   * loop instead, so it is posted again for the outer loop. */
  if (innermost_popup && innermost_popup->hidden) exit_request();
  if (reactivate && IsWindow(reactivate)) SetActiveWindow(reactivate);
  return 0;
}

}  // namespace

POINT screen_position(int x, int y, int width, int height) {
  RECT area = {0, 0, 0, 0};
  GetWindowRect(GetDesktopWindow(), &area);
  POINT pointer = {0, 0};
  GetCursorPos(&pointer);
  POINT place = {resolve_position(x, width, area.right - area.left, pointer.x, false),
                 resolve_position(y, height, area.bottom - area.top, pointer.y, false)};
  return place;
}

void popup_dialog_destroyed(ZamElement *dialog) {
  for (PopupRecord *record = innermost_popup; record; record = record->outer) {
    if (record->dialog == dialog) record->destroyed = true;
  }
}

extern "C" int ZamShowXY(ZamElement *element, int x, int y) {
  if (!element) return 1;
  if (element->type_name == type_dialog) {
    show_dialog(element, x, y);
  } else {
    ZamSetAttribute(element, "VISIBLE", "YES");
  }
  return 0;
}

extern "C" int ZamShow(ZamElement *element) {
  if (!element) return 1;
  if (!element->native_handle) return ZamShowXY(element, -4, -4);
  return ZamShowXY(element, ZamGetInt(element, "X"), ZamGetInt(element, "Y"));
}

extern "C" int ZamHide(ZamElement *element) {
  if (!element) return 1;
  if (element->type_name != type_dialog) {
    ZamSetAttribute(element, "VISIBLE", "NO");
    return 0;
  }
  HWND window = window_of(element);
  if (!window || !is_shown(window)) return 0;
  const char *popup = env_get_attribute(element, "_ZAMWIN_POPUP");
  int popup_state = popup ? std::atoi(popup) : 0;
  if (popup_state != 0) {
    lower_popup_level();
    if (popup_state == 1) {
      PopupRecord *record = record_of(element);
      if (record) record->hidden = true;
      exit_request();
    }
  }
  if (visible_dialog_count > 0) --visible_dialog_count;
  ShowWindow(window, SW_HIDE);
  return 0;
}

extern "C" int ZamPopup(ZamElement *element, int x, int y) {
  if (!element) return 1;
  if (element->element_class) return class_popup(element, x, y);
  if (element->type_name == type_dialog) return popup_dialog(element, x, y);
  if (element->type_name == type_menu) return popup_menu(element, x, y);
  return 1;
}
