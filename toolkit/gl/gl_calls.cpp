/* What drawing code calls around its OpenGL drawing: make the canvas's
 * context current, swap its buffers, ask whether it is current. */
#include "gl_canvas.h"
#include "zam_gl.h"

void ZamGLMakeCurrent(ZamElement *canvas) {
  GlRecord *record = gl_record_of(canvas);
  if (!record) return;
  /* A canvas without context (unmapped or failed) leaves none current, so
   * its drawing cannot land in another canvas. */
  if (!record->device_context || !record->render_context) {
    wglMakeCurrent(nullptr, nullptr);
    return;
  }
  wglMakeCurrent(record->device_context, record->render_context);
}

void ZamGLSwapBuffers(ZamElement *canvas) {
  GlRecord *record = gl_record_of(canvas);
  if (record && record->device_context) SwapBuffers(record->device_context);
}

int ZamGLContextIsCurrent(ZamElement *canvas) {
  GlRecord *record = gl_record_of(canvas);
  return record && record->render_context && wglGetCurrentContext() == record->render_context ? 1 : 0;
}
