/* 3x3 double matrices and homogeneous 3-vectors. */
#include "matrix.h"

#include <cmath>
#include <cstdio>

namespace {

/* Below this absolute determinant a matrix counts as singular. */
const double kSingular = 1e-8;

}  // namespace

extern "C" {

double matDeterminant(const Matrix3 a) {
  return a[0] * a[4] * a[8] + a[1] * a[5] * a[6] + a[2] * a[3] * a[7] - a[6] * a[4] * a[2] - a[7] * a[5] * a[0] -
         a[8] * a[3] * a[1];
}

double matInverse(const Matrix3 a, Matrix3 b) {
  const double det = matDeterminant(a);
  /* A NaN determinant fails this test and is inverted like a regular one. */
  if (std::fabs(det) < kSingular) return det;
  b[0] = (a[4] * a[8] - a[7] * a[5]) / det;
  b[1] = -(a[1] * a[8] - a[7] * a[2]) / det;
  b[2] = (a[1] * a[5] - a[4] * a[2]) / det;
  b[3] = -(a[3] * a[8] - a[6] * a[5]) / det;
  b[4] = (a[0] * a[8] - a[6] * a[2]) / det;
  b[5] = -(a[0] * a[5] - a[3] * a[2]) / det;
  b[6] = (a[3] * a[7] - a[6] * a[4]) / det;
  b[7] = -(a[0] * a[7] - a[6] * a[1]) / det;
  b[8] = (a[0] * a[4] - a[3] * a[1]) / det;
  return det;
}

void matMultiply(const Matrix3 a, const Matrix3 b, Matrix3 c) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) c[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
}

void matApply(const Matrix3 a, const Vector3 v, Vector3 w) {
  for (int i = 0; i < 3; ++i) w[i] = a[3 * i] * v[0] + a[3 * i + 1] * v[1] + a[3 * i + 2] * v[2];
}

double matSolve(const Matrix3 a, const Vector3 v, Vector3 w) {
  /* A singular a leaves the identity in place, so w = v. */
  Matrix3 x = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
  const double det = matInverse(a, x);
  matApply(x, v, w);
  return det;
}

void matPrint(const char *title, const Matrix3 m) {
  std::printf("%s\n", title ? title : "");
  for (int r = 0; r < 3; ++r) std::printf("| %.3f   %.3f   %.3f  |\n", m[3 * r], m[3 * r + 1], m[3 * r + 2]);
  std::printf("\n");
}

void vecPrint(const char *title, const Vector3 v) {
  std::printf("%s", title ? title : "");
  std::printf("( %.3f,   %.3f,   %.3f)\n", v[0], v[1], v[2]);
}

}  // extern "C"
