/* The spin support made at open: the two arrow pictures under their names,
 * the shared repeat timer, the increments of a press and the lookup of
 * "SPIN_CB" through the spin's link; all gone after close. */
#include <cstring>
#include <string>

#include "controls_test_fixture.h"
#include "element.h"
#include "spin.h"

namespace {

/* The picture's indices as rows of '0' and '1', top row first. */
std::string rows_of(ZamElement *image) {
  std::string rows;
  const unsigned char *pixels = static_cast<const unsigned char *>(image->data);
  for (int y = 0; y < 6; ++y) {
    if (y) rows += '/';
    for (int x = 0; x < 9; ++x) rows += static_cast<char>('0' + pixels[y * 9 + x]);
  }
  return rows;
}

int last_increment = 0;
ZamElement *last_box = nullptr;
int record_spin(ZamElement *box, int increment) {
  last_box = box;
  last_increment = increment;
  return 7;
}

}  // namespace

TEST_F(ControlsTest, SpinArrowPicturesAreRegistered) {
  struct Case {
    const char *name, *rows;
  } cases[] = {
      {"ZamSpinUpImage", "111111111/111101111/111000111/110000011/100000001/000000000"},
      {"ZamSpinDownImage", "000000000/100000001/110000011/111000111/111101111/111111111"},
  };
  for (const Case &c : cases) {
    ZamElement *image = ZamGetHandle(c.name);
    ASSERT_NE(nullptr, image) << c.name;
    EXPECT_STREQ("image", image->type_name) << c.name;
    EXPECT_EQ(9, ZamGetInt(image, "WIDTH")) << c.name;
    EXPECT_EQ(6, ZamGetInt(image, "HEIGHT")) << c.name;
    EXPECT_STREQ("0 0 0", ZamGetAttribute(image, "0")) << c.name;
    EXPECT_STREQ("BGCOLOR", ZamGetAttribute(image, "1")) << c.name;
    EXPECT_EQ(c.rows, rows_of(image)) << c.name;
  }
  ASSERT_NE(nullptr, spin_shared_timer());
  EXPECT_STREQ("timer", ZamGetClassName(spin_shared_timer()));
}

TEST_F(ControlsTest, SpinSupportGoesWithClose) {
  ZamControlsClose();
  EXPECT_EQ(nullptr, ZamGetHandle("ZamSpinUpImage"));
  EXPECT_EQ(nullptr, ZamGetHandle("ZamSpinDownImage"));
  EXPECT_EQ(nullptr, spin_shared_timer());
  EXPECT_EQ(0, ZamControlsOpen());
  EXPECT_NE(nullptr, ZamGetHandle("ZamSpinUpImage"));
  EXPECT_NE(nullptr, spin_shared_timer());
}

TEST_F(ControlsTest, SpinIncrementsByKeysAndDirection) {
  struct Case {
    int direction;
    const char *status;
    int increment;
  } cases[] = {
      {1, "  1    ", 1},   {1, "S 1    ", 2},    {1, " C1    ", 10},    {1, "SC1    ", 100}, {-1, "  1    ", -1},
      {-1, "S 1    ", -2}, {-1, " C1    ", -10}, {-1, "SC1    ", -100}, {1, nullptr, 1},     {-1, "", -1},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.increment, spin_increment(c.direction, c.status))
        << c.direction << " '" << (c.status ? c.status : "null") << "'";
}

/* "SPIN_CB" is looked up on the box the nearest link above the arrow
 * names, in that box's own environment only. */
TEST_F(ControlsTest, SpinCallbackIsFoundOnTheLinkedBox) {
  ZamElement *arrow = ZamButton("", nullptr);
  ZamElement *inner = ZamVbox(arrow, nullptr);
  ZamElement *outer = ZamHbox(inner, nullptr);
  keep(outer);
  spin_link(inner, outer);
  set_callback(inner, "SPIN_CB", record_spin);
  EXPECT_EQ(ZAM_DEFAULT, spin_call(arrow, 1)) << "a callback on the inner box is not the spin box's";
  set_callback(outer, "SPIN_CB", record_spin);
  EXPECT_EQ(7, spin_call(arrow, -10));
  EXPECT_EQ(outer, last_box);
  EXPECT_EQ(-10, last_increment);
}

namespace {

int repeat_calls = 0;
int repeat_increments = 0;
int count_repeats(ZamElement *, int increment) {
  repeat_increments += increment;
  return ++repeat_calls >= 3 ? ZAM_CLOSE : ZAM_DEFAULT;
}

}  // namespace

/* The shared timer repeats the held arrow with the increment of the stored
 * press, counts its repeats and shortens its period after the first. */
TEST_F(ControlsTest, SpinTimerRepeatsTheHeldArrow) {
  ZamElement *arrow = ZamButton("", nullptr);
  ZamElement *box = ZamVbox(arrow, nullptr);
  keep(box);
  spin_link(box, box);
  set_callback(box, "SPIN_CB", count_repeats);
  ZamElement *timer = spin_shared_timer();
  spin_hold(timer, arrow, nullptr);
  ZamStoreAttribute(timer, "_ZAMSPIN_STATUS", " C1    ");
  ZamStoreAttribute(timer, "_ZAMSPIN_DIR", "-1");
  ZamStoreAttribute(timer, "_ZAMSPIN_COUNT", "0");
  ZamStoreAttribute(timer, "TIME", "20");
  ZamSetGlobal("LOCKLOOP", "YES");
  repeat_calls = repeat_increments = 0;
  ZamSetAttribute(timer, "RUN", "YES");
  ZamMainLoop(); /* the third call answers ZAM_CLOSE */
  ZamSetAttribute(timer, "RUN", "NO");
  ZamSetGlobal("LOCKLOOP", nullptr);
  EXPECT_EQ(3, repeat_calls);
  EXPECT_EQ(-30, repeat_increments);
  EXPECT_STREQ("3", ZamGetAttribute(timer, "_ZAMSPIN_COUNT"));
  EXPECT_STREQ("50", ZamGetAttribute(timer, "TIME"));
}
