/* Fixtures of the GL canvas tests. GLCanvasTest maps its dialogs without
 * showing them (pixel formats, contexts and their release need no screen).
 * ShownGLTest shares one shown dialog of GL canvases across a whole suite:
 * Wine keeps a hidden GL child at the drawable size it had when its pixel
 * format was set, so pixels are read back only from shown, laid-out
 * canvases, and hiding a shown window costs about 2 s without a window
 * manager. */
#ifndef ZAM_TEST_GL_FIXTURE_H
#define ZAM_TEST_GL_FIXTURE_H

#include <GL/gl.h>

#include "../win/win_test_fixture.h"
#include "zam_gl.h"

class GLCanvasTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    ZamGLCanvasOpen();
    wglMakeCurrent(nullptr, nullptr);
  }
  void TearDown() override {
    DialogTest::TearDown();
    wglMakeCurrent(nullptr, nullptr);
  }
};

/* A GL canvas of a fixed size with the given attributes, registered under
 * name when one is given. */
inline ZamElement *gl_canvas(const char *attributes, const char *name = nullptr) {
  ZamElement *canvas = ZamGLCanvas(nullptr);
  ZamSetAttribute(canvas, "RASTERSIZE", "64x48");
  if (attributes && *attributes) ZamSetAttributes(canvas, attributes);
  if (name) ZamSetHandle(name, canvas);
  return canvas;
}

/* The pixel format that the canvas window's device context has. */
inline PIXELFORMATDESCRIPTOR format_of(ZamElement *canvas) {
  PIXELFORMATDESCRIPTOR format = {};
  HDC dc = GetDC(hwnd(canvas));
  int index = GetPixelFormat(dc);
  if (index > 0) DescribePixelFormat(dc, index, sizeof format, &format);
  ReleaseDC(hwnd(canvas), dc);
  return format;
}

inline SIZE client_size(ZamElement *canvas) {
  RECT client = {};
  GetClientRect(hwnd(canvas), &client);
  return SIZE{client.right, client.bottom};
}

struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb &other) const { return red == other.red && green == other.green && blue == other.blue; }
};
inline std::ostream &operator<<(std::ostream &out, const Rgb &colour) {
  return out << "(" << colour.red << " " << colour.green << " " << colour.blue << ")";
}

/* One pixel of the current context's buffer (GL_FRONT or GL_BACK), x and y
 * from the bottom left. */
inline Rgb pixel_at(GLenum buffer, int x, int y) {
  unsigned char rgba[4] = {1, 2, 3, 4};
  glReadBuffer(buffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return Rgb{rgba[0], rgba[1], rgba[2]};
}

/* The four corners and the middle of the canvas's client area. */
inline std::vector<POINT> probe_points(ZamElement *canvas) {
  SIZE size = client_size(canvas);
  return {{0, 0}, {size.cx - 1, 0}, {0, size.cy - 1}, {size.cx - 1, size.cy - 1}, {size.cx / 2, size.cy / 2}};
}

inline void clear_to(const Rgb &colour) {
  glClearColor(colour.red / 255.0f, colour.green / 255.0f, colour.blue / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
}

class ShownGLTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ZamOpen();
    visible_dialog_count = 0;
    ZamGLCanvasOpen();
    ZamElement *source = gl_canvas("BUFFER=DOUBLE", "gl_source");
    ZamElement *sharer = gl_canvas("BUFFER=DOUBLE, SHAREDCONTEXT=gl_source", "gl_sharer");
    ZamElement *loner = gl_canvas("BUFFER=DOUBLE", "gl_loner");
    ZamElement *single = gl_canvas("", "gl_single");
    ZamElement *twice = gl_canvas("BUFFER=DOUBLE", "gl_double");
    ZamElement *deep = gl_canvas("BUFFER=DOUBLE, DEPTH_SIZE=24, STENCIL_SIZE=8", "gl_deep");
    shown_dialog =
        ZamDialog(ZamVbox(ZamHbox(source, sharer, loner, nullptr), ZamHbox(single, twice, deep, nullptr), nullptr));
    ZamSetAttribute(shown_dialog, "TITLE", "GL canvases");
    ZamShowXY(shown_dialog, 40, 40);
    ZamFlush();
    /* One frame each first: under Wine the GL drawable of a child window
     * takes the window's laid-out size only at a buffer swap. */
    for (ZamElement *gl : {source, sharer, loner, single, twice, deep}) {
      ZamGLMakeCurrent(gl);
      clear_to(Rgb{0, 0, 0});
      ZamGLSwapBuffers(gl);
    }
  }
  static void TearDownTestSuite() {
    wglMakeCurrent(nullptr, nullptr);
    ZamDestroy(shown_dialog);
    shown_dialog = nullptr;
    visible_dialog_count = 0;
    ZamClose();
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {}
  }
  void SetUp() override {
    ASSERT_TRUE(shown_dialog && IsWindowVisible(hwnd(shown_dialog)));
    wglMakeCurrent(nullptr, nullptr);
  }
  static ZamElement *canvas(const char *name) { return ZamGetHandle(name); }
  static inline ZamElement *shown_dialog = nullptr;
};

#endif
