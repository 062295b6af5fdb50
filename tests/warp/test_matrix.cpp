/* 3x3 matrices and 3-vectors. */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "matrix.h"

namespace {

// Entries are compared exactly, and a failure reports its row and column taken from the row-major
// index, so index 5 prints as "1,2".
void expect_matrix(const Matrix3 actual, const Matrix3 expected) {
  for (int i = 0; i < 9; ++i) EXPECT_EQ(actual[i], expected[i]) << "entry " << i / 3 << "," << i % 3;
}

/* det = 1, with an integer inverse. */
const Matrix3 kRegular = {1, 2, 3, 0, 1, 4, 5, 6, 0};
// Because kRegular has determinant 1, its inverse is its adjugate and every entry is an integer;
// for example, row 0 of kRegular against column 0 gives 1*-24 + 2*20 + 3*-5 = 1.
const Matrix3 kRegularInverse = {-24, 18, 5, 20, -15, -4, -5, 4, 1};

// The diagonal gives 2*4*1 = 8, the third row of singular is twice the second minus the first, and
// swapped is kRegular with rows 0 and 1 exchanged.
TEST(Matrix, DeterminantFollowsTheRuleOfSarrus) {
  EXPECT_EQ(matDeterminant(kRegular), 1.0);
  const Matrix3 diag = {2, 0, 0, 0, 4, 0, 0, 0, 1};
  EXPECT_EQ(matDeterminant(diag), 8.0);
  const Matrix3 singular = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(matDeterminant(singular), 0.0);
  /* Swapping two rows changes the sign. */
  const Matrix3 swapped = {0, 1, 4, 1, 2, 3, 5, 6, 0};
  EXPECT_EQ(matDeterminant(swapped), -1.0);
}

TEST(Matrix, DeterminantKeepsTheTermOrder) {
  /* Terms: a00 a11 a22 = 1, a01 a12 a20 = 1e16, a20 a11 a02 = 1e16, the rest 0.
   * Added in order, 1 + 1e16 rounds to 1e16, so the result is 0, not 1. */
  const Matrix3 m = {1, 1e16, 1e16, 0, 1, 1, 1, 0, 1};
  // Near 1e16, doubles are 2 apart, so 1 + 1e16 is a tie that rounds to even and the later 1e16
  // term cancels it; adding the 1 last would give 1.
  EXPECT_EQ(matDeterminant(m), 0.0);
}

TEST(Matrix, InverseOfDiagonal) {
  const Matrix3 a = {2, 0, 0, 0, 4, 0, 0, 0, 1};
  Matrix3 b;
  EXPECT_EQ(matInverse(a, b), 8.0);
  const Matrix3 expected = {0.5, 0, 0, 0, 0.25, 0, 0, 0, 1};
  expect_matrix(b, expected);
}

TEST(Matrix, InverseOfGeneralMatrixIsTheAdjugateOverTheDeterminant) {
  Matrix3 b;
  EXPECT_EQ(matInverse(kRegular, b), 1.0);
  expect_matrix(b, kRegularInverse);
}

// det goes into entry 0 of an otherwise identity matrix, so the determinant equals it exactly;
// inverted says whether the output must be written.
struct ThresholdCase {
  const char *name;
  double det;
  bool inverted;
};

class InverseThreshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(InverseThreshold, SingularMatricesLeaveTheOutputAlone) {
  const ThresholdCase &c = GetParam();
  const Matrix3 a = {c.det, 0, 0, 0, 1, 0, 0, 0, 1};
  // The 7s make any write to the output visible.
  Matrix3 b = {7, 7, 7, 7, 7, 7, 7, 7, 7};
  const double det = matInverse(a, b);
  EXPECT_EQ(det, c.det);
  if (c.inverted) {
    EXPECT_EQ(b[0], 1.0 / c.det);
    EXPECT_EQ(b[4], 1.0);
    EXPECT_EQ(b[1], 0.0);
  } else {
    const Matrix3 untouched = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    expect_matrix(b, untouched);
  }
}

// These cases put the cut at a magnitude of 1e-8: the largest double below 1e-8 is refused, 1e-8
// itself is inverted, and the sign does not matter.
INSTANTIATE_TEST_SUITE_P(
    Determinants, InverseThreshold,
    ::testing::Values(ThresholdCase{"Tiny", 5e-9, false}, ThresholdCase{"NegativeTiny", -5e-9, false},
                      ThresholdCase{"Zero", 0.0, false}, ThresholdCase{"JustBelow", std::nextafter(1e-8, 0.0), false},
                      ThresholdCase{"Exactly", 1e-8, true}, ThresholdCase{"NegativeExactly", -1e-8, true},
                      ThresholdCase{"Regular", 0.5, true}),
    [](const ::testing::TestParamInfo<ThresholdCase> &info) { return std::string(info.param.name); });

// A NaN determinant is not treated as small: all nine 7s are overwritten with NaN.
TEST(Matrix, NotANumberDeterminantCountsAsRegular) {
  const Matrix3 a = {NAN, 0, 0, 0, 1, 0, 0, 0, 1};
  Matrix3 b = {7, 7, 7, 7, 7, 7, 7, 7, 7};
  EXPECT_TRUE(std::isnan(matInverse(a, b)));
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(std::isnan(b[i])) << i;
}

TEST(Matrix, MultiplyIsRowsTimesColumns) {
  const Matrix3 a = {1, 2, 0, 0, 1, 0, 0, 0, 2};
  const Matrix3 b = {1, 0, 3, 4, 1, 0, 0, 5, 1};
  Matrix3 ab, ba;
  matMultiply(a, b, ab);
  matMultiply(b, a, ba);
  // Row 0 of ab is 1*(1,0,3) + 2*(4,1,0) = (9,2,3); the two orders give different results.
  const Matrix3 expected_ab = {9, 2, 3, 4, 1, 0, 0, 10, 2};
  const Matrix3 expected_ba = {1, 2, 6, 4, 9, 0, 0, 5, 2};
  expect_matrix(ab, expected_ab);
  expect_matrix(ba, expected_ba);

  Matrix3 identity;
  matMultiply(kRegular, kRegularInverse, identity);
  const Matrix3 expected_identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  expect_matrix(identity, expected_identity);
}

TEST(Matrix, ApplyMultipliesTheColumnVector) {
  const Vector3 v = {1, 2, 3};
  Vector3 w;
  matApply(kRegular, v, w);
  // Each entry is a row of kRegular dotted with v: 1+4+9 = 14, 2+12 = 14, 5+12 = 17.
  EXPECT_EQ(w[0], 14.0);
  EXPECT_EQ(w[1], 14.0);
  EXPECT_EQ(w[2], 17.0);
}

TEST(Matrix, SolveFindsTheVectorThatMapsToTheRightHandSide) {
  const Vector3 x = {1, -2, 0.5};
  Vector3 v;
  // v = (-1.5, 0, -7); with determinant 1 and an integer inverse, x comes back exactly.
  matApply(kRegular, x, v);
  Vector3 w = {0, 0, 0};
  EXPECT_EQ(matSolve(kRegular, v, w), 1.0);
  EXPECT_EQ(w[0], 1.0);
  EXPECT_EQ(w[1], -2.0);
  EXPECT_EQ(w[2], 0.5);
}

TEST(Matrix, SolveWithSingularMatrixCopiesTheVector) {
  const Matrix3 zero = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  const Vector3 v = {1, 2, 3};
  Vector3 w = {9, 9, 9};
  // The singular case returns determinant 0 and overwrites w with a copy of v.
  EXPECT_EQ(matSolve(zero, v, w), 0.0);
  EXPECT_EQ(w[0], 1.0);
  EXPECT_EQ(w[1], 2.0);
  EXPECT_EQ(w[2], 3.0);
}

TEST(Matrix, PrintShowsTitleThreeRowsAndAnEmptyLine) {
  const Matrix3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  ::testing::internal::CaptureStdout();
  matPrint("T", identity);
  // Entries have three decimals and sit three spaces apart, each row is wrapped in "| " and "  |",
  // and a blank line follows.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "T\n"
            "| 1.000   0.000   0.000  |\n"
            "| 0.000   1.000   0.000  |\n"
            "| 0.000   0.000   1.000  |\n"
            "\n");
}

TEST(Matrix, PrintRoundsToThreeDecimalsTheSameEverywhere) {
  /* 1.0005 and 99.9995 are stored slightly below, 0.0005 and 0.0025 slightly
   * above the halfway point; 0.0625 is an exact tie (to even); -0.0004 keeps
   * its sign. */
  const Matrix3 m = {1.0005, 0.0005, -0.0004, -12.3456, 1e6, 0.0625, 2.5e-3, -1.0, 99.9995};
  ::testing::internal::CaptureStdout();
  matPrint("values", m);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "values\n"
            "| 1.000   0.001   -0.000  |\n"
            "| -12.346   1000000.000   0.062  |\n"
            "| 0.003   -1.000   99.999  |\n"
            "\n");
}

TEST(Matrix, VectorPrintHasNoLineEndAfterTheTitle) {
  const Vector3 v = {1, -2.5, 0.125};
  ::testing::internal::CaptureStdout();
  vecPrint("v = ", v);
  vecPrint("", v);
  // The title is printed directly before "( ", and entries are joined by ",   ".
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "v = ( 1.000,   -2.500,   0.125)\n( 1.000,   -2.500,   0.125)\n");
}

}  // namespace
