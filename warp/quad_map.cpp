#include "quad_map.h"

/* The map is the product of three simple matrices through the unit square:
 * N takes the source parallelogram (corners 0, 1, 3) to the unit square, P bends
 * the unit square so that its corner (1, 1) lands on (alpha, betha), the affine
 * coordinates of destination corner 2, and M places the destination's affine
 * frame (corners 0, 1, 3). */
int quadToQuadMap(const double srcX[4], const double srcY[4], const double dstX[4], const double dstY[4], Matrix3 H4p) {
  const Matrix3 Ninv = {
      srcX[1] - srcX[0], srcX[3] - srcX[0], srcX[0], srcY[1] - srcY[0], srcY[3] - srcY[0], srcY[0], 0.0, 0.0, 1.0,
  };
  const Matrix3 M = {
      dstX[1] - dstX[0], dstX[3] - dstX[0], dstX[0], dstY[1] - dstY[0], dstY[3] - dstY[0], dstY[0], 0.0, 0.0, 1.0,
  };

  /* Both stay zero when their matrix is singular, so a degenerate quadrilateral
   * gives a singular (zero) map rather than one built from undefined values. */
  Matrix3 Minv = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  Matrix3 N = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  matInverse(M, Minv);
  matInverse(Ninv, N);

  const Vector3 uv2 = {dstX[2], dstY[2], 1.0};
  Vector3 ab;
  matApply(Minv, uv2, ab);
  const double alpha = ab[0];
  const double betha = ab[1];

  const Matrix3 P = {
      alpha, 0.0, 0.0, 0.0, betha, 0.0, 1.0 - betha, 1.0 - alpha, alpha + betha - 1.0,
  };

  Matrix3 MP;
  matMultiply(M, P, MP);
  matMultiply(MP, N, H4p);
  return 0;
}
