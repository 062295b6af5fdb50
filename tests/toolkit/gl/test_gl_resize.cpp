/* The default "RESIZE_CB" of a GL canvas: the viewport follows the canvas
 * when its dialog is resized (a real WM_SIZE through the dialog's layout),
 * until the application names a "RESIZE_CB" of its own. */
#include "gl_test_fixture.h"

namespace {

std::vector<SIZE> app_resizes;
int app_resize(ZamElement *, int width, int height) {
  app_resizes.push_back(SIZE{width, height});
  return ZAM_DEFAULT;
}

std::vector<int> viewport(void) {
  GLint box[4] = {-1, -1, -1, -1};
  glGetIntegerv(GL_VIEWPORT, box);
  return {box[0], box[1], box[2], box[3]};
}

/* Resizes the dialog's window as a user would; its layout sizes the
 * canvas. */
void resize_dialog(ZamElement *dialog, int width, int height) {
  SetWindowPos(hwnd(dialog), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ZamFlush();
}

}  // namespace

class GLResizeTest : public GLCanvasTest {
 protected:
  void SetUp() override {
    GLCanvasTest::SetUp();
    app_resizes.clear();
    canvas = gl_canvas("EXPAND=YES");
    other = gl_canvas("");
    dialog = dialog_of(ZamVbox(canvas, other, nullptr));
  }
  ZamElement *canvas = nullptr;
  ZamElement *other = nullptr;
  ZamElement *dialog = nullptr;
};

TEST_F(GLResizeTest, ViewportFollowsTheCanvasSize) {
  ZamGLMakeCurrent(canvas);
  SIZE before = client_size(canvas);
  EXPECT_EQ((std::vector<int>{0, 0, before.cx, before.cy}), viewport());
  RECT frame;
  GetWindowRect(hwnd(dialog), &frame);
  resize_dialog(dialog, frame.right - frame.left + 90, frame.bottom - frame.top + 70);
  SIZE after = client_size(canvas);
  ASSERT_NE(before.cx, after.cx);
  ASSERT_NE(before.cy, after.cy);
  /* The handler made the resized canvas current; check it as drawing code
   * would, after working in another canvas. */
  ZamGLMakeCurrent(other);
  ZamGLMakeCurrent(canvas);
  EXPECT_EQ((std::vector<int>{0, 0, after.cx, after.cy}), viewport());
}

TEST_F(GLResizeTest, ApplicationResizeCallbackReplacesTheDefault) {
  ZamSetFunction("app_resize", reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(&app_resize)));
  ZamSetAttribute(canvas, "RESIZE_CB", "app_resize");
  ZamGLMakeCurrent(canvas);
  glViewport(0, 0, 7, 5);
  ZamGLMakeCurrent(other);
  RECT frame;
  GetWindowRect(hwnd(dialog), &frame);
  resize_dialog(dialog, frame.right - frame.left + 60, frame.bottom - frame.top + 40);
  SIZE after = client_size(canvas);
  ASSERT_FALSE(app_resizes.empty());
  EXPECT_EQ(after.cx, app_resizes.back().cx);
  EXPECT_EQ(after.cy, app_resizes.back().cy);
  ZamGLMakeCurrent(canvas);
  EXPECT_EQ((std::vector<int>{0, 0, 7, 5}), viewport());
}
