/* The layout passes that the core runs for elements without class and
 * through the default class methods. The layout library (toolkit/layout)
 * defines them; it sits in every toolkit archive next to the core, so the
 * core reaches layout at link time, as it reaches the driver (driver.h). */
#ifndef ZAM_CORE_LAYOUT_PASSES_H
#define ZAM_CORE_LAYOUT_PASSES_H

#include "zam.h"

/* Pass 1: expand bits and natural size of the element and, for dialogs,
 * boxes, frames and radios, of its subtree. An element with a class gets
 * compute_expand and its class's SETNATURALSIZE. Returns the expand bits.
 * The built-in SETNATURALSIZE. */
int natural_size(ZamElement *element);

/* Pass 2: the element's current size from the offered width and height,
 * handed down to its children. An element with a class gets its class's
 * SETCURRENTSIZE instead. Returns 0. The built-in SETCURRENTSIZE. */
int current_size(ZamElement *element, int width, int height);

/* The built-in GETSIZE: reads "RASTERSIZE" (pixels) or else "SIZE"
 * (character units: a quarter of the average character width, an eighth of
 * the character height) into width and height (both set to 0 first). Either
 * half may be omitted or be "FULL", "HALF", "THIRD", "QUARTER", "EIGHTH" (a
 * fraction of the screen less the decoration). For a dialog the driver's
 * live "RASTERSIZE" comes first. Returns bit 1 when the width half was
 * given, bit 2 when the height half was. */
int read_size_attributes(ZamElement *element, int *width, int *height);

/* Pass 3: stores x and y in the element and places its children; an element
 * with a class then gets its class's SETPOSITION. Returns 0. The built-in
 * SETPOSITION. */
int place(ZamElement *element, int x, int y);

#endif
