/* A picture held as the bytes of its 24-bit BMP file: the header and the
 * padded rows, bottom row first, B, G, R. As a canvas, a renderer that only
 * writes it out stores each colour as its byte right away (rounded as
 * imgFetchBytes rounds) and writes the file with one write; as a picture to
 * filter, it is read without a conversion. Either way it takes a quarter of
 * the memory of a float picture. */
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

/* A black canvas; null when a side is negative or memory runs out. */
BmpCanvas *bmpCanvasNew(int width, int height);

/* A 24-bit BMP file read as it is stored: imgReadBMP's checks, diagnostics
 * and limits, without turning the bytes into floats. Null when imgReadBMP
 * would give no picture. */
BmpCanvas *bmpCanvasRead(const char *path);
void bmpCanvasFree(BmpCanvas *canvas);

/* A new canvas of the size imgPaddedSize gives, with the old one at its
 * lower-left corner and black beyond, as imgPadToPowerOfTwo pads a
 * picture; null when a side is above IMG_MAX_PADDED_SIDE or memory runs
 * out. */
BmpCanvas *bmpCanvasPadToPowerOfTwo(const BmpCanvas *canvas);

/* Stores the colour at pixel (x, y), 0 <= x < width, 0 <= y < height, each
 * value turned into the byte imgFetchBytes would give. */
void bmpCanvasPut(BmpCanvas *canvas, int x, int y, const float colour[3]);

/* The first pixel byte: the bottom row's, followed by the other rows
 * upwards, each stride bytes long (GL's unpacking with an alignment of 4
 * reads them as they lie, in GL_BGR_EXT order). */
unsigned char *bmpCanvasRows(const BmpCanvas *canvas);

/* Writes the file, like imgWriteBMP (the same bytes, messages and result). */
int bmpCanvasWrite(const BmpCanvas *canvas, const char *path);

/* The canvas as a picture: each byte b as b/255, as imgReadBMP reads it. */
Image *bmpCanvasToImage(const BmpCanvas *canvas);

#ifdef __cplusplus
}
#endif

#endif
