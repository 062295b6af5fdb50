/* Helpers shared by the layout passes (internal to the layout library). */
#ifndef ZAM_LAYOUT_INTERNAL_H
#define ZAM_LAYOUT_INTERNAL_H

#include <climits>

#include "element.h"
#include "zam.h"

/* Horizontal and vertical fill and expand bits of ZamElement::expand. */
enum : unsigned {
  EXPAND_HORIZONTAL_FILL = 0x80,
  EXPAND_HORIZONTAL = 0x40,
  EXPAND_VERTICAL = 0x20,
  EXPAND_VERTICAL_FILL = 0x10,
  EXPAND_HORIZONTAL_BITS = 0xC0,
  EXPAND_VERTICAL_BITS = 0x30,
  EXPAND_ALL = 0xF0
};

/* Sizes are summed in 64 bits and stored back saturated, so that absurd
 * size attributes give absurd but defined sizes instead of overflow. */
inline int clamp_to_int(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

/* Reads a decimal integer like "%d" (leading blanks and a sign allowed,
 * trailing text ignored); numbers beyond the int range saturate, the same
 * on every platform. */
bool read_decimal(const char *text, int *number);

/* read_size_attributes without the driver's live value: only what the
 * element's environment holds (a dialog's natural size uses this). */
int read_stored_size_attributes(ZamElement *element, int *width, int *height);

/* "MARGIN" (first and second number) and "GAP" of a box, inherited. */
struct BoxSpacing {
  int margin_h;
  int margin_v;
  int gap;
};
BoxSpacing box_spacing(ZamElement *box);

/* Number of children. */
int child_count(const ZamElement *element);

/* Height a frame's title takes: the character height when the frame's own
 * "TITLE" is set, else 0. */
int frame_title_height(ZamElement *frame);

/* The shrink mode of pass 2 (on only while a "SHRINK" dialog is sized). */
bool shrink_mode(void);
void set_shrink_mode(bool on);

#endif
