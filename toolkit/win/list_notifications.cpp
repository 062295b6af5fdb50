/* Notifications of lists: a selection change is reported as the items that
 * lost and gained the selection since the last one seen, kept in the
 * list's "_ZAMWIN_LISTSEL". The callbacks may remove items or destroy the
 * list: they work on copies, and the list is looked at again only while
 * its window still names it. */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "attributes.h"
#include "win_driver.h"

namespace {

typedef int (*ListActionCallback)(ZamElement *list, char *text, int item, int state);
typedef int (*MultiselectCallback)(ZamElement *list, char *text);

/* A selection as text; absent when there is none to compare with. */
struct Selection {
  bool present = false;
  std::string text;
};

int number_of(const Selection &selection) {
  return selection.present ? static_cast<int>(std::strtol(selection.text.c_str(), nullptr, 10)) : 0;
}

/* The live selection: "VALUE" (an item number, or one "+"/"-" per item of
 * a multiple-selection list); for a list with an edit box, whose "VALUE"
 * is the edited text, the number of the selected item. */
Selection current_selection(ZamElement *list, bool editbox) {
  Selection selection;
  if (editbox) {
    HWND window = window_of(list);
    if (!window) return selection;
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(SendMessageA(window, CB_GETCURSEL, 0, 0)) + 1);
    selection.present = true;
    selection.text = number;
    return selection;
  }
  const char *value = ZamGetAttribute(list, "VALUE");
  if (value) {
    selection.present = true;
    selection.text = value;
  }
  return selection;
}

/* The new marks with every position that did not change written "x". */
std::string changed_marks(const Selection &old_marks, const std::string &new_marks) {
  std::string marks = new_marks;
  if (!old_marks.present) return marks;
  for (size_t i = 0; i < marks.size() && i < old_marks.text.size(); ++i) {
    if (marks[i] == old_marks.text[i]) marks[i] = 'x';
  }
  return marks;
}

/* One "ACTION" per item whose mark changed; false once the list is gone. */
bool report_marks(ZamElement *list, HWND window, const Selection &old_marks, const std::string &new_marks) {
  for (size_t i = 0; i < new_marks.size(); ++i) {
    const int item = static_cast<int>(i) + 1;
    const char mark = new_marks[i];
    if (!old_marks.present) {
      if (mark != '+') continue;
      call_list_action(list, item, 1);
    } else {
      if (i >= old_marks.text.size()) break;
      const char was = old_marks.text[i];
      if (mark == '+' && was == '-') {
        call_list_action(list, item, 1);
      } else if (mark == '-' && was == '+') {
        call_list_action(list, item, 0);
      } else {
        continue;
      }
    }
    if (!is_element_window(list, window)) return false;
  }
  return true;
}

void selection_changed(ZamElement *list, bool editbox) {
  HWND window = window_of(list);
  if (!window) return;
  Selection old_selection;
  if (const char *stored = env_get_attribute(list, "_ZAMWIN_LISTSEL")) {
    old_selection.present = true;
    old_selection.text = stored;
  }
  const Selection new_selection = current_selection(list, editbox);

  const bool has_action = get_callback(list, "ACTION") != nullptr;
  MultiselectCallback multiselect = callback_of<MultiselectCallback>(list, "MULTISELECT_CB");
  if (has_action || multiselect) {
    if (ZamGetBoolean(list, "MULTIPLE") == 1 && !editbox) {
      if (multiselect) {
        std::string marks = changed_marks(old_selection, new_selection.text);
        dispatch_result(multiselect(list, &marks[0]));
        if (!is_element_window(list, window)) return;
      } else if (!report_marks(list, window, old_selection, new_selection.text)) {
        return;
      }
    } else if (has_action) {
      if (old_selection.present) {
        call_list_action(list, number_of(old_selection), 0);
        if (!is_element_window(list, window)) return;
      }
      call_list_action(list, number_of(new_selection), 1);
      if (!is_element_window(list, window)) return;
    }
  }
  /* What the list shows now: the callbacks may have changed the selection
   * or the items, and then what they left is what the next change starts
   * from. Without such changes this is the new selection read above. */
  const Selection now = current_selection(list, editbox);
  env_store_attribute(list, "_ZAMWIN_LISTSEL", now.present ? now.text.c_str() : nullptr);
}

}  // namespace

void call_list_action(ZamElement *list, int item, int state) {
  if (!list || item < 1) return;
  ListActionCallback action = callback_of<ListActionCallback>(list, "ACTION");
  if (!action) return;
  char name[16];
  std::snprintf(name, sizeof name, "%d", item);
  const char *text = ZamGetAttribute(list, name);
  std::string copy(text ? text : "");
  dispatch_result(action(list, text ? &copy[0] : nullptr, item, state));
}

void list_command(ZamElement *list, int code) {
  const bool editbox = ZamGetBoolean(list, "EDITBOX") == 1;
  const bool dropdown = ZamGetBoolean(list, "DROPDOWN") == 1;
  if (editbox || dropdown) {
    switch (code) {
      case CBN_SELCHANGE:
      case CBN_DBLCLK: selection_changed(list, editbox); break;
      case CBN_SETFOCUS: focus_gained(list); break;
      case CBN_KILLFOCUS: focus_lost(list); break;
      default: break;
    }
  } else {
    switch (code) {
      case LBN_SELCHANGE:
      case LBN_DBLCLK: selection_changed(list, editbox); break;
      case LBN_SETFOCUS: focus_gained(list); break;
      case LBN_KILLFOCUS: focus_lost(list); break;
      default: break;
    }
  }
}
