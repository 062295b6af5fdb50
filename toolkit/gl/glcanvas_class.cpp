/* The class "glcanvas": an ordinary canvas plus a GL record (released with
 * the canvas, gl_records.cpp), the GL set-up when it is mapped and
 * a default "RESIZE_CB" that keeps the viewport on the whole canvas. */
#include <GL/gl.h>

#include "gl_canvas.h"
#include "zam_gl.h"

namespace {

/* The mapping that every class gets by default (the canvas's native window),
 * taken from the class before its MAP slot is replaced. */
ZamMapMethod default_map = nullptr;

int default_resize(ZamElement *canvas, int width, int height) {
  GlRecord *record = gl_record_of(canvas);
  if (record && record->render_context && wglMakeCurrent(record->device_context, record->render_context))
    glViewport(0, 0, width, height);
  return ZAM_DEFAULT;
}

ZamElement *glcanvas_create(ZamClass *, void **parameters) {
  const char *action = parameters ? static_cast<const char *>(parameters[0]) : nullptr;
  ZamElement *canvas = ZamCanvas(action);
  if (!canvas) return nullptr;
  if (!gl_record_attach(canvas)) {
    ZamDestroy(canvas);
    return nullptr;
  }
  ZamSetCallback(canvas, "RESIZE_CB", ZAM_CALLBACK(&default_resize));
  return canvas;
}

int glcanvas_map(ZamElement *canvas, ZamElement *dialog) {
  if (default_map) default_map(canvas, dialog);
  GlRecord *record = gl_record_of(canvas);
  if (!record) return 0;
  /* Mapped before (moved to another dialog and mapped there, say): the
   * window keeps the format and context it has; a second set-up would leak
   * them and could not change the format anyway. */
  if (record->device_context) return record->render_context ? 1 : 0;
  return gl_setup(canvas, record);
}

}  // namespace

void ZamGLCanvasOpen(void) {
  ZamClass *element_class = ZamNewClass("glcanvas", "n");
  if (!element_class) return;
  default_map = reinterpret_cast<ZamMapMethod>(ZamGetClassMethod(element_class, "MAP"));
  ZamSetClassMethod(element_class, "CREATE", ZAM_METHOD(&glcanvas_create));
  ZamSetClassMethod(element_class, "MAP", ZAM_METHOD(&glcanvas_map));
}

ZamElement *ZamGLCanvas(const char *action) { return ZamCreate("glcanvas", action, nullptr); }
