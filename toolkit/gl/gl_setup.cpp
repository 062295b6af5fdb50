/* Pixel format, rendering context, shared lists and palette of a GL canvas,
 * set up when it is mapped. The new context is not made current here:
 * drawing code calls ZamGLMakeCurrent first. */
#include <cstdio>
#include <cstring>

#include "gl_canvas.h"

namespace {

/* A set-up failure: its text in "ERROR" and on the error stream. */
int fail(ZamElement *canvas, const char *text) {
  ZamSetAttribute(canvas, "ERROR", text);
  std::fprintf(stderr, "%s\n", text);
  return 0;
}

/* Lets the context use the display lists and textures of the canvas that
 * "SHAREDCONTEXT" names. A name of no live, mapped GL canvas (destroyed,
 * never mapped, or no GL canvas at all) shares nothing: the canvas keeps a
 * context of its own. */
void share_lists(ZamElement *canvas, HGLRC render_context) {
  ZamElement *other = ZamGetAttributeHandle(canvas, "SHAREDCONTEXT");
  if (!other || other == canvas) return;
  GlRecord *other_record = gl_record_of(other);
  if (!other_record || !other_record->render_context) return;
  wglShareLists(other_record->render_context, render_context);
}

}  // namespace

int gl_setup(ZamElement *canvas, GlRecord *record) {
  HWND window = static_cast<HWND>(ZamGetNativeHandle(canvas));
  /* Without a window GetDC would hand out the whole screen's context. */
  if (!window) return fail(canvas, "Could not create a rendering context.");

  bool needs_palette = false;
  PIXELFORMATDESCRIPTOR wanted = gl_pixel_format(canvas, &needs_palette);
  record->device_context = GetDC(window);
  int format = record->device_context ? ChoosePixelFormat(record->device_context, &wanted) : 0;
  if (format == 0) return fail(canvas, "No appropriate pixel format.");

  SetPixelFormat(record->device_context, format, &wanted);
  record->render_context = wglCreateContext(record->device_context);
  if (!record->render_context) return fail(canvas, "Could not create a rendering context.");

  share_lists(canvas, record->render_context);

  PIXELFORMATDESCRIPTOR chosen;
  std::memset(&chosen, 0, sizeof chosen);
  DescribePixelFormat(record->device_context, format, sizeof chosen, &chosen);
  if ((wanted.dwFlags & PFD_STEREO) && !(chosen.dwFlags & PFD_STEREO)) return fail(canvas, "Stereo not available.");

  if (needs_palette) record->palette = gl_create_palette(record->device_context, chosen.cColorBits);
  return 1;
}
