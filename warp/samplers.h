/* Point samplers of the warp: the texel under a position ("Linear") and the
 * bilinear blend of the four texels around it ("Bilinear"). */
#ifndef ZAM_APP_SAMPLERS_H
#define ZAM_APP_SAMPLERS_H

#include "image.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Colour of texel (trunc u, trunc v). Texel values sit at whole-number indices;
 * indices are limited to the picture, so positions outside it take the nearest
 * edge texel. An empty picture leaves colour unchanged. */
void sampleLinear(const Image *picture, double u, double v, float colour[3]);

/* Bilinear blend of the texels at floor/ceil of u and v, weighted by the
 * fractional parts, evaluated in double precision. Indices are limited to the
 * picture as in sampleLinear. */
void sampleBilinear(const Image *picture, float colour[3], double u, double v);

#ifdef __cplusplus
}
#endif

#endif
