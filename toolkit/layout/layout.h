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
 * The passes and the built-in GETSIZE (read_size_attributes) are declared
 * in the core's layout_passes.h, since the core calls them. */
#ifndef ZAM_LAYOUT_H
#define ZAM_LAYOUT_H

#include "layout_passes.h"
#include "zam.h"

/* Sets the element's expand bits from "EXPAND" (inherited, driver default):
 * absent or "YES" 0xF0, "NO" 0, "HORIZONTAL" 0xC0, anything else 0x30. */
void compute_expand(ZamElement *element);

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
