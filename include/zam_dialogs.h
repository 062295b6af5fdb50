/*
 * zam_dialogs.h - the predefined dialogs: the system's message box, the
 * alarm with up to three buttons, the version dialog, the file dialog, and
 * the list, text and data-entry dialogs. Plain C: usable from C and C++.
 * The global attributes "PARENTDIALOG" (handle name of the owning dialog)
 * and "ICON" are read by every one.
 */
#ifndef ZAM_DIALOGS_H
#define ZAM_DIALOGS_H

#include "zam_export.h"

#include <stddef.h>

#include "zam.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The most bytes ZamGetFile writes into its buffer, terminator included. */
#define ZAM_GETFILE_MAX 4096

/* A new "filedlg" element: set its attributes, pop it up with ZamPopup and
 * read "STATUS", "VALUE", "FILEEXIST" and "FILTERUSED" afterwards. */
ZAM_API ZamElement *ZamFileDlg(void);

/* Lets the user choose a file. file holds a path pattern on entry (a folder,
 * a separator and a file pattern, e.g. ".\\*.*") and the chosen path on
 * return. size is the buffer's size in bytes: a chosen path that does not
 * fit is refused, the buffer is left as it was and the result is -4.
 * Results: 0 an existing file, 1 a new file, -1 cancelled, -2 no dialog
 * could be made, -3 a null buffer (or a size of 0), -4 the path is too long. */
ZAM_API int ZamGetFileSized(char *file, size_t size);

/* ZamGetFileSized(file, ZAM_GETFILE_MAX): the buffer must hold
 * ZAM_GETFILE_MAX bytes. */
ZAM_API int ZamGetFile(char *file);

/* The system message box with an OK button, modal for the whole program. */
ZAM_API void ZamMessage(const char *title, const char *message);

/* printf-style text (at most 32767 characters are kept) in ZamMessage. */
ZAM_API void ZamMessageFormat(const char *title, const char *format, ...);

/* A question with up to three buttons (button1 required, the others may be
 * null). Returns the number of the button pressed, 0 when the dialog was
 * closed otherwise. */
ZAM_API int ZamAlarm(const char *title, const char *message, const char *button1, const char *button2, const char *button3);

/* The toolkit's version dialog; returns when it is closed. */
ZAM_API void ZamVersionShow(void);

/* ---- List, text and data-entry dialogs ------------------------------------
 * Modal dialogs with a confirm and a cancel button ("OK" and "Cancel" when
 * ZamGetLanguage() is exactly "ENGLISH", else "Confirma" and "Cancela").
 * Enter presses the confirm button, Escape the cancel button. Their buttons
 * have global handle names while they are shown ("ZamListOkButton",
 * "ZamListCancelButton", "ZamGetTextOkButton", "ZamGetTextCancelButton",
 * "zamDataEntryOkButton", "zamDataEntryCancelButton"), so one dialog of
 * each kind can be shown at a time. Each is destroyed before it returns. */

/* The most bytes ZamGetText writes into its buffer, terminator included. */
#define ZAM_GETTEXT_MAX 4096

/* A list of count items (the first 999 are used; the texts are read while
 * the dialog is shown) columns characters wide and lines lines high.
 * Type 1 picks one item: initial is the 1-based item selected at start (out
 * of range: the first); returns the 0-based index of the chosen item, or -1
 * when cancelled. Double-clicking an item chooses it and closes the dialog.
 * Type 2 picks several: marks (count integers, may be null) tells which
 * items start selected (non-zero) and is rewritten, also after a cancel,
 * with 1 for each selected item and 0 for the others; returns 1 confirmed,
 * -1 cancelled, 0 closed otherwise. Null items, a count below 1 or another
 * type: -1 without showing anything. */
ZAM_API int ZamListDialog(int type, const char *title, int count, const char *const *items, int initial, int columns, int lines,
                  int *marks);

/* Edits the text in text (size bytes; it ends at its terminator or at the
 * buffer's end) in a multi-line field. Returns 1 confirmed, the edited text
 * written into text, terminated; -1 cancelled or 0 closed otherwise, text
 * untouched; -3 a null buffer or a size of 0 (nothing shown); -4 confirmed
 * but the edited text and its terminator do not fit into size bytes, text
 * untouched. Line breaks come back as "\n". */
ZAM_API int ZamGetTextSized(const char *title, char *text, size_t size);

/* ZamGetTextSized(title, text, ZAM_GETTEXT_MAX): the buffer must hold
 * ZAM_GETTEXT_MAX bytes. */
ZAM_API int ZamGetText(const char *title, char *text);

/* A form of count single-line fields: field i is labelled prompts[i],
 * accepts at most max_chars[i] characters, is about columns[i] characters
 * wide and starts with values[i] (null: empty). Returns 1 confirmed, -1
 * cancelled, 0 closed otherwise; then every values[i] has been replaced by
 * a new string (malloc) with the field's final text, which the caller
 * frees; the old pointers are not freed. -2 when memory ran out (values
 * untouched); -3 a count below 1 or a null array (nothing shown). */
ZAM_API int ZamDataEntry(int count, const int *max_chars, const int *columns, const char *title, const char *const *prompts,
                 char **values);

#ifdef __cplusplus
}
#endif

#endif /* ZAM_DIALOGS_H */
