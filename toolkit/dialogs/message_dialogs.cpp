/* The message box and the alarm. (Scaffold: the dialog lane fills it in.) */
#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "zam_dialogs.h"

void ZamMessage(const char *title, const char *message) {
  MessageBoxA(GetActiveWindow(), message ? message : "", title ? title : "", MB_OK | MB_TASKMODAL);
}

void ZamMessageFormat(const char *title, const char *format, ...) {
  static char text[32768];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format ? format : "", arguments);
  va_end(arguments);
  ZamMessage(title, text);
}

int ZamAlarm(const char *, const char *, const char *, const char *, const char *) { return 0; }
