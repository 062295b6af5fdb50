/* The toggles, the sliders, About and Exit. */
#include "callbacks.h"

#include <GL/gl.h>

#include <cstring>

#include "canvas_drawing.h"
#include "ewa.h"
#include "repaint_log.h"
#include "texwarp_state.h"
#include "zam_dialogs.h"
#include "zam_gl.h"

void updateStatus(void) {
  ZamSetAttributeFormat(texwarp.statusLabel, "TITLE", "flags:%1d%1d%1d value1: %.2lf  value2: %.2lf", texwarp.linearOn,
                        texwarp.bilinearOn, texwarp.ewaOn, texwarp.value1, texwarp.value2);
  left_repaint_cb(texwarp.leftCanvas, 0.0f, 0.0f);
  right_repaint_cb(texwarp.rightCanvas, 0.0f, 0.0f);
}

int exit_cb(ZamElement *) {
  imgFree(texwarp.picture);
  texwarp.picture = nullptr;
  freeWeightTable();
  return ZAM_CLOSE;
}

/* The strings of the context current now; a context that answers none shows
 * as empty text rather than a null in the format. */
static const char *gl_text(GLenum name) {
  const GLubyte *text = glGetString(name);
  return text ? reinterpret_cast<const char *>(text) : "";
}

int about_cb(ZamElement *) {
  ZamMessageFormat("About", "%s\n\nOpenGL vendor: %s\nOpenGL renderer: %s\nOpenGL version: %s", "ZAMRUZeridez",
                   gl_text(GL_VENDOR), gl_text(GL_RENDERER), gl_text(GL_VERSION));
  return ZAM_DEFAULT;
}

/* The flag a filter toggle stands for, by its title; null for any other
 * element. */
static int *toggle_flag(ZamElement *toggle) {
  const char *title = ZamGetAttribute(toggle, "TITLE");
  if (!title) return nullptr;
  if (std::strcmp(title, "Linear") == 0) return &texwarp.linearOn;
  if (std::strcmp(title, "Bilinear") == 0) return &texwarp.bilinearOn;
  if (std::strcmp(title, "EWA") == 0) return &texwarp.ewaOn;
  if (std::strcmp(title, "OpenGL") == 0) return &texwarp.openglOn;
  return nullptr;
}

/* The radio reports the toggle going off, then the one going on: inverting
 * each flag moves the selection. A toggle clicked while on is reported on
 * again and its flag drops to 0. */
int toggle_cb(ZamElement *toggle, int) {
  int *flag = toggle_flag(toggle);
  if (flag) *flag = !*flag;
  updateStatus();
  return ZAM_DEFAULT;
}

int user_val1_cb(ZamElement *, double value) {
  texwarp.value1 = value;
  logSliderValues();
  updateStatus();
  return ZAM_DEFAULT;
}

int user_val2_cb(ZamElement *, double value) {
  if (value <= 1.0) {
    texwarp.value2 = value;
    logSliderValues();
    updateStatus();
    return ZAM_DEFAULT;
  }
  updateStatus();
  return ZAM_IGNORE;
}
