/*
 * zam_controls.h - the extra-controls library: the value slider "val" and
 * the registration of the library's other classes. Plain C: usable from C
 * and C++.
 *
 * The value slider picks a real number between "MIN" and "MAX" (default 0
 * and 1) with the mouse (press, drag), the wheel and the keys Home, End,
 * arrows, Page Up and Page Down. Attributes: "VALUE", "MIN", "MAX", "STEP"
 * and "PAGESTEP" (fractions of the range, default 0.01 and 0.1),
 * "SHOWTICKS", "ACTIVE", "TYPE" ("HORIZONTAL" or "VERTICAL"),
 * "HANDLER_IMAGE", "HANDLER_IMAGE_INACTIVE". Callbacks, each called as
 * int cb(ZamElement *slider, double value): "BUTTON_PRESS_CB",
 * "MOUSEMOVE_CB" (drag and held keys), "BUTTON_RELEASE_CB".
 */
#ifndef ZAM_CONTROLS_H
#define ZAM_CONTROLS_H

#include "zam.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the library's classes; call it after ZamOpen. 0, or -1 when the
 * library is already open. */
int ZamControlsOpen(void);

/* Closes the library (nothing unless it is open). */
void ZamControlsClose(void);

/* A new value slider; type "HORIZONTAL" or "VERTICAL" (null: horizontal). */
ZamElement *ZamVal(const char *type);

/* ---- Spin buttons ------------------------------------------------------
 * Two small arrow buttons, up above down, that report increments to the
 * callback "SPIN_CB", called as int cb(ZamElement *box, int increment) on
 * the box that holds them. A left press reports 1 (up) or -1 (down), 2 or
 * -2 with Shift, 10 or -10 with Control, 100 or -100 with both; while the
 * press is held the same increment is reported again after 400 ms and then
 * every 50 ms, faster still after a while. The space bar on a focused arrow
 * reports 1, Shift+space 2 and Control+space 10 (negative on the down
 * arrow). All spins share one repeat timer: one arrow repeats at a time. */

/* The two arrows in a vertical box; "SPIN_CB" is looked up on that box. */
ZamElement *ZamSpin(void);

/* A horizontal box holding child and, right of it, a spin; "SPIN_CB" is
 * looked up on the horizontal box (not on the spin's own box). Null for a
 * null child. */
ZamElement *ZamSpinbox(ZamElement *child);

#ifdef __cplusplus
}
#endif

#endif /* ZAM_CONTROLS_H */
