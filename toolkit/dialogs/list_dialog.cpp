/* ZamListDialog: a list to pick one item (type 1) or several (type 2)
 * from, confirmed or cancelled with the shared button row. */
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "confirm_cancel.h"
#include "zam_dialogs.h"
#include "zam_win.h"

namespace {

const int most_items = 999;
const DWORD double_click_ms = 500;

/* The last selection seen, toolkit-wide, for telling a double click. */
DWORD last_selection_time = 0;
int last_selection_item = 0;

/* A second selection of the same item within the double-click time chooses
 * it and ends the dialog. */
int list_clicked(ZamElement *list, char *, int item, int state) {
  if (state == 0) return ZAM_DEFAULT;
  ZamElement *dialog = ZamDialogOf(list);
  ZamSetAttributeFormat(dialog, "_LIST_NUMBER", "%d", item - 1);
  const DWORD now = GetTickCount();
  if (item == last_selection_item && now - last_selection_time < double_click_ms) return ZAM_CLOSE;
  last_selection_time = now;
  last_selection_item = item;
  return ZAM_DEFAULT;
}

typedef int (*ListClickFunction)(ZamElement *, char *, int, int);

/* Visible size: columns wide, lines high. */
void set_visible_size(ZamElement *list, int columns, int lines) {
  const int height = lines == 1 ? 16 : lines * 9 + 4;
  ZamSetAttributeFormat(list, "SIZE", "%dx%d", columns * 5, height);
}

}  // namespace

int ZamListDialog(int type, const char *title, int count, const char *const *items, int initial, int columns, int lines,
                  int *marks) {
  if (!items || count < 1 || (type != 1 && type != 2)) return -1;
  const int used = count < most_items ? count : most_items;

  ZamElement *list = ZamList(nullptr);
  for (int i = 0; i < used; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%d", i + 1);
    ZamSetAttribute(list, name, items[i] ? items[i] : "");
  }
  char end[16];
  std::snprintf(end, sizeof end, "%d", used + 1);
  ZamSetAttribute(list, end, nullptr);
  set_visible_size(list, columns, lines);

  ZamElement *dialog = confirm_cancel_dialog(list, title, {"ZamListOkButton", "ZamListCancelButton"}, false);
  if (type == 1) {
    if (initial < 1 || initial > used) initial = 1;
    ZamSetAttributeFormat(dialog, "_LIST_NUMBER", "%d", initial - 1);
    ZamSetAttributeFormat(list, "VALUE", "%d", initial);
    ZamSetCallback(list, "ACTION", ZAM_CALLBACK(static_cast<ListClickFunction>(list_clicked)));
  } else {
    ZamSetAttribute(list, "MULTIPLE", "YES");
    if (marks) {
      std::string value(static_cast<size_t>(used), '-');
      for (int i = 0; i < used; ++i) {
        if (marks[i]) value[static_cast<size_t>(i)] = '+';
      }
      ZamStoreAttribute(list, "VALUE", value.c_str());
    }
  }

  int result = confirm_cancel_popup(dialog);

  if (type == 1) {
    if (result != -1) result = ZamGetInt(dialog, "_LIST_NUMBER");
  } else if (marks) {
    /* Rewritten from what the list shows, whichever way it closed. */
    const char *value = ZamGetAttribute(list, "VALUE");
    const size_t length = value ? std::strlen(value) : 0;
    for (int i = 0; i < count; ++i) {
      marks[i] = static_cast<size_t>(i) < length && i < used && value[i] == '+' ? 1 : 0;
    }
  }
  ZamDestroy(dialog);
  return result;
}
