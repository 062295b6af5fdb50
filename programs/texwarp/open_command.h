/* The open command: the file dialog, the BMP reader, the power-of-two
 * padding and the texture of the right canvas. */
#ifndef ZAM_APP_WINDOW_OPEN_COMMAND_H
#define ZAM_APP_WINDOW_OPEN_COMMAND_H

#include "zam.h"

/* "open_cb": asks for a file and opens it. A cancelled dialog leaves no
 * picture; a path longer than the command's 1024-byte buffer is refused
 * like a file that cannot be read. */
int open_cb(ZamElement *element);

/* Releases the current picture, then reads the BMP at path, pads it, defines
 * it as the right canvas's texture and repaints both canvases. Returns 1
 * when a picture was opened; 0 (the program then has no picture, and the
 * reason is on the error stream) otherwise. */
int open_picture_file(const char *path);

#endif
