/* The system's message box, plain and with printf-style text. */
#include <cstdarg>
#include <cstdio>

#include <windows.h>

#include "zam_dialogs.h"
#include "zam_win.h"

namespace {

/* One toolkit-wide buffer: the call is not re-entrant. */
char message_text[32768];

}  // namespace

void ZamMessage(const char *title, const char *message) {
  /* The dialog named by "PARENTDIALOG" owns the box while it is mapped. */
  HWND owner = static_cast<HWND>(ZamGetNativeHandle(ZamGetHandle(ZamGetGlobal("PARENTDIALOG"))));
  if (!owner || !IsWindow(owner)) owner = GetActiveWindow();
  const int keys = ZamSuspendKeyHandling(1);
  MessageBoxA(owner, message ? message : "", title ? title : "", MB_OK | MB_TASKMODAL);
  ZamSuspendKeyHandling(keys);
}

void ZamMessageFormat(const char *title, const char *format, ...) {
  if (!format) return;
  va_list arguments;
  va_start(arguments, format);
  /* Longer text is cut to the buffer's 32767 characters. */
  std::vsnprintf(message_text, sizeof message_text, format, arguments);
  va_end(arguments);
  ZamMessage(title, message_text);
}
