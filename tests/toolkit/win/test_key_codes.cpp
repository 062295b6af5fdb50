/* Virtual keys with their modifier states to key codes: the general table,
 * the Brazilian layout's own rows, Caps Lock; and codes back to names. */
#include <gtest/gtest.h>

#include "win_driver.h"

namespace {

KeyModifiers mods(const char *keys) {
  KeyModifiers m;
  for (const char *k = keys; *k; ++k) {
    if (*k == 's') m.shift = true;
    if (*k == 'c') m.control = true;
    if (*k == 'a') m.alt = true;
    if (*k == 'L') m.caps_lock = true;
  }
  return m;
}

}  // namespace

TEST(KeyCodes, VirtualKeysWithModifiers) {
  struct Case {
    int virtual_key;
    const char *modifiers; /* s Shift, c Control, a Alt, L Caps Lock */
    bool brazilian;
    int code;
  } cases[] = {
      /* letters and digits */
      {'S', "", false, 115},
      {'S', "s", false, 83},
      {'S', "c", false, 19},
      {'S', "a", false, 287},
      {'S', "sc", false, 19}, /* Control before Shift */
      {'S', "ca", false, 19}, /* Control before Alt */
      {'2', "", false, 50},
      {'2', "s", false, 64},
      {'2', "c", false, 0},
      {'0', "a", false, 385},
      /* Caps Lock turns letters round and leaves digits */
      {'A', "L", false, 65},
      {'A', "Ls", false, 97},
      {'2', "Ls", false, 50},
      {VK_TAB, "Ls", false, 9},
      /* editing keys, Tab, Enter, space */
      {VK_TAB, "s", false, 271},
      {VK_TAB, "c", false, 404},
      {VK_TAB, "a", false, 421},
      {VK_RETURN, "s", false, 270},
      {VK_RETURN, "c", false, 0},
      {VK_BACK, "", false, 8},
      {VK_SPACE, "c", false, 465},
      {VK_INSERT, "s", false, 466},
      {VK_DELETE, "a", false, 419},
      {VK_CLEAR, "c", false, 399},
      {VK_PAUSE, "", false, 326},
      /* function keys */
      {VK_F1, "s", false, 340},
      {VK_F10, "", false, 324},
      {VK_F11, "c", false, 393},
      {VK_F12, "a", false, 396},
      /* punctuation and the keypad */
      {VK_OEM_1, "", false, 59},
      {VK_OEM_1, "s", false, 58},
      {VK_OEM_102, "s", false, 124},
      {VK_NUMPAD7, "s", false, 55},
      {VK_NUMPAD7, "a", false, 382},
      {VK_ADD, "", false, 43},
      {VK_ADD, "s", false, 0}, /* Shift with a keypad operator: no code */
      /* the Brazilian layout first, then the general table */
      {VK_OEM_1, "", true, -25},
      {VK_OEM_1, "s", true, -57},
      {VK_OEM_1, "L", true, -57},
      {'2', "c", true, -78},
      {0xC1, "s", true, 63},
      {'7', "s", true, 38},
      {'S', "", true, 115},
      {0xC1, "", false, 0},
      /* keys without a row */
      {VK_SHIFT, "", false, 0},
      {VK_LWIN, "", false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.virtual_key << " '" << c.modifiers << "'"
                                    << (c.brazilian ? " br" : ""));
    EXPECT_EQ(c.code, translate_key(c.virtual_key, mods(c.modifiers), c.brazilian));
  }
}

TEST(KeyCodes, CodesGiveTheirFirstName) {
  struct Case {
    int code;
    const char *name;
  } cases[] = {
      {96, "K_grave"}, {8, "K_BS"},     {9, "K_TAB"}, {13, "K_CR"}, {19, "K_cS"}, {59, "K_semicolon "}, {287, "K_mS"},
      {340, "K_sF1"},  {271, "K_sTAB"}, {32, "K_SP"}, {64, "K_at"}, {0, nullptr}, {-25, nullptr},       {1000, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    if (c.name)
      EXPECT_STREQ(c.name, key_name(c.code));
    else
      EXPECT_EQ(nullptr, key_name(c.code));
  }
}
