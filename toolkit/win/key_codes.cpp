/* Virtual keys to the toolkit's key codes. Codes 1 to 255 are characters;
 * special keys are 256 plus their PC extended key code, so they never
 * collide with characters. Characters above 127 of the Brazilian layout
 * are their ISO 8859-1 codes as signed bytes (negative).
 *
 * One row per virtual key gives its code without modifier, with Shift,
 * with Control and with Alt; 0 where the combination has no code. The
 * Brazilian layout has a few rows of its own, looked at first; its Control
 * column holds what AltGr gives (Windows reports AltGr as Ctrl + Alt). */
#include "win_driver.h"

namespace {

struct KeyRow {
  int virtual_key;
  int plain, shift, control, alt;
};

const KeyRow general_keys[] = {
    {VK_BACK, 8, 8, 0, 0},           {VK_TAB, 9, 271, 404, 421},      {VK_RETURN, 13, 270, 0, 0},
    {VK_ESCAPE, 27, 27, 0, 0},       {VK_SPACE, 32, 464, 465, 0},     {VK_CLEAR, 332, 0, 399, 0},
    {VK_PAUSE, 326, 0, 0, 0},        {VK_HOME, 327, 456, 375, 407},   {VK_UP, 328, 457, 397, 408},
    {VK_PRIOR, 329, 458, 388, 409},  {VK_LEFT, 331, 459, 371, 411},   {VK_END, 335, 461, 373, 415},
    {VK_RIGHT, 333, 460, 372, 413},  {VK_DOWN, 336, 462, 401, 416},   {VK_NEXT, 337, 463, 374, 417},
    {VK_INSERT, 338, 466, 402, 418}, {VK_DELETE, 339, 467, 403, 419}, {VK_OEM_1, 59, 58, 0, 0},
    {VK_OEM_PLUS, 61, 43, 0, 0},     {VK_OEM_COMMA, 44, 60, 0, 0},    {VK_OEM_MINUS, 45, 95, 0, 0},
    {VK_OEM_PERIOD, 46, 62, 0, 0},   {VK_OEM_2, 47, 63, 0, 0},        {VK_OEM_3, 96, 126, 0, 0},
    {VK_OEM_4, 91, 123, 0, 0},       {VK_OEM_5, 92, 124, 0, 0},       {VK_OEM_6, 93, 125, 0, 0},
    {VK_OEM_7, 39, 34, 0, 0},        {VK_OEM_102, 92, 124, 0, 0},     {VK_MULTIPLY, 42, 0, 0, 0},
    {VK_ADD, 43, 0, 0, 0},           {VK_SUBTRACT, 45, 0, 0, 0},      {VK_DECIMAL, 46, 0, 0, 0},
    {VK_DIVIDE, 47, 0, 0, 0},
};

const KeyRow brazilian_keys[] = {
    {'1', 49, 33, -71, 376},       {'2', 50, 64, -78, 377},
    {'3', 51, 35, -77, 378},       {'4', 52, 36, -93, 379},
    {'5', 53, 37, -94, 380},       {'6', 54, 94, -84, 381},
    {VK_OEM_PLUS, 61, 43, -89, 0}, {VK_OEM_1, -25, -57, 0, 0},
    {VK_OEM_2, 59, 58, 0, 0},      {VK_OEM_3, 39, 34, 0, 0},
    {VK_OEM_4, 96, -76, 0, 0},     {VK_OEM_5, 93, 125, -70, 0},
    {VK_OEM_6, 91, 123, -86, 0},   {VK_OEM_7, 94, 126, 0, 0},
    {VK_OEM_102, 92, 124, 0, 0},   {0xC1 /* VK_ABNT_C1 */, 47, 63, -80, 0},
};

/* Shifted digits 0 to 9 and the Alt codes of the digits 0 to 9. */
const int shifted_digits[10] = {41, 33, 64, 35, 36, 37, 94, 38, 42, 40};
const int alt_digits[10] = {385, 376, 377, 378, 379, 380, 381, 382, 383, 384};
/* Alt + letter: 256 plus the letter key's scan code, A to Z. */
const int alt_letters[26] = {286, 304, 302, 288, 274, 289, 290, 291, 279, 292, 293, 294, 306,
                             305, 280, 281, 272, 275, 287, 276, 278, 303, 273, 301, 277, 300};
/* F1 to F12, plain, Shift, Control and Alt. */
const int function_keys[12][4] = {
    {315, 340, 350, 360}, {316, 341, 351, 361}, {317, 342, 352, 362}, {318, 343, 353, 363},
    {319, 344, 354, 364}, {320, 345, 355, 365}, {321, 346, 356, 366}, {322, 347, 357, 367},
    {323, 348, 358, 368}, {324, 349, 359, 369}, {389, 391, 393, 395}, {390, 392, 394, 396},
};

bool find_row(const KeyRow *rows, size_t count, int virtual_key, KeyRow *row) {
  for (size_t i = 0; i < count; ++i) {
    if (rows[i].virtual_key == virtual_key) {
      *row = rows[i];
      return true;
    }
  }
  return false;
}

bool general_row(int virtual_key, KeyRow *row) {
  if (virtual_key >= 'A' && virtual_key <= 'Z') {
    int letter = virtual_key - 'A';
    *row = {virtual_key, 'a' + letter, 'A' + letter, 1 + letter, alt_letters[letter]};
    return true;
  }
  if (virtual_key >= '0' && virtual_key <= '9') {
    int digit = virtual_key - '0';
    *row = {virtual_key, virtual_key, shifted_digits[digit], 0, alt_digits[digit]};
    return true;
  }
  if (virtual_key >= VK_NUMPAD0 && virtual_key <= VK_NUMPAD9) {
    int digit = virtual_key - VK_NUMPAD0;
    *row = {virtual_key, '0' + digit, '0' + digit, 0, alt_digits[digit]};
    return true;
  }
  if (virtual_key >= VK_F1 && virtual_key <= VK_F12) {
    const int *codes = function_keys[virtual_key - VK_F1];
    *row = {virtual_key, codes[0], codes[1], codes[2], codes[3]};
    return true;
  }
  return find_row(general_keys, sizeof general_keys / sizeof general_keys[0], virtual_key, row);
}

bool key_down(int virtual_key) { return (GetKeyState(virtual_key) & 0x8000) != 0; }
bool key_toggled(int virtual_key) { return (GetKeyState(virtual_key) & 0x0001) != 0; }

}  // namespace

int translate_key(int virtual_key, KeyModifiers modifiers, bool brazilian) {
  KeyRow row;
  bool found =
      brazilian && find_row(brazilian_keys, sizeof brazilian_keys / sizeof brazilian_keys[0], virtual_key, &row);
  if (!found && !general_row(virtual_key, &row)) return 0;
  if (modifiers.control) return row.control;
  if (modifiers.alt) return row.alt;
  if (!modifiers.caps_lock) return modifiers.shift ? row.shift : row.plain;
  /* Caps Lock turns the letters round: Shift then gives the lower case,
   * and everything else keeps its unshifted code. */
  bool letter = (row.plain >= 'a' && row.plain <= 'z') || row.plain == -25;
  return (!modifiers.shift && letter) ? row.shift : row.plain;
}

int key_code(WPARAM virtual_key) {
  if (virtual_key > 0xFF) return 0;
  KeyModifiers modifiers;
  modifiers.shift = key_down(VK_SHIFT);
  modifiers.control = key_down(VK_CONTROL);
  modifiers.alt = key_down(VK_MENU);
  modifiers.caps_lock = key_toggled(VK_CAPITAL);
  uintptr_t layout = reinterpret_cast<uintptr_t>(GetKeyboardLayout(0));
  bool brazilian = ((layout >> 16) & 0xFFFF) == 0x0416;
  return translate_key(static_cast<int>(virtual_key), modifiers, brazilian);
}
