/* The spin support shared by every spin control: the arrow pictures
 * "ZamSpinUpImage" and "ZamSpinDownImage" and one repeat timer, made by
 * ZamControlsOpen and destroyed by ZamControlsClose. */
#ifndef ZAM_CONTROLS_SPIN_H
#define ZAM_CONTROLS_SPIN_H

#include "zam.h"

void spin_open(void);
void spin_close(void);

/* The timer that repeats a held arrow (null while the library is closed). */
ZamElement *spin_shared_timer(void);

/* The increment of a press on an arrow of direction 1 or -1 with the mouse
 * status text of the press: 1, 2 with Shift, 10 with Control, 100 with
 * both, times the direction. */
int spin_increment(int direction, const char *status);

/* "SPIN_CB" of the box that the arrow's "_ZAMSPIN_BOX" names, called with
 * the increment; ZAM_DEFAULT without one. */
int spin_call(ZamElement *arrow, int increment);

#endif
