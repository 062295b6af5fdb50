/* Windows benchmarks of the value slider and of Qv, timed with the
 * performance counter (plain program; Google Benchmark does not build for
 * Windows):
 *   slider  one drag step: a mouse move posted to a slider held down by a
 *           press, pumped through the toolkit's loop until the slider has
 *           called "MOUSEMOVE_CB" and redrawn its window (the queue empty,
 *           no update region left, GdiFlush done); the pointer goes back and
 *           forth so that every move changes the value. Median, best and
 *           90th percentile of the steps.
 *   lines   qvLine into a 512 x 512 image canvas, short (16 pixels) and
 *           long (511 pixels, corner to corner and across) lines.
 *   boxes   qvBox into the same image canvas, 16 x 16 and 256 x 256.
 * ZamImageLibOpen is measured natively (bench/bench_images.cpp).
 *   tools/with-wine.sh tools/wine-exec.sh build/win64/bench_drawing.exe [STEPS [SHAPES]] */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <windows.h>

#include "bench_clock.h"

#include "qv.h"
#include "qv_win.h"
#include "zam.h"
#include "zam_controls.h"
#include "zam_win.h"

namespace {

/* ---- Slider drag step ------------------------------------------------------ */

long moves_seen = 0;

int slider_moved(ZamElement *, double) {
  ++moves_seen;
  return ZAM_DEFAULT;
}

/* Pumps until the queue is empty and nothing of the window waits to be
 * painted. */
void pump_until_drawn(HWND window) {
  while (ZamFlush() == 1) {}
  if (GetUpdateRect(window, nullptr, FALSE)) UpdateWindow(window);
  GdiFlush();
}

void bench_slider(int steps) {
  ZamElement *slider = ZamVal("HORIZONTAL");
  ZamSetAttributes(slider, "MIN=0, MAX=100, VALUE=0, SHOWTICKS=11, RASTERSIZE=400x28");
  ZamSetCallback(slider, "MOUSEMOVE_CB", reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(slider_moved)));
  ZamElement *dialog = ZamDialog(slider);
  ZamSetAttribute(dialog, "TITLE", "slider");
  ZamShowXY(dialog, ZAM_LEFT, ZAM_TOP);
  ZamFlush();
  HWND window = static_cast<HWND>(ZamGetNativeHandle(slider));
  RECT rect;
  GetClientRect(window, &rect);
  const int y = rect.bottom / 2, left = rect.right / 4, right = 3 * rect.right / 4;

  /* The press that starts the drag, at the left end of the pointer's path. */
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(left, y));
  pump_until_drawn(window);

  std::vector<double> times;
  moves_seen = 0;
  for (int step = 0; step < steps; ++step) {
    /* 40 positions between a quarter and three quarters, there and back. */
    const int phase = step % 80, offset = phase < 40 ? phase : 80 - phase;
    const int x = left + (right - left) * (offset + 1) / 41;
    const double start = now();
    PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    pump_until_drawn(window);
    times.push_back(now() - start);
  }
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(right, y));
  pump_until_drawn(window);
  /* The median, not the mean: a busy machine adds a few very long steps. */
  std::sort(times.begin(), times.end());
  std::printf("slider: %d drag steps, posted move to redraw done: median %.1f us, best %.1f us, 90%% under %.1f us\n",
              steps, 1e6 * times[times.size() / 2], 1e6 * times.front(), 1e6 * times[times.size() * 9 / 10]);
  if (moves_seen != steps)
    std::printf("slider: MOUSEMOVE_CB ran %ld times for %d moves: the figure is not a drag step's\n", moves_seen,
                steps);
  ZamDestroy(dialog);
}

/* ---- Qv into an image canvas ------------------------------------------------ */

const int side = 512;

/* Runs draw(i) count times on the active canvas, best of 5 rounds; the
 * drawing is flushed to the picture before the clock stops. */
template <typename Draw>
double best_round(int count, Draw draw) {
  double best = 1e30;
  for (int round = 0; round < 5; ++round) {
    const double start = now();
    for (int i = 0; i < count; ++i) draw(i);
    GdiFlush();
    const double took = now() - start;
    if (took < best) best = took;
  }
  return best;
}

void report(const char *what, int count, double seconds, double pixels_each) {
  std::printf("%s: %.2f us each, %.0f per second, %.0f Mpixel/s\n", what, 1e6 * seconds / count, count / seconds,
              count * pixels_each / seconds / 1e6);
}

void bench_qv(int count) {
  /* An image needs an active canvas of the driver: the element canvas of a
   * mapped (not shown) canvas element. */
  ZamElement *canvas = ZamCanvas(nullptr);
  ZamSetAttribute(canvas, "RASTERSIZE", "64x64");
  ZamElement *dialog = ZamDialog(canvas);
  ZamMap(dialog);
  QvCanvas *element_canvas = qvCreateCanvas(qvContextElement(), canvas);
  if (!element_canvas || qvActivate(element_canvas) != 0) {
    std::printf("qv: no element canvas\n");
    ZamDestroy(dialog);
    return;
  }
  QvImage *image = qvCreateImage(side, side);
  QvCanvas *image_canvas = image ? qvCreateCanvas(qvContextImage(), image) : nullptr;
  if (!image_canvas || qvActivate(image_canvas) != 0) {
    std::printf("qv: no image canvas\n");
  } else {
    qvBackground(0xffffff);
    qvClear();
    qvForeground(0x204080);
    report("lines 16 px", count,
           best_round(count,
                      [](int i) {
                        const int x = (i * 37) % (side - 16), y = (i * 101) % side;
                        qvLine(x, y, x + 15, y);
                      }),
           16);
    report("lines 511 px", count,
           best_round(count,
                      [](int i) {
                        if (i & 1) {
                          qvLine(0, 0, side - 1, side - 1);
                        } else {
                          const int y = (i * 101) % side;
                          qvLine(0, y, side - 1, y);
                        }
                      }),
           512);
    /* The diagonal starts at the lower-left pixel: the picture shows it,
     * so the figures above are of real drawing. */
    const char *text = qvGetAttribute("HDC");
    HDC dc = text ? reinterpret_cast<HDC>(const_cast<char *>(text)) : nullptr;
    if (!dc || GetPixel(dc, 0, side - 1) != RGB(0x20, 0x40, 0x80))
      std::printf("lines: the picture does not show the lines: the figures are not of drawing\n");
    report("boxes 16x16", count,
           best_round(count,
                      [](int i) {
                        const int x = (i * 37) % (side - 16), y = (i * 101) % (side - 16);
                        qvForeground(i & 0xffffff);
                        qvBox(x, x + 15, y, y + 15);
                      }),
           256);
    const int big = count / 10 + 1;
    report("boxes 256x256", big,
           best_round(big,
                      [](int i) {
                        const int x = (i * 37) % (side - 256), y = (i * 101) % (side - 256);
                        qvForeground(i & 0xffffff);
                        qvBox(x, x + 255, y, y + 255);
                      }),
           65536);
  }
  qvKillCanvas(image_canvas);
  qvKillImage(image);
  qvKillCanvas(element_canvas);
  ZamDestroy(dialog);
}

}  // namespace

int main(int argc, char **argv) {
  int steps = argc > 1 ? std::atoi(argv[1]) : 400;
  int shapes = argc > 2 ? std::atoi(argv[2]) : 20000;
  if (steps <= 0) steps = 400;
  if (shapes <= 0) shapes = 20000;
  ZamOpen();
  ZamControlsOpen();
  bench_slider(steps);
  bench_qv(shapes);
  std::fflush(stdout);
  ZamControlsClose();
  ZamClose();
  return 0;
}
