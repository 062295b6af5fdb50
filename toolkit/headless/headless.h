/* The headless driver: no window system. Elements are never mapped,
 * attributes only live in the environments, and text is measured with
 * fixed metrics (average character width 6, height 13). These calls let
 * tests look at what the core asked of the driver. */
#ifndef ZAM_HEADLESS_H
#define ZAM_HEADLESS_H

#include "zam.h"

#define HEADLESS_CHAR_WIDTH 6
#define HEADLESS_CHAR_HEIGHT 13
#define HEADLESS_SCREEN_WIDTH 1024
#define HEADLESS_SCREEN_HEIGHT 768

/* Period of the running system timer `identifier` (1 to 32), 0 if stopped. */
int headless_timer_period(int identifier);
/* The idle function installed through "IDLE_ACTION", or null. */
ZamCallback headless_idle_function(void);
/* Number of attribute settings that reached the driver so far. */
long headless_attribute_calls(void);
/* Number of native objects destroyed so far. */
long headless_destroyed_natives(void);

#endif
