/*
 * zam_dialogs.h - the predefined dialogs: the system's message box, the
 * alarm with up to three buttons, the version dialog and the file dialog.
 * Plain C: usable from C and C++. The global attributes "PARENTDIALOG"
 * (handle name of the owning dialog) and "ICON" are read by every one.
 */
#ifndef ZAM_DIALOGS_H
#define ZAM_DIALOGS_H

#include <stddef.h>

#include "zam.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The most bytes ZamGetFile writes into its buffer, terminator included. */
#define ZAM_GETFILE_MAX 4096

/* A new "filedlg" element: set its attributes, pop it up with ZamPopup and
 * read "STATUS", "VALUE", "FILEEXIST" and "FILTERUSED" afterwards. */
ZamElement *ZamFileDlg(void);

/* Lets the user choose a file. file holds a path pattern on entry (a folder,
 * a separator and a file pattern, e.g. ".\\*.*") and the chosen path on
 * return. size is the buffer's size in bytes: a chosen path that does not
 * fit is refused, the buffer is left as it was and the result is -4.
 * Results: 0 an existing file, 1 a new file, -1 cancelled, -2 no dialog
 * could be made, -3 a null buffer (or a size of 0), -4 the path is too long. */
int ZamGetFileSized(char *file, size_t size);

/* ZamGetFileSized(file, ZAM_GETFILE_MAX): the buffer must hold
 * ZAM_GETFILE_MAX bytes. */
int ZamGetFile(char *file);

/* The system message box with an OK button, modal for the whole program. */
void ZamMessage(const char *title, const char *message);

/* printf-style text (at most 32767 characters are kept) in ZamMessage. */
void ZamMessageFormat(const char *title, const char *format, ...);

/* A question with up to three buttons (button1 required, the others may be
 * null). Returns the number of the button pressed, 0 when the dialog was
 * closed otherwise. */
int ZamAlarm(const char *title, const char *message, const char *button1, const char *button2, const char *button3);

/* The toolkit's version dialog; returns when it is closed. */
void ZamVersionShow(void);

#ifdef __cplusplus
}
#endif

#endif /* ZAM_DIALOGS_H */
