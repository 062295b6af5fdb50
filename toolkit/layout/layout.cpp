/* Entry points of layout and the geometry step that moves native windows. */
#include <cstring>

#include "attributes.h"
#include "driver.h"
#include "layout.h"
#include "layout_internal.h"
#include "text.h"
#include "type_traits.h"

namespace {

void layout_dialog(ZamElement *dialog) {
  natural_size(dialog);
  /* A mapped dialog answers with its live client size here, so both halves
   * count as given and the dialog keeps its size. */
  int width = 0;
  int height = 0;
  int given = read_size_attributes(dialog, &width, &height);
  int offered_width = (given & 1) ? dialog->natural_width : 0;
  int offered_height = (given & 2) ? dialog->natural_height : 0;
  const char *shrink = ZamGetAttribute(dialog, "SHRINK");
  set_shrink_mode(text_is_yes(shrink));
  current_size(dialog, offered_width, offered_height);
  set_shrink_mode(false);
  place(dialog, 0, 0);
}

/* An element inside a dialog keeps its place and size in its parent; only
 * its inside is redone. */
void layout_inside(ZamElement *element) {
  int x = element->x;
  int y = element->y;
  int width = element->current_width;
  int height = element->current_height;
  natural_size(element);
  current_size(element, width, height);
  place(element, x, y);
}

/* Rows shown by an open drop-down list. */
long long dropdown_rows(ZamElement *list) {
  int visible = ZamGetInt(list, "VISIBLE_ITEMS");
  return visible > 0 ? visible + 2LL : 10;
}

void apply_dialog_geometry(ZamElement *dialog) {
  long long width = static_cast<long long>(driver_border_width(dialog)) + dialog->current_width;
  long long height = static_cast<long long>(driver_decoration_height(dialog)) + dialog->current_height;
  driver_resize_dialog(dialog, clamp_to_int(width), clamp_to_int(height));
  if (dialog->first_child) apply_geometry(dialog->first_child);
  driver_invalidate_dialog(dialog, ZamGetBoolean(dialog, "CLIPCHILDREN") != 0);
}

void apply_list_geometry(ZamElement *list) {
  if (ZamGetBoolean(list, "DROPDOWN") != 1) {
    driver_move_control(list, list->x, list->y, list->current_width, list->current_height, 0);
    return;
  }
  int char_width = 0;
  int char_height = 0;
  driver_char_size(list, &char_width, &char_height);
  long long height = dropdown_rows(list) * char_height + 7;
  driver_move_dropdown(list, list->x, list->y, list->current_width, clamp_to_int(height));
}

}  // namespace

int layout(ZamElement *element) {
  if (!element) return 1;
  if (element->type_name == type_dialog) {
    layout_dialog(element);
  } else {
    layout_inside(element);
  }
  return 0;
}

int relayout(ZamElement *element) {
  ZamElement *dialog = ZamDialogOf(element);
  if (!dialog) return 0;
  layout(dialog);
  apply_geometry(dialog);
  return 0;
}

void apply_geometry(ZamElement *element) {
  if (!element) return;
  const char *type = element->type_name;
  if (type == type_dialog) {
    apply_dialog_geometry(element);
    return;
  }
  /* A window of its own is moved to its place, then what is laid out in it. */
  if (type == type_list) {
    apply_list_geometry(element);
  } else if (type_owns_window(type)) {
    driver_move_control(element, element->x, element->y, element->current_width, element->current_height,
                        type == type_canvas);
  }
  TypeLaidOutChildren children = type_laid_out_children(type);
  if (children == TYPE_LAYS_OUT_ALL_CHILDREN) {
    for (ZamElement *child = element->first_child; child; child = child->next_sibling) apply_geometry(child);
  } else if (children == TYPE_LAYS_OUT_FIRST_CHILD && element->first_child) {
    apply_geometry(element->first_child);
  }
}

int ZamComputeNaturalSize(ZamElement *element) { return natural_size(element); }

int ZamComputeCurrentSize(ZamElement *element, int width, int height) {
  return current_size(element, width, height);
}

int ZamPlace(ZamElement *element, int x, int y) { return place(element, x, y); }

int ZamReadSizeAttributes(ZamElement *element, int *width, int *height) {
  return read_size_attributes(element, width, height);
}

int ZamRelayout(ZamElement *element) { return relayout(element); }

void ZamApplyGeometry(ZamElement *element) { apply_geometry(element); }
