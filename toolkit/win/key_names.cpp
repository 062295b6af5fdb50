/* Key names and their key codes: characters are their own codes (1 to 255),
 * special keys 256 plus the key's PC extended code. */
#include <cstring>

#include "win_driver.h"

namespace {

// One entry of the table that ties a callback name to a key code. A code may have more than one
// name: K_grave and K_quoteleft are both 96, and K_BS and K_cH are both 8.
struct KeyName {
  // Compared whole and case-sensitively by strcmp, so the trailing blank in "K_semicolon " is part
  // of the name, and a lookup without the blank finds nothing.
  const char *name;
  int code;
};

/* Punctuation, the control and editing keys, digits, letters and function
 * keys, each with its Shift ("s"), Ctrl ("c") and Alt ("m") forms. The name
 * of the semicolon ends with a blank. */
const KeyName key_names[] = {
    {"K_exclam", 33},      {"K_quotedbl", 34},    {"K_numbersign", 35}, {"K_dollar", 36},
    {"K_percent", 37},     {"K_ampersand", 38},   {"K_apostrophe", 39}, {"K_parentleft", 40},
    {"K_parentright", 41}, {"K_asterisk", 42},    {"K_plus", 43},       {"K_comma", 44},
    {"K_minus", 45},       {"K_period", 46},      {"K_slash", 47},      {"K_colon", 58},
    {"K_semicolon ", 59},  {"K_less", 60},        {"K_equal", 61},      {"K_greater", 62},
    {"K_question", 63},    {"K_bracketleft", 91}, {"K_backslash", 92},  {"K_bracketright", 93},
    {"K_circum", 94},      {"K_underscore", 95},  {"K_grave", 96},      {"K_quoteleft", 96},
    {"K_at", 64},          {"K_braceleft", 123},  {"K_bar", 124},       {"K_braceright", 125},
    {"K_tilde", 126},      {"K_ESC", 27},         {"K_BS", 8},          {"K_PAUSE", 326},
    {"K_CR", 13},          {"K_sCR", 270},        {"K_SP", 32},         {"K_sSP", 464},
    {"K_cSP", 465},        {"K_TAB", 9},          {"K_sTAB", 271},      {"K_cTAB", 404},
    {"K_mTAB", 421},       {"K_HOME", 327},       {"K_sHOME", 456},     {"K_cHOME", 375},
    {"K_mHOME", 407},      {"K_UP", 328},         {"K_sUP", 457},       {"K_cUP", 397},
    {"K_mUP", 408},        {"K_PGUP", 329},       {"K_sPGUP", 458},     {"K_cPGUP", 388},
    {"K_mPGUP", 409},      {"K_LEFT", 331},       {"K_sLEFT", 459},     {"K_cLEFT", 371},
    {"K_mLEFT", 411},      {"K_RIGHT", 333},      {"K_sRIGHT", 460},    {"K_cRIGHT", 372},
    {"K_mRIGHT", 413},     {"K_END", 335},        {"K_sEND", 461},      {"K_cEND", 373},
    {"K_mEND", 415},       {"K_DOWN", 336},       {"K_sDOWN", 462},     {"K_cDOWN", 401},
    {"K_mDOWN", 416},      {"K_PGDN", 337},       {"K_sPGDN", 463},     {"K_cPGDN", 374},
    {"K_mPGDN", 417},      {"K_INS", 338},        {"K_sINS", 466},      {"K_cINS", 402},
    {"K_mINS", 418},       {"K_DEL", 339},        {"K_sDEL", 467},      {"K_cDEL", 403},
    {"K_mDEL", 419},       {"K_MIDDLE", 332},     {"K_cMIDDLE", 399},   {"K_0", 48},
    {"K_m0", 385},         {"K_1", 49},           {"K_m1", 376},        {"K_2", 50},
    {"K_m2", 377},         {"K_3", 51},           {"K_m3", 378},        {"K_4", 52},
    {"K_m4", 379},         {"K_5", 53},           {"K_m5", 380},        {"K_6", 54},
    {"K_m6", 381},         {"K_7", 55},           {"K_m7", 382},        {"K_8", 56},
    {"K_m8", 383},         {"K_9", 57},           {"K_m9", 384},        {"K_A", 65},
    {"K_a", 97},           {"K_cA", 1},           {"K_mA", 286},        {"K_B", 66},
    {"K_b", 98},           {"K_cB", 2},           {"K_mB", 304},        {"K_C", 67},
    {"K_c", 99},           {"K_cC", 3},           {"K_mC", 302},        {"K_D", 68},
    {"K_d", 100},          {"K_cD", 4},           {"K_mD", 288},        {"K_E", 69},
    {"K_e", 101},          {"K_cE", 5},           {"K_mE", 274},        {"K_F", 70},
    {"K_f", 102},          {"K_cF", 6},           {"K_mF", 289},        {"K_G", 71},
    {"K_g", 103},          {"K_cG", 7},           {"K_mG", 290},        {"K_H", 72},
    {"K_h", 104},          {"K_cH", 8},           {"K_mH", 291},        {"K_I", 73},
    {"K_i", 105},          {"K_cI", 9},           {"K_mI", 279},        {"K_J", 74},
    {"K_j", 106},          {"K_cJ", 10},          {"K_mJ", 292},        {"K_K", 75},
    {"K_k", 107},          {"K_cK", 11},          {"K_mK", 293},        {"K_L", 76},
    {"K_l", 108},          {"K_cL", 12},          {"K_mL", 294},        {"K_M", 77},
    {"K_m", 109},          {"K_cM", 13},          {"K_mM", 306},        {"K_N", 78},
    {"K_n", 110},          {"K_cN", 14},          {"K_mN", 305},        {"K_O", 79},
    {"K_o", 111},          {"K_cO", 15},          {"K_mO", 280},        {"K_P", 80},
    {"K_p", 112},          {"K_cP", 16},          {"K_mP", 281},        {"K_Q", 81},
    {"K_q", 113},          {"K_cQ", 17},          {"K_mQ", 272},        {"K_R", 82},
    {"K_r", 114},          {"K_cR", 18},          {"K_mR", 275},        {"K_S", 83},
    {"K_s", 115},          {"K_cS", 19},          {"K_mS", 287},        {"K_T", 84},
    {"K_t", 116},          {"K_cT", 20},          {"K_mT", 276},        {"K_U", 85},
    {"K_u", 117},          {"K_cU", 21},          {"K_mU", 278},        {"K_V", 86},
    {"K_v", 118},          {"K_cV", 22},          {"K_mV", 303},        {"K_W", 87},
    {"K_w", 119},          {"K_cW", 23},          {"K_mW", 273},        {"K_X", 88},
    {"K_x", 120},          {"K_cX", 24},          {"K_mX", 301},        {"K_Y", 89},
    {"K_y", 121},          {"K_cY", 25},          {"K_mY", 277},        {"K_Z", 90},
    {"K_z", 122},          {"K_cZ", 26},          {"K_mZ", 300},        {"K_F1", 315},
    {"K_sF1", 340},        {"K_cF1", 350},        {"K_mF1", 360},       {"K_F2", 316},
    {"K_sF2", 341},        {"K_cF2", 351},        {"K_mF2", 361},       {"K_F3", 317},
    {"K_sF3", 342},        {"K_cF3", 352},        {"K_mF3", 362},       {"K_F4", 318},
    {"K_sF4", 343},        {"K_cF4", 353},        {"K_mF4", 363},       {"K_F5", 319},
    {"K_sF5", 344},        {"K_cF5", 354},        {"K_mF5", 364},       {"K_F6", 320},
    {"K_sF6", 345},        {"K_cF6", 355},        {"K_mF6", 365},       {"K_F7", 321},
    {"K_sF7", 346},        {"K_cF7", 356},        {"K_mF7", 366},       {"K_F8", 322},
    {"K_sF8", 347},        {"K_cF8", 357},        {"K_mF8", 367},       {"K_F9", 323},
    {"K_sF9", 348},        {"K_cF9", 358},        {"K_mF9", 368},       {"K_F10", 324},
    {"K_sF10", 349},       {"K_cF10", 359},       {"K_mF10", 369},      {"K_F11", 389},
    {"K_sF11", 391},       {"K_cF11", 393},       {"K_mF11", 395},      {"K_F12", 390},
    {"K_sF12", 392},       {"K_cF12", 394},       {"K_mF12", 396},
};

}  // namespace

// Walks the table in order and returns the code of the first entry whose name matches exactly. For
// example, "K_a" gives 97, "K_A" gives 65 and "K_mA" gives 286. Every code in the table is
// positive, so -1 can only mean that no entry matched.
int key_code_of_name(const char *name) {
  // A null name gets the same answer as an unknown one rather than reaching strcmp.
  if (!name) return -1;
  for (const KeyName &key : key_names) {
    // There is no folding of case or blanks, so "k_a" and "K_semicolon" (without the blank) both
    // fall through to -1.
    if (std::strcmp(key.name, name) == 0) return key.code;
  }
  // Reached when the name is absent from the table.
  return -1;
}

// Does the reverse lookup and returns the first name whose code matches. Where a code has several
// names, the entry listed earlier always wins. Code 8 gives "K_BS" and code 96 gives "K_grave". So
// dispatch_key looks up "K_BS" both for Backspace and for Ctrl+H, which translate_key turns into 8
// as well. The same holds for "K_TAB" and "K_CR" over "K_cI" and "K_cM".
const char *key_name(int code) {
  // The search is linear over a few hundred entries for each key press that dispatch_key handles,
  // and its order decides which of several names a shared code gets.
  for (const KeyName &key : key_names) {
    // The pointer returned points into the static table, so it stays valid for the life of the
    // program. For code 59 it includes the trailing blank.
    if (key.code == code) return key.name;
  }
  // Codes without an entry get null. These include the negative codes of the Brazilian layout and
  // codes such as 465 or 399 that do have a name but never reach this path. With null,
  // dispatch_key skips the named callback and tries only "K_ANY" on each element.
  return nullptr;
}
