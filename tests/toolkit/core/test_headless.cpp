// The headless driver: what native tests (and layout) rely on.
#include <string>

#include "core_fixture.h"
#include "driver.h"
#include "headless.h"

using HeadlessTest = CoreTest;

// The headless driver has fixed metrics of 6 pixels per character and 13 per line. A line's width
// counts every byte, so "ab\ncdef" is 7 × 6 = 42. A block is as wide as its widest line, 4 × 6 =
// 24, and 13 high per line, 26 for two. "a\n" ends in an empty second line, so it is also 26 high.
TEST_F(HeadlessTest, FixedTextMetrics) {
  ZamElement *label = ZamLabel("x");
  int w = -1, h = -1;
  driver_char_size(label, &w, &h);
  EXPECT_EQ(6, w);
  EXPECT_EQ(13, h);
  struct Case {
    const char *text;
    int line_width;
    int block_width, block_height;
  } cases[] = {
      {"", 0, 0, 13},           {"WWWWW", 30, 30, 13},
      {"ab\ncdef", 42, 24, 26}, {"ab\r\ncd", 36, 12, 26},  // "\r" before "\n" is not counted in a block
      {"a\n", 12, 6, 26},       {"x\ry", 18, 18, 13},      // a lone "\r" is a character
  };
  for (const Case &c : cases) {
    driver_line_extent(label, c.text, &w, &h);
    EXPECT_EQ(c.line_width, w) << c.text;
    EXPECT_EQ(13, h) << c.text;
    driver_block_extent(label, c.text, &w, &h);
    EXPECT_EQ(c.block_width, w) << c.text;
    EXPECT_EQ(c.block_height, h) << c.text;
  }
  EXPECT_EQ(3, driver_button_border(label));
  driver_screen_size(&w, &h);
  EXPECT_EQ(1024, w);
  EXPECT_EQ(768, h);
  ZamDestroy(label);
}

TEST_F(HeadlessTest, DefaultsAndSettingsReachTheDriver) {
  ZamElement *box = ZamHbox(nullptr);
  ZamElement *button = ZamButton("b", nullptr);
  EXPECT_STREQ("YES", ZamGetAttribute(box, "EXPAND"));
  EXPECT_STREQ("NO", ZamGetAttribute(button, "EXPAND"));
  EXPECT_STREQ("YES", ZamGetAttribute(button, "active"));
  EXPECT_EQ(nullptr, ZamGetAttribute(button, "TITLEX"));
  long before = headless_attribute_calls();
  // The string holds three settings, one with no value, and each reaches the driver once.
  ZamSetAttributes(button, "A=1, B, C=3");
  EXPECT_EQ(before + 3, headless_attribute_calls());
  ZamDestroy(box);
  ZamDestroy(button);
}
