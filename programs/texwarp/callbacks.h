/* The program's callbacks, registered under their names by the main
 * window's builder, and the status line. */
#ifndef ZAM_APP_WINDOW_CALLBACKS_H
#define ZAM_APP_WINDOW_CALLBACKS_H

#include "zam.h"

int exit_cb(ZamElement *element);
int about_cb(ZamElement *element);
/* The four filter toggles' action ("Linear", "Bilinear", "EWA" and
 * "OpenGL", told apart by their titles): inverts the toggle's flag. */
int toggle_cb(ZamElement *toggle, int state);
int user_val1_cb(ZamElement *element, double value);
int user_val2_cb(ZamElement *element, double value);

/* Writes the flags and values into the status label, then repaints both
 * canvases (the right one only marks itself for repainting while input
 * waits: see right_repaint_cb). */
void updateStatus(void);

#endif
