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

#ifdef __cplusplus
}
#endif

#endif /* ZAM_CONTROLS_H */
