/* Size attributes, expansion bits and the helpers the passes share. */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "attributes.h"
#include "driver.h"
#include "layout.h"
#include "layout_internal.h"
#include "text.h"

namespace {

/* Size texts are worked on in a buffer of this size; longer texts are cut. */
constexpr size_t SIZE_TEXT_BUFFER = 40;

// A screen-fraction word and the divisor applied to the screen's extent.
struct ScreenFraction {
  const char *word;
  int divisor;
};

const ScreenFraction screen_fractions[] = {
    {"FULL", 1}, {"HALF", 2}, {"THIRD", 3}, {"QUARTER", 4}, {"EIGHTH", 8},
};

// Case-insensitive match. 0 means the text is not a fraction word, since no row has divisor 0.
int screen_fraction_divisor(const char *text) {
  for (const ScreenFraction &fraction : screen_fractions) {
    if (text_equal_nocase(text, fraction.word)) return fraction.divisor;
  }
  return 0;
}

/* One half of a size text. In character units one unit is char_extent /
 * units_per_char pixels; screen is the screen's extent along the axis and
 * decoration what the element's window decoration takes of it. */
bool read_size_half(const char *text, bool in_characters, int char_extent, int units_per_char, int screen,
                    int decoration, int *pixels) {
  int divisor = screen_fraction_divisor(text);
  if (divisor) {
    *pixels = clamp_to_int((static_cast<long long>(screen) + 1) / divisor - decoration);
    return true;
  }
  int read = 0;
  if (!read_decimal(text, &read)) return false;
  long long number = read;
  // For example, SIZE "80" with 8-pixel characters and 4 units per character gives 160 pixels.
  if (in_characters) number = number * char_extent / units_per_char;
  *pixels = clamp_to_int(number);
  return true;
}

/* Converts a size text into pixels; see read_size_attributes. */
int convert_size_text(ZamElement *element, const char *text, bool in_characters, int *width, int *height) {
  char buffer[SIZE_TEXT_BUFFER];
  // The copy into the buffer is cut to 39 characters. Only the first 'x' splits the text, so with
  // no 'x' the height half is "" and fails.
  std::snprintf(buffer, sizeof buffer, "%s", text);
  const char *width_text = buffer;
  const char *height_text = "";
  if (char *x = std::strchr(buffer, 'x')) {
    *x = '\0';
    height_text = x + 1;
  }

  int char_width = 0;
  int char_height = 0;
  driver_char_size(element, &char_width, &char_height);
  int screen_width = 0;
  int screen_height = 0;
  driver_screen_size(&screen_width, &screen_height);

  // Bit 1 marks a width that was read and bit 2 a height; callers test these bits.
  int flags = 0;
  // Across, the units are quarters of a character and the border width is the decoration; down,
  // they are eighths and the decoration height is subtracted.
  if (read_size_half(width_text, in_characters, char_width, 4, screen_width, driver_border_width(element), width))
    flags |= 1;
  if (read_size_half(height_text, in_characters, char_height, 8, screen_height, driver_decoration_height(element),
                     height))
    flags |= 2;
  return flags;
}

/* The element's own "RASTERSIZE", else its own "SIZE" (character units). */
int read_stored_size(ZamElement *element, int *width, int *height) {
  // Once "RASTERSIZE" exists, "SIZE" is never read, even when "RASTERSIZE" cannot be read.
  if (const char *raster = env_get_attribute(element, "RASTERSIZE"))
    return convert_size_text(element, raster, false, width, height);
  if (const char *size = env_get_attribute(element, "SIZE"))
    return convert_size_text(element, size, true, width, height);
  return 0;
}

}  // namespace

// Null outputs are pointed at locals, so a caller may ask for a single dimension. Both outputs are
// 0 unless read. A dialog prefers the driver's live "RASTERSIZE".
int read_size_attributes(ZamElement *element, int *width, int *height) {
  int ignored_width = 0;
  int ignored_height = 0;
  if (!width) width = &ignored_width;
  if (!height) height = &ignored_height;
  *width = 0;
  *height = 0;
  if (!element) return 0;
  if (element->type_name == type_dialog) {
    if (const char *live = driver_get_attribute(element, "RASTERSIZE"))
      return convert_size_text(element, live, false, width, height);
  }
  return read_stored_size(element, width, height);
}

// Both pointers must be non-null; unlike read_size_attributes, no driver value is consulted.
int read_stored_size_attributes(ZamElement *element, int *width, int *height) {
  *width = 0;
  *height = 0;
  return read_stored_size(element, width, height);
}

void compute_expand(ZamElement *element) {
  if (!element) return;
  const char *value = ZamGetAttribute(element, "EXPAND");
  if (!value || text_is_yes(value)) {
    element->expand = EXPAND_ALL;
  } else if (text_is_no(value)) {
    element->expand = 0;
  } else if (std::strcmp(value, "HORIZONTAL") == 0) {
    element->expand = EXPAND_HORIZONTAL_FILL | EXPAND_HORIZONTAL;
  } else {
    element->expand = EXPAND_VERTICAL | EXPAND_VERTICAL_FILL;
  }
}

bool read_decimal(const char *text, int *number) {
  char *end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  // No digits at all means failure, and *number is left untouched.
  if (end == text) return false;
  *number = clamp_to_int(value);
  return true;
}

BoxSpacing box_spacing(ZamElement *box) {
  // The first "MARGIN" number is horizontal and the second vertical.
  return BoxSpacing{ZamGetInt(box, "MARGIN"), ZamGetSecondInt(box, "MARGIN"), ZamGetInt(box, "GAP")};
}

int child_count(const ZamElement *element) {
  int count = 0;
  for (const ZamElement *child = element->first_child; child; child = child->next_sibling) ++count;
  return count;
}

int frame_title_height(ZamElement *frame) {
  // Only the frame's own "TITLE" is looked at; the height comes from the driver's character
  // height.
  if (!env_get_attribute(frame, "TITLE")) return 0;
  int char_width = 0;
  int char_height = 0;
  driver_char_size(frame, &char_width, &char_height);
  return char_height;
}

namespace {
// One process-wide flag, shared by every dialog being laid out.
bool shrink_flag = false;
}

bool shrink_mode(void) { return shrink_flag; }

void set_shrink_mode(bool on) { shrink_flag = on; }
