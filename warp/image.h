/* Picture record: float RGB or grey intensities, row 0 at the bottom, and
 * the BMP, PFM and TGA readers and writers. */
#ifndef ZAM_APP_IMAGE_H
#define ZAM_APP_IMAGE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Image {
  int channels; /* 1 = grey, 3 = RGB */
  int width;
  int height;
  float *pixels; /* width*height*channels values, row-major, row 0 = bottom */
} Image;

/* Creation and access. imgNew's pixels start at zero (black); it stops the
 * program when memory runs out. */
Image *imgNew(int width, int height, int channels);
void imgFree(Image *image);
int imgWidth(const Image *image);
int imgHeight(const Image *image);
int imgChannels(const Image *image);
float *imgPixels(const Image *image);

void imgPutPixel(Image *image, int x, int y, float r, float g, float b);
void imgFetchPixel(const Image *image, int x, int y, float *r, float *g, float *b);
void imgPutBytes(Image *image, int x, int y, unsigned char r, unsigned char g, unsigned char b);
void imgFetchBytes(const Image *image, int x, int y, unsigned char *r, unsigned char *g, unsigned char *b);

/* Files. Readers return null on failure, with a diagnostic, and never stop the
 * program (a size too large to allocate is a failure like any other); writers
 * return 1 or 0. */
Image *imgReadBMP(const char *path);
int imgWriteBMP(const char *path, const Image *image);
Image *imgReadPFM(const char *path);
int imgWritePFM(const char *path, const Image *image);
Image *imgReadTGA(const char *path);
int imgWriteTGA(const char *path, const Image *image);
/* 8-bit RGB PNG (no reader: figures and views only). */
int imgWritePNG(const char *path, const Image *image);

/* Whether a writer could put a file at path now, asked before the work
 * that makes the picture: 0 (with errno set) when the name is a folder, an
 * existing file cannot be opened for writing, or the folder takes no new
 * file (tried with a new file at path, removed again); 1 otherwise, also
 * for a device or pipe, which only its writer can find out about. */
int imgOutputWritable(const char *path);

/* Textures have power-of-two sides of at most this many pixels. */
#define IMG_MAX_PADDED_SIDE 16384

/* The size a width x height picture is padded to: each side the smallest
 * power of two not below it, an empty side 1. Returns 1; returns 0 and
 * leaves the outputs alone when a side is above IMG_MAX_PADDED_SIDE. A
 * picture needs no padding exactly when this gives its own size. */
int imgPaddedSize(int width, int height, int *paddedWidth, int *paddedHeight);

/* A new picture of the size imgPaddedSize gives, with the old one at its
 * lower-left corner and black beyond; null (with a diagnostic) when a side
 * is above IMG_MAX_PADDED_SIDE. */
Image *imgPadToPowerOfTwo(const Image *image);

/* Whole-picture utilities. imgScale returns null for a source without pixels;
 * imgDifference and imgDifferencePercent expect pictures of the same size. */
Image *imgClone(const Image *image);
Image *imgToGrey(const Image *image);
Image *imgScale(const Image *image, int width, int height);
float imgDifference(Image *a, const Image *b, float gamma);
float imgDifferencePercent(const Image *a, const Image *b);
int imgCountColours(const Image *image, float step);

#ifdef __cplusplus
}
#endif

#endif
