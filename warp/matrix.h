/* 3x3 double matrices and homogeneous 3-vectors for the projective maps. */
#ifndef ZAM_APP_MATRIX_H
#define ZAM_APP_MATRIX_H

#ifdef __cplusplus
extern "C" {
#endif

typedef double Matrix3[9]; /* row-major: m[r][c] at 3r + c */
typedef double Vector3[3]; /* x, y, z */

double matDeterminant(const Matrix3 a);
/* Returns det(a); writes the inverse into b only when |det| >= 1e-8. */
double matInverse(const Matrix3 a, Matrix3 b);
void matMultiply(const Matrix3 a, const Matrix3 b, Matrix3 c);
void matApply(const Matrix3 a, const Vector3 v, Vector3 w);
double matSolve(const Matrix3 a, const Vector3 v, Vector3 w);
void matPrint(const char *title, const Matrix3 m);
void vecPrint(const char *title, const Vector3 v);

#ifdef __cplusplus
}
#endif

#endif
