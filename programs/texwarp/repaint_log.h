/* A log of the right canvas's repaints for tests that drive the built
 * program from outside: with the environment variable TEXWARP_REPAINT_LOG
 * naming a file when the program starts, every slider value taken and every
 * right repaint is written to it as one line, flushed at once. Without the
 * variable nothing is written and nothing costs. Lines:
 *   slider VALUE1 VALUE2
 *   put-off VALUE1 VALUE2
 *   repaint VALUE1 VALUE2 FLAGS IMAGE STALE|STATUS
 * VALUE1 and VALUE2 with 17 significant digits; FLAGS the four flags
 * (linear, bilinear, EWA, OpenGL); IMAGE the FNV-1a hash (16 hex digits) of
 * the canvas image's pixel rows as handed to GL (its bytes, bottom row
 * first, each row padded to 4 bytes), or "-" when the warp was drawn another
 * way; STALE 1 when input was already waiting as the repaint began (its
 * values were out of date), else 0; STATUS the status line's text then.
 * "put-off" is a right repaint left for later because input was waiting. */
#ifndef ZAM_APP_WINDOW_REPAINT_LOG_H
#define ZAM_APP_WINDOW_REPAINT_LOG_H

#include "bmp_canvas.h"

void openRepaintLog(void);
void closeRepaintLog(void);
/* Whether input (mouse or keyboard) waits in the thread's queue. */
bool inputWaiting(void);
void logSliderValues(void);
void logPutOffRepaint(void);
/* image: the canvas image drawn, null when the warp was drawn otherwise.
 * stale: whether input was waiting as the repaint began. */
void logRightRepaint(const BmpCanvas *image, bool stale);
bool repaintLogging(void);

#endif
