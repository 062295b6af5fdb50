/* The pictures of the reconstruction study, each made to show one way a
 * reconstruction fails: a fine checkerboard and a zone plate alias where
 * the warp shrinks them, rows of small digits blur or break up. */
#ifndef ZAM_APP_STUDY_PICTURES_H
#define ZAM_APP_STUDY_PICTURES_H

#include "image.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A size x size RGB checkerboard of cell x cell squares, black and white.
 * Null for size < 1 or cell < 1. */
Image *makeCheckerboard(int size, int cell);

/* A size x size grey-in-RGB zone plate: 0.5 + 0.5 cos(pi r^2 / size), r
 * measured from the picture's centre, so the local frequency rises from 0
 * at the centre to half the sampling rate at the edge's midpoints. Null for
 * size < 1. */
Image *makeZonePlate(int size);

/* A size x size RGB picture of dark 3 x 5 digits on white in rows, one
 * pixel between glyphs and two between rows, as a page of small text.
 * Null for size < 1. */
Image *makeDigitRows(int size);

#ifdef __cplusplus
}
#endif

#endif
