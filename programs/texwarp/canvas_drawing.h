/* The two canvases: their projection, the left canvas's picture, the right
 * canvas's warp (the point scan or the textured quadrilateral) and the yellow
 * outlines. */
#ifndef ZAM_APP_WINDOW_CANVAS_DRAWING_H
#define ZAM_APP_WINDOW_CANVAS_DRAWING_H

#include "warp.h"
#include "zam.h"

int resize_cb(ZamElement *canvas, int width, int height);
int left_repaint_cb(ZamElement *canvas, float x, float y);
int right_repaint_cb(ZamElement *canvas, float x, float y);

/* Draws the warped picture into the current context: the texture path with
 * "OpenGL" selected, else the scan's points. Nothing without a picture. */
void warpPicture(void);
/* The point scan that warpPicture draws for the program's state: its
 * picture, values and selected filter, on every processor. */
WarpRequest rightCanvasRequest(void);
/* The "OpenGL" reconstruction: one quadrilateral textured with generated
 * coordinates. */
void drawTextured(void);

/* How the scan's points reach OpenGL: one glColor3fv and glVertex2i each
 * between glBegin and glEnd, or vertex arrays drawn in blocks. Both draw the
 * same pixels; the arrays are the default, being the faster (see the
 * README's figures). */
enum PointSubmission { submitVertexCalls, submitVertexArrays };
void setPointSubmission(PointSubmission submission);
PointSubmission pointSubmission(void);

#endif
