/* The two canvases: their projection, the left canvas's picture, the right
 * canvas's warp (the point scan or the textured quadrilateral) and the yellow
 * outlines. */
#ifndef ZAM_APP_WINDOW_CANVAS_DRAWING_H
#define ZAM_APP_WINDOW_CANVAS_DRAWING_H

#include "warp.h"
#include "zam.h"

/* The projection puts the current picture's rectangle (256 x 256 without
 * one) in the middle of the canvas, at whole-pixel offsets that are negative
 * when the picture is the larger. resize_cb sets it for the canvas's new
 * size; each repaint sets it again for the picture open at that moment, so
 * that opening, dropping or closing a picture moves it too. */
int resize_cb(ZamElement *canvas, int width, int height);
/* The picture unchanged, cut by the canvas's edges, and its outline. */
int left_repaint_cb(ZamElement *canvas, float x, float y);
int right_repaint_cb(ZamElement *canvas, float x, float y);

/* Draws the warped picture into the current context, whose viewport is the
 * whole canvas: the texture path with "OpenGL" selected, else the scan's
 * points. Nothing without a picture. */
void warpPicture(void);
/* The same for a canvas of width x height. */
void warpPictureOnCanvas(int width, int height);
/* The point scan that warpPicture draws for the program's state: its
 * picture, values and selected filter, on every processor. */
WarpRequest rightCanvasRequest(void);
/* Frees the right canvas's kept image and ends the scan's kept threads;
 * the next repaint makes them anew. */
void releaseRepaintMemory(void);
/* The "OpenGL" reconstruction: one quadrilateral textured with generated
 * coordinates. */
void drawTextured(void);

/* How the scan reaches OpenGL: one glColor3fv and glVertex2i per point
 * between glBegin and glEnd; vertex arrays drawn in blocks; or, the default
 * and by far the fastest (see the README's figures), as zamwarp renders: the
 * points that land on the canvas stored as bytes in a canvas-sized image kept
 * between repaints, which one glDrawPixels shows. All three draw the same
 * pixels. */
enum PointSubmission { submitVertexCalls, submitVertexArrays, submitCanvasImage };
void setPointSubmission(PointSubmission submission);
PointSubmission pointSubmission(void);

#endif
