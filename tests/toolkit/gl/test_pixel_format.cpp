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

#include "gl_canvas.h"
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

/* The descriptor asked of ChoosePixelFormat, field by field: Wine's Mesa
 * formats do not show shifts, accumulation or colour index, so the request
 * itself is checked. */
TEST_F(PixelFormatTest, RequestedDescriptorFollowsTheAttributes) {
  struct Case {
    const char *attributes;
    DWORD flags;
    int pixel_type;
    int colour, red, red_shift, green, green_shift, blue, blue_shift, alpha, alpha_shift;
    int depth, stencil, accum, accum_red, accum_green, accum_blue, accum_alpha;
    bool palette;
  };
  const DWORD base = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  const Case cases[] = {
      {"", base, PFD_TYPE_RGBA, 24, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, false},
      {"BUFFER=DOUBLE", 0x25, PFD_TYPE_RGBA, 24, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, false},
      {"STEREO=YES", base | PFD_STEREO, PFD_TYPE_RGBA, 24, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, false},
      {"RED_SIZE=5, GREEN_SIZE=6, BLUE_SIZE=5",
       base,
       PFD_TYPE_RGBA,
       24,
       5,
       0,
       6,
       5,
       5,
       11,
       0,
       16,
       16,
       0,
       0,
       0,
       0,
       0,
       0,
       false},
      {"RED_SIZE=8, GREEN_SIZE=8, BLUE_SIZE=8, ALPHA_SIZE=8",
       base,
       PFD_TYPE_RGBA,
       24,
       8,
       0,
       8,
       8,
       8,
       16,
       8,
       24,
       16,
       0,
       0,
       0,
       0,
       0,
       0,
       false},
      {"DEPTH_SIZE=0, STENCIL_SIZE=-1", base, PFD_TYPE_RGBA, 24, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, false},
      {"DEPTH_SIZE=24, STENCIL_SIZE=8", base, PFD_TYPE_RGBA, 24, 0, 0, 0, 0, 0, 0, 0, 0, 24, 8, 0, 0, 0, 0, 0, false},
      {"ACCUM_RED_SIZE=16, ACCUM_GREEN_SIZE=16, ACCUM_BLUE_SIZE=16, ACCUM_ALPHA_SIZE=8",
       base,
       PFD_TYPE_RGBA,
       24,
       0,
       0,
       0,
       0,
       0,
       0,
       0,
       0,
       16,
       0,
       56,
       16,
       16,
       16,
       8,
       false},
      {"COLOR=INDEX", base, PFD_TYPE_COLORINDEX, 8, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, true},
      {"COLOR=INDEX, BUFFER_SIZE=4", base, PFD_TYPE_COLORINDEX, 4, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, true},
      /* "BUFFER_SIZE" counts only for colour index. */
      {"BUFFER_SIZE=4", base, PFD_TYPE_RGBA, 24, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, false},
      /* Sizes beyond a descriptor byte are held at 255, not wrapped. */
      {"DEPTH_SIZE=300, RED_SIZE=200, GREEN_SIZE=100",
       base,
       PFD_TYPE_RGBA,
       24,
       200,
       0,
       100,
       200,
       0,
       255,
       0,
       255,
       255,
       0,
       0,
       0,
       0,
       0,
       0,
       false},
  };
  for (const Case &c : cases) {
    ZamElement *canvas = gl_canvas(c.attributes);
    bool palette = false;
    PIXELFORMATDESCRIPTOR f = gl_pixel_format(canvas, &palette);
    SCOPED_TRACE(c.attributes);
    EXPECT_EQ(sizeof f, f.nSize);
    EXPECT_EQ(1, f.nVersion);
    EXPECT_EQ(c.flags, f.dwFlags);
    EXPECT_EQ(c.pixel_type, f.iPixelType);
    EXPECT_EQ(PFD_MAIN_PLANE, f.iLayerType);
    EXPECT_EQ(c.colour, f.cColorBits);
    EXPECT_EQ(
        (std::vector<int>{c.red, c.red_shift, c.green, c.green_shift, c.blue, c.blue_shift, c.alpha, c.alpha_shift}),
        (std::vector<int>{f.cRedBits, f.cRedShift, f.cGreenBits, f.cGreenShift, f.cBlueBits, f.cBlueShift, f.cAlphaBits,
                          f.cAlphaShift}));
    EXPECT_EQ(c.depth, f.cDepthBits);
    EXPECT_EQ(c.stencil, f.cStencilBits);
    EXPECT_EQ(
        (std::vector<int>{c.accum, c.accum_red, c.accum_green, c.accum_blue, c.accum_alpha}),
        (std::vector<int>{f.cAccumBits, f.cAccumRedBits, f.cAccumGreenBits, f.cAccumBlueBits, f.cAccumAlphaBits}));
    EXPECT_EQ(c.palette, palette);
    ZamDestroy(canvas);
  }
}
