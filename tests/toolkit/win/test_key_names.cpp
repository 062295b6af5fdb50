/* Key names turn into the key codes that menu labels and key callbacks
 * use: characters are their own codes, special keys 256 plus their PC
 * extended code; names are exact and case-sensitive. */
#include <gtest/gtest.h>

#include "win_driver.h"

TEST(KeyNames, NamesGiveTheirCodes) {
  struct Case {
    const char *name;
    int code;
  } cases[] = {
      {"K_SP", 32},    {"K_exclam", 33}, {"K_0", 48},     {"K_9", 57},       {"K_semicolon ", 59}, {"K_semicolon", -1},
      {"K_at", 64},    {"K_A", 65},      {"K_Z", 90},     {"K_grave", 96},   {"K_quoteleft", 96},  {"K_a", 97},
      {"K_z", 122},    {"K_tilde", 126}, {"K_cA", 1},     {"K_cS", 19},      {"K_BS", 8},          {"K_TAB", 9},
      {"K_CR", 13},    {"K_ESC", 27},    {"K_sCR", 270},  {"K_sTAB", 271},   {"K_mTAB", 421},      {"K_HOME", 327},
      {"K_sDEL", 467}, {"K_cPGDN", 374}, {"K_mUP", 408},  {"K_MIDDLE", 332}, {"K_cMIDDLE", 399},   {"K_PAUSE", 326},
      {"K_sSP", 464},  {"K_cSP", 465},   {"K_F1", 315},   {"K_F10", 324},    {"K_F11", 389},       {"K_F12", 390},
      {"K_sF1", 340},  {"K_sF12", 392},  {"K_cF10", 359}, {"K_mF11", 395},   {"K_m1", 376},        {"K_m9", 384},
      {"K_m0", 385},   {"K_mQ", 272},    {"K_mS", 287},   {"K_mM", 306},     {"k_a", -1},          {"K_s", 115},
      {"K_", -1},      {"", -1},         {nullptr, -1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    EXPECT_EQ(c.code, key_code_of_name(c.name));
  }
}
