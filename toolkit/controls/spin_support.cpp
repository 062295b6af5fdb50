/* The spin support that the library sets up at open: the two arrow
 * pictures and the one timer that repeats a held arrow for every spin
 * control. The timer's attributes say which arrow is held and with which
 * keys; the repeat period shortens the longer the arrow is held. */
#include <cstdio>
#include <cstdlib>

#include "attributes.h"
#include "names.h"
#include "spin.h"
#include "win_driver.h"
#include "function_casts.h"

namespace {

ZamElement *spin_timer = nullptr;

/* 9 x 6 arrows, index 1 showing the background of the button. */
const char *const up_rows[6] = {"111111111", "111101111", "111000111", "110000011", "100000001", "000000000"};
const char *const down_rows[6] = {"000000000", "100000001", "110000011", "111000111", "111101111", "111111111"};

void make_arrow(const char *name, const char *const rows[6]) {
  unsigned char pixels[6 * 9];
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) pixels[y * 9 + x] = rows[y][x] == '1' ? 1 : 0;
  ZamElement *image = ZamImage(9, 6, pixels);
  if (!image) return;
  ZamStoreAttribute(image, "0", "0 0 0");
  ZamStoreAttribute(image, "1", "BGCOLOR");
  ZamSetHandle(name, image);
}

void destroy_named(const char *name) {
  ZamElement *image = ZamGetHandle(name);
  if (image) ZamDestroy(image);
}

/* Restarts the timer so that a new period takes effect. */
void restart(ZamElement *timer, const char *period) {
  ZamSetAttribute(timer, "RUN", "NO");
  ZamStoreAttribute(timer, "TIME", period);
  ZamSetAttribute(timer, "RUN", "YES");
}

/* An arrow pressed with the mouse is held while the window it was pressed
 * in still belongs to it and keeps the mouse captured (the button takes the
 * capture on the press, so the release comes to it wherever it happens).
 * The window is looked up, never the arrow: a destroyed arrow took its
 * window with it, and a capture lost without a release (another window
 * took it) ends the hold as a release would. */
bool still_held(ZamElement *timer, ZamElement *arrow) {
  HWND window = reinterpret_cast<HWND>(env_get_attribute(timer, "_ZAMSPIN_WINDOW"));
  if (!window) return true; /* no press recorded a window: none to lose */
  return element_of_window(window) == arrow && GetCapture() == window;
}

int spin_repeat(ZamElement *timer) {
  ZamElement *arrow = reinterpret_cast<ZamElement *>(ZamGetAttribute(timer, "_ZAMSPIN_SELF"));
  if (!arrow || !still_held(timer, arrow)) {
    ZamSetAttribute(timer, "RUN", "NO");
    env_set_attribute(timer, "_ZAMSPIN_SELF", nullptr);
    env_set_attribute(timer, "_ZAMSPIN_WINDOW", nullptr);
    return ZAM_DEFAULT;
  }
  const char *status = ZamGetAttribute(timer, "_ZAMSPIN_STATUS");
  int direction = ZamGetInt(timer, "_ZAMSPIN_DIR");
  int count = ZamGetInt(timer, "_ZAMSPIN_COUNT");
  if (count == 0)
    restart(timer, "50");
  else if (count == 14)
    restart(timer, "25");
  else if (count == 34)
    restart(timer, "10");
  char text[16];
  std::snprintf(text, sizeof text, "%d", count + 1);
  ZamStoreAttribute(timer, "_ZAMSPIN_COUNT", text);
  return spin_call(arrow, spin_increment(direction, status));
}

}  // namespace

int spin_increment(int direction, const char *status) {
  bool shift = status && status[0] == 'S';
  bool control = status && status[0] != '\0' && status[1] == 'C';
  if (!control) return shift ? 2 * direction : direction;
  return shift ? 100 * direction : 10 * direction;
}

int spin_call(ZamElement *arrow, int increment) {
  ZamElement *box = reinterpret_cast<ZamElement *>(ZamGetAttribute(arrow, "_ZAMSPIN_BOX"));
  if (!box) return ZAM_DEFAULT;
  ZamCallback callback = get_callback(box, "SPIN_CB");
  if (!callback) return ZAM_DEFAULT;
  typedef int (*SpinCallback)(ZamElement *, int);
  return reinterpret_cast<SpinCallback>(reinterpret_cast<void (*)(void)>(callback))(box, increment);
}

ZamElement *spin_shared_timer(void) { return spin_timer; }

void spin_open(void) {
  make_arrow("ZamSpinUpImage", up_rows);
  make_arrow("ZamSpinDownImage", down_rows);
  spin_timer = ZamTimer();
  if (spin_timer) ZamSetCallback(spin_timer, "ACTION_CB", as_callback(&spin_repeat));
}

void spin_close(void) {
  destroy_named("ZamSpinUpImage");
  destroy_named("ZamSpinDownImage");
  if (spin_timer) ZamDestroy(spin_timer);
  spin_timer = nullptr;
}
