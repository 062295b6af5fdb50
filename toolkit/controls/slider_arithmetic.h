/* The value slider's arithmetic: limits, steps, the handle's place, the
 * pointer's value, ticks, shades and the navigation keys. Plain numbers
 * only (no toolkit, no window system), so it is tested natively.
 *
 * The range is min..max as the application gave it. min > max is allowed
 * (a reversed slider: its low end shows max) because an application that
 * sets "MIN" before "MAX" passes through such a range; min = max is an
 * empty range whose only value is min. */
#ifndef ZAM_CONTROLS_SLIDER_ARITHMETIC_H
#define ZAM_CONTROLS_SLIDER_ARITHMETIC_H

/* value limited to the range (whichever of min and max is smaller is the
 * lower bound); a NaN value gives min. */
double slider_limit(double value, double min, double max);

/* Where value stands in the range, 0 at min to 1 at max; 0 for an empty
 * range or one too wide to measure. */
double slider_ratio(double value, double min, double max);

/* The handle centre along a drawing area of length pixels, counted from the
 * low end: 13 at min, length - 13 at max. */
int slider_handle_centre(double value, double min, double max, int length);

/* The value under the pointer at offset pixels from the low end of an area
 * of length pixels (x for the horizontal form, height - y - 1 for the
 * vertical one), limited to the range. 0 and *value untouched when the area
 * is too short to map (length 24 or less). */
int slider_value_at(int offset, int length, double min, double max, double *value);

/* value moved by count times fraction of the range, then limited; value
 * itself when the result would not be a finite number. */
double slider_moved(double value, double min, double max, double fraction, double count);

/* The snap rule of wheel and keys: a value closer to min than 0.9 of one
 * step becomes exactly min. */
double slider_snapped(double value, double min, double max, double step);

/* A decimal number from text: 1 with *number set, 0 for null, empty or
 * malformed text or a number that is not finite ("nan", "inf", "1e999"). */
int slider_parse_number(const char *text, double *number);

/* A step or page step is usable when finite and above 0. */
int slider_step_usable(double step);

/* The place of tick i (0 .. count - 1) along an area of length pixels. */
int slider_tick_position(int index, int count, int length);

/* Encoded colours, red*65536 + green*256 + blue, each component modulo 256. */
long slider_encode(unsigned red, unsigned green, unsigned blue);

/* The 3D shades derived from a background colour. */
struct SliderShades {
  long light, mid, dark;
};
SliderShades slider_shades(long background);

/* What a navigation key does to the value. */
enum SliderKeyMove {
  slider_key_none,
  slider_key_to_max,
  slider_key_to_min,
  slider_key_step_up,
  slider_key_step_down,
  slider_key_page_up,
  slider_key_page_down
};
SliderKeyMove slider_key_move(int key_code);
/* The value after key move (before the snap rule). */
double slider_key_value(SliderKeyMove move, double value, double min, double max, double step, double page_step);

#endif
