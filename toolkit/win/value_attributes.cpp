/* Values of the value-carrying controls: "VALUE" of texts, toggles, radios,
 * lists, menu items and zboxes, and the numbered items of lists. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "attributes.h"
#include "names.h"
#include "text.h"
#include "win_attributes.h"

namespace {

// A null element counts as unmapped, so callers can pass the result of a lookup unchecked.
bool is_mapped(const ZamElement *element) { return element && element->native_handle; }

/* Blank items fill the gap up to a numbered item, but never beyond this
 * many items: a far number ("2000000000") would otherwise add items until
 * memory runs out. Replacing items and adding the next one always work. */
const int max_filled_item = 65535;

/* The leading decimal item number of a list value; 0 when there is none or
 * when it is beyond any list (no item). */
int item_number(const char *value) {
  char *end = nullptr;
  long number = std::strtol(value, &end, 10);
  // strtol skips leading blanks and stops at the first non-digit: "12abc" gives 12, "abc" leaves
  // end at value and gives 0, "-3" gives 0.
  if (end == value || number < 0 || number > 0x7FFFFFFFL) return 0;
  return static_cast<int>(number);
}

bool list_is_dropdown(ZamElement *list) { return text_flag(ZamGetAttribute(list, "DROPDOWN")) == 1; }
bool list_has_editbox(ZamElement *list) { return text_flag(ZamGetAttribute(list, "EDITBOX")) == 1; }
bool list_is_combo(ZamElement *list) { return list_is_dropdown(list) || list_has_editbox(list); }
// A combo never counts as multiple, even with MULTIPLE set, since a combo has no multiple
// selection.
bool list_is_multiple(ZamElement *list) {
  return !list_is_combo(list) && text_flag(ZamGetAttribute(list, "MULTIPLE")) == 1;
}

/* The window text with every "\r" removed, in a scratch buffer. */
char *window_text(HWND window) {
  int length = GetWindowTextLengthA(window);
  // A negative length is clamped so that scratch_buffer never gets one; with length 0 the buffer
  // is not filled by GetWindowTextA.
  if (length < 0) length = 0;
  char *buffer = scratch_buffer(length);
  if (!buffer) return nullptr;
  if (length > 0) GetWindowTextA(window, buffer, length + 1);
  text_remove_cr(buffer);
  return buffer;
}

// Read, change and write back the style; used for WS_TABSTOP so that only the toggle that is on in
// a radio is a tab stop.
void set_style_bit(HWND window, LONG_PTR bit, bool on) {
  LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  style = on ? (style | bit) : (style & ~bit);
  SetWindowLongPtrA(window, GWL_STYLE, style);
}

/* The radio's "_ZAMWIN_LASTTOGGLE" holds the handle name of its toggle that
 * is on (an automatic name is registered for a toggle without one). */
void remember_last_toggle(ZamElement *radio, ZamElement *toggle) {
  const char *name = handle_name_of(toggle);
  // Without a handle name nothing is stored and the radio keeps naming its earlier toggle.
  if (name) env_store_attribute(radio, "_ZAMWIN_LASTTOGGLE", name);
}

void set_toggle_value(ZamElement *toggle, const char *value) {
  // ON in any case gives checked, "NOTDEF" gives indeterminate, anything else including null gives
  // 0, the unchecked state.
  int state = 0;
  if (text_is_on_nocase(value))
    state = BST_CHECKED;
  else if (value && text_equal_nocase(value, "NOTDEF"))
    state = BST_INDETERMINATE;
  HWND window = window_of(toggle);
  // An unchanged mapped toggle returns here, skipping the radio bookkeeping; an unmapped one
  // always goes on.
  if (window && SendMessageA(window, BM_GETCHECK, 0, 0) == state) return;

  ZamElement *radio = find_radio(toggle);
  // Only switching a toggle on touches its radio; switching it off leaves "_ZAMWIN_LASTTOGGLE"
  // naming it.
  if (radio && state != 0) {
    ZamElement *last = ZamGetHandle(env_get_attribute(radio, "_ZAMWIN_LASTTOGGLE"));
    if (last && last != toggle) {
      env_set_attribute(last, "VALUE", "OFF");
      HWND last_window = window_of(last);
      // The native uncheck, picture and tab stop change need both toggles mapped; the stored "OFF"
      // is set either way.
      if (window && last_window) {
        SendMessageA(last_window, BM_SETCHECK, BST_UNCHECKED, 0);
        reapply_attribute(last, "IMAGE");
        set_style_bit(last_window, WS_TABSTOP, false);
      }
    }
    remember_last_toggle(radio, toggle);
    if (window) set_style_bit(window, WS_TABSTOP, true);
  }
  if (!window) return;
  SendMessageA(window, BM_SETCHECK, static_cast<WPARAM>(state), 0);
  reapply_attribute(toggle, "IMAGE");
}

/* Depth-first through frames and boxes: the first toggle that matches. */
template <typename Match>
ZamElement *find_toggle(ZamElement *element, Match match) {
  // Recursion descends only into frames, hboxes, vboxes and zboxes; type names are compared as
  // pointers to the shared type constants.
  for (ZamElement *child = element->first_child; child; child = child->next_sibling) {
    if (child->type_name == type_toggle) {
      if (match(child)) return child;
    } else if (child->type_name == type_frame || child->type_name == type_hbox || child->type_name == type_vbox ||
               child->type_name == type_zbox) {
      ZamElement *found = find_toggle(child, match);
      if (found) return found;
    }
  }
  return nullptr;
}

void set_list_value(ZamElement *list, const char *value) {
  if (!is_mapped(list) || !value) return;
  HWND window = window_of(list);
  // Character i of the value marks item i + 1: "+" selects it, anything else or a missing
  // character deselects it. Four items with "+-x" select item 1 and store "+---".
  if (list_is_multiple(list)) {
    int count = static_cast<int>(SendMessageA(window, LB_GETCOUNT, 0, 0));
    size_t length = std::strlen(value);
    std::string marks;
    for (int i = 0; i < count; ++i) {
      char mark = static_cast<size_t>(i) < length ? value[i] : '-';
      SendMessageA(window, LB_SETSEL, mark == '+', i);
      marks += (mark == '+' || mark == '-') ? mark : '-';
    }
    env_store_attribute(list, "_ZAMWIN_LISTSEL", marks.c_str());
  } else if (list_has_editbox(list)) {
    SetWindowTextA(window, value);
  } else {
    bool dropdown = list_is_dropdown(list);
    int number = item_number(value);
    int count = static_cast<int>(SendMessageA(window, dropdown ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    /* A number past the last item selects nothing, like 0. */
    if (number > count) number = 0;
    // Number 0 becomes index -1, which clears the selection: with 3 items, "5" is turned into 0
    // and "0" is stored.
    SendMessageA(window, dropdown ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(number - 1), 0);
    /* The selection as applied, so that the next notification reports the
     * item that really loses it. */
    char applied[16];
    std::snprintf(applied, sizeof applied, "%d", number);
    env_store_attribute(list, "_ZAMWIN_LISTSEL", applied);
  }
}

void set_zbox_value(ZamElement *zbox, const char *value) {
  if (!is_mapped(zbox)) return;
  std::string name(value ? value : "");
  // The previously shown child is found by the name stored at the last call, so it is hidden even
  // when the new value names another element.
  const char *old = env_get_attribute(zbox, "_ZAMWIN_ZBOX_OLDVALUE");
  ZamElement *previous = old ? ZamGetHandle(old) : nullptr;
  if (previous) ZamSetAttribute(previous, "VISIBLE", "NO");
  env_store_attribute(zbox, "_ZAMWIN_ZBOX_OLDVALUE", value ? name.c_str() : nullptr);
  ZamElement *shown = value ? ZamGetHandle(name.c_str()) : nullptr;
  // Only a direct child is shown; a name of any other element hides the old child and shows
  // nothing, while still being stored.
  if (shown && shown->parent == zbox) ZamSetAttribute(shown, "VISIBLE", "YES");
}

}  // namespace

void set_value(ZamElement *element, const char *value) {
  // Types are told apart by pointer comparison against the shared type constants; an element of
  // any other type is left unchanged.
  const char *t = element->type_name;
  HWND window = window_of(element);
  if (t == type_multiline || t == type_text) {
    /* A masked text keeps its text when the mask refuses the new one. */
    TextMask *mask = t == type_text && value ? text_mask_of(element) : nullptr;
    // Only a single-line text with a non-null value is checked against its mask; a null value
    // clears the text to "".
    if (mask && mask_match(mask->pattern, value, nullptr) == MASK_NO_MATCH) return;
    // The temporary string from text_with_crlf lives until the end of this statement, long enough
    // for SetWindowTextA.
    if (window) SetWindowTextA(window, t == type_multiline ? text_with_crlf(value).c_str() : (value ? value : ""));
  } else if (t == type_toggle) {
    set_toggle_value(element, value);
  } else if (t == type_radio) {
    ZamElement *named = value ? ZamGetHandle(value) : nullptr;
    // The named element must be a toggle inside this radio; a name of any other element, or null,
    // changes nothing.
    ZamElement *toggle = named ? find_toggle(element, [named](ZamElement *e) { return e == named; }) : nullptr;
    if (toggle) ZamSetAttribute(toggle, "VALUE", "ON");
  } else if (t == type_item) {
    // The item's parent native handle is used as its menu, and the item is addressed by its id as
    // a command.
    HMENU menu = is_mapped(element) && element->parent ? static_cast<HMENU>(element->parent->native_handle) : nullptr;
    if (!menu) return;
    bool on = text_is_on_nocase(value);
    CheckMenuItem(menu, static_cast<UINT>(element->id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    ZamElement *dialog = reinterpret_cast<ZamElement *>(win_kept_inherited(element, "_ZAMWIN_DIALOG"));
    // The menu bar is redrawn only when the dialog found through "_ZAMWIN_DIALOG" has a window.
    if (window_of(dialog)) DrawMenuBar(window_of(dialog));
  } else if (t == type_list) {
    set_list_value(element, value);
  } else if (t == type_zbox) {
    set_zbox_value(element, value);
  }
}

char *get_value(ZamElement *element) {
  const char *t = element->type_name;
  if (t == type_zbox) {
    // A stored "VALUE" wins; otherwise the first child's name is reported, and null for an empty
    // zbox.
    char *own = env_get_attribute(element, "VALUE");
    if (own) return own;
    return element->first_child ? ZamGetName(element->first_child) : nullptr;
  }
  if (t == type_radio) {
    // The first toggle whose button reports a nonzero state, checked or indeterminate, is the
    // radio's value.
    ZamElement *on = find_toggle(element, [](ZamElement *e) {
      HWND w = window_of(e);
      return w && SendMessageA(w, BM_GETCHECK, 0, 0) != 0;
    });
    return on ? ZamGetName(on) : nullptr;
  }
  if (!is_mapped(element)) return nullptr;
  HWND window = window_of(element);
  if (t == type_text || t == type_multiline || (t == type_list && list_has_editbox(element))) {
    // While "_ZAMWIN_IGNORE_EDITTEXT" is stored the text is reported as null instead of the window
    // text.
    if (env_get_attribute(element, "_ZAMWIN_IGNORE_EDITTEXT")) return nullptr;
    return window ? window_text(window) : nullptr;
  }
  if (t == type_toggle) {
    LRESULT state = SendMessageA(window, BM_GETCHECK, 0, 0);
    return const_cast<char *>(state == BST_INDETERMINATE ? "NOTDEF" : state == BST_CHECKED ? "ON" : "OFF");
  }
  if (t == type_item) {
    HMENU menu = element->parent ? static_cast<HMENU>(element->parent->native_handle) : nullptr;
    if (!menu) return nullptr;
    UINT state = GetMenuState(menu, static_cast<UINT>(element->id), MF_BYCOMMAND);
    // GetMenuState returns -1 for an item not found, which reads as "OFF".
    return const_cast<char *>(state != static_cast<UINT>(-1) && (state & MF_CHECKED) ? "ON" : "OFF");
  }
  if (t == type_list) {
    if (list_is_multiple(element)) {
      int count = static_cast<int>(SendMessageA(window, LB_GETCOUNT, 0, 0));
      if (count < 0) count = 0;
      char *buffer = scratch_buffer(count);
      if (!buffer) return nullptr;
      // One character per item: with 3 items and item 2 selected the result is "-+-"; an error
      // result of LB_GETSEL also gives "-".
      for (int i = 0; i < count; ++i) buffer[i] = SendMessageA(window, LB_GETSEL, i, 0) > 0 ? '+' : '-';
      buffer[count] = '\0';
      return buffer;
    }
    LRESULT selected = SendMessageA(window, list_is_dropdown(element) ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    char *buffer = scratch_buffer(16);
    // The zero-based index plus one: no selection returns -1, which reads as "0", the same "no
    // item" that item_number gives.
    if (buffer) std::snprintf(buffer, 17, "%d", static_cast<int>(selected) + 1);
    return buffer;
  }
  return nullptr;
}

void set_list_item(ZamElement *element, int number, const char *value) {
  // Numbers start at 1; a null value removes item number and every item after it.
  if (element->type_name != type_list || !is_mapped(element) || number < 1) return;
  HWND window = window_of(element);
  bool combo = list_is_combo(element);
  bool multiple = list_is_multiple(element);
  UINT get_count = combo ? CB_GETCOUNT : LB_GETCOUNT;
  UINT add = combo ? CB_ADDSTRING : LB_ADDSTRING;
  int count = static_cast<int>(SendMessageA(window, get_count, 0, 0));
  if (count < 0) count = 0;

  if (value && number <= count) {
    // Deleting the selected combo item drops the selection, so it is noted here and set again on
    // the inserted item.
    bool was_selected = combo && SendMessageA(window, CB_GETCURSEL, 0, 0) == number - 1;
    SendMessageA(window, combo ? CB_DELETESTRING : LB_DELETESTRING, static_cast<WPARAM>(number - 1), 0);
    SendMessageA(window, combo ? CB_INSERTSTRING : LB_INSERTSTRING, static_cast<WPARAM>(number - 1),
                 reinterpret_cast<LPARAM>(value));
    if (was_selected) SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(number - 1), 0);
    return;
  }
  if (value) {
    // The next item, count + 1, is always allowed; a larger number past max_filled_item is
    // ignored.
    if (number > count + 1 && number > max_filled_item) return;
    // Count 2 and number 5 add blank items 3 and 4, then the value as item 5.
    for (int i = count + 1; i < number; ++i) SendMessageA(window, add, 0, reinterpret_cast<LPARAM>(" "));
    SendMessageA(window, add, 0, reinterpret_cast<LPARAM>(value));
    if (multiple) {
      const char *old = env_get_attribute(element, "_ZAMWIN_LISTSEL");
      std::string marks(old ? old : "");
      if (marks.size() > static_cast<size_t>(number)) marks.resize(static_cast<size_t>(number));
      // The marks end up exactly number long, padded with "-": "+-" with number 5 becomes "+----".
      marks.append(static_cast<size_t>(number) - marks.size(), '-');
      env_store_attribute(element, "_ZAMWIN_LISTSEL", marks.c_str());
    }
  } else {
    if (number > count) return;
    // Deleting from the last item down keeps the indexes still to be deleted valid: count 5 and
    // number 3 delete indexes 4, 3 and 2.
    for (int i = count; i >= number; --i)
      SendMessageA(window, combo ? CB_DELETESTRING : LB_DELETESTRING, static_cast<WPARAM>(i - 1), 0);
    const char *old = env_get_attribute(element, "_ZAMWIN_LISTSEL");
    if (multiple) {
      if (old && std::strlen(old) >= static_cast<size_t>(number)) {
        // The marks of the items left, number - 1 of them, are kept only when the stored marks
        // reach that far.
        std::string marks(old, static_cast<size_t>(number - 1));
        env_store_attribute(element, "_ZAMWIN_LISTSEL", marks.c_str());
      }
      return;
    }
    int selected = 0;
    // A stored selection at or past the first removed item no longer exists and is cleared.
    if (old && std::sscanf(old, "%d", &selected) == 1 && selected >= number)
      env_set_attribute(element, "_ZAMWIN_LISTSEL", nullptr);
  }
  if (combo) {
    // An empty combo is reset, which also clears its edit text; a non-empty one with no selection
    // gets its first item selected.
    if (SendMessageA(window, CB_GETCOUNT, 0, 0) <= 0) {
      SendMessageA(window, CB_RESETCONTENT, 0, 0);
    } else if (SendMessageA(window, CB_GETCURSEL, 0, 0) == CB_ERR) {
      SendMessageA(window, CB_SETCURSEL, 0, 0);
      env_set_attribute(element, "_ZAMWIN_LISTSEL", "1");
    }
  }
}

void list_reselect(ZamElement *list) {
  // The stored "VALUE" is applied to the native list again, as after its items change; lists with
  // an edit box keep their text, and "_ZAMWIN_LISTSEL" is not updated here.
  if (!is_mapped(list) || list_has_editbox(list)) return;
  const char *value = env_get_attribute(list, "VALUE");
  if (!value) return;
  HWND window = window_of(list);
  if (list_is_multiple(list)) {
    int count = static_cast<int>(SendMessageA(window, LB_GETCOUNT, 0, 0));
    size_t length = std::strlen(value);
    for (int i = 0; i < count; ++i)
      SendMessageA(window, LB_SETSEL, static_cast<size_t>(i) < length && value[i] == '+', i);
  } else {
    int number = item_number(value);
    // A value that is not an item number gives 0 and so index -1, which clears the selection.
    SendMessageA(window, list_is_dropdown(list) ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(number - 1), 0);
  }
}
