/* Pass 1: natural sizes, bottom-up. The natural size is what an element
 * asks for; it never depends on the space its parent offers. */
#include <algorithm>
#include <cstdio>

#include "attributes.h"
#include "driver.h"
#include "layout.h"
#include "layout_internal.h"

namespace {

/* Measured in place of an empty text or value. */
const char *const placeholder_text = "WWWWW";

// Width and height in pixels, so each measuring function can hand both back as one value.
struct Extent {
  int width;
  int height;
};

// Both dimensions start at 0, so any output the driver leaves unset reads as zero rather than as
// an undefined value.
Extent char_size(ZamElement *element) {
  Extent e{0, 0};
  driver_char_size(element, &e.width, &e.height);
  return e;
}

// A null text is passed to the driver as the empty string, so an absent "TITLE" is measured as ""
// instead of passing null through.
Extent line_extent(ZamElement *element, const char *text) {
  Extent e{0, 0};
  driver_line_extent(element, text ? text : "", &e.width, &e.height);
  return e;
}

// Same null guard as line_extent, but measured through driver_block_extent; labels and multilines
// use it.
Extent block_extent(ZamElement *element, const char *text) {
  Extent e{0, 0};
  driver_block_extent(element, text ? text : "", &e.width, &e.height);
  return e;
}

// An absent or empty "VALUE" is measured as the placeholder, so an empty text still asks for a
// usable width instead of only its padding.
const char *value_or_placeholder(ZamElement *element) {
  const char *value = ZamGetAttribute(element, "VALUE");
  return (value && *value) ? value : placeholder_text;
}

/* The image element named by the element's "IMAGE", if it names one. */
ZamElement *image_of(ZamElement *element) {
  // The handle counts only if it is of image type; anything else gives null, and the caller falls
  // back to measuring its title.
  ZamElement *image = ZamGetAttributeHandle(element, "IMAGE");
  return (image && image->type_name == type_image) ? image : nullptr;
}

Extent image_size(ZamElement *image) { return Extent{ZamGetInt(image, "WIDTH"), ZamGetInt(image, "HEIGHT")}; }

/* The image's size with a border of the given width around it. */
Extent framed_image_size(ZamElement *image, int border) {
  // The border is added on both sides and summed in 64 bits before clamping; for example, a 16x16
  // image with border 3 gives 22x22.
  Extent size = image_size(image);
  return Extent{clamp_to_int(size.width + 2LL * border), clamp_to_int(size.height + 2LL * border)};
}

/* ---- Containers ------------------------------------------------------------ */

unsigned dialog_natural_size(ZamElement *dialog) {
  // Starts from the stored size only, without the driver's live "RASTERSIZE". Bit 1 of given means
  // a width was read and bit 2 a height.
  int width = 0;
  int height = 0;
  int given = read_stored_size_attributes(dialog, &width, &height);
  dialog->natural_width = width;
  dialog->natural_height = height;
  ZamElement *child = dialog->first_child;
  // With no child, the stored size stands and the expand bits are those compute_expand set.
  if (!child) return dialog->expand;
  natural_size(child);
  // Bits are ORed here, unlike boxes and frames, which AND; the child's bits add to the dialog's
  // own.
  dialog->expand |= child->expand;
  // given 0 takes the child's size; given 2 (height only) grows the width to cover both the
  // current width and the child; given 1 (width only) does the same for the height; given 3 keeps
  // both stored numbers.
  if (given == 0) {
    dialog->natural_width = child->natural_width;
    dialog->natural_height = child->natural_height;
  } else if (!(given & 1)) {
    dialog->natural_width = std::max(dialog->current_width, child->natural_width);
  } else if (!(given & 2)) {
    dialog->natural_height = std::max(dialog->current_height, child->natural_height);
  }
  return dialog->expand;
}

/* hbox (horizontal) and vbox: children side by side along the box's axis. */
unsigned box_natural_size(ZamElement *box, bool horizontal) {
  // Only the given width is used as a floor, in either orientation; the height comes from the
  // children and the margins alone.
  int given_width = 0;
  int given_height = 0;
  read_size_attributes(box, &given_width, &given_height);
  BoxSpacing spacing = box_spacing(box);

  // Sums are kept in 64 bits and clamped when stored. For example, an hbox with children 40 and 60
  // wide, gap 5 and margin 2: along = 40 + 60 + 5 + 4 = 109.
  long long along = 0;  /* sum along the axis */
  long long across = 0; /* largest across it */
  unsigned children_expand = 0;
  int count = 0;
  for (ZamElement *child = box->first_child; child; child = child->next_sibling) {
    natural_size(child);
    children_expand |= child->expand;
    along += horizontal ? child->natural_width : child->natural_height;
    across = std::max<long long>(across, horizontal ? child->natural_height : child->natural_width);
    ++count;
  }
  // One gap sits between each pair of neighbouring children.
  along += static_cast<long long>(spacing.gap) * (count - 1);
  if (horizontal) {
    along += 2LL * spacing.margin_h;
    across += 2LL * spacing.margin_v;
    box->natural_width = clamp_to_int(std::max<long long>(given_width, along));
    box->natural_height = clamp_to_int(std::max<long long>(0, across));
  } else {
    along += 2LL * spacing.margin_v;
    across += 2LL * spacing.margin_h;
    box->natural_width = clamp_to_int(std::max<long long>(given_width, across));
    box->natural_height = clamp_to_int(std::max<long long>(0, along));
  }
  // The box keeps an expand bit only if its own "EXPAND" has it and at least one child has it;
  // with no children, the box expands in no direction.
  box->expand &= children_expand;
  return box->expand;
}

// Children are stacked on top of one another, so the natural size is the largest of the size
// attributes and every child, taken per dimension.
unsigned zbox_natural_size(ZamElement *zbox) {
  int width = 0;
  int height = 0;
  read_size_attributes(zbox, &width, &height);
  unsigned children_expand = 0;
  for (ZamElement *child = zbox->first_child; child; child = child->next_sibling) {
    natural_size(child);
    children_expand |= child->expand;
    width = std::max(width, child->natural_width);
    height = std::max(height, child->natural_height);
  }
  zbox->natural_width = width;
  zbox->natural_height = height;
  zbox->expand &= children_expand;
  return zbox->expand;
}

/* The nearest hbox or vbox above the element, or null. */
ZamElement *enclosing_box(ZamElement *element) {
  // Walks all ancestors, not only the parent, so a fill inside a frame inside an hbox is still
  // measured along that hbox's axis.
  for (ZamElement *up = element->parent; up; up = up->parent) {
    if (up->type_name == type_hbox || up->type_name == type_vbox) return up;
  }
  return nullptr;
}

// "RASTERSIZE" is in pixels. Otherwise "SIZE" is in character units: a quarter of the character
// width across, an eighth of the character height down. For example, SIZE "8" in an hbox with
// 8-pixel characters gives 8 * 8 / 4 = 16.
unsigned fill_natural_size(ZamElement *fill) {
  fill->natural_width = 0;
  fill->natural_height = 0;
  const char *text = env_get_attribute(fill, "RASTERSIZE");
  bool in_characters = false;
  if (!text) {
    text = env_get_attribute(fill, "SIZE");
    in_characters = true;
  }
  ZamElement *box = enclosing_box(fill);
  int number = 0;
  // Without an enclosing box or any readable size text, the fill stays 0x0. Only one dimension is
  // ever set: the one along the box's axis.
  if (box && text && read_decimal(text, &number)) {
    Extent chars = char_size(fill);
    if (box->type_name == type_hbox) {
      long long width = in_characters ? static_cast<long long>(number) * chars.width / 4 : number;
      fill->natural_width = clamp_to_int(width);
    } else {
      long long height = in_characters ? static_cast<long long>(number) * chars.height / 8 : number;
      fill->natural_height = clamp_to_int(height);
    }
  }
  /* A fill ignores "EXPAND": one without a size soaks up the free space
   * along its own box's axis. */
  fill->expand = 0;
  // The expand bits look at the direct parent only, and only the FILL bits are set. Any natural
  // size below 1 counts as sizeless.
  ZamElement *parent = fill->parent;
  if (parent && parent->type_name == type_hbox && fill->natural_width < 1) fill->expand = EXPAND_HORIZONTAL_FILL;
  if (parent && parent->type_name == type_vbox && fill->natural_height < 1) fill->expand |= EXPAND_VERTICAL_FILL;
  return fill->expand;
}

// The size attributes act as a minimum. Four pixels are added to the child's width, and to its
// height plus the title's height.
unsigned frame_natural_size(ZamElement *frame) {
  int width = 0;
  int height = 0;
  read_size_attributes(frame, &width, &height);
  ZamElement *child = frame->first_child;
  long long child_width = 0;
  long long child_height = 0;
  unsigned child_expand = 0;
  // With no child, child_expand stays 0, so the frame loses all its expand bits.
  if (child) {
    natural_size(child);
    child_width = child->natural_width;
    child_height = child->natural_height;
    child_expand = child->expand;
  }
  frame->expand &= child_expand;
  frame->natural_width = clamp_to_int(std::max<long long>(width, child_width + 4));
  frame->natural_height = clamp_to_int(std::max<long long>(height, frame_title_height(frame) + child_height + 4));
  return frame->expand;
}

// A radio without a child is 0x0 and never expands; with a child, it takes the child's natural
// size and ignores its own size attributes.
unsigned radio_natural_size(ZamElement *radio) {
  ZamElement *child = radio->first_child;
  if (!child) {
    radio->expand = 0;
    radio->natural_width = 0;
    radio->natural_height = 0;
    return 0;
  }
  natural_size(child);
  radio->expand &= child->expand;
  radio->natural_width = child->natural_width;
  radio->natural_height = child->natural_height;
  return radio->expand;
}

/* ---- Controls ------------------------------------------------------------- */

Extent button_size(ZamElement *button) {
  // With "IMPRESS" set, even to any value, the image alone is the size; otherwise the border
  // frames it.
  int border = driver_button_border(button);
  if (ZamElement *image = image_of(button)) {
    if (ZamGetAttribute(button, "IMPRESS")) return image_size(image);
    return framed_image_size(image, border);
  }
  // For example, 8x16 characters, border 2 and a 40-pixel title give 40 + 2 * (8 + 2) = 60 wide
  // and 16 + 8 + 4 = 28 high.
  Extent chars = char_size(button);
  Extent title = line_extent(button, ZamGetAttribute(button, "TITLE"));
  return Extent{title.width + 2 * (chars.width + border), chars.height + chars.height / 2 + 2 * border};
}

// Unlike button_size, an image is always framed by the border, whatever "IMPRESS" holds.
Extent toggle_size(ZamElement *toggle) {
  if (ZamElement *image = image_of(toggle)) {
    return framed_image_size(image, driver_button_border(toggle));
  }
  Extent chars = char_size(toggle);
  Extent title = line_extent(toggle, ZamGetAttribute(toggle, "TITLE"));
  // The title gets 20 extra pixels of width; the height is at least 16, even with smaller
  // characters.
  return Extent{title.width + 20, std::max(chars.height, 16)};
}

Extent label_size(ZamElement *label) {
  if (ZamElement *image = image_of(label)) return image_size(image);
  // Any "SEPARATOR" value at all makes the label 0x0. An image, when present, is checked first.
  if (ZamGetAttribute(label, "SEPARATOR")) return Extent{0, 0};
  return block_extent(label, ZamGetAttribute(label, "TITLE"));
}

Extent text_size(ZamElement *text) {
  Extent chars = char_size(text);
  Extent value = line_extent(text, value_or_placeholder(text));
  // The width follows the value, or the placeholder, not a character count; 14 and 8 pixels are
  // added as padding.
  return Extent{value.width + 14, chars.height + 8};
}

Extent multiline_size(ZamElement *multiline) {
  int scrollbar = driver_scrollbar_size();
  Extent value = block_extent(multiline, value_or_placeholder(multiline));
  // Room for a scrollbar is added in both directions, on top of 16 and 8 pixels.
  return Extent{value.width + scrollbar + 16, value.height + scrollbar + 8};
}

Extent list_size(ZamElement *list) {
  // Only a boolean result of exactly 1 switches a mode on.
  bool dropdown = ZamGetBoolean(list, "DROPDOWN") == 1;
  bool editbox = ZamGetBoolean(list, "EDITBOX") == 1;
  int scrollbar = driver_scrollbar_size();

  /* Items are the attributes "1", "2", ... up to the first absent one. */
  long long items_width = 0;
  long long items_height = 0;
  for (int i = 1; i < INT_MAX; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%d", i);
    const char *item = ZamGetAttribute(list, name);
    if (!item) break;
    Extent e = line_extent(list, item);
    items_width = std::max<long long>(items_width, e.width);
    // A dropdown shows one line, so its height is the tallest item; a plain list stacks all of
    // them.
    items_height = dropdown ? std::max<long long>(items_height, e.height) : items_height + e.height;
  }
  // No items, or items that measure as zero, fall back to the placeholder's line.
  if (items_width == 0 || items_height == 0) {
    Extent e = line_extent(list, placeholder_text);
    items_width = e.width;
    items_height = e.height;
  }

  long long width = items_width + scrollbar + 16;
  long long height = items_height + 10;
  // For example, an editbox list with three 12-pixel items and a 12-pixel value gets 36 + 10 + 5 +
  // 12 = 63. Both dropdown cases are at least the scrollbar size high.
  if (dropdown && editbox) {
    height = std::max<long long>(items_height + 16, scrollbar);
  } else if (dropdown) {
    height = std::max<long long>(items_height + 10, scrollbar);
  } else if (editbox) {
    Extent value = line_extent(list, value_or_placeholder(list));
    width = std::max<long long>(width, value.width);
    height = items_height + 10 + 5 + value.height;
  }
  return Extent{clamp_to_int(width), clamp_to_int(height)};
}

Extent canvas_size(ZamElement *canvas) {
  Extent chars = char_size(canvas);
  // Two characters wide and two high, e.g. 16x32 with 8x16 characters.
  return Extent{2 * chars.width, 2 * chars.height};
}

using ControlMeasure = Extent (*)(ZamElement *);

// Type names are compared as pointers, so the type must be the shared type constant, not an equal
// copy. Unknown types get null.
ControlMeasure control_measure(const char *type) {
  if (type == type_button) return button_size;
  if (type == type_toggle) return toggle_size;
  if (type == type_label) return label_size;
  if (type == type_text) return text_size;
  if (type == type_multiline) return multiline_size;
  if (type == type_list) return list_size;
  if (type == type_canvas) return canvas_size;
  return nullptr;
}

/* A control keeps a size attribute's dimension when it is above 0 and
 * measures itself for the other. */
unsigned control_natural_size(ZamElement *control, ControlMeasure measure) {
  // A dimension above 0 is kept, and the other is measured. For example, RASTERSIZE "100x" gives
  // width 100 and a measured height, and measure runs only when at least one dimension is missing.
  int width = 0;
  int height = 0;
  read_size_attributes(control, &width, &height);
  if (width <= 0 || height <= 0) {
    Extent measured = measure(control);
    if (width <= 0) width = measured.width;
    if (height <= 0) height = measured.height;
  }
  control->natural_width = width;
  control->natural_height = height;
  return control->expand;
}

}  // namespace

// A null element returns 0. compute_expand resets the bits from "EXPAND" on every run, so the AND
// and OR with the children always start from the element's own value.
int natural_size(ZamElement *element) {
  if (!element) return 0;
  compute_expand(element);
  // An element with a class is sized by class_set_natural_size instead of by its type.
  if (element->element_class) {
    class_set_natural_size(element);
    return static_cast<int>(element->expand);
  }
  const char *type = element->type_name;
  unsigned expand;
  if (type == type_dialog) {
    expand = dialog_natural_size(element);
  } else if (type == type_hbox) {
    expand = box_natural_size(element, true);
  } else if (type == type_vbox) {
    expand = box_natural_size(element, false);
  } else if (type == type_zbox) {
    expand = zbox_natural_size(element);
  } else if (type == type_fill) {
    expand = fill_natural_size(element);
  } else if (type == type_frame) {
    expand = frame_natural_size(element);
  } else if (type == type_radio) {
    expand = radio_natural_size(element);
  } else if (ControlMeasure measure = control_measure(type)) {
    expand = control_natural_size(element, measure);
  } else {
    // The expand bits returned are the ones compute_expand just set.
    expand = element->expand; /* other types keep their natural size */
  }
  return static_cast<int>(expand);
}
