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

namespace {

bool running_under_wine() {
  static const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
}

}  // namespace

void ZamGLSwapBuffers(ZamElement *canvas) {
  GlRecord *record = gl_record_of(canvas);
  if (!record || !record->device_context) return;
  SwapBuffers(record->device_context);
  /* A Wine whose X11 driver resizes a GL window's drawable without waiting
   * for the X server (every release without the fix that
   * tools/build-fixed-wine.sh applies) lets OpenGL draw the first frame at
   * the size the window had before its layout; the drawable has its real
   * size from this swap on, so one more repaint shows the first frame.
   * Windows sizes the drawable with the window: nothing to do there. */
  if (!record->swapped) {
    record->swapped = true;
    if (running_under_wine()) InvalidateRect(WindowFromDC(record->device_context), nullptr, FALSE);
  }
}

int ZamGLContextIsCurrent(ZamElement *canvas) {
  GlRecord *record = gl_record_of(canvas);
  return record && record->render_context && wglGetCurrentContext() == record->render_context ? 1 : 0;
}
