/* The spin support that the library sets up at open: the two arrow
 * pictures and the one timer that repeats a held arrow for every spin
 * control. The timer's record says which arrow is held, its attributes with
 * which keys; the repeat period shortens the longer the arrow is held. */
#include <cstdio>
#include <cstdlib>

#include "spin.h"
#include <windows.h>

namespace {

ZamElement *spin_timer = nullptr;

/* Keys among the elements' records: a spin's link, the timer's hold. */
const char link_key = 0;
const char hold_key = 0;

struct Hold {
  unsigned long long arrow_serial;
  HWND window;
};

void free_record(ZamElement *, void *record) { std::free(record); }

/* The element a serial kept in a record names, null once it is gone. */
ZamElement *linked(void *record) {
  return record ? ZamElementFromSerial(*static_cast<unsigned long long *>(record)) : nullptr;
}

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
bool still_held(const Hold *hold, ZamElement *arrow) {
  if (!hold->window) return true; /* no press recorded a window: none to lose */
  return ZamGetNativeHandle(arrow) == hold->window && GetCapture() == hold->window;
}

int spin_repeat(ZamElement *timer) {
  auto *hold = static_cast<Hold *>(ZamGetElementRecord(timer, &hold_key));
  ZamElement *arrow = hold ? ZamElementFromSerial(hold->arrow_serial) : nullptr;
  if (!arrow || !still_held(hold, arrow)) {
    ZamSetAttribute(timer, "RUN", "NO");
    spin_hold(timer, nullptr, nullptr);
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

void spin_link(ZamElement *element, ZamElement *box) {
  if (!element) return;
  auto *serial = box ? static_cast<unsigned long long *>(std::malloc(sizeof(unsigned long long))) : nullptr;
  if (serial) *serial = ZamElementSerial(box);
  if (ZamSetElementRecord(element, &link_key, serial, free_record) != 0) std::free(serial);
}

ZamElement *spin_own_link(ZamElement *element) { return linked(ZamGetElementRecord(element, &link_key)); }

ZamElement *spin_linked_box(ZamElement *element) {
  if (!ZamIsElementAlive(element)) return nullptr;
  for (ZamElement *e = element; e; e = ZamGetParent(e)) {
    if (void *record = ZamGetElementRecord(e, &link_key)) return linked(record);
  }
  return nullptr;
}

void spin_hold(ZamElement *timer, ZamElement *arrow, void *window) {
  if (!timer) return;
  Hold *hold = arrow ? static_cast<Hold *>(std::malloc(sizeof(Hold))) : nullptr;
  if (hold) *hold = {ZamElementSerial(arrow), static_cast<HWND>(window)};
  if (ZamSetElementRecord(timer, &hold_key, hold, free_record) != 0) std::free(hold);
}

int spin_holding(ZamElement *timer) { return ZamGetElementRecord(timer, &hold_key) ? 1 : 0; }

int spin_call(ZamElement *arrow, int increment) {
  ZamElement *box = spin_linked_box(arrow);
  if (!box) return ZAM_DEFAULT;
  ZamCallback callback = ZamGetCallback(box, "SPIN_CB");
  if (!callback) return ZAM_DEFAULT;
  typedef int (*SpinCallback)(ZamElement *, int);
  return reinterpret_cast<SpinCallback>(reinterpret_cast<void (*)(void)>(callback))(box, increment);
}

ZamElement *spin_shared_timer(void) { return spin_timer; }

void spin_open(void) {
  make_arrow("ZamSpinUpImage", up_rows);
  make_arrow("ZamSpinDownImage", down_rows);
  spin_timer = ZamTimer();
  if (spin_timer) ZamSetCallback(spin_timer, "ACTION_CB", ZAM_CALLBACK(&spin_repeat));
}

void spin_close(void) {
  destroy_named("ZamSpinUpImage");
  destroy_named("ZamSpinDownImage");
  if (spin_timer) ZamDestroy(spin_timer);
  spin_timer = nullptr;
}
