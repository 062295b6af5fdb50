/* The "timer" class: an invisible element that calls its "ACTION_CB"
 * periodically while "RUN" is "YES". Slot n runs system timer n + 1. */
#include "timer.h"

#include <cstring>

#include "driver.h"
#include "element.h"
#include "names.h"
#include "text.h"

namespace {

// Slot n holds the running element whose id is n; a null slot is free for the next timer_start.
ZamElement *timer_slots[TIMER_SLOTS];

void timer_start(ZamElement *element) {
  // The element's id doubles as its slot number: -1, set by timer_create and timer_stop, means not
  // running.
  if (element->id >= 0) return; /* already running */
  int period = ZamGetInt(element, "TIME");
  if (period == 0) return;
  // When all 32 slots are taken, the loop ends without starting anything and the id stays -1.
  for (int slot = 0; slot < TIMER_SLOTS; ++slot) {
    if (!timer_slots[slot]) {
      timer_slots[slot] = element;
      element->id = slot;
      // System timer ids start at 1: slot 0 runs timer 1, and timer_fire(1) finds the element
      // again in slot 0.
      driver_timer_start(slot + 1, period);
      return;
    }
  }
}

void timer_stop(ZamElement *element) {
  if (element->id < 0) return;
  int slot = element->id;
  driver_timer_stop(slot + 1);
  // The slot is cleared only while it still holds this element.
  if (slot < TIMER_SLOTS && timer_slots[slot] == element) timer_slots[slot] = nullptr;
  element->id = -1;
}

ZamElement *timer_create(ZamClass *element_class, void **) {
  if (!element_class) return nullptr;
  ZamElement *element = ZamUser();
  if (element) element->id = -1;
  return element;
}

int timer_set_attribute(ZamElement *element, const char *name, const char *value) {
  if (!element || !name || std::strcmp(name, "RUN") != 0) return 0;
  // Only exactly "YES" starts the timer; any other RUN value, "yes" included, stops it.
  if (text_is_yes(value)) {
    timer_start(element);
  } else {
    timer_stop(element);
  }
  return 0;
}

void timer_destroy(ZamElement *element) {
  // Stopping first frees the slot and the system timer, so timer_fire can no longer reach the
  // element.
  if (element) timer_stop(element);
}

}  // namespace

void timer_register(void) {
  // The slots are emptied on every ZamOpen, so no element from an earlier session is left in one.
  for (ZamElement *&slot : timer_slots) slot = nullptr;
  ZamClass *element_class = ZamNewClass("timer", nullptr);
  if (!element_class) return;
  ZamSetClassMethod(element_class, "CREATE", ZAM_METHOD(&timer_create));
  ZamSetClassMethod(element_class, "SETATTR", ZAM_METHOD(&timer_set_attribute));
  ZamSetClassMethod(element_class, "DESTROY", ZAM_METHOD(&timer_destroy));
  driver_open_timer();
}

int timer_fire(int identifier) {
  // Ids outside 1 to 32, or an empty slot, fall back to ZAM_DEFAULT.
  if (identifier < 1 || identifier > TIMER_SLOTS) return ZAM_DEFAULT;
  ZamElement *element = timer_slots[identifier - 1];
  if (!element) return ZAM_DEFAULT;
  ZamCallback callback = get_callback(element, "ACTION_CB");
  if (!callback) return ZAM_DEFAULT;
  return callback(element);
}

ZamElement *timer_in_slot(int slot) {
  if (slot < 0 || slot >= TIMER_SLOTS) return nullptr;
  return timer_slots[slot];
}

ZamElement *ZamTimer(void) { return ZamCreateNoArgs("timer"); }
