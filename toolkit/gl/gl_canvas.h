/* The GL canvas's internal header: the per-canvas GL record and the steps
 * that the files of toolkit/gl share.
 *
 * Files:
 *   glcanvas_class.cpp  the class "glcanvas": registration, creation,
 *                       mapping, the default resize handler
 *   gl_records.cpp      the canvas's record and its release
 *   pixel_format.cpp    the pixel format descriptor from the attributes
 *   gl_setup.cpp        pixel format, context and sharing at mapping
 *   colour_palette.cpp  the logical palette of colour-index canvases
 *   gl_calls.cpp        making current, swapping, the current test */
#ifndef ZAM_GL_CANVAS_H
#define ZAM_GL_CANVAS_H

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "zam.h"

/* One per GL canvas, from creation to destruction; kept among the canvas's
 * records, and released (context, palette, device context) when the canvas
 * is destroyed. */
struct GlRecord {
  HDC device_context;   /* GetDC of the canvas window, taken at mapping */
  HGLRC render_context; /* created at mapping */
  HPALETTE palette;     /* colour-index canvases only */
  bool swapped;         /* its buffers were swapped once */
};

/* ---- Records (gl_records.cpp) ------------------------------------------- */

/* A new record with null fields, kept on the canvas; null when memory runs
 * out. */
GlRecord *gl_record_attach(ZamElement *canvas);
/* The record of a live GL canvas; null for anything else, including a
 * canvas already destroyed or being destroyed (its address is no longer
 * among the live elements, so it is never read). */
GlRecord *gl_record_of(ZamElement *canvas);

/* ---- Pixel format (pixel_format.cpp) ------------------------------------ */

/* The descriptor that the canvas's attributes ask for; needs_palette is set
 * for a colour-index canvas. */
PIXELFORMATDESCRIPTOR gl_pixel_format(ZamElement *canvas, bool *needs_palette);

/* ---- Set-up at mapping (gl_setup.cpp) ----------------------------------- */

/* Device context, pixel format, rendering context, shared lists and
 * palette for a mapped canvas: 1 on success, 0 on failure with "ERROR"
 * set. */
int gl_setup(ZamElement *canvas, GlRecord *record);

/* ---- Palette (colour_palette.cpp) ---------------------------------------- */

/* The palette of a colour-index canvas of colour_bits bits, selected into
 * and realized in dc; null when it cannot be made. */
HPALETTE gl_create_palette(HDC dc, int colour_bits);
/* Selects the stock palette back into dc and deletes palette. */
void gl_delete_palette(HDC dc, HPALETTE palette);

#endif
