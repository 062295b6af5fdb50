/* The mouse status text that every mouse callback receives, and the mouse
 * capture that a canvas takes while a button is down. Both are shared by
 * all canvases: there is one pointer. */
#include "win_driver.h"

namespace {

/* Shift, Control, buttons 1 2 3, "D" and the end of the text. */
char status[8];
bool capture_flag = false;

}  // namespace

char *mouse_status(WPARAM key_state, bool double_click) {
  status[0] = (key_state & MK_SHIFT) ? 'S' : ' ';
  status[1] = (key_state & MK_CONTROL) ? 'C' : ' ';
  status[2] = (key_state & MK_LBUTTON) ? '1' : ' ';
  status[3] = (key_state & MK_MBUTTON) ? '2' : ' ';
  status[4] = (key_state & MK_RBUTTON) ? '3' : ' ';
  status[5] = double_click ? 'D' : '\0';
  status[6] = '\0';
  status[7] = '\0';
  return status;
}

void mouse_status_button(char button) {
  if (button >= '1' && button <= '3') status[2 + (button - '1')] = button;
}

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
