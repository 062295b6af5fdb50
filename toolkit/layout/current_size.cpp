/* Pass 2 (current sizes) and pass 3 (positions), top-down. */
#include <algorithm>
#include <cstring>

#include "attributes.h"
#include "layout.h"
#include "layout_internal.h"

namespace {

// True when the element has any of the given expand bits set, so passing both an axis's expand and
// fill bits asks whether it grows along that axis at all.
bool has(const ZamElement *element, unsigned bits) { return (element->expand & bits) != 0; }

/* The offered size along one axis: with the shrink mode off an element
 * never gets less than its natural size and takes the offer only when it
 * expands along the axis; with it on it takes the offer whenever it
 * expands, even below its natural size. */
int keep_offered(const ZamElement *element, unsigned axis_bits, int offered, int natural) {
  bool expands = has(element, axis_bits);
  // Example with natural 50 and offer 30 on an expanding axis: shrink mode gives 30, otherwise
  // max(50, 30) gives 50.
  if (shrink_mode()) return expands ? offered : natural;
  return std::max(natural, expands ? offered : 0);
}

// The box first takes its own size from the offer, then hands its children their natural size
// along the main axis plus a share of what is left. On the cross axis each child is offered the
// box's size less both margins.
void box_current_size(ZamElement *box, int width, int height, bool horizontal) {
  box->current_width = keep_offered(box, EXPAND_HORIZONTAL_BITS, width, box->natural_width);
  box->current_height = keep_offered(box, EXPAND_VERTICAL_BITS, height, box->natural_height);
  BoxSpacing spacing = box_spacing(box);
  unsigned expand_bit = horizontal ? EXPAND_HORIZONTAL : EXPAND_VERTICAL;
  unsigned fill_bit = horizontal ? EXPAND_HORIZONTAL_FILL : EXPAND_VERTICAL_FILL;
  int margin_along = horizontal ? spacing.margin_h : spacing.margin_v;

  // Kept in long long so subtracting many natural sizes, gaps and margins cannot overflow int.
  long long free_space = horizontal ? box->current_width : box->current_height;
  int count = 0;
  int expanding = 0;
  int filling = 0;
  for (ZamElement *child = box->first_child; child; child = child->next_sibling) {
    free_space -= horizontal ? child->natural_width : child->natural_height;
    if (has(child, expand_bit)) ++expanding;
    if (has(child, fill_bit)) ++filling;
    ++count;
  }
  // Example: width 200, children of natural width 40 and 60, gap 5, horizontal margin 10 gives 200
  // - 100 - 5 - 20 = 75 free. If the children do not fit, free space is negative and so are the
  // shares.
  free_space -= static_cast<long long>(spacing.gap) * (count - 1) + 2LL * margin_along;

  /* Expanding children take all the free space; fills share it only when
   * no child expands. What the divisions leave over stays empty. */
  long long expand_share = 0;
  long long fill_share = 0;
  // Which share is handed out depends on the box's own bits: a box that neither expands nor fills
  // along its axis gives no child anything beyond its natural size. Two expanding children split
  // 75 as 37 each, leaving 1 pixel empty.
  if (has(box, expand_bit)) {
    if (expanding) expand_share = free_space / expanding;
  } else if (has(box, fill_bit)) {
    if (filling) fill_share = free_space / filling;
  }

  for (ZamElement *child = box->first_child; child; child = child->next_sibling) {
    // A child with both bits gets the expand share, which is zero when the box only fills.
    long long extra = has(child, expand_bit) ? expand_share : has(child, fill_bit) ? fill_share : 0;
    if (horizontal) {
      // clamp_to_int keeps the long long offers in int range before the child computes its own
      // size.
      current_size(child, clamp_to_int(child->natural_width + extra),
                   clamp_to_int(static_cast<long long>(box->current_height) - 2LL * spacing.margin_v));
    } else {
      current_size(child, clamp_to_int(static_cast<long long>(box->current_width) - 2LL * spacing.margin_h),
                   clamp_to_int(child->natural_height + extra));
    }
  }
}

// The child is offered the frame's offer less a 2-pixel border on each side and the title height,
// and the frame is then rebuilt around the child's result. Example: title 20 and child 100 x 50
// give 104 x 74.
void frame_current_size(ZamElement *frame, int width, int height) {
  int title = frame_title_height(frame);
  ZamElement *child = frame->first_child;
  long long inner_width = 0;
  long long inner_height = 0;
  if (child) {
    current_size(child, clamp_to_int(width - 4LL), clamp_to_int(static_cast<long long>(height) - 4 - title));
    inner_width = child->current_width;
    inner_height = child->current_height;
  }
  long long outer_width = inner_width + 4;
  long long outer_height = title + inner_height + 4;
  if (shrink_mode()) {
    frame->current_width = has(frame, EXPAND_HORIZONTAL_BITS) ? clamp_to_int(outer_width) : frame->natural_width;
    frame->current_height = has(frame, EXPAND_VERTICAL_BITS) ? clamp_to_int(outer_height) : frame->natural_height;
  } else {
    frame->current_width = clamp_to_int(std::max<long long>(frame->natural_width, outer_width));
    frame->current_height = clamp_to_int(std::max<long long>(frame->natural_height, outer_height));
  }
}

// Types are compared by pointer, so only the shared type_* constants match, not equal strings. A
// control takes the offer only along axes it expands and ignores shrink mode.
bool is_control(const char *type) {
  return type == type_fill || type == type_canvas || type == type_button || type == type_toggle || type == type_label ||
         type == type_list || type == type_text || type == type_multiline;
}

/* ---- Positions ------------------------------------------------------------- */

bool text_is(const char *value, const char *expected) { return value && std::strcmp(value, expected) == 0; }

/* Cross-axis alignment of a box's children: 0 start, 1 centre, 2 end. */
int box_alignment(ZamElement *box, bool horizontal) {
  // Only "ACENTER" centres; the end value depends on orientation, since an hbox aligns vertically
  // and a vbox horizontally. An absent or unknown value keeps the start.
  const char *value = ZamGetAttribute(box, "ALIGNMENT");
  if (text_is(value, "ACENTER")) return 1;
  if (horizontal && (text_is(value, "SOUTH") || text_is(value, "ABOTTOM"))) return 2;
  if (!horizontal && (text_is(value, "EAST") || text_is(value, "ARIGHT"))) return 2;
  return 0;
}

// Room is negative when the child is bigger than the space, giving a negative offset that pushes
// it up or left. Example: room 30 centred gives 15.
int aligned_offset(int alignment, long long room) {
  if (alignment == 1) return clamp_to_int(room / 2);
  if (alignment == 2) return clamp_to_int(room);
  return 0;
}

// Reads only current sizes, so current_size must already have run on this subtree. Children are
// laid end to end from the margin, each followed by the gap.
void box_place(ZamElement *box, int x, int y, bool horizontal) {
  BoxSpacing spacing = box_spacing(box);
  int alignment = box_alignment(box, horizontal);
  long long cx = static_cast<long long>(x) + spacing.margin_h;
  long long cy = static_cast<long long>(y) + spacing.margin_v;
  for (ZamElement *child = box->first_child; child; child = child->next_sibling) {
    if (horizontal) {
      long long room = static_cast<long long>(box->current_height) - 2LL * spacing.margin_v - child->current_height;
      place(child, clamp_to_int(cx), clamp_to_int(cy + aligned_offset(alignment, room)));
      cx += static_cast<long long>(child->current_width) + spacing.gap;
    } else {
      long long room = static_cast<long long>(box->current_width) - 2LL * spacing.margin_h - child->current_width;
      place(child, clamp_to_int(cx + aligned_offset(alignment, room)), clamp_to_int(cy));
      cy += static_cast<long long>(child->current_height) + spacing.gap;
    }
  }
}

/* Where a zbox's "ALIGNMENT" puts a child along each axis: 0 start,
 * 1 centre, 2 end. Anything not listed centres. */
struct ZboxAlignment {
  const char *name;
  int horizontal;
  int vertical;
};

// The first matching row wins; "ACENTER", any other value or a missing attribute leaves both axes
// centred.
const ZboxAlignment zbox_alignments[] = {
    {"NORTH", 1, 0}, {"ATOP", 1, 0},   {"SOUTH", 1, 2}, {"ABOTTOM", 1, 2}, {"WEST", 0, 1}, {"ALEFT", 0, 1},
    {"EAST", 2, 1},  {"ARIGHT", 2, 1}, {"NE", 2, 0},    {"SE", 2, 2},      {"NW", 0, 0},   {"SW", 0, 2},
};

void zbox_place(ZamElement *zbox, int x, int y) {
  const char *value = ZamGetAttribute(zbox, "ALIGNMENT");
  int horizontal = 1;
  int vertical = 1;
  for (const ZboxAlignment &row : zbox_alignments) {
    if (text_is(value, row.name)) {
      horizontal = row.horizontal;
      vertical = row.vertical;
      break;
    }
  }
  // Every child is aligned on its own inside the whole zbox, so children overlap.
  for (ZamElement *child = zbox->first_child; child; child = child->next_sibling) {
    long long room_x = static_cast<long long>(zbox->current_width) - child->current_width;
    long long room_y = static_cast<long long>(zbox->current_height) - child->current_height;
    place(child, clamp_to_int(x + static_cast<long long>(aligned_offset(horizontal, room_x))),
          clamp_to_int(y + static_cast<long long>(aligned_offset(vertical, room_y))));
  }
}

}  // namespace

// Class elements are handed to their class and its result is returned; other types return 0. A
// type not listed here keeps whatever current size it had.
int current_size(ZamElement *element, int width, int height) {
  if (!element) return 0;
  if (element->element_class) return class_set_current_size(element, width, height);
  const char *type = element->type_name;
  if (type == type_dialog) {
    if (shrink_mode()) {
      element->current_width = width;
      element->current_height = height;
    } else {
      element->current_width = std::max(width, element->natural_width);
      element->current_height = std::max(height, element->natural_height);
    }
    // The dialog's single child is offered the dialog's full current size.
    if (element->first_child) current_size(element->first_child, element->current_width, element->current_height);
  } else if (type == type_hbox) {
    box_current_size(element, width, height, true);
  } else if (type == type_vbox) {
    box_current_size(element, width, height, false);
  } else if (type == type_zbox) {
    element->current_width = keep_offered(element, EXPAND_HORIZONTAL_BITS, width, element->natural_width);
    element->current_height = keep_offered(element, EXPAND_VERTICAL_BITS, height, element->natural_height);
    // Each zbox child is offered the zbox's full current size.
    for (ZamElement *child = element->first_child; child; child = child->next_sibling)
      current_size(child, element->current_width, element->current_height);
  } else if (type == type_frame) {
    frame_current_size(element, width, height);
  } else if (type == type_radio) {
    // A radio is as large as its first child; only that child is sized.
    if (ZamElement *child = element->first_child) {
      current_size(child, width, height);
      element->current_width = child->current_width;
      element->current_height = child->current_height;
    } else {
      element->current_width = element->natural_width;
      element->current_height = element->natural_height;
    }
  } else if (is_control(type)) {
    element->current_width = has(element, EXPAND_HORIZONTAL_BITS) ? width : element->natural_width;
    element->current_height = has(element, EXPAND_VERTICAL_BITS) ? height : element->natural_height;
  }
  return 0;
}

int place(ZamElement *element, int x, int y) {
  if (!element) return 0;
  // The position is stored before dispatch, so class elements and controls keep it too.
  element->x = x;
  element->y = y;
  if (element->element_class) return class_set_position(element, x, y);
  const char *type = element->type_name;
  if (type == type_dialog || type == type_radio) {
    if (element->first_child) place(element->first_child, x, y);
  } else if (type == type_frame) {
    // The 2-pixel inset and title height mirror the 4 pixels and title subtracted in
    // frame_current_size.
    if (element->first_child)
      place(element->first_child, clamp_to_int(x + 2LL), clamp_to_int(y + 2LL + frame_title_height(element)));
  } else if (type == type_hbox) {
    box_place(element, x, y, true);
  } else if (type == type_vbox) {
    box_place(element, x, y, false);
  } else if (type == type_zbox) {
    zbox_place(element, x, y);
  }
  return 0;
}
