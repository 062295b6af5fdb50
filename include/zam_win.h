/* Zam: calls of the Windows driver that a program makes beside those of
 * zam.h. C-compatible. */
#ifndef ZAM_WIN_H
#define ZAM_WIN_H

#include "zam_export.h"

#include "zam.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Maps the element (and its subtree) onto native windows, lays it out and
 * raises a dialog's "MAP_CB". 1 for a null element, else 0. */
ZAM_API int ZamMap(ZamElement *element);

/* Maps the element (and its subtree) inside the mapped container: the new
 * native windows are children of the container's window, so that the
 * container's class places them in its own coordinates. No layout runs
 * (the container's mapping is laid out with its dialog). 1 when an
 * argument is null, the container has no window or is in no dialog, else
 * the element's mapping result. */
ZAM_API int ZamMapInside(ZamElement *element, ZamElement *container);

/* Shows a dialog at (x, y) (mapping it first); any other element gets
 * "VISIBLE" "YES". x and y take the position codes of zam.h (ZAM_CENTER
 * ...); any other value is a screen coordinate in pixels. 1 for a null
 * element, else 0. */
ZAM_API int ZamShowXY(ZamElement *element, int x, int y);
/* ZamShowXY at the element's "X" and "Y"; an unmapped element at
 * ZAM_CURRENT. 1 for a null element, else 0. */
ZAM_API int ZamShow(ZamElement *element);
/* Hides a dialog (ending its popup, if it runs as one); any other element
 * gets "VISIBLE" "NO". 1 for a null element, else 0. */
ZAM_API int ZamHide(ZamElement *element);
/* Shows a dialog at (x, y) and runs a nested message loop, with the other
 * visible dialogs disabled, until it is hidden or a callback returns
 * ZAM_CLOSE. 0 when the loop ran; 1 for a null element, an element that
 * cannot pop up, or a dialog that already runs as a popup (it is only shown
 * again). Elements of a class use their class's POPUP method. */
ZAM_API int ZamPopup(ZamElement *element, int x, int y);

/* Gives the focus to the next element of the focus order (wrapping round
 * the dialog) and returns it; null when nothing can take the focus. */
ZAM_API ZamElement *ZamFocusNext(ZamElement *element);
/* Gives the focus to the element before it in the focus order and returns
 * it; null when the element is not in the order. */
ZAM_API ZamElement *ZamFocusPrevious(ZamElement *element);

/* Around a system modal window that the program or an extension opens
 * itself (a message box, a common dialog), the toolkit's key handling must
 * let the keys through to it: while suspended, key presses go on untouched
 * instead of reaching the elements' key callbacks. suspend is 1 to suspend,
 * 0 to resume; returns the state before the call (1 or 0), which the caller
 * restores afterwards so that calls nest:
 *   int keys = ZamSuspendKeyHandling(1); MessageBoxA(...);
 *   ZamSuspendKeyHandling(keys); */
ZAM_API int ZamSuspendKeyHandling(int suspend);

#ifdef __cplusplus
}
#endif

#endif
