/* The open command: the file dialog, the picture readers, the power-of-two
 * padding and the texture of the right canvas; pictures dropped on the
 * window. */
#ifndef ZAM_APP_WINDOW_OPEN_COMMAND_H
#define ZAM_APP_WINDOW_OPEN_COMMAND_H

#include <string>

#include "zam.h"

/* "open_cb": asks for a file and opens it. A cancelled dialog leaves no
 * picture. */
int open_cb(ZamElement *element);

/* The main dialog's "DROPFILES_CB": the first file dropped is opened. */
int drop_cb(ZamElement *element, char *name, int index, int x, int y);

/* Releases the current picture, then reads the picture at path (a 24-bit
 * BMP by the warp library's reader, other pictures through the system's
 * decoders), pads it, defines it as the right canvas's texture and repaints
 * both canvases. Returns 1 when a picture was opened; 0 otherwise: the
 * program then has no picture, and the reason is on the error stream and in
 * a message box owned by the main window. */
int open_picture_file(const char *path);

/* The system's open or save dialog ("OPEN" or "SAVE") with the filter list
 * ("description|pattern|..."), starting in the folder of the last file
 * chosen or opened, with file as the name proposed. The chosen path (its
 * folder remembered), or empty when cancelled; texwarp.filterUsed holds the
 * filter in use when it closed. */
std::string chooseFile(const char *type, const char *title, const char *filter, const char *file);

/* The folder part of path becomes the one the file dialogs start in. */
void rememberFolderOf(const char *path);

#endif
