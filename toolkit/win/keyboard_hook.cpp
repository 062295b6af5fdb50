/* The driver's keyboard message hook: suspended while a system dialog runs
 * its own loop. The hook is not built yet, so there is nothing to suspend:
 * the calls exist so that the dialogs already pause it in the right places. */
#include "win_driver.h"

int keyboard_hook_suspend(void) { return 0; }

void keyboard_hook_resume(int) {}
