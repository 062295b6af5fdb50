/* Elliptical weighted-average (EWA) filter: each sample is a Gaussian-weighted
 * average of the texels inside the ellipse that a small circle around the
 * destination point maps to, enlarged by a unit reconstruction radius. */
#ifndef ZAM_APP_EWA_H
#define ZAM_APP_EWA_H

#include "image.h"
#include "matrix.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { weightTableSize = 1024 };

/* Builds the process-wide table of Gaussian weights exp(-2 r), r = i/1023.
 * Rebuilding an existing table keeps it. Returns 1, or 0 when memory runs out.
 * Build it before any sampling starts; it is only read afterwards. */
int buildWeightTable(void);
/* Releases the table, when it exists. */
void freeWeightTable(void);
/* The table, or null before buildWeightTable. */
const float *ewaWeightTable(void);

/* Partial derivatives of the inverse map at the destination point (x, y):
 * gu = (du/dx, du/dy), gv = (dv/dx, dv/dy). */
void mapGradients(const Matrix3 Hinv, int x, int y, double gu[2], double gv[2]);

/* Lengthens the shorter gradient so that the longer one is at most five times
 * as long. A zero-length gradient is left as it is (it has no direction to
 * lengthen); the filter's unit reconstruction radius keeps the ellipse sound. */
void limitAnisotropy(double gu[2], double gv[2]);

/* Filters the picture at (u, v) with the ellipse given by the gradients.
 * Writes the weighted average into colour and returns the number of texels
 * that contributed; returns 0 and leaves colour unchanged when no texel lies
 * inside the ellipse, when the position or ellipse is not finite, or when the
 * weight table has not been built. */
int sampleEWA(const Image *picture, double u, double v, double Ux, double Uy, double Vx, double Vy, float colour[3]);

/* What the filter did, summed over calls (for measurements). */
typedef struct EwaStats {
  long long samples;        /* calls */
  long long boxTexels;      /* texels of the clamped bounding boxes visited */
  long long weightedTexels; /* texels inside the ellipses, weighted */
} EwaStats;

/* sampleEWA that also adds to stats (which may be null). */
int sampleEWAStats(const Image *picture, double u, double v, double Ux, double Uy, double Vx, double Vy,
                   float colour[3], EwaStats *stats);

#ifdef __cplusplus
}
#endif

#endif
