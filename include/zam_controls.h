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

#include "zam_export.h"

#include "zam.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the library's classes; call it after ZamOpen. 0, or -1 when the
 * library is already open. */
ZAM_API int ZamControlsOpen(void);

/* Closes the library (nothing unless it is open). */
ZAM_API void ZamControlsClose(void);

/* A new value slider; type "HORIZONTAL" or "VERTICAL" (null: horizontal). */
ZAM_API ZamElement *ZamVal(const char *type);

/* ---- Absolute-position box and split box ---------------------------------
 *
 * The absolute-position box "cbox" shows each child at its natural size at
 * the pixel position of its own "CX" and "CY" (absent: 0; negative values
 * count as 0, values beyond 32767 as 32767), inside a box whose size comes
 * from its own "RASTERSIZE" or "SIZE" alone (none: 0 x 0). It never
 * expands. The movable variant lets the user drag each child inside the
 * box with the left button (it turns the global "MOUSEHOOK" on); the new
 * place is stored in the child's "CX" and "CY".
 *
 * The split box "sbox" holds one child and a 5-pixel handle on the side
 * named by "DIRECTION" ("NORTH", "SOUTH", "WEST" or "EAST", exactly; the
 * default is "EAST"). Dragging the handle with the mouse makes the box and
 * its child wider (west, east) or taller (north, south), never smaller than
 * the child's natural size, and lays the dialog out again. "COLOR" is the
 * handle's colour; "RASTERSIZE" or "SIZE" set on a mapped split box asks
 * for that size. Without a child the box is the handle alone. */

/* A new absolute-position box holding the children (ended by null). */
ZAM_API ZamElement *ZamCbox(ZamElement *child, ...);
/* The same with a null-terminated array of children. */
ZAM_API ZamElement *ZamCboxFromArray(ZamElement **children);
/* An absolute-position box whose children the user can move. */
ZAM_API ZamElement *ZamCboxMovable(ZamElement *child, ...);
ZAM_API ZamElement *ZamCboxMovableFromArray(ZamElement **children);
/* A new split box around the child (null: the handle alone). */
ZAM_API ZamElement *ZamSbox(ZamElement *child);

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
ZAM_API ZamElement *ZamSpin(void);

/* A horizontal box holding child and, right of it, a spin; "SPIN_CB" is
 * looked up on the horizontal box (not on the spin's own box). Null for a
 * null child. */
ZAM_API ZamElement *ZamSpinbox(ZamElement *child);

#ifdef __cplusplus
}
#endif

#endif /* ZAM_CONTROLS_H */
