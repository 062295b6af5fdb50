/* The subclass procedure of texts, multilines and the edit box of lists:
 * every change the user makes is first shown to the application's editing
 * callback ("ACTION", or "EDIT_CB" of a list), which may let it pass,
 * refuse it or type another character instead; a masked text refuses what
 * its mask cannot match; caret moves are reported through "CARET_CB".
 * Also the procedure of a list's drop-down window, which paints its
 * background.
 *
 * Any callback may destroy the element (or its whole dialog): after each
 * one nothing of the element is touched unless its window still names it. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "attributes.h"
#include "text.h"
#include "win_attributes.h"
#include "win_driver.h"

namespace {

const char *const old_procedure_key = "_ZAMWIN_TEXTOLDPROC__";

typedef int (*EditCallback)(ZamElement *element, int c, char *new_text);
typedef int (*CaretCallback)(ZamElement *element, int row, int column);
typedef int (*MaskCallback)(ZamElement *element, int state);

bool is_list(const ZamElement *element) { return element->type_name == type_list; }
bool is_multiline(const ZamElement *element) { return element->type_name == type_multiline; }
bool is_single_line(const ZamElement *element) { return element->type_name == type_text; }

WNDPROC previous_procedure(ZamElement *element, const char *key) {
  return reinterpret_cast<WNDPROC>(win_kept(element, key));
}

bool key_down(int virtual_key) { return GetKeyState(virtual_key) < 0; }

EditCallback edit_callback(ZamElement *element) {
  return callback_of<EditCallback>(element, is_list(element) ? "EDIT_CB" : "ACTION");
}

/* The text as the application reads it ("VALUE", without "\r"). */
std::string current_text(ZamElement *element) {
  const char *value = ZamGetAttribute(element, "VALUE");
  return value ? value : "";
}

/* Puts a text back into the control, as the "VALUE" handler would, but
 * also where a mask would refuse it: what was there before a change must
 * come back whatever it was. */
void put_text(ZamElement *element, const std::string &text) {
  HWND window = window_of(element);
  if (!window) return;
  if (is_multiline(element)) {
    SetWindowTextA(window, text_with_crlf(text.c_str()).c_str());
  } else {
    SetWindowTextA(window, text.c_str());
  }
}

struct Selection {
  DWORD start = 0, end = 0;
};

Selection selection_of(HWND edit) {
  Selection selection;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selection.start), reinterpret_cast<LPARAM>(&selection.end));
  return selection;
}

void select(HWND edit, Selection selection) {
  SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(selection.start), static_cast<LPARAM>(selection.end));
}

/* What an editing callback may have to undo: the control as it was before
 * the change. */
struct EditSnapshot {
  std::string before;
  Selection selection;
  POINT caret = {0, 0};
  SCROLLINFO vertical = {};
  SCROLLINFO horizontal = {};
};

EditSnapshot take_snapshot(ZamElement *element, HWND edit, const std::string &before) {
  EditSnapshot snapshot;
  snapshot.before = before;
  snapshot.selection = selection_of(edit);
  GetCaretPos(&snapshot.caret);
  snapshot.vertical.cbSize = snapshot.horizontal.cbSize = sizeof(SCROLLINFO);
  snapshot.vertical.fMask = snapshot.horizontal.fMask = SIF_POS | SIF_PAGE;
  if (is_multiline(element)) GetScrollInfo(edit, SB_VERT, &snapshot.vertical);
  GetScrollInfo(edit, SB_HORZ, &snapshot.horizontal);
  return snapshot;
}

void undo(ZamElement *element, HWND edit, const EditSnapshot &snapshot) {
  put_text(element, snapshot.before);
  select(edit, snapshot.selection);
  if (is_multiline(element)) {
    SendMessageA(edit, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, snapshot.vertical.nPos), 0);
    SendMessageA(edit, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, snapshot.horizontal.nPos), 0);
    SCROLLINFO vertical = snapshot.vertical;
    SCROLLINFO horizontal = snapshot.horizontal;
    SetScrollInfo(edit, SB_VERT, &vertical, TRUE);
    SetScrollInfo(edit, SB_HORZ, &horizontal, TRUE);
  }
  SetCaretPos(snapshot.caret.x, snapshot.caret.y);
}

/* An environment entry of the element kept aside while the editing
 * callback reads the state before the change in its place. */
struct SavedEntry {
  const char *name;
  bool present;
  std::string value;
};

SavedEntry save_entry(ZamElement *element, const char *name) {
  const char *value = env_get_attribute(element, name);
  return SavedEntry{name, value != nullptr, value ? value : ""};
}

void restore_entry(ZamElement *element, const SavedEntry &entry) {
  env_store_attribute(element, entry.name, entry.present ? entry.value.c_str() : nullptr);
}

void store_or_remove(ZamElement *element, const char *name, const char *value) {
  env_store_attribute(element, name, value);
}

std::string copy_or_empty(const char *value, bool *present) {
  *present = value != nullptr;
  return value ? value : "";
}

enum EditOutcome {
  EDIT_KEPT,     /* the change stands (no callback, or ZAM_DEFAULT) */
  EDIT_UNDONE,   /* refused: the control is as before */
  EDIT_REPLACED, /* undone, and the callback's character typed instead */
  EDIT_GONE      /* a callback destroyed the element: touch nothing */
};

/* The character a callback answered, as the control takes it: negative
 * codes are the characters above 127 of the layout (signed 8-bit). */
WPARAM character_of(int code) {
  return code < 0 ? static_cast<WPARAM>(static_cast<unsigned char>(code)) : static_cast<WPARAM>(code);
}

/* Lets the control make the change, then shows it to the editing callback
 * with "VALUE", "CARET" and "SELECTION" reading the state before it. */
EditOutcome run_edit_callback(ZamElement *element, EditCallback callback, WNDPROC previous, HWND edit, UINT message,
                              WPARAM wparam, LPARAM lparam, const std::string &before, int key) {
  EditSnapshot snapshot = take_snapshot(element, edit, before);
  bool had_caret, had_selection;
  const std::string caret = copy_or_empty(ZamGetAttribute(element, "CARET"), &had_caret);
  const std::string selection = copy_or_empty(ZamGetAttribute(element, "SELECTION"), &had_selection);

  /* A single-line text never sees Enter (no beep). */
  if (!(message == WM_CHAR && wparam == 13 && is_single_line(element)))
    CallWindowProcA(previous, edit, message, wparam, lparam);
  if (!element_still_at(edit, element)) return EDIT_GONE;
  const std::string after = current_text(element);

  const SavedEntry saved[] = {save_entry(element, "VALUE"), save_entry(element, "CARET"),
                              save_entry(element, "SELECTION"), save_entry(element, "_ZAMWIN_IGNORE_EDITTEXT")};
  store_or_remove(element, "VALUE", before.c_str());
  store_or_remove(element, "CARET", had_caret ? caret.c_str() : nullptr);
  store_or_remove(element, "SELECTION", had_selection ? selection.c_str() : nullptr);
  env_set_attribute(element, "_ZAMWIN_IGNORE_EDITTEXT", "YES");

  /* The callback gets a text of its own: it may keep writing into it. */
  std::vector<char> new_text(after.begin(), after.end());
  new_text.push_back('\0');
  const int result = callback(element, key ? key : static_cast<int>(wparam), new_text.data());
  if (!element_still_at(edit, element)) {
    if (result == ZAM_CLOSE) exit_request();
    return EDIT_GONE;
  }
  for (const SavedEntry &entry : saved) restore_entry(element, entry);

  switch (result) {
    case ZAM_DEFAULT: return EDIT_KEPT;
    case ZAM_IGNORE:
    case ZAM_CLOSE:
      /* A callback that set "VALUE" itself keeps the text it set. */
      if (current_text(element) == after) undo(element, edit, snapshot);
      if (result == ZAM_CLOSE) exit_request();
      return EDIT_UNDONE;
    default:
      undo(element, edit, snapshot);
      CallWindowProcA(previous, edit, WM_CHAR, character_of(result), message == WM_CHAR ? lparam : 0);
      return element_still_at(edit, element) ? EDIT_REPLACED : EDIT_GONE;
  }
}

/* "CARET_CB" (element, row, column) when the caret moved since the last
 * report. False when the callback destroyed the element. */
bool check_caret(ZamElement *element, HWND edit) {
  CaretCallback callback = callback_of<CaretCallback>(element, "CARET_CB");
  HWND window = window_of(element);
  if (!callback || !window) return true;
  int row = 1;
  int column;
  if (is_list(element)) {
    column = LOWORD(SendMessageA(window, CB_GETEDITSEL, 0, 0)) + 1;
  } else {
    const int start = static_cast<int>(selection_of(window).start);
    if (is_multiline(element)) {
      row = static_cast<int>(SendMessageA(window, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0)) + 1;
      column = start - static_cast<int>(SendMessageA(window, EM_LINEINDEX, static_cast<WPARAM>(-1), 0)) + 1;
    } else {
      column = start + 1;
    }
  }
  const char *old_row = env_get_attribute(element, "_ZAMWIN_CARETROW");
  const char *old_column = env_get_attribute(element, "_ZAMWIN_CARETCOL");
  if (row == (old_row ? std::atoi(old_row) : 0) && column == (old_column ? std::atoi(old_column) : 0)) return true;
  char number[16];
  std::snprintf(number, sizeof number, "%d", row);
  env_store_attribute(element, "_ZAMWIN_CARETROW", number);
  std::snprintf(number, sizeof number, "%d", column);
  env_store_attribute(element, "_ZAMWIN_CARETCOL", number);
  callback(element, row, column);
  return element_still_at(edit, element);
}

/* A masked text after a change that stood: a text the mask refuses gives
 * way to the text before (with its selection) and "MASK_CB" (text, 0); an
 * unfinished one gets the pattern's fixed characters that must follow,
 * unless the change was a Backspace. False when a callback destroyed the
 * element. */
bool enforce_mask(ZamElement *element, HWND edit, const std::string &before, Selection selection, bool backspace) {
  TextMask *mask = text_mask_of(element);
  if (!mask) return true;
  const std::string now = current_text(element);
  if (now == before) return true;
  char completion[MASK_COMPLETION_SIZE] = "";
  mask->state = text_mask_match(mask, now.c_str(), completion);
  if (mask->state == MASK_NO_MATCH) {
    put_text(element, before);
    select(edit, selection);
    MaskCallback callback = callback_of<MaskCallback>(element, "MASK_CB");
    if (callback) callback(element, 0);
    return element_still_at(edit, element);
  }
  if (!completion[0]) return true;
  if (backspace) {
    mask->state = MASK_PARTIAL;
    return true;
  }
  const std::string completed = now + completion;
  SetWindowTextA(edit, completed.c_str());
  const DWORD end = static_cast<DWORD>(completed.size());
  select(edit, Selection{end, end});
  return true;
}

/* The dialog's "DEFAULTENTER" or "DEFAULTESC" button, pressed. */
void press_default(ZamElement *element, const char *name) {
  ZamElement *button = ZamGetHandle(ZamGetAttribute(ZamDialogOf(element), name));
  if (button && button->type_name == type_button) press_button(button);
}

/* Tab leaves a list's edit box, Ctrl+Tab a multiline: one move per key,
 * backwards with Shift. */
void move_focus(ZamElement *element) {
  if (key_down(VK_SHIFT)) {
    ZamFocusPrevious(element);
  } else {
    ZamFocusNext(element);
  }
}

bool is_editing_key(WPARAM key) {
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE: return true;
    default: return false;
  }
}

LRESULT key_down_message(ZamElement *element, WNDPROC previous, HWND edit, WPARAM wparam, LPARAM lparam) {
  if (wparam == VK_TAB && (is_list(element) || (is_multiline(element) && key_down(VK_CONTROL)))) {
    move_focus(element);
    return 0;
  }
  if (wparam == VK_ESCAPE && (is_list(element) || is_multiline(element))) {
    press_default(element, "DEFAULTESC");
    if (!element_still_at(edit, element)) return 0;
  } else if (wparam == VK_RETURN && is_list(element)) {
    press_default(element, "DEFAULTENTER");
    if (!element_still_at(edit, element)) return 0;
  }
  /* The dialog manager takes Enter and Esc of a text as the default
   * buttons' keys: the character path sees them this way. */
  if (is_single_line(element) && (wparam == VK_RETURN || wparam == VK_ESCAPE))
    PostMessageA(edit, WM_CHAR, wparam, lparam);
  if (is_editing_key(wparam)) {
    EditCallback callback = edit_callback(element);
    if (callback || wparam == VK_DELETE) {
      const std::string before = current_text(element);
      const Selection selection = selection_of(edit);
      EditOutcome outcome;
      if (callback) {
        outcome =
            run_edit_callback(element, callback, previous, edit, WM_KEYDOWN, wparam, lparam, before, key_code(wparam));
      } else {
        CallWindowProcA(previous, edit, WM_KEYDOWN, wparam, lparam);
        outcome = element_still_at(edit, element) ? EDIT_KEPT : EDIT_GONE;
      }
      if (outcome == EDIT_KEPT || outcome == EDIT_REPLACED) enforce_mask(element, edit, before, selection, false);
      return 0;
    }
  }
  if (!check_caret(element, edit)) return 0;
  return CallWindowProcA(previous, edit, WM_KEYDOWN, wparam, lparam);
}

LRESULT character_message(ZamElement *element, WNDPROC previous, HWND edit, WPARAM wparam, LPARAM lparam) {
  /* Tab is the focus key of a list's edit box and, with Ctrl, of a
   * multiline: its character types nothing. */
  if (wparam == '\t' && (is_list(element) || (is_multiline(element) && key_down(VK_CONTROL)))) return 0;
  /* Ctrl+X and Ctrl+V come back as WM_CUT and WM_PASTE, which are shown to
   * the editing callback (once). */
  if (wparam == 24 || wparam == 22) return CallWindowProcA(previous, edit, WM_CHAR, wparam, lparam);
  EditCallback callback = edit_callback(element);
  if (!callback && wparam == 13 && is_single_line(element)) return 0;
  const std::string before = current_text(element);
  const Selection selection = selection_of(edit);
  EditOutcome outcome;
  if (callback) {
    outcome = run_edit_callback(element, callback, previous, edit, WM_CHAR, wparam, lparam, before, 0);
  } else {
    CallWindowProcA(previous, edit, WM_CHAR, wparam, lparam);
    outcome = element_still_at(edit, element) ? EDIT_KEPT : EDIT_GONE;
  }
  if (outcome == EDIT_GONE || outcome == EDIT_UNDONE) return 0;
  if (!enforce_mask(element, edit, before, selection, wparam == 8)) return 0;
  check_caret(element, edit);
  return 0;
}

/* The length of the text a paste would put into a single-line control: the
 * clipboard's text up to its first line break. */
size_t pasted_length(HWND window) {
  if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(window)) return 0;
  size_t length = 0;
  HANDLE data = GetClipboardData(CF_TEXT);
  const char *text = data ? static_cast<const char *>(GlobalLock(data)) : nullptr;
  if (text) {
    const size_t size = GlobalSize(data);
    while (length < size && text[length] && text[length] != '\r' && text[length] != '\n') ++length;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return length;
}

/* Cut and paste: shown to the editing callback as Ctrl+X (24) and Ctrl+V
 * (22), and held to the mask like typing. */
LRESULT clipboard_message(ZamElement *element, WNDPROC previous, HWND edit, UINT message, WPARAM wparam,
                          LPARAM lparam) {
  EditCallback callback = edit_callback(element);
  TextMask *mask = text_mask_of(element);
  if (!callback && !mask) return CallWindowProcA(previous, edit, message, wparam, lparam);
  /* A paste longer than the mask can ever take is refused before the
   * control lays it out (a megabyte on one line takes it long). */
  if (message == WM_PASTE && mask && pasted_length(edit) > text_mask_longest(mask)) {
    MaskCallback refused = callback_of<MaskCallback>(element, "MASK_CB");
    if (refused) refused(element, 0);
    return 0;
  }
  const std::string before = current_text(element);
  const Selection selection = selection_of(edit);
  EditOutcome outcome;
  if (callback) {
    outcome = run_edit_callback(element, callback, previous, edit, message, wparam, lparam, before,
                                message == WM_CUT ? 24 : 22);
  } else {
    CallWindowProcA(previous, edit, message, wparam, lparam);
    outcome = element_still_at(edit, element) ? EDIT_KEPT : EDIT_GONE;
  }
  if (outcome == EDIT_KEPT || outcome == EDIT_REPLACED) enforce_mask(element, edit, before, selection, false);
  return 0;
}

LRESULT dialog_code(ZamElement *element) {
  if (is_multiline(element)) return DLGC_WANTALLKEYS;
  /* Characters too: without them the dialog manager takes a typed letter
   * for the mnemonic of a button ("&Open") and presses it. */
  if (is_list(element)) return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_HASSETSEL | DLGC_WANTCHARS;
  return DLGC_WANTARROWS | DLGC_HASSETSEL | DLGC_WANTCHARS;
}

}  // namespace

LRESULT CALLBACK text_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ZamElement *element = element_of_window(window);
  if (!element) return DefWindowProcA(window, message, wparam, lparam);
  if (!is_list(element) && !is_multiline(element) && !is_single_line(element)) return 0;
  WNDPROC previous = previous_procedure(element, old_procedure_key);
  if (!previous) return 0;
  switch (message) {
    case WM_GETDLGCODE: return dialog_code(element);
    case WM_KEYDOWN: return key_down_message(element, previous, window, wparam, lparam);
    case WM_CHAR: return character_message(element, previous, window, wparam, lparam);
    case WM_CUT:
    case WM_PASTE: return clipboard_message(element, previous, window, message, wparam, lparam);
    case WM_KEYUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      /* The caret before a click; the key-up after a drag reports the
       * new one. */
      if (!check_caret(element, window)) return 0;
      break;
    default: break;
  }
  return CallWindowProcA(previous, window, message, wparam, lparam);
}

LRESULT CALLBACK combo_list_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  ZamElement *list = element_of_window(window);
  if (!list) return DefWindowProcA(window, message, wparam, lparam);
  WNDPROC previous = previous_procedure(list, "_ZAMWIN_COMBOLISTOLDPROC__");
  if (!previous) return 0;
  if (message == WM_ERASEBKGND) {
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = brush_of_color(ZamGetAttribute(list, "BGCOLOR"));
    FillRect(reinterpret_cast<HDC>(wparam), &client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    return 1;
  }
  return CallWindowProcA(previous, window, message, wparam, lparam);
}
