/* The timer class (internal part). */
#ifndef ZAM_CORE_TIMER_H
#define ZAM_CORE_TIMER_H

#include "zam.h"

#define TIMER_SLOTS 32

/* Registers the "timer" class and empties the slot table (ZamOpen). */
void timer_register(void);
/* Called by the driver for the system timer `identifier` (1 to 32): runs
 * the timer's "ACTION_CB" and returns its result, ZAM_DEFAULT when there is
 * none. The driver posts the quit message on ZAM_CLOSE. */
int timer_fire(int identifier);
/* The element running in slot (0 to 31), or null. */
ZamElement *timer_in_slot(int slot);

#endif
