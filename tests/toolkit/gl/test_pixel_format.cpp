/* The pixel format that a GL canvas's attributes give its window, and the
 * "ERROR" texts of set-ups that cannot be met. The dialogs are mapped, not
 * shown: formats and contexts need no screen. */
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "gl_test_fixture.h"

namespace {

/* What work writes on the error stream, caught in a temporary file. */
std::string error_stream_of(const std::function<void(void)> &work) {
  char folder[MAX_PATH] = "", path[MAX_PATH] = "";
  GetTempPathA(sizeof folder, folder);
  GetTempFileNameA(folder, "zgl", 0, path);
  std::fflush(stderr);
  int saved = _dup(2);
  if (!std::freopen(path, "w", stderr)) return "(cannot redirect)";
  work();
  std::fflush(stderr);
  _dup2(saved, 2);
  _close(saved);
  std::ifstream file(path); /* text mode: the line end read as "\n" */
  std::stringstream text;
  text << file.rdbuf();
  file.close();
  DeleteFileA(path);
  return text.str();
}

}  // namespace

class PixelFormatTest : public GLCanvasTest {};

TEST_F(PixelFormatTest, AttributesReachTheWindowPixelFormat) {
  struct Case {
    const char *attributes;
    bool double_buffered;
    int depth;
    int stencil;
  };
  const Case cases[] = {
      {"", false, 16, 0},
      {"BUFFER=DOUBLE", true, 16, 0},
      {"DEPTH_SIZE=24, STENCIL_SIZE=8", false, 24, 8},
      {"BUFFER=DOUBLE, DEPTH_SIZE=24, STENCIL_SIZE=8", true, 24, 8},
      {"DEPTH_SIZE=32", false, 32, 0},
      /* Sizes below 1 (or no number at all) keep the default. */
      {"DEPTH_SIZE=0", false, 16, 0},
      {"DEPTH_SIZE=-8", false, 16, 0},
      {"DEPTH_SIZE=deep", false, 16, 0},
      /* Only "DOUBLE" asks for a second buffer. */
      {"BUFFER=SINGLE", false, 16, 0},
  };
  ZamElement *box = ZamVbox(nullptr);
  std::vector<ZamElement *> canvases;
  for (const Case &c : cases) {
    canvases.push_back(gl_canvas(c.attributes));
    ZamAppend(box, canvases.back());
  }
  dialog_of(box);
  for (size_t i = 0; i < canvases.size(); ++i) {
    const Case &c = cases[i];
    PIXELFORMATDESCRIPTOR format = format_of(canvases[i]);
    EXPECT_EQ(c.double_buffered, (format.dwFlags & PFD_DOUBLEBUFFER) != 0) << c.attributes;
    EXPECT_EQ(static_cast<DWORD>(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL),
              format.dwFlags & (PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL))
        << c.attributes;
    EXPECT_EQ(PFD_TYPE_RGBA, format.iPixelType) << c.attributes;
    EXPECT_EQ(c.depth, format.cDepthBits) << c.attributes;
    EXPECT_EQ(c.stencil, format.cStencilBits) << c.attributes;
    EXPECT_EQ("(null)", attribute(canvases[i], "ERROR")) << c.attributes;
  }
}

TEST_F(PixelFormatTest, DoubleBufferInheritedFromTheDialog) {
  ZamElement *canvas = gl_canvas("");
  ZamElement *dialog = ZamDialog(canvas);
  keep(dialog);
  ZamSetAttribute(dialog, "BUFFER", "DOUBLE");
  ZamMap(dialog);
  EXPECT_NE(0u, format_of(canvas).dwFlags & PFD_DOUBLEBUFFER);
}

TEST_F(PixelFormatTest, RequestsThatCannotBeMetSetErrorText) {
  struct Case {
    const char *attributes;
    const char *error;
    bool has_context; /* the context made before the failure stays */
  };
  const Case cases[] = {
      {"STEREO=YES", "Stereo not available.", true},
      {"COLOR=INDEX", "No appropriate pixel format.", false},
      {"COLOR=INDEX, BUFFER_SIZE=4", "No appropriate pixel format.", false},
  };
  ZamElement *box = ZamVbox(nullptr);
  std::vector<ZamElement *> canvases;
  for (const Case &c : cases) {
    canvases.push_back(gl_canvas(c.attributes));
    ZamAppend(box, canvases.back());
  }
  dialog_of(box);
  for (size_t i = 0; i < canvases.size(); ++i) {
    const Case &c = cases[i];
    EXPECT_EQ(c.error, attribute(canvases[i], "ERROR")) << c.attributes;
    /* The canvas keeps its window and stays a plain canvas. */
    EXPECT_NE(nullptr, hwnd(canvases[i])) << c.attributes;
    wglMakeCurrent(nullptr, nullptr);
    ZamGLMakeCurrent(canvases[i]);
    EXPECT_EQ(c.has_context, wglGetCurrentContext() != nullptr) << c.attributes;
    EXPECT_EQ(c.has_context ? 1 : 0, ZamGLContextIsCurrent(canvases[i])) << c.attributes;
    /* Nothing of a failed canvas crashes. */
    ZamGLSwapBuffers(canvases[i]);
    EXPECT_EQ(0, ZamGLSetPaletteEntry(canvases[i], 1, 1.0f, 0.0f, 0.0f)) << c.attributes;
  }
}

/* A GL canvas mapped outside any dialog gets no window; its set-up must not
 * fall back to the screen's device context. */
TEST_F(PixelFormatTest, CanvasWithoutWindowHasNoContext) {
  ZamElement *canvas = gl_canvas("");
  ZamMap(canvas);
  EXPECT_EQ(nullptr, hwnd(canvas));
  EXPECT_EQ("Could not create a rendering context.", attribute(canvas, "ERROR"));
  ZamGLMakeCurrent(canvas);
  EXPECT_EQ(nullptr, wglGetCurrentContext());
  EXPECT_EQ(0, ZamGLContextIsCurrent(canvas));
  ZamGLSwapBuffers(canvas);
  ZamDestroy(canvas);
}

TEST_F(PixelFormatTest, ErrorTextAlsoGoesToTheErrorStream) {
  ZamElement *stereo = gl_canvas("STEREO=YES");
  ZamElement *dialog = keep(ZamDialog(stereo));
  std::string written = error_stream_of([&] { ZamMap(dialog); });
  EXPECT_EQ("Stereo not available.\n", written);
  EXPECT_EQ("Stereo not available.", attribute(stereo, "ERROR"));
  /* A canvas that is set up quietly writes nothing. */
  ZamElement *plain = gl_canvas("");
  ZamElement *other = keep(ZamDialog(plain));
  EXPECT_EQ("", error_stream_of([&] { ZamMap(other); }));
}
