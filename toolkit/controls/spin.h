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

/* The link from a spin to the element whose "SPIN_CB" it calls, kept among
 * the spin box's records (by serial: a link to an element that is gone
 * leads nowhere). spin_link sets element's own link (a null box removes it);
 * spin_own_link reads element's own, spin_linked_box the nearest one among
 * element and its ancestors, null when none or when its box is gone. */
void spin_link(ZamElement *element, ZamElement *box);
ZamElement *spin_own_link(ZamElement *element);
ZamElement *spin_linked_box(ZamElement *element);

/* "SPIN_CB" of the box that the arrow is linked to, called with the
 * increment; ZAM_DEFAULT without one. */
int spin_call(ZamElement *arrow, int increment);

/* The arrow the timer repeats, kept among the timer's records with the
 * window that holds the mouse (null: none to lose). A null arrow forgets
 * the hold. spin_holding: 1 while a hold is kept. */
void spin_hold(ZamElement *timer, ZamElement *arrow, void *window);
int spin_holding(ZamElement *timer);

#endif
