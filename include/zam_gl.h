/*
 * zam_gl.h - the GL canvas: a canvas element with an OpenGL rendering
 * context. Plain C: usable from C and C++.
 *
 * The pixel format comes from the canvas's attributes when it is mapped
 * ("BUFFER", "STEREO", "COLOR", "BUFFER_SIZE", "RED_SIZE", "GREEN_SIZE",
 * "BLUE_SIZE", "ALPHA_SIZE", "DEPTH_SIZE", "STENCIL_SIZE",
 * "ACCUM_RED_SIZE", "ACCUM_GREEN_SIZE", "ACCUM_BLUE_SIZE",
 * "ACCUM_ALPHA_SIZE", "SHAREDCONTEXT"); a failed set-up leaves its reason
 * in "ERROR". Every call accepts null, unmapped and destroyed canvases and
 * then does nothing harmful.
 */
#ifndef ZAM_GL_H
#define ZAM_GL_H

#include "zam_export.h"

#include "zam.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the class "glcanvas" (once; later calls do nothing). Call it
 * after ZamOpen. */
ZAM_API void ZamGLCanvasOpen(void);

/* A new GL canvas whose "ACTION" is action (may be null). */
ZAM_API ZamElement *ZamGLCanvas(const char *action);

/* Makes the canvas's rendering context current on this thread. A canvas
 * without a context (unmapped, destroyed, failed set-up) leaves no context
 * current. */
ZAM_API void ZamGLMakeCurrent(ZamElement *canvas);

/* Shows the back buffer of a double-buffered canvas; nothing for a canvas
 * without a device context. */
ZAM_API void ZamGLSwapBuffers(ZamElement *canvas);

/* 1 when the canvas has a rendering context and it is the current one,
 * else 0. */
ZAM_API int ZamGLContextIsCurrent(ZamElement *canvas);

/* Colour-index canvases: sets palette entry index to red, green, blue
 * (0 to 1) and realizes the palette. Returns what RealizePalette returns,
 * 0 for a canvas without palette or an index outside the palette. */
ZAM_API int ZamGLSetPaletteEntry(ZamElement *canvas, int index, float red, float green, float blue);

#ifdef __cplusplus
}
#endif

#endif /* ZAM_GL_H */
