/* The frame shared by the list, text and data-entry dialogs: a confirm and
 * a cancel button under the dialog's main element. */
#ifndef ZAM_DIALOGS_CONFIRM_CANCEL_H
#define ZAM_DIALOGS_CONFIRM_CANCEL_H

#include "zam.h"

/* The handle names of a dialog's two buttons. They are global, so one
 * dialog of each kind can be shown at a time; destroying the dialog
 * removes them. */
struct ConfirmCancelNames {
  const char *confirm;
  const char *cancel;
};

/* A dialog holding main above the button row. The confirm button sets the
 * dialog's "STATUS" to "1", the cancel button to "-1"; both end the popup.
 * Enter and Escape press them. "RESIZE" is "NO" unless resizable. */
ZamElement *confirm_cancel_dialog(ZamElement *main, const char *title, ConfirmCancelNames names, bool resizable);

/* Pops the dialog up centred and reads its "STATUS": 1 confirmed, -1
 * cancelled, 0 closed otherwise. */
int confirm_cancel_popup(ZamElement *dialog);

#endif
