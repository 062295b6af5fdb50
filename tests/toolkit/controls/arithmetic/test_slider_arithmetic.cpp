/* The value slider's arithmetic: limits, the handle's place, the pointer's
 * value, steps with the snap rule, number texts, ticks, shades and keys. */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "slider_arithmetic.h"

namespace {

// Non-finite inputs are accepted. For example, a NaN value is limited to the minimum, while a NaN
// move count leaves the value as it was.
const double nan_value = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

// The bounds are used in either order: 7 in 10..1 stays 7, while 0 and 20 become 1 and 10. Equal
// bounds give that bound.
TEST(SliderLimit, KeepsValuesInsideTheRangeEitherWayRound) {
  struct Case {
    double value, min, max, expected;
  } cases[] = {
      {0.5, 0.0, 1.0, 0.5},      {-3.0, 0.0, 1.0, 0.0},      {7.0, 0.0, 1.0, 1.0}, {7.0, 10.0, 1.0, 7.0},
      {0.0, 10.0, 1.0, 1.0},     {20.0, 10.0, 1.0, 10.0},    {4.0, 2.0, 2.0, 2.0}, {nan_value, 2.0, 5.0, 2.0},
      {infinity, 0.0, 1.0, 1.0}, {-infinity, 0.0, 1.0, 0.0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.expected, slider_limit(c.value, c.min, c.max)) << c.value << " in " << c.min << ".." << c.max;
  }
}

// For length 124, the handle centre runs over 98 pixels from 13, so 0.5 gives 13 + 49 = 62. In the
// last case, max - min overflows to infinity and the handle stays at 13.
TEST(SliderHandle, CentreFollowsTheValueFrom13ToLengthLess13) {
  struct Case {
    double value, min, max;
    int length, expected;
  } cases[] = {
      {0.0, 0.0, 1.0, 124, 13},
      {1.0, 0.0, 1.0, 124, 111},
      {0.5, 0.0, 1.0, 124, 62},
      {9.0, 0.0, 1.0, 124, 111},
      {-9.0, 0.0, 1.0, 124, 13},
      {15.0, 10.0, 20.0, 124, 62},
      /* Reversed range: the low end shows max. */
      {1.0, 1.0, 0.0, 124, 13},
      {0.0, 1.0, 0.0, 124, 111},
      /* Empty or unmeasurable ranges keep the handle at the low end. */
      {2.0, 2.0, 2.0, 124, 13},
      {0.0, -1e308, 1e308, 124, 13},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.expected, slider_handle_centre(c.value, c.min, c.max, c.length))
        << c.value << " in " << c.min << ".." << c.max;
  }
}

// The expected values fit a fraction of (offset - 12) / (length - 24) applied from min toward max.
// So 62 gives 50/100 = 0.5. In the reversed 1..0 range, 37 gives 1 - 0.25 = 0.75.
TEST(SliderPointer, OffsetGivesTheLimitedValue) {
  struct Case {
    int offset, length;
    double min, max, expected;
  } cases[] = {
      {62, 124, 0.0, 1.0, 0.5},  {12, 124, 0.0, 1.0, 0.0},    {112, 124, 0.0, 1.0, 1.0}, {500, 124, 0.0, 1.0, 1.0},
      {-40, 124, 0.0, 1.0, 0.0}, {62, 124, 10.0, 20.0, 15.0}, {37, 124, 1.0, 0.0, 0.75}, {62, 124, 3.0, 3.0, 3.0},
  };
  for (const Case &c : cases) {
    // The -99 start shows whether a success really wrote the value.
    double value = -99.0;
    ASSERT_EQ(1, slider_value_at(c.offset, c.length, c.min, c.max, &value)) << c.offset;
    EXPECT_DOUBLE_EQ(c.expected, value) << c.offset << " of " << c.length;
  }
}

// At a length of 24 or less, there is no span to divide by, so the call returns 0 and leaves the
// value alone.
TEST(SliderPointer, AreaTooShortLeavesTheValue) {
  for (int length : {24, 10, 0, -5}) {
    double value = 0.25;
    EXPECT_EQ(0, slider_value_at(5, length, 0.0, 1.0, &value)) << length;
    EXPECT_EQ(0.25, value) << length;
  }
}

// The last argument counts steps. So 0.5 - 2 x 0.1 = 0.3, and 0.005 - 0.01 is limited to 0.
TEST(SliderSteps, LeftFromHalfAStepStopsAtTheMinimum) {
  EXPECT_EQ(0.0, slider_moved(0.005, 0.0, 1.0, 0.01, -1.0));
  EXPECT_EQ(1.0, slider_moved(0.995, 0.0, 1.0, 0.01, 1.0));
  EXPECT_DOUBLE_EQ(0.3, slider_moved(0.5, 0.0, 1.0, 0.1, -2.0));
}

// Each step is snapped before the next one, so the ten steps down must land exactly on min with no
// leftover rounding error.
TEST(SliderSteps, TenUpThenTenDownEndsExactlyOnTheMinimum) {
  struct Range {
    double min, max, step;
  } ranges[] = {{0.0, 1.0, 0.01}, {0.0, 1.0, 0.1}, {-3.0, 7.0, 0.03}, {0.1, 0.3, 0.07}};
  for (const Range &r : ranges) {
    double value = r.min;
    for (int i = 0; i < 10; ++i)
      value = slider_snapped(slider_moved(value, r.min, r.max, r.step, 1.0), r.min, r.max, r.step);
    EXPECT_GT(value, r.min);
    for (int i = 0; i < 10; ++i)
      value = slider_snapped(slider_moved(value, r.min, r.max, r.step, -1.0), r.min, r.max, r.step);
    EXPECT_EQ(r.min, value) << r.min << ".." << r.max << " step " << r.step;
  }
}

// With step 0.01, 0.0089 lies within 0.009 of the minimum and snaps to it, but 0.0091 does not. A
// step of 0 turns snapping off.
TEST(SliderSteps, SnapOnlyWithinNineTenthsOfAStep) {
  EXPECT_EQ(0.0, slider_snapped(0.0089, 0.0, 1.0, 0.01));
  EXPECT_EQ(0.0091, slider_snapped(0.0091, 0.0, 1.0, 0.01));
  EXPECT_EQ(0.5, slider_snapped(0.5, 0.0, 1.0, 0.0));
}

// When the range width overflows, the value stays unchanged.
TEST(SliderSteps, OverflowingMoveKeepsTheValue) {
  EXPECT_EQ(5.0, slider_moved(5.0, -1e308, 1e308, 1.0, 1.0));
  EXPECT_EQ(0.5, slider_moved(0.5, 0.0, 1.0, 0.01, nan_value));
}

// Spaces around the number and an exponent are accepted. NaN, infinities, overflow, trailing text
// and null are rejected, and the 77 must survive each rejection.
TEST(SliderNumbers, OnlyFiniteDecimalTextIsANumber) {
  struct Case {
    const char *text;
    int parsed;
    double number;
  } cases[] = {
      {"0.25", 1, 0.25}, {"-3", 1, -3.0}, {" 12.5 ", 1, 12.5}, {"1e3", 1, 1000.0}, {"nan", 0, 0},  {"inf", 0, 0},
      {"-INF", 0, 0},    {"1e999", 0, 0}, {"", 0, 0},          {"abc", 0, 0},      {"0.5x", 0, 0}, {nullptr, 0, 0},
  };
  for (const Case &c : cases) {
    double number = 77.0;
    EXPECT_EQ(c.parsed, slider_parse_number(c.text, &number)) << (c.text ? c.text : "(null)");
    EXPECT_EQ(c.parsed ? c.number : 77.0, number) << (c.text ? c.text : "(null)");
  }
}

TEST(SliderNumbers, OnlyPositiveFiniteStepsAreUsable) {
  EXPECT_TRUE(slider_step_usable(0.01));
  EXPECT_TRUE(slider_step_usable(2.0));
  EXPECT_FALSE(slider_step_usable(0.0));
  EXPECT_FALSE(slider_step_usable(-0.1));
  EXPECT_FALSE(slider_step_usable(infinity));
  EXPECT_FALSE(slider_step_usable(nan_value));
}

// The ticks are 13 + 98 x i / 4, so 37.5 and 86.5 come out as 37 and 86.
TEST(SliderTicks, FiveTicksOnA124PixelSlider) {
  const int expected[5] = {13, 37, 62, 86, 111};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], slider_tick_position(i, 5, 124)) << i;
}

// The expected values fit these rules: light is min(255, c + 155), dark is max(0, c - 128), and
// mid is halfway between the colour and dark. For example, 200 gives 255, 72 and 136.
TEST(SliderShades, LightMidAndDarkFromTheBackground) {
  struct Case {
    unsigned red, green, blue;
    long light, mid, dark;
  } cases[] = {
      {128, 128, 128, slider_encode(255, 255, 255), slider_encode(64, 64, 64), slider_encode(0, 0, 0)},
      {100, 50, 0, slider_encode(255, 205, 155), slider_encode(50, 25, 0), slider_encode(0, 0, 0)},
      {200, 150, 10, slider_encode(255, 255, 255), slider_encode(136, 86, 5), slider_encode(72, 22, 0)},
  };
  for (const Case &c : cases) {
    SliderShades shades = slider_shades(slider_encode(c.red, c.green, c.blue));
    EXPECT_EQ(c.light, shades.light) << c.red << " " << c.green << " " << c.blue;
    EXPECT_EQ(c.mid, shades.mid) << c.red << " " << c.green << " " << c.blue;
    EXPECT_EQ(c.dark, shades.dark) << c.red << " " << c.green << " " << c.blue;
  }
  // Only the low 8 bits of each component are kept, so 257 encodes as 1.
  EXPECT_EQ(slider_encode(1, 2, 3), slider_encode(257, 258, 259));
}

// From 0.5 with step 0.01 and page step 0.1, each code either reaches an end, moves one step, or
// moves one page. Each listed pair of codes must agree.
TEST(SliderKeys, EachNavigationKeyAndItsShiftedForm) {
  struct Case {
    int code;
    double expected;
  } cases[] = {
      {327, 1.0},
      {456, 1.0},
      {335, 0.0},
      {461, 0.0},
      {328, 0.51},
      {333, 0.51},
      {457, 0.51},
      {460, 0.51},
      {336, 0.49},
      {331, 0.49},
      {462, 0.49},
      {459, 0.49},
      {329, 0.6},
      {458, 0.6},
      {337, 0.4},
      {463, 0.4},
      /* Control forms and other keys change nothing. */
      {375, 0.5},
      {397, 0.5},
      {13, 0.5},
      {0, 0.5},
  };
  for (const Case &c : cases) {
    // slider_key_move turns the code into a move, and slider_key_value applies that move within
    // 0..1.
    EXPECT_DOUBLE_EQ(c.expected, slider_key_value(slider_key_move(c.code), 0.5, 0.0, 1.0, 0.01, 0.1)) << c.code;
  }
  // slider_key_move returns slider_key_none for a code that changes nothing.
  EXPECT_EQ(slider_key_none, slider_key_move(375));
}

}  // namespace
