/* The program's callbacks, registered under their names by the main
 * window's builder, and the status line. */
#ifndef ZAM_APP_WINDOW_CALLBACKS_H
#define ZAM_APP_WINDOW_CALLBACKS_H

#include "zam.h"

int exit_cb(ZamElement *element);
int about_cb(ZamElement *element);
int linear_cb(ZamElement *element, int state);
int bilinear_cb(ZamElement *element, int state);
int ewa_cb(ZamElement *element, int state);
int opengl_cb(ZamElement *element, int state);
int user_val1_cb(ZamElement *element, double value);
int user_val2_cb(ZamElement *element, double value);

/* Writes the flags and values into the status label, then repaints both
 * canvases. */
void updateStatus(void);

#endif
