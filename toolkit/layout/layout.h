/* Layout: gives every element of a dialog a size and a position in pixels.
 *
 * Three passes over the element tree, always in this order: natural sizes
 * bottom-up (natural_size), current sizes top-down (current_size) and
 * positions top-down (place); then apply_geometry moves and sizes the
 * native windows to match. Positions are relative to the client area of the
 * dialog holding the element. Text is measured through the driver
 * (driver_char_size, driver_line_extent, ...), so the arithmetic is the same
 * with the Windows driver and with the headless driver's fixed metrics.
 *
 * Include from the driver as "../layout/layout.h". */
#ifndef ZAM_LAYOUT_H
#define ZAM_LAYOUT_H

#include "zam.h"

/* Installs natural_size, current_size, read_size_attributes and place as
 * the core's layout hooks, so that elements without class and the default
 * class methods reach them. Idempotent; layout and relayout install them
 * too, and a driver calls it while opening. */
void layout_install(void);

/* The built-in GETSIZE: reads "RASTERSIZE" (pixels) or else "SIZE"
 * (character units: a quarter of the average character width, an eighth of
 * the character height) into width and height (both set to 0 first). Either
 * half may be omitted or be "FULL", "HALF", "THIRD", "QUARTER", "EIGHTH" (a
 * fraction of the screen less the decoration). For a dialog the driver's
 * live "RASTERSIZE" comes first. Returns bit 1 when the width half was
 * given, bit 2 when the height half was. */
int read_size_attributes(ZamElement *element, int *width, int *height);

/* Sets the element's expand bits from "EXPAND" (inherited, driver default):
 * absent or "YES" 0xF0, "NO" 0, "HORIZONTAL" 0xC0, anything else 0x30. */
void compute_expand(ZamElement *element);

/* Pass 1: expand bits and natural size of the element and, for dialogs,
 * boxes, frames and radios, of its subtree. An element with a class gets
 * compute_expand and its class's SETNATURALSIZE. Returns the expand bits. */
int natural_size(ZamElement *element);

/* Pass 2: the element's current size from the offered width and height,
 * handed down to its children. An element with a class gets its class's
 * SETCURRENTSIZE instead. Returns 0. */
int current_size(ZamElement *element, int width, int height);

/* Pass 3: stores x and y in the element and places its children; an element
 * with a class then gets its class's SETPOSITION. Returns 0. */
int place(ZamElement *element, int x, int y);

/* Runs the three passes. A dialog is sized from its contents and its size
 * attributes and placed at (0, 0); any other element keeps its position and
 * current size and only its inside is redone. 1 for null, else 0. */
int layout(ZamElement *element);

/* Lays out again the dialog holding the element and applies the geometry.
 * 0 (also when the element is in no dialog). */
int relayout(ZamElement *element);

/* Moves and sizes the native windows of the element and its subtree to the
 * computed sizes and positions (a dialog's window gets its current size
 * plus its decoration and is repainted). */
void apply_geometry(ZamElement *element);

#endif
