/* The projective map (homography) that carries one quadrilateral onto another. */
#ifndef ZAM_APP_QUAD_MAP_H
#define ZAM_APP_QUAD_MAP_H

#include "matrix.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Builds H4p, which maps source corners 0, 1, 3 onto destination corners 0, 1, 3
 * and the fourth corner of the parallelogram spanned by source corners 0, 1, 3
 * onto destination corner 2. Corners are given as four x and four y coordinates,
 * counter-clockwise from the lower left. Source corner 2 is not read.
 * Always returns 0; a degenerate destination yields a singular H4p, which the
 * caller detects when inverting it. */
int quadToQuadMap(const double srcX[4], const double srcY[4], const double dstX[4], const double dstY[4], Matrix3 H4p);

#ifdef __cplusplus
}
#endif

#endif
