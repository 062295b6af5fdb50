// The table of element-type traits.
#include "type_traits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "element.h"

namespace {

struct TraitsCase {
  const char *type;
  int owns_window;
  int borrows_window;
  int expands_by_default;
  TypeLaidOutChildren children;
};

class TypeTraitsTable : public ::testing::TestWithParam<TraitsCase> {};

TEST_P(TypeTraitsTable, RowAndQueriesAgree) {
  const TraitsCase &c = GetParam();
  const TypeTraits *row = type_traits(c.type);
  ASSERT_NE(row, nullptr) << c.type;
  EXPECT_EQ(row->type_name, c.type);
  EXPECT_EQ(type_owns_window(c.type), c.owns_window) << c.type;
  EXPECT_EQ(type_borrows_window(c.type), c.borrows_window) << c.type;
  EXPECT_EQ(type_expands_by_default(c.type), c.expands_by_default) << c.type;
  EXPECT_EQ(type_laid_out_children(c.type), c.children) << c.type;
  // A type either has a window, borrows its dialog's, or is not laid out in one.
  EXPECT_FALSE(c.owns_window && c.borrows_window) << c.type;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypeTraitsTable,
    ::testing::Values(
        //         type    owns borrows expands children
        TraitsCase{type_dialog, 1, 0, 0, TYPE_LAYS_OUT_FIRST_CHILD},
        TraitsCase{type_frame, 1, 0, 1, TYPE_LAYS_OUT_FIRST_CHILD},
        TraitsCase{type_canvas, 1, 0, 1, TYPE_LAYS_OUT_NOTHING},
        TraitsCase{type_button, 1, 0, 0, TYPE_LAYS_OUT_NOTHING}, TraitsCase{type_list, 1, 0, 0, TYPE_LAYS_OUT_NOTHING},
        TraitsCase{type_multiline, 1, 0, 0, TYPE_LAYS_OUT_NOTHING},
        TraitsCase{type_hbox, 0, 1, 1, TYPE_LAYS_OUT_ALL_CHILDREN},
        TraitsCase{type_zbox, 0, 1, 1, TYPE_LAYS_OUT_ALL_CHILDREN},
        TraitsCase{type_radio, 0, 1, 1, TYPE_LAYS_OUT_FIRST_CHILD},
        TraitsCase{type_fill, 0, 1, 1, TYPE_LAYS_OUT_NOTHING}, TraitsCase{type_image, 0, 0, 0, TYPE_LAYS_OUT_NOTHING},
        TraitsCase{type_menu, 0, 0, 0, TYPE_LAYS_OUT_NOTHING}, TraitsCase{type_user, 0, 0, 0, TYPE_LAYS_OUT_NOTHING}));

// Every built-in type against the members of each column: a type added to or
// dropped from a column by mistake shows here.
TEST(TypeTraitsTable, EachColumnHoldsExactlyItsTypes) {
  const char *const all[] = {type_unknown,   type_color, type_image, type_button,    type_canvas,    type_dialog,
                             type_fill,      type_frame, type_hbox,  type_item,      type_separator, type_submenu,
                             type_keyaction, type_label, type_list,  type_menu,      type_radio,     type_text,
                             type_toggle,    type_vbox,  type_zbox,  type_multiline, type_user,      type_control};
  struct Column {
    const char *name;
    int (*query)(const char *);
    std::vector<const char *> members;
  } columns[] = {
      {"owns_window",
       type_owns_window,
       {type_dialog, type_frame, type_button, type_label, type_list, type_text, type_multiline, type_toggle,
        type_canvas}},
      {"borrows_window", type_borrows_window, {type_fill, type_hbox, type_vbox, type_zbox, type_radio}},
      {"expands_by_default",
       type_expands_by_default,
       {type_canvas, type_fill, type_frame, type_hbox, type_radio, type_vbox, type_zbox}},
  };
  for (const Column &column : columns) {
    for (const char *type : all) {
      ASSERT_NE(type_traits(type), nullptr) << type;
      bool member = std::find(column.members.begin(), column.members.end(), type) != column.members.end();
      EXPECT_EQ(column.query(type), member ? 1 : 0) << column.name << " " << type;
    }
  }
}

TEST(TypeTraitsTable, TypesAreToldByTheSharedPointerOnly) {
  // An equal text at another address is no built-in type.
  char hbox_copy[] = "hbox";
  EXPECT_EQ(type_traits(hbox_copy), nullptr);
  EXPECT_EQ(type_expands_by_default(hbox_copy), 0);
  EXPECT_EQ(type_traits(nullptr), nullptr);
  EXPECT_EQ(type_owns_window(nullptr), 0);
  EXPECT_EQ(type_borrows_window(nullptr), 0);
  EXPECT_EQ(type_laid_out_children(nullptr), TYPE_LAYS_OUT_NOTHING);
}

}  // namespace
