/* The program's window in-process: one main dialog, built and shown as main
 * does it, shared by every test (hiding a shown dialog costs about 2 s under
 * Wine without a window manager) and destroyed when the tests end. Input
 * reaches it as the messages Windows sends, pumped through the toolkit's
 * loop; the canvases are read back with glReadPixels. */
#ifndef ZAM_TEST_TEXWARP_FIXTURE_H
#define ZAM_TEST_TEXWARP_FIXTURE_H

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ewa.h"
#include "image.h"
#include "main_window.h"
#include "picture_sink.h"
#include "texwarp_state.h"
#include "user_messages.h"
#include "warp.h"
#include "zam.h"
#include "zam_gl.h"
#include "zamwarp_cli.h"
#include "../../toolkit/win/dropped_files.h"

namespace texwarp_test {

const int canvas_side = 384;

/* Whether the shared main dialog has been started (it is stopped once, when
 * all tests have run). */
inline bool program_started = false;
/* The status line as the start left it, before any test clicked. */
inline std::string status_at_start;

/* What the program told the user ("title: text"), while the tests take its
 * messages instead of a message box. */
inline std::vector<std::string> told;
inline void take_message(const char *title, const char *text) {
  told.push_back(std::string(title ? title : "") + ": " + (text ? text : ""));
}

struct ImageDeleter {
  void operator()(Image *image) const { imgFree(image); }
};
using ImagePtr = std::unique_ptr<Image, ImageDeleter>;

inline HWND window_of_element(ZamElement *element) { return static_cast<HWND>(ZamGetNativeHandle(element)); }

/* The first element under root of the class whose "TITLE" is title (any
 * title when null), depth first in creation order; index counts matches. */
inline ZamElement *find_element(ZamElement *root, const char *class_name, const char *title, int index = 0) {
  std::vector<ZamElement *> stack{root};
  std::vector<ZamElement *> order;
  while (!stack.empty()) {
    ZamElement *element = stack.back();
    stack.pop_back();
    order.push_back(element);
    std::vector<ZamElement *> children;
    for (ZamElement *child = ZamNextChild(element, nullptr); child; child = ZamNextChild(element, child))
      children.push_back(child);
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  for (ZamElement *element : order) {
    if (std::strcmp(ZamGetClassName(element), class_name) != 0) continue;
    const char *element_title = ZamGetAttribute(element, "TITLE");
    if (title && (!element_title || std::strcmp(element_title, title) != 0)) continue;
    if (index-- == 0) return element;
  }
  return nullptr;
}

inline ZamElement *toggle(const char *title) { return find_element(texwarp.mainDialog, "toggle", title); }
/* The sliders in toolbar order: 0 is value1's, 1 is value2's. */
inline ZamElement *slider(int index) { return find_element(texwarp.mainDialog, "val", nullptr, index); }

inline std::string status_text() {
  char text[256] = "";
  GetWindowTextA(window_of_element(texwarp.statusLabel), text, sizeof text);
  return text;
}

/* A click as the button receives it from the mouse, then the loop. */
inline void click(ZamElement *element) {
  SendMessageA(window_of_element(element), BM_CLICK, 0, 0);
  ZamFlush();
}

/* A drag of the slider's handle with the first button: a press at from_x,
 * moves to to_x, a release there, posted and pumped. */
inline void drag(ZamElement *slider_element, int from_x, int to_x) {
  HWND window = window_of_element(slider_element);
  RECT client;
  GetClientRect(window, &client);
  const int y = client.bottom / 2;
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from_x, y));
  PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from_x + to_x) / 2, y));
  PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to_x, y));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(to_x, y));
  ZamFlush();
}

/* The x at which a horizontal slider of the default range takes value. */
inline int slider_x_for(ZamElement *slider_element, double value) {
  RECT client;
  GetClientRect(window_of_element(slider_element), &client);
  return 12 + static_cast<int>(value * (client.right - 24) + 0.5);
}

/* Repaints the canvas as Windows asks it to: invalidated, then painted
 * through the loop. */
inline void repaint(ZamElement *canvas) {
  InvalidateRect(window_of_element(canvas), nullptr, FALSE);
  ZamFlush();
}

/* The canvas's last frame, row 0 at the bottom. Every repaint ends with a
 * buffer swap; this GL's swap copies the back buffer to the window and keeps
 * it, so the frame just shown is read from GL_BACK (under Wine a GL child's
 * front buffer reads back empty). */
struct Shot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char *at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  bool is(int x, int y, int r, int g, int b) const {
    const unsigned char *p = at(x, y);
    return p[0] == r && p[1] == g && p[2] == b;
  }
  bool yellow(int x, int y) const { return is(x, y, 255, 255, 0); }
  bool black(int x, int y) const { return is(x, y, 0, 0, 0); }
};

inline Shot read_canvas(ZamElement *canvas) {
  Shot shot;
  RECT client;
  GetClientRect(window_of_element(canvas), &client);
  shot.width = client.right;
  shot.height = client.bottom;
  shot.rgb.assign(static_cast<size_t>(shot.width) * shot.height * 3, 7);
  ZamGLMakeCurrent(canvas);
  glFinish();
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, shot.width, shot.height, GL_RGB, GL_UNSIGNED_BYTE, shot.rgb.data());
  return shot;
}

/* What the canvas should show: a black canvas-sized picture. */
/* zamwarp's output for the picture file input on a canvas of the canvas's
 * size, as its command line asks for it (filter linear, bilinear or ewa),
 * written to output; with or without the outline. Its exit status. */
inline int run_zamwarp(const std::string &input, const std::string &output, const char *filter, double value1,
                       double value2, bool outline) {
  char v1[32], v2[32], canvas[32];
  std::snprintf(v1, sizeof v1, "%.17g", value1);
  std::snprintf(v2, sizeof v2, "%.17g", value2);
  std::snprintf(canvas, sizeof canvas, "%dx%d", canvas_side, canvas_side);
  std::vector<std::string> words = {"zamwarp", input, output, "--filter", filter, "--value1", v1, "--value2", v2,
                                    "--canvas", canvas};
  if (outline) words.push_back("--outline");
  std::vector<char *> argv;
  for (std::string &word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  return zamwarpMain(static_cast<int>(words.size()), argv.data());
}

inline ImagePtr black_canvas() {
  ImagePtr canvas(imgNew(canvas_side, canvas_side, 3));
  canvasFill(canvas.get(), 0.0f, 0.0f, 0.0f);
  return canvas;
}

/* Where a picture of width x height sits in the middle of a canvas:
 * (canvas side - side)/2, truncated toward zero (64 for 256, the start-up
 * frame's; negative for a picture larger than the canvas). */
inline int centred(int side) { return (canvas_side - side) / 2; }

/* The outline's pixels: the closed line through the trapezoid's corners for
 * a picture of width x height placed at (ox, oy). */
inline ImagePtr outline_mask_at(int width, int height, double value1, double value2, int ox, int oy) {
  ImagePtr mask = black_canvas();
  PictureSink sink{mask.get(), ox, oy, nullptr};
  drawTrapezoidOutline(&sink, width, height, value1, value2);
  return mask;
}

/* The same for the picture placed in the middle of the canvas. */
inline ImagePtr outline_mask(int width, int height, double value1, double value2) {
  return outline_mask_at(width, height, value1, value2, centred(width), centred(height));
}

inline bool mask_near(const Image *mask, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= mask->width || py >= mask->height) continue;
      if (mask->pixels[(static_cast<size_t>(py) * mask->width + px) * 3] > 0.5f) return true;
    }
  return false;
}

/* Every yellow pixel shown lies within a pixel of the expected outline, and
 * every pixel of the expected outline has a yellow pixel within one pixel.
 * GL and the reference place lines on whole-pixel corners their own way, so
 * one pixel is the tolerance. Returns the number of mismatches (and prints
 * the first few). */
inline int outline_mismatches(const Shot &shot, const Image *mask, const char *what) {
  int mismatches = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      bool bad = false;
      if (shot.yellow(x, y) && !mask_near(mask, x, y, 1)) bad = true;
      if (mask_near(mask, x, y, 0)) {
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px >= 0 && py >= 0 && px < shot.width && py < shot.height && shot.yellow(px, py)) found = true;
          }
        if (!found) bad = true;
      }
      if (bad && mismatches++ < 5) ADD_FAILURE() << what << ": outline pixel wrong at " << x << "," << y;
    }
  return mismatches;
}

/* Compares the shot with the expected picture, pixel by pixel, away from the
 * outline (within one pixel of mask): no channel more than tolerance levels
 * apart. Returns the number of differing pixels (and prints the first few). */
inline int picture_mismatches(const Shot &shot, const Image *expected, const Image *mask, int tolerance,
                              const char *what) {
  int mismatches = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      if (mask && mask_near(mask, x, y, 1)) continue;
      unsigned char e[3];
      imgFetchBytes(expected, x, y, &e[0], &e[1], &e[2]);
      const unsigned char *s = shot.at(x, y);
      for (int k = 0; k < 3; ++k) {
        if (std::abs(static_cast<int>(s[k]) - static_cast<int>(e[k])) > tolerance) {
          if (mismatches < 5)
            ADD_FAILURE() << what << ": pixel " << x << "," << y << " shows " << int(s[0]) << " " << int(s[1]) << " "
                          << int(s[2]) << ", expected " << int(e[0]) << " " << int(e[1]) << " " << int(e[2]);
          ++mismatches;
          break;
        }
      }
    }
  return mismatches;
}

/* The size of the program's picture, 256 x 256 without one. */
inline int picture_width() { return texwarp.picture ? texwarp.picture->width : 256; }
inline int picture_height() { return texwarp.picture ? texwarp.picture->height : 256; }

/* The warp library's picture of the right canvas (without the outline) for
 * the program's current picture, flags and values, at the offsets (ox, oy). */
inline ImagePtr expected_right_at(int ox, int oy) {
  ImagePtr canvas = black_canvas();
  PictureSink sink{canvas.get(), ox, oy, nullptr};
  WarpRequest request = {};
  request.picture = texwarp.picture;
  request.value1 = texwarp.value1;
  request.value2 = texwarp.value2;
  request.linearOn = texwarp.linearOn;
  request.bilinearOn = texwarp.bilinearOn;
  request.ewaOn = texwarp.ewaOn;
  if (texwarp.picture) warpScan(&request, pictureSinkPoint, &sink);
  return canvas;
}

/* The same with the picture in the middle of the canvas. */
inline ImagePtr expected_right() { return expected_right_at(centred(picture_width()), centred(picture_height())); }

/* The left canvas's picture: the program's picture at (ox, oy), the parts
 * outside the canvas cut off. */
inline ImagePtr expected_left_at(int ox, int oy) {
  ImagePtr canvas = black_canvas();
  const Image *picture = texwarp.picture;
  for (int y = 0; picture && y < picture->height; ++y)
    for (int x = 0; x < picture->width; ++x) {
      const int cx = x + ox, cy = y + oy;
      if (cx < 0 || cy < 0 || cx >= canvas_side || cy >= canvas_side) continue;
      float r, g, b;
      imgFetchPixel(picture, x, y, &r, &g, &b);
      imgPutPixel(canvas.get(), cx, cy, r, g, b);
    }
  return canvas;
}

/* The same with the picture in the middle of the canvas. */
inline ImagePtr expected_left() { return expected_left_at(centred(picture_width()), centred(picture_height())); }

/* A folder of its own under the temporary folder, for the tests' files. */
inline std::string temp_folder() {
  static std::string folder;
  if (folder.empty()) {
    char base[MAX_PATH] = "";
    GetTempPathA(sizeof base, base);
    char name[MAX_PATH];
    std::snprintf(name, sizeof name, "%stexwarp_tests_%lu", base, GetCurrentProcessId());
    CreateDirectoryA(name, nullptr);
    folder = name;
  }
  return folder;
}

inline std::string temp_file(const char *name) { return temp_folder() + "\\" + name; }

/* A stdcall function on 32-bit Windows, so not a lambda. */
inline BOOL CALLBACK match_own_dialog(HWND window, LPARAM data) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char class_name[16] = "";
  GetClassNameA(window, class_name, sizeof class_name);
  if (process != GetCurrentProcessId() || std::strcmp(class_name, "#32770") != 0 || !IsWindowVisible(window))
    return TRUE;
  *reinterpret_cast<HWND *>(data) = window;
  return FALSE;
}

/* A visible system dialog (the file dialog) of this process; null when none
 * is shown. */
inline HWND own_file_dialog() {
  HWND found = nullptr;
  EnumWindows(match_own_dialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

/* A picture written as a 24-bit BMP; its path. */
inline std::string write_bmp(const char *name, const Image *picture) {
  std::string path = temp_file(name);
  EXPECT_EQ(1, imgWriteBMP(path.c_str(), picture)) << path;
  return path;
}

inline std::string write_text(const char *name, const std::string &bytes) {
  std::string path = temp_file(name);
  FILE *file = std::fopen(path.c_str(), "wb");
  if (file) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  return path;
}

/* A picture whose every pixel differs from its neighbours: a smooth ramp in
 * red and green and a pattern in blue, so that a shifted row or column
 * shows. */
inline ImagePtr ramp_picture(int width, int height) {
  ImagePtr picture(imgNew(width, height, 3));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      imgPutBytes(picture.get(), x, y, static_cast<unsigned char>(x * 255 / (width > 1 ? width - 1 : 1)),
                  static_cast<unsigned char>(y * 255 / (height > 1 ? height - 1 : 1)),
                  static_cast<unsigned char>((x * 7 + y * 13) % 256));
  return picture;
}


/* What the program writes on the error stream while it runs. */
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    path_ = temp_file("stderr.txt");
    const int file = _open(path_.c_str(), _O_CREAT | _O_TRUNC | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    saved_ = _dup(2);
    _dup2(file, 2);
    _close(file);
  }
  std::string finish() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      _dup2(saved_, 2);
      _close(saved_);
      saved_ = -1;
    }
    std::string text;
    FILE *file = std::fopen(path_.c_str(), "rb");
    if (file) {
      char buffer[4096];
      size_t count;
      while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
      std::fclose(file);
    }
    return text;
  }
  ~StderrCapture() { finish(); }

 private:
  std::string path_;
  int saved_ = -1;
};

}  // namespace texwarp_test

/* The shared main dialog: started for the first test, stopped when all
 * tests end. Before each test the program is brought back to its start:
 * no picture, values 0, the weight table built, the flags those of the
 * toggle that the radio shows on. */
class TexwarpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (texwarp_test::program_started) return;
    texwarp_test::program_started = true;
    startTexwarp();
    ZamFlush();
    texwarp_test::status_at_start = texwarp_test::status_text();
  }
  void SetUp() override {
    ASSERT_TRUE(texwarp.mainDialog && IsWindowVisible(texwarp_test::window_of_element(texwarp.mainDialog)));
    /* No test waits for a user: messages are taken, unless a test shows
     * the box itself. */
    texwarp_test::told.clear();
    setUserMessageHook(texwarp_test::take_message);
    imgFree(texwarp.picture);
    texwarp.picture = nullptr;
    texwarp.value1 = texwarp.value2 = 0.0;
    buildWeightTable();
    const char *titles[4] = {"Linear", "Bilinear", "EWA", "OpenGL"};
    int *flags[4] = {&texwarp.linearOn, &texwarp.bilinearOn, &texwarp.ewaOn, &texwarp.openglOn};
    for (int i = 0; i < 4; ++i)
      *flags[i] = SendMessageA(texwarp_test::window_of_element(texwarp_test::toggle(titles[i])), BM_GETCHECK, 0, 0) ==
                          BST_CHECKED
                      ? 1
                      : 0;
  }
  /* Sets the flags directly (the toggles' own test drives them), so that a
   * drawing test reads a given reconstruction; SetUp puts them back. */
  static void use_flags(int linear, int bilinear, int ewa, int opengl) {
    texwarp.linearOn = linear;
    texwarp.bilinearOn = bilinear;
    texwarp.ewaOn = ewa;
    texwarp.openglOn = opengl;
  }
};

#endif
