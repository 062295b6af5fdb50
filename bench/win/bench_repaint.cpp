/* Windows benchmark of the program's repaints, timed with the performance
 * counter (plain program, run by hand under Wine):
 *   right   the right canvas's repaint of a 512 x 512 picture at
 *           (value1, value2) = (0, 0) and (0.5, 0.5) for each reconstruction
 *           (Linear, Bilinear, EWA, OpenGL), with the scan's points sent to GL
 *           one glVertex2i call each or in vertex arrays;
 *   left    the left canvas's repaint (glDrawPixels of the whole picture).
 * Each figure is the median of REPEATS repaints (default 7), each repaint
 * timed up to glFinish after its buffer swap. For every point reconstruction
 * it also says whether both ways of sending the points drew the same pixels,
 * and times the scan alone (its points handed to no one).
 * The main dialog is built and shown as the program does it.
 *   tools/with-wine.sh tools/wine-exec.sh build/win64/bench_repaint.exe [REPEATS] */
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <windows.h>

#include "bench_clock.h"

#include "callbacks.h"
#include "canvas_drawing.h"
#include "image.h"
#include "main_window.h"
#include "open_command.h"
#include "test_picture.h"
#include "texwarp_state.h"
#include "warp.h"
#include "zam.h"
#include "zam_gl.h"

namespace {

/* Median milliseconds of repeats calls of repaint on canvas. */
double time_repaint(int (*repaint)(ZamElement *, float, float), ZamElement *canvas, int repeats) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const double start = now();
    repaint(canvas, 0.0f, 0.0f);
    ZamGLMakeCurrent(canvas);
    glFinish();
    times.push_back((now() - start) * 1000.0);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

std::vector<unsigned char> frame_of(ZamElement *canvas) {
  std::vector<unsigned char> rgb(384 * 384 * 3);
  ZamGLMakeCurrent(canvas);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 384, 384, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

void no_sink(void *, int, int, const float *) {}

/* Median milliseconds of the scan alone, its points handed to no one: the
 * part of a repaint that is not GL. */
double time_scan(int repeats) {
  const WarpRequest request = rightCanvasRequest();
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const double start = now();
    warpScan(&request, no_sink, nullptr);
    times.push_back((now() - start) * 1000.0);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
  const int repeats = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 7;

  startTexwarp();
  ZamFlush();
  char folder[MAX_PATH] = "";
  GetTempPathA(sizeof folder, folder);
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "%sbench_repaint_%lu.bmp", folder, GetCurrentProcessId());
  Image *picture = makeTestPicture(512);
  imgWriteBMP(path, picture);
  imgFree(picture);
  if (!open_picture_file(path)) {
    std::fprintf(stderr, "bench_repaint: cannot open %s\n", path);
    return 1;
  }
  DeleteFileA(path);
  /* One repaint each first: the canvases' GL drawables take their size at
   * their first buffer swap. */
  updateStatus();

  std::printf("right canvas, 512 x 512 picture, median of %d repaints, %u processors\n", repeats,
              std::thread::hardware_concurrency());
  std::printf("%-10s %-11s %14s %14s %12s %s\n", "filter", "values", "glVertex2i ms", "arrays ms", "scan ms",
              "same pixels");
  struct Filter {
    const char *name;
    int linear, bilinear, ewa, opengl;
  };
  const Filter filters[] = {
      {"Linear", 1, 0, 0, 0}, {"Bilinear", 0, 1, 0, 0}, {"EWA", 0, 0, 1, 0}, {"OpenGL", 0, 0, 0, 1}};
  const double values[2] = {0.0, 0.5};
  for (const Filter &filter : filters) {
    for (double value : values) {
      texwarp.linearOn = filter.linear;
      texwarp.bilinearOn = filter.bilinear;
      texwarp.ewaOn = filter.ewa;
      texwarp.openglOn = filter.opengl;
      texwarp.value1 = texwarp.value2 = value;
      setPointSubmission(submitVertexCalls);
      const double calls = time_repaint(right_repaint_cb, texwarp.rightCanvas, repeats);
      const std::vector<unsigned char> by_calls = frame_of(texwarp.rightCanvas);
      setPointSubmission(submitVertexArrays);
      const double arrays = time_repaint(right_repaint_cb, texwarp.rightCanvas, repeats);
      const std::vector<unsigned char> by_arrays = frame_of(texwarp.rightCanvas);
      const double scan = filter.opengl ? 0.0 : time_scan(repeats);
      std::printf("%-10s (%.1f, %.1f) %14.1f %14.1f %12.1f %s\n", filter.name, value, value, calls, arrays, scan,
                  filter.opengl ? "(no points)" : (by_calls == by_arrays ? "yes" : "NO"));
    }
  }
  std::printf("left canvas, 512 x 512 picture: %.1f ms\n", time_repaint(left_repaint_cb, texwarp.leftCanvas, repeats));
  stopTexwarp();
  return 0;
}
