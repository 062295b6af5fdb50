/* The mouse status text that every mouse callback receives, and the mouse
 * capture that a canvas takes while a button is down. The canvases share
 * one text and one capture flag: there is one pointer. */
#include "win_driver.h"

namespace {

/* The canvases' text. */
char status[mouse_status_size];
bool capture_flag = false;

}  // namespace

void write_mouse_status(char *text, WPARAM key_state, bool double_click) {
  text[0] = (key_state & MK_SHIFT) ? 'S' : ' ';
  text[1] = (key_state & MK_CONTROL) ? 'C' : ' ';
  text[2] = (key_state & MK_LBUTTON) ? '1' : ' ';
  text[3] = (key_state & MK_MBUTTON) ? '2' : ' ';
  text[4] = (key_state & MK_RBUTTON) ? '3' : ' ';
  text[5] = double_click ? 'D' : '\0';
  text[6] = '\0';
  text[7] = '\0';
}

void mark_released_button(char *text, char button) {
  if (button >= '1' && button <= '3') text[2 + (button - '1')] = button;
}

char *mouse_status(WPARAM key_state, bool double_click) {
  write_mouse_status(status, key_state, double_click);
  return status;
}

void mouse_status_button(char button) { mark_released_button(status, button); }

void capture_mouse(HWND window) {
  SetCapture(window);
  capture_flag = true;
}

void release_mouse(void) {
  if (!capture_flag) return;
  capture_flag = false;
  ReleaseCapture();
}

bool mouse_captured(void) { return capture_flag; }
