#include "user_messages.h"

#include "zam_dialogs.h"

namespace {

UserMessageHook message_hook = nullptr;

}  // namespace

void setUserMessageHook(UserMessageHook hook) { message_hook = hook; }

void tellUser(const char *title, const char *text) {
  if (message_hook) {
    message_hook(title, text);
    return;
  }
  /* The global "PARENTDIALOG" names the main dialog: it owns the box. */
  ZamMessage(title, text);
}
