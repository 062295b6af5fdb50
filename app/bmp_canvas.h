/* A canvas held as the 24-bit BMP file it will become: the header and the
 * padded rows of bytes, bottom row first, B, G, R. A renderer that only writes
 * the canvas out stores each colour as its byte right away (rounded as
 * imgFetchBytes rounds) and writes the file with one write: a quarter of the
 * memory of a float canvas, and no conversion pass. */
#ifndef ZAM_APP_BMP_CANVAS_H
#define ZAM_APP_BMP_CANVAS_H

#include <stddef.h>

#include "image.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct BmpCanvas {
  int width;
  int height;
  size_t stride;       /* bytes of one row: 3 per pixel, rounded up to a multiple of 4 */
  unsigned char *file; /* the 54-byte header, then height rows of stride bytes */
} BmpCanvas;

/* A black canvas; null when a side is not positive or memory runs out. */
BmpCanvas *bmpCanvasNew(int width, int height);
void bmpCanvasFree(BmpCanvas *canvas);

/* Stores the colour at pixel (x, y), 0 <= x < width, 0 <= y < height, each
 * value turned into the byte imgFetchBytes would give. */
void bmpCanvasPut(BmpCanvas *canvas, int x, int y, const float colour[3]);

/* Writes the file, like imgWriteBMP (the same bytes, messages and result). */
int bmpCanvasWrite(const BmpCanvas *canvas, const char *path);

/* The canvas as a picture: each byte b as b/255, as imgReadBMP reads it. */
Image *bmpCanvasToImage(const BmpCanvas *canvas);

#ifdef __cplusplus
}
#endif

#endif
