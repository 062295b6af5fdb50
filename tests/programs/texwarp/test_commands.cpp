/* The menu's About message and the three ways out (exit button, menu item
 * "Exit", the window's close box, here arriving while a repaint runs): each
 * ends the loop with the picture and the weight table released, and the
 * window repaints safely afterwards. */
#include "canvas_drawing.h"
#include "zam_win.h"
#include "open_command.h"
#include "texwarp_test_fixture.h"

using namespace texwarp_test;

namespace {

UINT menu_command(int submenu, int item) {
  return GetMenuItemID(GetSubMenu(GetMenu(window_of_element(texwarp.mainDialog)), submenu), item);
}

/* The About message as it is shown: its text, then dismissed with OK. */
std::string about_text;
int about_seen = 0;
BOOL CALLBACK read_static(HWND window, LPARAM) {
  char class_name[16] = "", text[1024] = "";
  GetClassNameA(window, class_name, sizeof class_name);
  GetWindowTextA(window, text, sizeof text);
  if (_stricmp(class_name, "Static") == 0 && std::strstr(text, "OpenGL")) about_text = text;
  return TRUE;
}
BOOL CALLBACK answer_about(HWND window, LPARAM) {
  char title[64] = "";
  GetWindowTextA(window, title, sizeof title);
  if (IsWindowVisible(window) && std::strcmp(title, "About") == 0) {
    ++about_seen;
    EnumChildWindows(window, read_static, 0);
    PostMessageA(window, WM_COMMAND, IDOK, 0);
  }
  return TRUE;
}
void CALLBACK about_timer(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), answer_about, 0); }

/* The right canvas's repaint, registered in its place: the close box is
 * pressed while it runs. */
ZamCallback real_right_repaint = nullptr;
int closing_repaint(ZamElement *canvas, float x, float y) {
  PostMessageA(window_of_element(texwarp.mainDialog), WM_CLOSE, 0, 0);
  return reinterpret_cast<int (*)(ZamElement *, float, float)>(reinterpret_cast<void (*)(void)>(real_right_repaint))(
      canvas, x, y);
}

}  // namespace

TEST_F(TexwarpTest, AboutShowsTheContextsVendorRendererAndVersion) {
  about_text.clear();
  about_seen = 0;
  ZamGLMakeCurrent(texwarp.rightCanvas);
  const std::string vendor = reinterpret_cast<const char *>(glGetString(GL_VENDOR));
  const std::string renderer = reinterpret_cast<const char *>(glGetString(GL_RENDERER));
  const std::string version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, about_timer);
  PostMessageA(window_of_element(texwarp.mainDialog), WM_COMMAND, menu_command(1, 0), 0);
  ZamFlush();
  KillTimer(nullptr, timer);
  ASSERT_EQ(1, about_seen);
  EXPECT_NE(std::string::npos, about_text.find("OpenGL vendor: " + vendor)) << about_text;
  EXPECT_NE(std::string::npos, about_text.find("OpenGL renderer: " + renderer)) << about_text;
  EXPECT_NE(std::string::npos, about_text.find("OpenGL version: " + version)) << about_text;
}

TEST_F(TexwarpTest, ExitReleasesThePictureAndEndsTheLoop) {
  ImagePtr picture = ramp_picture(128, 128);
  const std::string path = write_bmp("exit.bmp", picture.get());
  struct Case {
    const char *way;
  };
  const Case cases[] = {{"exit button"}, {"menu item Exit"}, {"close box during a repaint"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.way);
    ASSERT_EQ(1, open_picture_file(path.c_str()));
    buildWeightTable();
    use_flags(0, 0, 1, 0);
    texwarp.value2 = 0.9; /* large ellipses: a slow repaint */
    const std::string way = c.way;
    if (way == "exit button") {
      PostMessageA(window_of_element(find_element(texwarp.mainDialog, "button", "exit")), BM_CLICK, 0, 0);
    } else if (way == "menu item Exit") {
      /* Exit: the File menu's fourth entry, after Open, Save view... and the line. */
      PostMessageA(window_of_element(texwarp.mainDialog), WM_COMMAND, menu_command(0, 3), 0);
    } else {
      real_right_repaint = ZamGetFunction("right_repaint_cb");
      ZamSetFunction("right_repaint_cb", ZAM_CALLBACK(closing_repaint));
      InvalidateRect(window_of_element(texwarp.rightCanvas), nullptr, FALSE);
    }
    /* The loop ends when the callback returns ZAM_CLOSE. */
    ZamMainLoop();
    if (real_right_repaint) ZamSetFunction("right_repaint_cb", real_right_repaint);
    real_right_repaint = nullptr;
    EXPECT_EQ(nullptr, texwarp.picture);
    EXPECT_EQ(nullptr, ewaWeightTable());
    /* The close box also hides the window (the dialog's own closing):
     * shown again for the tests that follow. */
    const bool close_box = way == "close box during a repaint";
    EXPECT_EQ(!close_box, IsWindowVisible(window_of_element(texwarp.mainDialog)) != 0);
    if (close_box) {
      ZamShowXY(texwarp.mainDialog, ZAM_CENTER, ZAM_CENTER);
      ZamFlush();
    }
    /* Repaints after the exit callback draw the empty frame. */
    for (ZamElement *canvas : {texwarp.leftCanvas, texwarp.rightCanvas}) {
      repaint(canvas);
      Shot shot = read_canvas(canvas);
      EXPECT_TRUE(shot.black(64 + 128, 64 + 128));
      EXPECT_TRUE(shot.yellow(64 + 128, 64) || shot.yellow(64 + 128, 63));
    }
  }
}
