/* Windows benchmark of the program's repaints, timed with the performance
 * counter (plain program, run by hand under Wine):
 *   right   the right canvas's repaint of a 512 x 512 picture at
 *           (value1, value2) = (0, 0), (0.25, 0.5) and (0.5, 0.5) for each
 *           reconstruction (Linear, Bilinear, EWA, OpenGL), the warp sent to
 *           GL in the three ways the program knows: one glVertex2i call per
 *           point, vertex arrays, and the canvas image (the program's way);
 *   left    the left canvas's repaint (glDrawPixels of the whole picture).
 * Each figure is the median of REPEATS repaints (default 15) with the spread
 * between the first and third quartiles, and the frames per second the
 * median means; each repaint is timed up to glFinish after its buffer swap.
 * For the canvas image it also gives the mean processor time of a repaint,
 * all threads together, which other processes' load does not
 * lengthen: on a quiet machine with P processors the repaint takes about
 * that time divided by P. For every case it also says whether both ways of sending points drew the
 * same pixels, and by how many levels at most the canvas image differs from
 * them (GL rounds the points' float colours to bytes its own way; the image
 * holds zamwarp's bytes). It first times a thread's start and end, which the
 * kept scan threads save. The main dialog is built and shown as the program
 * does it. Under Wine it prints the host's load average before and after.
 *   tools/with-wine.sh tools/wine-exec.sh build/win64/bench_repaint.exe [REPEATS] */
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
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

/* Milliseconds of repeated repaints: median and quartiles. */
struct Timing {
  double median, q1, q3;
};

Timing timing_of(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const size_t n = times.size();
  return Timing{times[n / 2], times[n / 4], times[(3 * n) / 4]};
}

/* The processor time of the whole process so far, in milliseconds: every
 * thread's, user and kernel. */
double process_cpu_ms() {
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0.0;
  auto ms = [](const FILETIME &t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
  };
  return ms(kernel) + ms(user);
}

/* repeats calls of repaint on canvas, each up to glFinish; cpu (may be
 * null) receives the processor time they took, on average per repaint (the
 * system counts it in ticks of several milliseconds, too coarse for one
 * repaint), which does not grow with other processes' load as the elapsed
 * time does. */
Timing time_repaint(int (*repaint)(ZamElement *, float, float), ZamElement *canvas, int repeats,
                    double *cpu = nullptr) {
  std::vector<double> times;
  const double cpu_start = process_cpu_ms();
  for (int i = 0; i < repeats; ++i) {
    const double start = now();
    repaint(canvas, 0.0f, 0.0f);
    ZamGLMakeCurrent(canvas);
    glFinish();
    times.push_back((now() - start) * 1000.0);
  }
  if (cpu) *cpu = (process_cpu_ms() - cpu_start) / repeats;
  return timing_of(times);
}

/* "median ms [q1-q3] fps". */
std::string shown(const Timing &t) {
  char text[64];
  std::snprintf(text, sizeof text, "%6.1f [%5.1f-%5.1f] %5.0f", t.median, t.q1, t.q3, 1000.0 / t.median);
  return text;
}

/* The host's load average when running under Wine (its root is drive Z:),
 * to be read beside the figures; empty elsewhere. */
std::string load_average() {
  std::FILE *file = std::fopen("Z:\\proc\\loadavg", "r");
  if (!file) return std::string();
  char text[128] = "";
  if (!std::fgets(text, sizeof text, file)) text[0] = 0;
  std::fclose(file);
  std::string line = text;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

std::vector<unsigned char> frame_of(ZamElement *canvas) {
  std::vector<unsigned char> rgb(384 * 384 * 3);
  ZamGLMakeCurrent(canvas);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, 384, 384, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return rgb;
}

}  // namespace

int main(int argc, char **argv) {
  const int repeats = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 15;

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
  ZamFlush();

  std::printf("load average before: %s\n", load_average().c_str());
  {
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
      const double start = now();
      std::thread t([] {});
      t.join();
      times.push_back((now() - start) * 1000.0);
    }
    std::printf("a thread started and joined: %s\n", shown(timing_of(times)).c_str());
  }
  std::printf("right canvas 384 x 384, 512 x 512 picture, %d repaints each: median ms [quartiles] fps; %u processors\n",
              repeats, std::thread::hardware_concurrency());
  std::printf("%-9s %-12s %-24s %-24s %-24s %-9s %s\n", "filter", "values", "glVertex2i", "vertex arrays",
              "canvas image", "its cpu", "points alike, image apart");
  struct Filter {
    const char *name;
    int linear, bilinear, ewa, opengl;
  };
  const Filter filters[] = {
      {"Linear", 1, 0, 0, 0}, {"Bilinear", 0, 1, 0, 0}, {"EWA", 0, 0, 1, 0}, {"OpenGL", 0, 0, 0, 1}};
  const double values[3][2] = {{0.0, 0.0}, {0.25, 0.5}, {0.5, 0.5}};
  const PointSubmission ways[3] = {submitVertexCalls, submitVertexArrays, submitCanvasImage};
  for (const Filter &filter : filters) {
    for (const double *value : values) {
      texwarp.linearOn = filter.linear;
      texwarp.bilinearOn = filter.bilinear;
      texwarp.ewaOn = filter.ewa;
      texwarp.openglOn = filter.opengl;
      texwarp.value1 = value[0];
      texwarp.value2 = value[1];
      std::string figures[3];
      std::vector<unsigned char> frames[3];
      double image_cpu = 0.0;
      for (int w = 0; w < 3; ++w) {
        setPointSubmission(ways[w]);
        figures[w] = shown(time_repaint(right_repaint_cb, texwarp.rightCanvas, repeats, w == 2 ? &image_cpu : nullptr));
        frames[w] = frame_of(texwarp.rightCanvas);
      }
      char values_text[32];
      std::snprintf(values_text, sizeof values_text, "(%.2g, %.2g)", value[0], value[1]);
      int largest = 0;
      for (size_t i = 0; i < frames[1].size(); ++i)
        largest = std::max(largest, std::abs(static_cast<int>(frames[1][i]) - static_cast<int>(frames[2][i])));
      std::printf("%-9s %-12s %-24s %-24s %-24s %7.1f   %s, %d\n", filter.name, values_text, figures[0].c_str(),
                  figures[1].c_str(), figures[2].c_str(), image_cpu, frames[0] == frames[1] ? "yes" : "NO", largest);
    }
  }
  setPointSubmission(submitCanvasImage);
  std::printf("left canvas, 512 x 512 picture: %s\n",
              shown(time_repaint(left_repaint_cb, texwarp.leftCanvas, repeats)).c_str());
  std::printf("load average after: %s\n", load_average().c_str());
  stopTexwarp();
  return 0;
}
