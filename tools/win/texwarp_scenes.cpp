/* The texture-warping window in a scene for tools/screenshot.sh: the
 * program's own window (its library, built and shown as texwarp does it)
 * with the test picture of zamwarp --make-test-picture (256 x 256) opened,
 * a reconstruction selected by a click on its toggle and both sliders
 * dragged (value1 to about 0.25, value2 to about 0.5), all through the
 * messages Windows sends. It opens the picture itself because the file
 * dialog cannot be answered from the screenshot script.
 *   texwarp_scenes [SECONDS [linear|bilinear|ewa|opengl|empty|wide|large]]
 * "empty" shows the window as it starts, without a picture. "wide" and
 * "large" are the "linear" scene with a 300 x 200 picture (the lower left of
 * the test picture of side 300, padded to 512 x 256 when opened) and with the
 * 1024 x 1024 test picture, both larger than the canvases. It closes by
 * itself after SECONDS (default 5). */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <windows.h>

#include "image.h"
#include "main_window.h"
#include "open_command.h"
#include "test_picture.h"
#include "texwarp_state.h"
#include "zam.h"

namespace {

const char *scene = "linear";

ZamElement *find_titled(ZamElement *element, const char *class_name, const char *title, int *skip) {
  if (!element) return nullptr;
  const char *element_title = ZamGetAttribute(element, "TITLE");
  if (std::strcmp(ZamGetClassName(element), class_name) == 0 &&
      (!title || (element_title && std::strcmp(element_title, title) == 0)) && (*skip)-- == 0)
    return element;
  for (ZamElement *child = ZamNextChild(element, nullptr); child; child = ZamNextChild(element, child)) {
    ZamElement *found = find_titled(child, class_name, title, skip);
    if (found) return found;
  }
  return nullptr;
}

ZamElement *find_element(const char *class_name, const char *title, int index = 0) {
  return find_titled(texwarp.mainDialog, class_name, title, &index);
}

/* A drag of a slider from its low end to value, as the mouse makes it. */
void drag_slider(ZamElement *slider, double value) {
  HWND window = static_cast<HWND>(ZamGetNativeHandle(slider));
  RECT client;
  GetClientRect(window, &client);
  const int y = client.bottom / 2, to = 12 + static_cast<int>(value * (client.right - 24) + 0.5);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, y));
  PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, y));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(to, y));
}

/* The picture the scene opens: the test picture of side 256, 1024 for
 * "large", or the lower left 300 x 200 of the one of side 300 for "wide". */
Image *the_scenes_picture() {
  if (std::strcmp(scene, "large") == 0) return makeTestPicture(1024);
  if (std::strcmp(scene, "wide") != 0) return makeTestPicture(256);
  Image *square = makeTestPicture(300);
  Image *wide = imgNew(300, 200, 3);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) {
      float r, g, b;
      imgFetchPixel(square, x, y, &r, &g, &b);
      imgPutPixel(wide, x, y, r, g, b);
    }
  imgFree(square);
  return wide;
}

int set_the_scene(ZamElement *timer) {
  ZamSetAttribute(timer, "RUN", "NO");
  if (std::strcmp(scene, "empty") == 0) {
    /* A repaint of both canvases, as any toggle or slider causes. */
    ZamElement *linear = find_element("toggle", "Linear");
    SendMessageA(static_cast<HWND>(ZamGetNativeHandle(linear)), BM_CLICK, 0, 0);
    SendMessageA(static_cast<HWND>(ZamGetNativeHandle(linear)), BM_CLICK, 0, 0);
    return ZAM_DEFAULT;
  }
  char folder[MAX_PATH] = "", path[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  std::snprintf(path, sizeof path, "%stexwarp_scene_%lu.bmp", folder, GetCurrentProcessId());
  Image *picture = the_scenes_picture();
  imgWriteBMP(path, picture);
  imgFree(picture);
  open_picture_file(path);
  DeleteFileA(path);
  const char *toggle = std::strcmp(scene, "bilinear") == 0 ? "Bilinear"
                       : std::strcmp(scene, "ewa") == 0    ? "EWA"
                       : std::strcmp(scene, "opengl") == 0 ? "OpenGL"
                                                           : nullptr;
  if (toggle) SendMessageA(static_cast<HWND>(ZamGetNativeHandle(find_element("toggle", toggle))), BM_CLICK, 0, 0);
  drag_slider(find_element("val", nullptr, 0), 0.25);
  drag_slider(find_element("val", nullptr, 1), 0.5);
  return ZAM_DEFAULT;
}

int close_all(ZamElement *) { return ZAM_CLOSE; }

}  // namespace

int main(int argc, char **argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
  if (seconds <= 0) seconds = 5;
  if (argc > 2) scene = argv[2];
  startTexwarp();
  ZamElement *scene_timer = ZamTimer();
  ZamSetAttribute(scene_timer, "TIME", "700");
  ZamSetCallback(scene_timer, "ACTION_CB", set_the_scene);
  ZamSetAttribute(scene_timer, "RUN", "YES");
  ZamElement *close_timer = ZamTimer();
  ZamSetAttributeFormat(close_timer, "TIME", "%d", seconds * 1000);
  ZamSetCallback(close_timer, "ACTION_CB", close_all);
  ZamSetAttribute(close_timer, "RUN", "YES");
  ZamMainLoop();
  ZamDestroy(scene_timer);
  ZamDestroy(close_timer);
  stopTexwarp();
  return 0;
}
