/* The GL canvas's record, kept on the element by the toolkit. Every public
 * call of the GL canvas finds the record through here before touching the
 * element, so a canvas that was destroyed (whose element memory is gone) is
 * recognised by its address alone and never read. */
#include <GL/gl.h>

#include <cstdlib>

#include "gl_canvas.h"

namespace {

/* The GL canvas's key among the element's records. */
const char record_key = 0;

/* Runs when the canvas is destroyed, before its window goes: the context
 * and the window's device context are released while the window exists. */
void release_record(ZamElement *canvas, void *data) {
  GlRecord *record = static_cast<GlRecord *>(data);
  if (record->render_context) {
    /* Only this canvas's own context stops being current: another canvas's
     * current context stays as the application left it. */
    if (wglGetCurrentContext() == record->render_context) wglMakeCurrent(record->device_context, nullptr);
    wglDeleteContext(record->render_context);
  }
  gl_delete_palette(record->device_context, record->palette);
  HWND window = static_cast<HWND>(ZamGetNativeHandle(canvas));
  if (record->device_context) ReleaseDC(window, record->device_context);
  std::free(record);
}

}  // namespace

GlRecord *gl_record_attach(ZamElement *canvas) {
  if (!canvas) return nullptr;
  GlRecord *record = static_cast<GlRecord *>(std::calloc(1, sizeof(GlRecord)));
  if (!record) return nullptr;
  if (ZamSetElementRecord(canvas, &record_key, record, release_record) != 0) {
    std::free(record);
    return nullptr;
  }
  return record;
}

GlRecord *gl_record_of(ZamElement *canvas) {
  if (!ZamIsElementAlive(canvas)) return nullptr;
  return static_cast<GlRecord *>(ZamGetElementRecord(canvas, &record_key));
}
