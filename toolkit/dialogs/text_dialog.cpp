/* ZamGetTextSized and ZamGetText: a multi-line editor for a caller's
 * buffer, which is written only when the edited text fits. */
#include <cstring>
#include <string>

#include "confirm_cancel.h"
#include "zam_dialogs.h"
#include "zam_win.h"

int ZamGetTextSized(const char *title, char *text, size_t size) {
  if (!text || size == 0) return -3;
  /* The initial text ends at its terminator or at the buffer's end. */
  const void *terminator = std::memchr(text, '\0', size);
  const size_t initial_length = terminator ? static_cast<size_t>(static_cast<const char *>(terminator) - text) : size;
  const std::string initial(text, initial_length);

  ZamElement *field = ZamMultiLine("do_nothing");
  ZamSetAttributes(field, "EXPAND=YES, SIZE=200x80, FONT=COURIER_NORMAL_12");
  ZamStoreAttribute(field, "VALUE", initial.c_str());

  ZamElement *dialog = confirm_cancel_dialog(field, title, {"ZamGetTextOkButton", "ZamGetTextCancelButton"}, true);
  int status = confirm_cancel_popup(dialog);
  if (status == 1) {
    const char *value = ZamGetAttribute(field, "VALUE");
    const size_t length = value ? std::strlen(value) : 0;
    if (length < size) {
      std::memcpy(text, value ? value : "", length);
      text[length] = '\0';
    } else {
      status = -4;
    }
  }
  ZamDestroy(dialog);
  return status;
}

int ZamGetText(const char *title, char *text) { return ZamGetTextSized(title, text, ZAM_GETTEXT_MAX); }
