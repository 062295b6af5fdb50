/* gl_dialog.c - a dialog with a text, a button and a GL canvas, built from
 * Zam's public headers only. The button copies the text into the dialog's
 * title; the canvas clears to a colour that follows the text's length.
 *
 * Run with "--once" to show the dialog, draw once and end by itself (the
 * install test does so). */
#include <string.h>

#include <GL/gl.h>

#include "zam.h"
#include "zam_gl.h"
#include "zam_win.h"

static int redraw_cb(ZamElement *canvas) {
  const char *value = ZamGetAttribute(ZamGetHandle("example_text"), "VALUE");
  float shade = (float)(value ? strlen(value) % 10 : 0) / 10.0f;
  ZamGLMakeCurrent(canvas);
  glClearColor(0.2f, shade, 0.6f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ZamGLSwapBuffers(canvas);
  return ZAM_DEFAULT;
}

static int apply_cb(ZamElement *button) {
  ZamElement *dialog = ZamDialogOf(button);
  ZamStoreAttribute(dialog, "TITLE", ZamGetAttribute(ZamGetHandle("example_text"), "VALUE"));
  redraw_cb(ZamGetHandle("example_canvas"));
  return ZAM_DEFAULT;
}

int main(int argc, char **argv) {
  int once = argc > 1 && strcmp(argv[1], "--once") == 0;
  ZamElement *text, *canvas, *dialog;
  if (ZamOpen() != 0) return 1;
  ZamGLCanvasOpen();
  ZamSetFunction("apply_cb", apply_cb);
  ZamSetFunction("redraw_cb", redraw_cb);

  text = ZamText(NULL);
  ZamSetAttributes(text, "VALUE=Hello, EXPAND=HORIZONTAL");
  ZamSetHandle("example_text", text);
  canvas = ZamGLCanvas("redraw_cb");
  ZamSetAttributes(canvas, "BUFFER=DOUBLE, RASTERSIZE=200x120");
  ZamSetHandle("example_canvas", canvas);
  dialog = ZamDialog(ZamVbox(ZamHbox(text, ZamButton("Apply", "apply_cb"), NULL), canvas, NULL));
  ZamSetAttributes(dialog, "TITLE=GL dialog, MARGIN=8x8, GAP=6");
  ZamShowXY(dialog, ZAM_CENTER, ZAM_CENTER);

  if (once) {
    ZamFlush();
    redraw_cb(canvas);
    /* A canvas whose set-up failed says why in "ERROR". */
    if (ZamGetAttribute(canvas, "ERROR")) return 2;
  } else {
    ZamMainLoop();
  }
  ZamDestroy(dialog);
  ZamClose();
  return 0;
}
