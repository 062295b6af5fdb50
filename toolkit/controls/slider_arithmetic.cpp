/* The value slider's arithmetic (see slider_arithmetic.h). */
#include "slider_arithmetic.h"

#include <cmath>
#include <cstdlib>

namespace {

/* Key codes of the navigation keys, plain and with Shift. */
enum {
  key_home = 327,
  key_shift_home = 456,
  key_end = 335,
  key_shift_end = 461,
  key_up = 328,
  key_shift_up = 457,
  key_right = 333,
  key_shift_right = 460,
  key_down = 336,
  key_shift_down = 462,
  key_left = 331,
  key_shift_left = 459,
  key_page_up = 329,
  key_shift_page_up = 458,
  key_page_down = 337,
  key_shift_page_down = 463,
};

}  // namespace

// The smaller of min and max becomes the lower bound, so a reversed range limits the same way: min
// 10, max 0 and value 12 give 10. The NaN test comes before the comparisons because a NaN fails
// both and would otherwise be returned unchanged.
double slider_limit(double value, double min, double max) {
  double lower = min < max ? min : max;
  double upper = min < max ? max : min;
  if (std::isnan(value)) return min;
  if (value < lower) return lower;
  if (value > upper) return upper;
  return value;
}

double slider_ratio(double value, double min, double max) {
  double ratio = (slider_limit(value, min, max) - min) / (max - min);
  /* An empty range gives 0/0, a range wider than the largest double inf/inf. */
  if (!std::isfinite(ratio)) return 0.0;
  return ratio < 0.0 ? 0.0 : (ratio > 1.0 ? 1.0 : ratio);
}

int slider_handle_centre(double value, double min, double max, int length) {
  return static_cast<int>(slider_ratio(value, min, max) * (length - 26) + 13);
}

// Margins here are 12 pixels, and offsets inside them give fractions outside 0..1 that
// slider_limit cuts back: length 124 and offset 62 give 50 / 100 = 0.5, offset 0 gives -0.12 and
// so min. An overflowing result is replaced by the end its fraction points to.
int slider_value_at(int offset, int length, double min, double max, double *value) {
  if (length <= 24 || !value) return 0;
  double fraction = static_cast<double>(offset - 12) / (length - 24);
  double result = min + fraction * (max - min);
  if (!std::isfinite(result)) result = fraction <= 0.0 ? min : max;
  *value = slider_limit(result, min, max);
  return 1;
}

// fraction is a share of the whole range: min 0, max 200, value 100, fraction 0.05 and count -1
// give 90.
double slider_moved(double value, double min, double max, double fraction, double count) {
  double result = value + (max - min) * fraction * count;
  if (!std::isfinite(result)) return value;
  return slider_limit(result, min, max);
}

// Only the min end snaps: min 0, max 100 and step 0.01 give a threshold of 0.9, so 0.5 becomes 0
// while 99.5 stays.
double slider_snapped(double value, double min, double max, double step) {
  if (std::fabs(value - min) < 0.9 * std::fabs(max - min) * step) return min;
  return value;
}

// strtod skips leading white space and only spaces and tabs may follow the number: "2.5 " gives 1
// and 2.5, "2.5x" gives 0.
int slider_parse_number(const char *text, double *number) {
  if (!text || !number) return 0;
  char *end = nullptr;
  double parsed = std::strtod(text, &end);
  if (end == text) return 0;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0' || !std::isfinite(parsed)) return 0;
  *number = parsed;
  return 1;
}

// A NaN step fails both tests.
int slider_step_usable(double step) { return std::isfinite(step) && step > 0.0; }

// The last tick is pinned to length - 13 rather than computed, so integer division cannot leave it
// short: count 5 and length 126 give 38 for tick 1 and 113 for tick 4.
int slider_tick_position(int index, int count, int length) {
  if (count < 2 || index >= count - 1) return length - 13;
  return index * (length - 26) / (count - 1) + 13;
}

// Each component wraps separately: (256, 1, 2) encodes as 0 + 256 + 2 = 258.
long slider_encode(unsigned red, unsigned green, unsigned blue) {
  return static_cast<long>((red % 256) * 65536 + (green % 256) * 256 + blue % 256);
}

// light lifts every component by the same amount until the largest reaches 255, or is plain white
// when the largest is above 191; dark takes 128 off each component, stopping at 0; mid averages
// component and dark. Background (100, 150, 180) gives light (175, 225, 255), dark (0, 22, 52),
// mid (50, 86, 116).
SliderShades slider_shades(long background) {
  int component[3] = {static_cast<int>((background >> 16) & 255), static_cast<int>((background >> 8) & 255),
                      static_cast<int>(background & 255)};
  int largest = component[0];
  for (int c : component) largest = c > largest ? c : largest;
  int light[3], dark[3], mid[3];
  for (int i = 0; i < 3; ++i) {
    if (largest > 191) {
      light[i] = 255;
    } else {
      light[i] = component[i] == largest ? 255 : component[i] + 255 - largest;
    }
    dark[i] = component[i] > 128 ? component[i] - 128 : 0;
    mid[i] = (component[i] + dark[i]) / 2;
  }
  return SliderShades{slider_encode(light[0], light[1], light[2]), slider_encode(mid[0], mid[1], mid[2]),
                      slider_encode(dark[0], dark[1], dark[2])};
}

// Each shifted code behaves like its plain one; Home goes to max and End to min, while up and
// right step toward max.
SliderKeyMove slider_key_move(int key_code) {
  switch (key_code) {
    case key_home:
    case key_shift_home: return slider_key_to_max;
    case key_end:
    case key_shift_end: return slider_key_to_min;
    case key_up:
    case key_right:
    case key_shift_up:
    case key_shift_right: return slider_key_step_up;
    case key_down:
    case key_left:
    case key_shift_down:
    case key_shift_left: return slider_key_step_down;
    case key_page_up:
    case key_shift_page_up: return slider_key_page_up;
    case key_page_down:
    case key_shift_page_down: return slider_key_page_down;
    default: return slider_key_none;
  }
}

// to_max and to_min return the bound itself, without slider_moved; the others move by step or
// page_step as a share of the range.
double slider_key_value(SliderKeyMove move, double value, double min, double max, double step, double page_step) {
  switch (move) {
    case slider_key_to_max: return max;
    case slider_key_to_min: return min;
    case slider_key_step_up: return slider_moved(value, min, max, step, 1.0);
    case slider_key_step_down: return slider_moved(value, min, max, step, -1.0);
    case slider_key_page_up: return slider_moved(value, min, max, page_step, 1.0);
    case slider_key_page_down: return slider_moved(value, min, max, page_step, -1.0);
    default: return value;
  }
}
