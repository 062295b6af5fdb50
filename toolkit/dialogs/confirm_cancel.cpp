/* The button row and outer box shared by the list, text and data-entry
 * dialogs. */
#include "confirm_cancel.h"

#include <cstring>

#include "zam_win.h"

namespace {

// Sets "STATUS" to "1" on the dialog holding the button; returning ZAM_CLOSE ends the popup, so
// confirm_cancel_popup then reads 1.
int confirm_pressed(ZamElement *button) {
  ZamSetAttribute(ZamDialogOf(button), "STATUS", "1");
  return ZAM_CLOSE;
}

// Same as confirm_pressed but with "-1", which the popup caller reads as cancelled.
int cancel_pressed(ZamElement *button) {
  ZamSetAttribute(ZamDialogOf(button), "STATUS", "-1");
  return ZAM_CLOSE;
}

// A missing language, or any value other than exactly "ENGLISH", gets the non-English labels.
bool english(void) {
  const char *language = ZamGetLanguage();
  return language && std::strcmp(language, "ENGLISH") == 0;
}

// A new fixed "1x" fill for each use: the gap between the buttons and the gap between main and the
// row.
ZamElement *sized_fill(void) {
  ZamElement *fill = ZamFill();
  ZamSetAttribute(fill, "SIZE", "1x");
  return fill;
}

}  // namespace

ZamElement *confirm_cancel_dialog(ZamElement *main, const char *title, ConfirmCancelNames names, bool resizable) {
  ZamElement *confirm = ZamButton(english() ? "OK" : "Confirma", nullptr);
  ZamSetAttribute(confirm, "SIZE", "50x");
  ZamSetCallback(confirm, "ACTION", confirm_pressed);
  // The handle names let "DEFAULTENTER" and "DEFAULTESC" refer to the buttons by name.
  ZamSetHandle(names.confirm, confirm);
  ZamElement *cancel = ZamButton(english() ? "Cancel" : "Cancela", nullptr);
  ZamSetAttribute(cancel, "SIZE", "50x");
  ZamSetCallback(cancel, "ACTION", cancel_pressed);
  ZamSetHandle(names.cancel, cancel);

  /* Both buttons at the right, a small gap apart. */
  ZamElement *push_right = ZamFill();
  // The expanding fill takes all spare width, which pushes both buttons to the right end.
  ZamSetAttribute(push_right, "EXPAND", "HORIZONTAL");
  ZamElement *row = ZamHbox(push_right, confirm, sized_fill(), cancel, nullptr);
  ZamSetAttribute(row, "MARGIN", "0x0");

  ZamElement *outer = ZamVbox(main, sized_fill(), row, nullptr);
  ZamSetAttributes(outer, "MARGIN=10x10, GAP=5");

  ZamElement *dialog = ZamDialog(outer);
  ZamStoreAttribute(dialog, "TITLE", title ? title : "");
  ZamSetAttributes(dialog, "MINBOX=NO, MAXBOX=NO");
  // Callers pass resizable as true only for the text dialog.
  if (!resizable) ZamSetAttribute(dialog, "RESIZE", "NO");
  ZamSetAttribute(dialog, "DEFAULTENTER", names.confirm);
  ZamSetAttribute(dialog, "DEFAULTESC", names.cancel);
  ZamStoreAttribute(dialog, "PARENTDIALOG", ZamGetGlobal("PARENTDIALOG"));
  ZamStoreAttribute(dialog, "ICON", ZamGetGlobal("ICON"));
  return dialog;
}

int confirm_cancel_popup(ZamElement *dialog) {
  ZamPopup(dialog, ZAM_CENTER, ZAM_CENTER);
  return ZamGetInt(dialog, "STATUS");
}
