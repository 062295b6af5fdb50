/* Virtual keys to the toolkit's key codes. Codes 1 to 255 are characters;
 * special keys are 256 plus their PC extended key code, so they never
 * collide with characters.
 *
 * For now only the keys a canvas most needs are translated: letters,
 * digits, space, Enter, Escape, the four arrows, Home, End, Page Up and
 * Page Down (the value slider's keys), each with its plain,
 * Shift, Control and Alt code. Every other key gives 0 (no code, no
 * callback). The rest of the table (function keys, editing keys, Tab,
 * punctuation, the keypad, the Brazilian layout, Caps Lock) goes into this
 * function, and only here. */
#include "win_driver.h"

namespace {

/* One row: the virtual key and its codes without modifier, with Shift,
 * with Control and with Alt; 0 where the combination has no code. */
struct KeyRow {
  int virtual_key;
  int plain, shift, control, alt;
};

const KeyRow special_keys[] = {
    {VK_RETURN, 13, 270, 0, 0},     {VK_ESCAPE, 27, 27, 0, 0},     {VK_SPACE, 32, 464, 465, 0},
    {VK_UP, 328, 457, 397, 408},    {VK_LEFT, 331, 459, 371, 411}, {VK_RIGHT, 333, 460, 372, 413},
    {VK_DOWN, 336, 462, 401, 416},  {VK_HOME, 327, 456, 375, 407}, {VK_END, 335, 461, 373, 415},
    {VK_PRIOR, 329, 458, 388, 409}, {VK_NEXT, 337, 463, 374, 417},
};

/* Shifted digits 0 to 9 and the Alt codes of the digits 0 to 9. */
const int shifted_digits[10] = {41, 33, 64, 35, 36, 37, 94, 38, 42, 40};
const int alt_digits[10] = {385, 376, 377, 378, 379, 380, 381, 382, 383, 384};
/* Alt + letter: 256 plus the letter key's scan code, A to Z. */
const int alt_letters[26] = {286, 304, 302, 288, 274, 289, 290, 291, 279, 292, 293, 294, 306,
                             305, 280, 281, 272, 275, 287, 276, 278, 303, 273, 301, 277, 300};

bool key_down(int virtual_key) { return (GetKeyState(virtual_key) & 0x8000) != 0; }

bool row_of(int virtual_key, KeyRow *row) {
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
  for (const KeyRow &special : special_keys) {
    if (special.virtual_key == virtual_key) {
      *row = special;
      return true;
    }
  }
  return false;
}

}  // namespace

int key_code(WPARAM virtual_key) {
  KeyRow row;
  if (virtual_key > 0xFF || !row_of(static_cast<int>(virtual_key), &row)) return 0;
  if (key_down(VK_CONTROL)) return row.control;
  if (key_down(VK_MENU)) return row.alt;
  return key_down(VK_SHIFT) ? row.shift : row.plain;
}
