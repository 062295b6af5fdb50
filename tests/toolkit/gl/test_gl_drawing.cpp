/* Drawing into shown GL canvases and reading the pixels back: clears of
 * single- and double-buffered canvases, buffer swaps, drawing from the
 * canvas's "ACTION", and display lists and textures shared through
 * "SHAREDCONTEXT". */
#include "gl_test_fixture.h"

namespace {

const Rgb red{255, 0, 0};
const Rgb green{0, 255, 0};
const Rgb blue{0, 0, 255};
const Rgb magenta{255, 0, 255};
const Rgb sky{0, 128, 255};

void expect_everywhere(ZamElement *canvas, GLenum buffer, const Rgb &colour, const char *what) {
  for (const POINT &point : probe_points(canvas))
    EXPECT_EQ(colour, pixel_at(buffer, point.x, point.y)) << what << " at " << point.x << "," << point.y;
}

int paint_count = 0;
std::vector<Rgb> painted;
/* An application's paint: clear the whole canvas, note what the buffer
 * holds, show it. */
int paint_sky(ZamElement *canvas, float, float) {
  ++paint_count;
  ZamGLMakeCurrent(canvas);
  clear_to(sky);
  for (const POINT &point : probe_points(canvas)) painted.push_back(pixel_at(GL_BACK, point.x, point.y));
  ZamGLSwapBuffers(canvas);
  return ZAM_DEFAULT;
}

}  // namespace

TEST_F(ShownGLTest, ClearedColourReadsBackAtCornersAndMiddle) {
  struct Case {
    const char *canvas;
    GLenum buffer; /* where a clear lands */
    Rgb colour;
  };
  const Case cases[] = {
      {"gl_single", GL_FRONT, red}, {"gl_single", GL_FRONT, sky},  {"gl_double", GL_BACK, green},
      {"gl_double", GL_BACK, sky},  {"gl_deep", GL_BACK, magenta}, {"gl_deep", GL_BACK, blue},
  };
  for (const Case &c : cases) {
    ZamElement *gl = canvas(c.canvas);
    ZamGLMakeCurrent(gl);
    ASSERT_EQ(1, ZamGLContextIsCurrent(gl)) << c.canvas;
    clear_to(c.colour);
    expect_everywhere(gl, c.buffer, c.colour, c.canvas);
  }
}

/* The window shows a double-buffered canvas's frame only after the swap.
 * Observed through GDI: a Wine that shows GL child windows on screen (the
 * fixed one, see docs/wine.md) answers the window's pixels; the system Wine
 * answers none, and the check cannot be made there. */
TEST_F(ShownGLTest, SwapBuffersShowsTheFrameInTheWindow) {
  ZamElement *gl = canvas("gl_double");
  HDC window_dc = GetDC(hwnd(gl));
  ZamGLMakeCurrent(gl);
  clear_to(blue);
  ZamGLSwapBuffers(gl);
  ZamFlush();
  if (GetPixel(window_dc, 0, 0) == CLR_INVALID) {
    ReleaseDC(hwnd(gl), window_dc);
    GTEST_SKIP() << "this Wine does not show GL child windows on screen";
  }
  const COLORREF shown_blue = RGB(0, 0, 255), shown_red = RGB(255, 0, 0);
  for (const POINT &point : probe_points(gl)) {
    /* GDI counts rows from the top. */
    int y = client_size(gl).cy - 1 - point.y;
    EXPECT_EQ(shown_blue, GetPixel(window_dc, point.x, y)) << point.x << "," << y;
  }
  clear_to(red);
  ZamFlush();
  EXPECT_EQ(shown_blue, GetPixel(window_dc, 1, 1)) << "a frame not swapped yet must not show";
  ZamGLSwapBuffers(gl);
  ZamFlush();
  for (const POINT &point : probe_points(gl)) {
    int y = client_size(gl).cy - 1 - point.y;
    EXPECT_EQ(shown_red, GetPixel(window_dc, point.x, y)) << point.x << "," << y;
  }
  ReleaseDC(hwnd(gl), window_dc);
}

TEST_F(ShownGLTest, ActionDrawsThroughTheCanvasContextOnPaint) {
  ZamElement *gl = canvas("gl_deep");
  ZamSetCallback(gl, "ACTION", reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(&paint_sky)));
  ZamGLMakeCurrent(canvas("gl_single")); /* another canvas is current when the paint comes */
  paint_count = 0;
  painted.clear();
  InvalidateRect(hwnd(gl), nullptr, FALSE);
  ZamFlush();
  ZamSetCallback(gl, "ACTION", nullptr);
  ASSERT_EQ(1, paint_count);
  ASSERT_EQ(5u, painted.size());
  for (const Rgb &colour : painted) EXPECT_EQ(sky, colour);
}

TEST_F(ShownGLTest, SharedContextUsesTheOtherCanvasTexturesAndLists) {
  ZamElement *source = canvas("gl_source");
  ZamGLMakeCurrent(source);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const unsigned char texel[4] = {255, 0, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  /* A list that fills the viewport with the texture. */
  GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2f(-1, -1);
  glTexCoord2f(1, 0), glVertex2f(1, -1);
  glTexCoord2f(1, 1), glVertex2f(1, 1);
  glTexCoord2f(0, 1), glVertex2f(-1, 1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glEndList();
  glFinish();

  ZamElement *sharer = canvas("gl_sharer");
  ZamGLMakeCurrent(sharer);
  EXPECT_TRUE(glIsTexture(texture));
  EXPECT_TRUE(glIsList(list));
  clear_to(blue);
  glCallList(list);
  glFinish();
  expect_everywhere(sharer, GL_BACK, magenta, "the shared texture drawn by the shared list");

  ZamElement *loner = canvas("gl_loner");
  ZamGLMakeCurrent(loner);
  EXPECT_FALSE(glIsTexture(texture));
  EXPECT_FALSE(glIsList(list));

  ZamGLMakeCurrent(source);
  glDeleteLists(list, 1);
  glDeleteTextures(1, &texture);
}

TEST_F(ShownGLTest, ContextIsCurrentFollowsMakeCurrent) {
  ZamElement *single = canvas("gl_single");
  ZamElement *twice = canvas("gl_double");
  EXPECT_EQ(0, ZamGLContextIsCurrent(single));
  ZamGLMakeCurrent(single);
  EXPECT_EQ(1, ZamGLContextIsCurrent(single));
  EXPECT_EQ(0, ZamGLContextIsCurrent(twice));
  HGLRC first = wglGetCurrentContext();
  ZamGLMakeCurrent(twice);
  EXPECT_EQ(0, ZamGLContextIsCurrent(single));
  EXPECT_EQ(1, ZamGLContextIsCurrent(twice));
  EXPECT_NE(first, wglGetCurrentContext());
  EXPECT_NE(nullptr, wglGetCurrentContext());
}
