/*
 * Answers questions about the built-in element types from a fixed table with one row per type.
 * type_traits scans the rows and compares the name pointer itself, not its text, so only the
 * shared type-name pointers find a row. Each query function wraps that lookup and answers 0, or
 * TYPE_LAYS_OUT_NOTHING, when no row matches.
 */
#include "type_traits.h"

#include "element.h"

namespace {

// These short aliases keep each row of the table on one line.
const TypeLaidOutChildren NOTHING = TYPE_LAYS_OUT_NOTHING;
const TypeLaidOutChildren FIRST = TYPE_LAYS_OUT_FIRST_CHILD;
const TypeLaidOutChildren ALL = TYPE_LAYS_OUT_ALL_CHILDREN;

/* Columns: owns_window, borrows_window, expands_by_default, laid_out_children.
 * Images, colours, menus and their parts have native objects that are not
 * windows; they are not laid out. */
const TypeTraits type_table[] = {
    {type_unknown, false, false, false, NOTHING},
    {type_color, false, false, false, NOTHING},
    {type_image, false, false, false, NOTHING},
    {type_button, true, false, false, NOTHING},
    {type_canvas, true, false, true, NOTHING},
    {type_dialog, true, false, false, FIRST},
    {type_fill, false, true, true, NOTHING},
    {type_frame, true, false, true, FIRST},
    {type_hbox, false, true, true, ALL},
    {type_item, false, false, false, NOTHING},
    {type_separator, false, false, false, NOTHING},
    {type_submenu, false, false, false, NOTHING},
    {type_keyaction, false, false, false, NOTHING},
    {type_label, true, false, false, NOTHING},
    {type_list, true, false, false, NOTHING},
    {type_menu, false, false, false, NOTHING},
    {type_radio, false, true, true, FIRST},
    {type_text, true, false, false, NOTHING},
    {type_toggle, true, false, false, NOTHING},
    {type_vbox, false, true, true, ALL},
    {type_zbox, false, true, true, ALL},
    {type_multiline, true, false, false, NOTHING},
    {type_user, false, false, false, NOTHING},
    {type_control, false, false, false, NOTHING},
};

}  // namespace

const TypeTraits *type_traits(const char *type_name) {
  if (!type_name) return nullptr;
  for (const TypeTraits &row : type_table) {
    // The comparison is by pointer: a separate copy of the text "button", for example, finds no
    // row.
    if (row.type_name == type_name) return &row;
  }
  return nullptr;
}

int type_owns_window(const char *type_name) {
  const TypeTraits *row = type_traits(type_name);
  // A name with no row, null included, answers 0.
  return row && row->owns_window;
}

int type_borrows_window(const char *type_name) {
  const TypeTraits *row = type_traits(type_name);
  return row && row->borrows_window;
}

int type_expands_by_default(const char *type_name) {
  const TypeTraits *row = type_traits(type_name);
  return row && row->expands_by_default;
}

TypeLaidOutChildren type_laid_out_children(const char *type_name) {
  const TypeTraits *row = type_traits(type_name);
  // A name with no row lays out nothing, the same as a row that says so.
  return row ? row->laid_out_children : TYPE_LAYS_OUT_NOTHING;
}
