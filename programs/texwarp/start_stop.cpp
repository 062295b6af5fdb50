/* The program's start and end around its message loop. */
#include <GL/gl.h>

#include "canvas_drawing.h"
#include "ewa.h"
#include "main_window.h"
#include "repaint_log.h"
#include "texwarp_state.h"
#include "zam_controls.h"
#include "zam_gl.h"
#include "zam_images.h"

void startTexwarp(void) {
  texwarp = TexwarpState{};
  ZamOpen();
  ZamControlsOpen();
  ZamGLCanvasOpen();
  ZamImageLibOpen();
  buildMainDialog();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  buildWeightTable();
  openRepaintLog();
}

void stopTexwarp(void) {
  /* The loop also ends when the dialog is hidden without "exit_cb". */
  imgFree(texwarp.picture);
  texwarp.picture = nullptr;
  freeWeightTable();
  releaseRepaintMemory();
  closeRepaintLog();
  /* The open button shows a stock picture: the dialog goes before the
   * pictures do, and with it the canvases' contexts and the menu. */
  ZamDestroy(texwarp.mainDialog);
  texwarp = TexwarpState{};
  ZamControlsClose();
  ZamImageLibClose();
  ZamClose();
}
