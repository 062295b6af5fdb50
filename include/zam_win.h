/* Zam: calls of the Windows driver that a program makes beside those of
 * zam.h. C-compatible. */
#ifndef ZAM_WIN_H
#define ZAM_WIN_H

#include "zam.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Maps the element (and its subtree) onto native windows, lays it out and
 * raises a dialog's "MAP_CB". 1 for a null element, else 0. */
int ZamMap(ZamElement *element);

#ifdef __cplusplus
}
#endif

#endif
