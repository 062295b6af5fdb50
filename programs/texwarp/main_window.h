/* The main dialog: toolbar, canvases, status line and menu bar, built in the
 * order their native controls and callbacks are made; and the program's
 * start and end around the message loop. */
#ifndef ZAM_APP_WINDOW_MAIN_WINDOW_H
#define ZAM_APP_WINDOW_MAIN_WINDOW_H

#include "zam.h"

ZamElement *buildToolbar(void);
void buildMenu(void);
/* Builds everything, registers the callbacks and shows the dialog centred. */
void buildMainDialog(void);

/* What main does before the loop: opens the toolkit and its libraries,
 * builds and shows the main dialog, sets the clear colour and builds the
 * EWA weight table. */
void startTexwarp(void);
/* What main does after the loop: releases what is left of the picture and
 * the table, destroys the dialog and closes the libraries and the toolkit. */
void stopTexwarp(void);

#endif
