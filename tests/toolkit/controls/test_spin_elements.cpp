/* What ZamSpin and ZamSpinbox are made of: the two arrow buttons with
 * their pictures and directions in a vertical box, the spin box around its
 * child, and the box each of them names for "SPIN_CB". */
#include "attributes.h"
#include "controls_test_fixture.h"
#include "names.h"
#include "spin.h"

TEST_F(ControlsTest, SpinAndSpinboxElements) {
  ZamElement *text = ZamText(nullptr);
  ZamElement *spinbox = ZamSpinbox(text);
  ZamElement *lone = ZamSpin();
  dialog_of(ZamVbox(spinbox, lone, nullptr), false);
  ASSERT_EQ(text, ZamNextChild(spinbox, nullptr));
  ZamElement *inner = ZamNextChild(spinbox, text);
  ASSERT_NE(nullptr, inner);
  EXPECT_EQ(nullptr, ZamNextChild(spinbox, inner));

  struct Box {
    const char *name;
    ZamElement *box, *linked;
    const char *type, *alignment;
  } boxes[] = {
      {"spin box", spinbox, nullptr, "hbox", "ACENTER"}, /* the link is its spin's */
      {"spin inside the spin box", inner, spinbox, "vbox", nullptr},
      {"lone spin", lone, lone, "vbox", nullptr},
  };
  for (const Box &b : boxes) {
    SCOPED_TRACE(b.name);
    EXPECT_STREQ(b.type, ZamGetClassName(b.box));
    EXPECT_EQ("0", attribute(b.box, "GAP"));
    EXPECT_EQ("0x0", attribute(b.box, "MARGIN"));
    if (b.alignment) {
      EXPECT_EQ(b.alignment, attribute(b.box, "ALIGNMENT"));
    }
    EXPECT_EQ(b.linked, spin_own_link(b.box));
  }

  struct Arrow {
    ZamElement *spin;
    int index;
    const char *image, *direction;
  } arrows[] = {
      {inner, 0, "ZamSpinUpImage", "1"},
      {inner, 1, "ZamSpinDownImage", "-1"},
      {lone, 0, "ZamSpinUpImage", "1"},
      {lone, 1, "ZamSpinDownImage", "-1"},
  };
  for (const Arrow &a : arrows) {
    SCOPED_TRACE(a.image);
    ZamElement *arrow = ZamNextChild(a.spin, nullptr);
    if (a.index) arrow = ZamNextChild(a.spin, arrow);
    ASSERT_NE(nullptr, arrow);
    EXPECT_STREQ("button", ZamGetClassName(arrow));
    EXPECT_EQ("", attribute(arrow, "TITLE"));
    EXPECT_EQ("(null)", attribute(arrow, "ACTION"));
    EXPECT_EQ("NO", attribute(arrow, "EXPAND"));
    EXPECT_EQ(a.image, attribute(arrow, "IMAGE"));
    EXPECT_EQ(a.direction, attribute(arrow, "_ZAMSPIN_DIR"));
    for (const char *name : {"BUTTON_CB", "K_SP", "K_sSP", "K_cSP"})
      EXPECT_NE(nullptr, get_callback(arrow, name)) << name;
    /* The link is inherited from the spin's box: no arrow holds its own. */
    EXPECT_EQ(nullptr, spin_own_link(arrow));
    EXPECT_EQ(a.spin == inner ? spinbox : lone, spin_linked_box(arrow));
  }
  EXPECT_EQ(nullptr, ZamNextChild(lone, ZamNextChild(lone, ZamNextChild(lone, nullptr))));
  EXPECT_EQ(nullptr, ZamSpinbox(nullptr));
}
