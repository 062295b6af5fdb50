/* The pixel format descriptor that a GL canvas's attributes ask for. The
 * attributes are read when the canvas is mapped: the format of a window can
 * be set only once. */
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "gl_canvas.h"

namespace {

bool equals(const char *value, const char *expected) { return value && std::strcmp(value, expected) == 0; }

/* A size attribute: taken when present, a decimal integer and at least 1;
 * sizes beyond what a descriptor field holds (255) are cut to 255 rather
 * than wrapped to a small number. */
bool read_size(ZamElement *canvas, const char *name, BYTE *size) {
  const char *value = ZamGetAttribute(canvas, name);
  if (!value) return false;
  char *end = nullptr;
  errno = 0;
  long number = std::strtol(value, &end, 10);
  if (end == value || number < 1) return false;
  if (errno == ERANGE || number > 255) number = 255;
  *size = static_cast<BYTE>(number);
  return true;
}

BYTE bounded_sum(int a, int b) { return static_cast<BYTE>(a + b > 255 ? 255 : a + b); }

}  // namespace

PIXELFORMATDESCRIPTOR gl_pixel_format(ZamElement *canvas, bool *needs_palette) {
  PIXELFORMATDESCRIPTOR format;
  std::memset(&format, 0, sizeof format);
  format.nSize = sizeof format;
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 24;
  format.cDepthBits = 16;
  format.iLayerType = PFD_MAIN_PLANE;
  *needs_palette = false;

  if (equals(ZamGetAttribute(canvas, "BUFFER"), "DOUBLE")) format.dwFlags |= PFD_DOUBLEBUFFER;
  if (equals(ZamGetAttribute(canvas, "STEREO"), "YES")) format.dwFlags |= PFD_STEREO;
  if (equals(ZamGetAttribute(canvas, "COLOR"), "INDEX")) {
    format.iPixelType = PFD_TYPE_COLORINDEX;
    format.cColorBits = 8;
    read_size(canvas, "BUFFER_SIZE", &format.cColorBits);
    *needs_palette = true;
  }

  /* Components lie side by side: red lowest, then green, blue, alpha. */
  read_size(canvas, "RED_SIZE", &format.cRedBits);
  read_size(canvas, "GREEN_SIZE", &format.cGreenBits);
  read_size(canvas, "BLUE_SIZE", &format.cBlueBits);
  read_size(canvas, "ALPHA_SIZE", &format.cAlphaBits);
  format.cRedShift = 0;
  format.cGreenShift = format.cRedBits;
  format.cBlueShift = bounded_sum(format.cRedBits, format.cGreenBits);
  format.cAlphaShift = bounded_sum(format.cBlueShift, format.cBlueBits);

  read_size(canvas, "DEPTH_SIZE", &format.cDepthBits);
  read_size(canvas, "STENCIL_SIZE", &format.cStencilBits);
  read_size(canvas, "ACCUM_RED_SIZE", &format.cAccumRedBits);
  read_size(canvas, "ACCUM_GREEN_SIZE", &format.cAccumGreenBits);
  read_size(canvas, "ACCUM_BLUE_SIZE", &format.cAccumBlueBits);
  read_size(canvas, "ACCUM_ALPHA_SIZE", &format.cAccumAlphaBits);
  format.cAccumBits = bounded_sum(bounded_sum(format.cAccumRedBits, format.cAccumGreenBits),
                                  bounded_sum(format.cAccumBlueBits, format.cAccumAlphaBits));
  return format;
}
