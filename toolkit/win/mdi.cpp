/* MDI frames: closing their children. */
#include "win_driver.h"

int close_mdi_children(ZamElement *) { return 0; }
