/*
 * Tests quadToQuadMap, which fills a 3x3 matrix H that maps four source corners onto four
 * destination corners. Each result is checked by applying H to (x, y, 1) and dividing by the third
 * coordinate. The cases cover a rectangle mapped onto itself, a worked trapezoid, the exact bits
 * of a second trapezoid, a source corner that is never read, and destinations that collapse so
 * that H is singular.
 */
#include <gtest/gtest.h>

#include "matrix.h"
#include "quad_map.h"

namespace {

struct Quad {
  double x[4];
  double y[4];
};

// Corners run (0,0), (W,0), (W,H), (0,H); trapezoid moves the two bottom corners outward by d and
// the two top corners inward by e.
Quad rectangle(double W, double H) { return Quad{{0.0, W, W, 0.0}, {0.0, 0.0, H, H}}; }

Quad trapezoid(double W, double H, double d, double e) { return Quad{{-d, W + d, W - e, e}, {0.0, 0.0, H, H}}; }

void mapPoint(const Matrix3 H, double x, double y, double *X, double *Y) {
  const Vector3 p = {x, y, 1.0};
  Vector3 q;
  matApply(H, p, q);
  *X = q[0] / q[2];
  *Y = q[1] / q[2];
}

TEST(QuadToQuadMap, RectangleOntoItselfIsTheIdentity) {
  const double sizes[][2] = {{100, 100}, {256, 128}, {300, 200}, {1, 1}};
  for (const auto &size : sizes) {
    const Quad r = rectangle(size[0], size[1]);
    Matrix3 H;
    // For these rectangles quadToQuadMap returns 0, and every entry must be within 1e-15 of the
    // identity, even for the 1x1 square.
    EXPECT_EQ(quadToQuadMap(r.x, r.y, r.x, r.y, H), 0);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(H[k], identity[k], 1e-15) << size[0] << "x" << size[1] << " entry " << k;
  }
}

TEST(QuadToQuadMap, TrapezoidExampleIsProjective) {
  const Quad src = rectangle(100, 100);
  const Quad dst = trapezoid(100, 100, 10, 20);
  Matrix3 H;
  quadToQuadMap(src.x, src.y, dst.x, dst.y, H);
  // The bottom row makes the third coordinate 0.5 + 0.005 y, which doubles from y = 0 to y = 100;
  // at (50,50) H gives (37.5, 50, 0.75), which divides to (50, 66.67) rather than row 50.
  const double expected[9] = {0.6, 0.25, -5, 0, 1, 0, 0, 0.005, 0.5};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(H[k], expected[k], 1e-15) << "entry " << k;

  struct Case {
    double x, y, X, Y;
  } cases[] = {
      {100, 100, 80, 100},     /* corner 2 onto the top right corner */
      {50, 50, 50, 200.0 / 3}, /* rows are not mapped evenly */
      {0, 0, -10, 0},          {100, 0, 110, 0}, {0, 100, 20, 100},
  };
  for (const Case &c : cases) {
    double X, Y;
    mapPoint(H, c.x, c.y, &X, &Y);
    EXPECT_NEAR(X, c.X, 1e-12) << c.x << "," << c.y;
    EXPECT_NEAR(Y, c.Y, 1e-12) << c.x << "," << c.y;
  }
}

/* The product is (M P) N, not M (P N): the two differ in the last bits. */
TEST(QuadToQuadMap, ProductIsEvaluatedAsMTimesPThenN) {
  const Quad src = rectangle(100, 60);
  const Quad dst = trapezoid(100, 60, 100 * 0.3, 100 * 0.5 * 0.7);
  Matrix3 H;
  quadToQuadMap(src.x, src.y, dst.x, dst.y, H);
  // Hexadecimal literals fix each expected entry to exactly one double, so EXPECT_EQ checks every
  // bit.
  const double expected[9] = {
      0x1.3333333333333p-2,
      0x1.5aaaaaaaaaaabp-1,
      -0x1.68p+2,
      0x0p+0,
      0x1p+0,
      0x0p+0,
      0x0p+0,
      0x1.bbbbbbbbbbbbcp-7,
      0x1.8p-3,
  };
  for (int k = 0; k < 9; ++k) EXPECT_EQ(H[k], expected[k]) << "entry " << k;
}

TEST(QuadToQuadMap, SourceCornerTwoIsNotRead) {
  const Quad dst = trapezoid(64, 32, 7.5, 3.25);
  Quad a = rectangle(64, 32);
  Quad b = a;
  // Moving corner 2 far away must leave every entry of H bit for bit the same.
  b.x[2] = 1e6;
  b.y[2] = -42;
  Matrix3 Ha, Hb;
  quadToQuadMap(a.x, a.y, dst.x, dst.y, Ha);
  quadToQuadMap(b.x, b.y, dst.x, dst.y, Hb);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(Ha[k], Hb[k]);
}

TEST(QuadToQuadMap, CollapsedTopEdgeIsSingular) {
  const Quad src = rectangle(100, 100);
  // With e = 50, both top corners land on (50, 100), so the top edge shrinks to a point.
  const Quad dst = trapezoid(100, 100, 10, 50); /* e = W/2: alpha = 0 */
  Matrix3 H;
  quadToQuadMap(src.x, src.y, dst.x, dst.y, H);
  EXPECT_EQ(matDeterminant(H), 0.0);
}

TEST(QuadToQuadMap, CollinearDestinationGivesZeroMapWithoutGarbage) {
  const Quad src = rectangle(10, 10);
  const Quad dst{{0, 5, 7, 10}, {0, 0, 3, 0}}; /* corners 0, 1, 3 on one line */
  Matrix3 H;
  quadToQuadMap(src.x, src.y, dst.x, dst.y, H);
  EXPECT_EQ(matDeterminant(H), 0.0);
  // H[k] == H[k] is false only for NaN.
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(H[k] == H[k]) << "entry " << k << " is NaN";
}

}  // namespace
