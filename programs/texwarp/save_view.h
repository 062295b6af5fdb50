/* Save view: the right canvas written as a PNG or BMP picture, drawn by the
 * warp library as the batch renderer zamwarp draws it (with the outline),
 * at the canvas's size. */
#ifndef ZAM_APP_WINDOW_SAVE_VIEW_H
#define ZAM_APP_WINDOW_SAVE_VIEW_H

#include "image.h"
#include "zam.h"

/* The menu item's command identifier: above those that the menu bar's own
 * entries take (Open 13, Exit 14, About 17), so theirs stay as they were. */
#define SAVE_VIEW_COMMAND "18"
/* The separator between it and Exit, which takes an identifier too. */
#define SAVE_VIEW_LINE "19"

/* "save_view_cb": asks for a file name in the save dialog and writes the
 * view there. */
int save_view_cb(ZamElement *element);

/* The right canvas's view as a new picture of width x height: black, the
 * picture warped with the selected filter and values, the yellow outline;
 * without a picture the empty 256 x 256 frame. Null when memory runs out. */
Image *renderView(int width, int height);

/* Writes the view at the right canvas's size to path: BMP when the name
 * ends in ".bmp" (any case), PNG otherwise. Returns 1 when written; 0 with
 * the reason on the error stream and in a message box owned by the main
 * window. */
int saveViewFile(const char *path);

#endif
