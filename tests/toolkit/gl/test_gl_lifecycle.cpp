/* A GL canvas's contexts over its life: none before mapping, made current
 * on demand, released with the canvas; and the calls that get a canvas
 * that is unmapped, destroyed or mapped again. */
#include "gl_test_fixture.h"

class GLLifecycleTest : public GLCanvasTest {
 protected:
  /* Two mapped GL canvases in one dialog. */
  void map_two(void) {
    first = gl_canvas("BUFFER=DOUBLE");
    second = gl_canvas("BUFFER=DOUBLE");
    dialog_of(ZamHbox(first, second, nullptr));
    wglMakeCurrent(nullptr, nullptr);
  }
  ZamElement *first = nullptr;
  ZamElement *second = nullptr;
};

TEST_F(GLLifecycleTest, ClassIsRegisteredOnceWithItsCreationFormat) {
  ZamClass *element_class = ZamFindClass("glcanvas");
  ASSERT_NE(nullptr, element_class);
  EXPECT_STREQ("n", element_class->format);
  ZamGLCanvasOpen();
  EXPECT_EQ(element_class, ZamFindClass("glcanvas"));
  ZamElement *canvas = ZamCreate("GLCanvas", "redraw", nullptr);
  ASSERT_NE(nullptr, canvas);
  EXPECT_STREQ("glcanvas", ZamGetClassName(canvas));
  EXPECT_EQ("redraw", attribute(canvas, "ACTION"));
  EXPECT_NE(nullptr, get_callback(canvas, "RESIZE_CB"));
  ZamDestroy(canvas);
  canvas = ZamGLCanvas(nullptr);
  EXPECT_EQ("(null)", attribute(canvas, "ACTION"));
  ZamDestroy(canvas);
}

TEST_F(GLLifecycleTest, ContextIsNotCurrentUntilMadeCurrent) {
  ZamElement *canvas = gl_canvas("");
  EXPECT_EQ(0, ZamGLContextIsCurrent(canvas));
  ZamElement *other = gl_canvas("");
  dialog_of(ZamHbox(canvas, other, nullptr));
  ZamGLMakeCurrent(other);
  EXPECT_EQ(0, ZamGLContextIsCurrent(canvas));
  ZamGLMakeCurrent(canvas);
  EXPECT_EQ(1, ZamGLContextIsCurrent(canvas));
  EXPECT_EQ(0, ZamGLContextIsCurrent(other));
}

TEST_F(GLLifecycleTest, DestroyingTheCurrentCanvasLeavesNoContextCurrent) {
  map_two();
  ZamGLMakeCurrent(first);
  HGLRC context = wglGetCurrentContext();
  ASSERT_NE(nullptr, context);
  ZamDestroy(first);
  EXPECT_EQ(nullptr, wglGetCurrentContext());
  /* The context is gone, not only released. */
  HDC second_dc = GetDC(hwnd(second));
  EXPECT_FALSE(wglMakeCurrent(second_dc, context));
  ReleaseDC(hwnd(second), second_dc);
  EXPECT_EQ(0, ZamGLContextIsCurrent(second));
}

TEST_F(GLLifecycleTest, DestroyingAnotherCanvasKeepsTheCurrentContext) {
  map_two();
  ZamGLMakeCurrent(second);
  HGLRC context = wglGetCurrentContext();
  ZamDestroy(first);
  EXPECT_EQ(context, wglGetCurrentContext());
  EXPECT_EQ(1, ZamGLContextIsCurrent(second));
}

TEST_F(GLLifecycleTest, DestroyingTheDialogReleasesItsCanvases) {
  ZamElement *canvas = gl_canvas("");
  ZamElement *dialog = ZamDialog(canvas);
  ZamMap(dialog);
  ZamGLMakeCurrent(canvas);
  ASSERT_NE(nullptr, wglGetCurrentContext());
  ZamDestroy(dialog);
  EXPECT_EQ(nullptr, wglGetCurrentContext());
}

/* The calls get the address of a canvas that is gone: they do nothing, and
 * leave the current context as it is. */
TEST_F(GLLifecycleTest, DestroyedCanvasIsIgnoredByEveryCall) {
  map_two();
  ZamElement *gone = first;
  ZamDestroy(first);
  ZamGLMakeCurrent(second);
  HGLRC context = wglGetCurrentContext();
  ZamGLMakeCurrent(gone);
  EXPECT_EQ(context, wglGetCurrentContext());
  EXPECT_EQ(0, ZamGLContextIsCurrent(gone));
  ZamGLSwapBuffers(gone);
  EXPECT_EQ(0, ZamGLSetPaletteEntry(gone, 0, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(context, wglGetCurrentContext());
}

/* An unmapped canvas has no context: making it current leaves none current,
 * so its drawing cannot land in another canvas. */
TEST_F(GLLifecycleTest, UnmappedCanvasLeavesNoContextCurrent) {
  map_two();
  ZamElement *unmapped = gl_canvas("");
  ZamGLMakeCurrent(first);
  ASSERT_NE(nullptr, wglGetCurrentContext());
  ZamGLMakeCurrent(unmapped);
  EXPECT_EQ(nullptr, wglGetCurrentContext());
  EXPECT_EQ(0, ZamGLContextIsCurrent(unmapped));
  ZamGLSwapBuffers(unmapped);
  EXPECT_EQ(0, ZamGLSetPaletteEntry(unmapped, 0, 1.0f, 1.0f, 1.0f));
  ZamDestroy(unmapped);
}

TEST_F(GLLifecycleTest, NullCanvasIsIgnoredByEveryCall) {
  map_two();
  ZamGLMakeCurrent(first);
  HGLRC context = wglGetCurrentContext();
  ZamGLMakeCurrent(nullptr);
  ZamGLSwapBuffers(nullptr);
  EXPECT_EQ(0, ZamGLContextIsCurrent(nullptr));
  EXPECT_EQ(0, ZamGLSetPaletteEntry(nullptr, 0, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(context, wglGetCurrentContext());
}

/* Mapping a mapped GL canvas again keeps its window's format and context
 * instead of making (and leaking) a second context. */
TEST_F(GLLifecycleTest, MappingAgainKeepsTheContext) {
  map_two();
  ZamGLMakeCurrent(first);
  HGLRC context = wglGetCurrentContext();
  int format = GetPixelFormat(wglGetCurrentDC());
  auto map = reinterpret_cast<ZamMapMethod>(ZamGetClassMethod(ZamFindClass("glcanvas"), "MAP"));
  ASSERT_NE(nullptr, map);
  EXPECT_EQ(1, map(first, ZamDialogOf(first)));
  wglMakeCurrent(nullptr, nullptr);
  ZamGLMakeCurrent(first);
  EXPECT_EQ(context, wglGetCurrentContext());
  EXPECT_EQ(format, GetPixelFormat(wglGetCurrentDC()));
  EXPECT_EQ("(null)", attribute(first, "ERROR"));
}

/* Naming a canvas that is gone, or one that has no context yet, in
 * "SHAREDCONTEXT" gives the canvas a context of its own. */
TEST_F(GLLifecycleTest, SharedContextOfMissingCanvasGivesOwnContext) {
  ZamElement *gone = gl_canvas("", "gl_gone");
  ZamDestroy(gone);
  ZamElement *orphan = gl_canvas("SHAREDCONTEXT=gl_gone");
  ZamElement *later = gl_canvas("", "gl_later");
  /* Mapped after the canvas that names it: no context to share yet. */
  ZamElement *early = gl_canvas("SHAREDCONTEXT=gl_later");
  ZamElement *itself = gl_canvas("SHAREDCONTEXT=gl_itself", "gl_itself");
  ZamElement *plain = ZamCanvas(nullptr);
  ZamSetHandle("plain_canvas", plain);
  ZamElement *not_gl = gl_canvas("SHAREDCONTEXT=plain_canvas");
  dialog_of(ZamHbox(orphan, early, later, itself, plain, not_gl, nullptr));
  for (ZamElement *canvas : {orphan, early, itself, not_gl}) {
    EXPECT_EQ("(null)", attribute(canvas, "ERROR"));
    ZamGLMakeCurrent(canvas);
    EXPECT_EQ(1, ZamGLContextIsCurrent(canvas));
  }
}

/* The canvas's GL record is kept beside its attributes: a listing shows
 * only text, and the same text as a plain canvas's plus nothing GL-private. */
TEST_F(GLLifecycleTest, RecordIsNoAttribute) {
  ZamElement *canvas = gl_canvas("");
  dialog_of(canvas);
  std::string listing = ZamListAttributes(canvas);
  EXPECT_EQ(std::string::npos, listing.find("_ZAMGL")) << listing;
  EXPECT_EQ(nullptr, ZamGetAttribute(canvas, "_ZAMGL_DATA"));
  ZamGLMakeCurrent(canvas);
  EXPECT_EQ(1, ZamGLContextIsCurrent(canvas)) << "the record still serves the canvas";
}

/* Under Wine a canvas's first buffer swap asks for one more repaint: the
 * frame before it may have been drawn at the drawable's size from before
 * the layout. Later swaps ask for nothing, and Windows never needs it. */
TEST_F(GLCanvasTest, FirstSwapAsksForOneMoreRepaintUnderWine) {
  ZamElement *canvas = gl_canvas("");
  /* Shown: a hidden window keeps no region to repaint. */
  ZamShowXY(dialog_of(ZamVbox(canvas, nullptr)), 40, 40);
  ZamFlush();
  HWND window = hwnd(canvas);
  ASSERT_NE(nullptr, window);
  const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  RECT update;
  ValidateRect(window, nullptr);
  ZamGLMakeCurrent(canvas);
  ZamGLSwapBuffers(canvas);
  EXPECT_EQ(wine, GetUpdateRect(window, &update, FALSE) != 0);
  ValidateRect(window, nullptr);
  ZamGLSwapBuffers(canvas);
  EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
  wglMakeCurrent(nullptr, nullptr);
}
