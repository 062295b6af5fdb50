/* The scroll bars of a canvas. They run from 1 to 30000 whatever the
 * canvas's range; a page is the share of the range that "DX" (or "DY")
 * covers. "SCROLL_CB" gets the operation code and the position as a value
 * of the range; without it the canvas is repainted. */
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "attributes.h"
#include "win_driver.h"

namespace {

typedef int (*ScrollCallback)(ZamElement *element, int operation, float posx, float posy);

const int scroll_range = 30000;

/* One axis's attribute names and operation codes. */
struct Axis {
  const char *min, *max, *d, *pos, *other_pos;
  int line_up, line_down, page_up, page_down, thumb, end;
};
const Axis horizontal_axis = {"XMIN", "XMAX", "DX", "POSX", "POSY", 8, 9, 6, 7, 11, 10};
const Axis vertical_axis = {"YMIN", "YMAX", "DY", "POSY", "POSX", 1, 2, 3, 4, 12, 5};

double number(ZamElement *canvas, const char *name) { return static_cast<double>(ZamGetFloat(canvas, name)); }

/* The page in scroll units, truncated to 16 bits, at least 1. An empty or
 * reversed range and pages wider than the bar count as one whole bar, so
 * that the highest position is never below the lowest. */
int page_of(double d, double range) {
  double page = d / range * scroll_range;
  if (!(range > 0.0) || !std::isfinite(page) || page >= scroll_range) return scroll_range;
  int truncated = static_cast<int16_t>(static_cast<int>(page));
  return truncated < 1 ? 1 : truncated;
}

int clamp(int position, int low, int high) { return position < low ? low : position > high ? high : position; }

/* The value of a position: the range's minimum plus its share of it. */
float value_at(double min, double range, int position) {
  return static_cast<float>(min + range * position * 0.000033333333333333335);
}

void call_scroll(ZamElement *canvas, const Axis &axis, bool horizontal, int operation, float value) {
  ScrollCallback callback = callback_of<ScrollCallback>(canvas, "SCROLL_CB");
  if (!callback) return;
  float other = ZamGetFloat(canvas, axis.other_pos);
  /* The result is ignored: scrolling never ends the loop. */
  if (horizontal) {
    callback(canvas, operation, value, other);
  } else {
    callback(canvas, operation, other, value);
  }
}

/* Thumb track and end of scroll: the position becomes the axis's "POSX"
 * (or "POSY") and is reported, or the canvas repaints. */
void settle(ZamElement *canvas, HWND window, const Axis &axis, bool horizontal, int operation, double min, double range,
            int position) {
  float value = value_at(min, range, position);
  if (!get_callback(canvas, "SCROLL_CB")) {
    InvalidateRect(window, nullptr, FALSE);
    return;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  /* Stored without the "POSX" handler: the bar is already where it goes. */
  env_store_attribute(canvas, axis.pos, text);
  call_scroll(canvas, axis, horizontal, operation, value);
}

}  // namespace

void scroll_canvas(ZamElement *canvas, HWND window, int bar, int request, int track_position) {
  const bool horizontal = bar == SB_HORZ;
  const Axis &axis = horizontal ? horizontal_axis : vertical_axis;
  double min = number(canvas, axis.min);
  double range = number(canvas, axis.max) - min;
  int page = page_of(number(canvas, axis.d), range);
  int highest = scroll_range - page;
  if (highest < 1) highest = 1;
  int current = GetScrollPos(window, bar);
  int step = static_cast<int>(page * 0.1);

  int position;
  int operation;
  switch (request) {
    case SB_LINEUP:
      position = clamp(current - step, 1, scroll_range);
      operation = axis.line_up;
      break;
    case SB_LINEDOWN:
      position = clamp(current + step, 1, highest);
      operation = axis.line_down;
      break;
    case SB_PAGEUP:
      position = clamp(current - page, 1, scroll_range);
      operation = axis.page_up;
      break;
    case SB_PAGEDOWN:
      position = clamp(current + page, 1, highest);
      operation = axis.page_down;
      break;
    case SB_THUMBTRACK:
      SetScrollPos(window, bar, track_position, TRUE);
      settle(canvas, window, axis, horizontal, axis.thumb, min, range,
             track_position < highest ? track_position : highest);
      return;
    case SB_ENDSCROLL:
      settle(canvas, window, axis, horizontal, axis.end, min, range, current < highest ? current : highest);
      return;
    default: return; /* SB_THUMBPOSITION, SB_TOP, SB_BOTTOM */
  }
  /* Lines and pages move the bar only; "POSX" follows at the end. */
  SetScrollPos(window, bar, position, TRUE);
  call_scroll(canvas, axis, horizontal, operation, value_at(min, range, position));
}

void wheel_scroll_canvas(ZamElement *canvas, HWND window, int wheel_delta) {
  double min = number(canvas, "YMIN");
  int page = page_of(number(canvas, "DY"), number(canvas, "YMAX") - min);
  int highest = scroll_range - page;
  if (highest < 1) highest = 1;
  /* A notch moves a tenth of a page, upward for a positive delta. */
  int position = GetScrollPos(window, SB_VERT) + static_cast<int>(page * wheel_delta * -0.0008333333333333334);
  scroll_canvas(canvas, window, SB_VERT, SB_THUMBTRACK, clamp(position, 1, highest));
}
