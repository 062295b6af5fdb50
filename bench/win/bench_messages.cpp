/* Windows benchmarks of the message path, timed with the performance
 * counter (plain program; Google Benchmark does not build for Windows):
 *   motion  the cost of one mouse-motion message, from PostMessage to the
 *           canvas's "MOTION_CB": N messages are posted, then pumped
 *           through the toolkit's loop, and the time is divided by N;
 *           posting and pumping are also shown apart.
 *   popup   a popup dialog opened and closed: ZamPopup of a dialog whose
 *           button press (posted before the popup starts) returns
 *           ZAM_CLOSE, split into the show, the loop up to the button's
 *           callback, and the closing (hide) after it.
 *   tools/with-wine.sh tools/wine-exec.sh build/win64/bench_messages.exe [N [POPUPS]] */
#include <cstdio>
#include <cstdlib>

#include <windows.h>

#include "bench_clock.h"

#include "zam.h"
#include "zam_win.h"

namespace {

/* ---- Motion -------------------------------------------------------------- */

long motion_calls = 0;

int motion_cb(ZamElement *, int, int, char *) {
  ++motion_calls;
  return ZAM_DEFAULT;
}

/* Posts count motion messages to the canvas, as the system would for the
 * pointer moving over it, and pumps until the queue is empty. */
void motion_round(HWND canvas, int count, double *post_seconds, double *pump_seconds) {
  const double start = now();
  for (int i = 0; i < count; ++i) PostMessageA(canvas, WM_MOUSEMOVE, 0, MAKELPARAM(10 + i % 100, 20 + i % 50));
  const double posted = now();
  while (ZamFlush() == 1) {}
  const double pumped = now();
  *post_seconds = posted - start;
  *pump_seconds = pumped - posted;
}

void bench_motion(int count) {
  ZamElement *canvas = ZamCanvas(nullptr);
  ZamSetAttribute(canvas, "RASTERSIZE", "200x200");
  ZamSetCallback(canvas, "MOTION_CB", reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(motion_cb)));
  ZamElement *dialog = ZamDialog(canvas);
  ZamSetAttribute(dialog, "TITLE", "motion");
  ZamShowXY(dialog, ZAM_LEFT, ZAM_TOP);
  ZamFlush();
  HWND window = reinterpret_cast<HWND>(ZamGetAttribute(canvas, "WID"));

  double post = 0, pump = 0;
  motion_round(window, count / 10 + 1, &post, &pump); /* warm-up */
  const int rounds = 5;
  double best = 1e30, best_post = 0, best_pump = 0;
  long expected = 0;
  motion_calls = 0;
  for (int round = 0; round < rounds; ++round) {
    motion_round(window, count, &post, &pump);
    expected += count;
    if (post + pump < best) {
      best = post + pump;
      best_post = post;
      best_pump = pump;
    }
  }
  std::printf(
      "motion: %d messages per round, best of %d rounds: %.2f us per message "
      "(posting %.2f us, pumping to MOTION_CB %.2f us)\n",
      count, rounds, 1e6 * best / count, 1e6 * best_post / count, 1e6 * best_pump / count);
  if (motion_calls != expected)
    std::printf("motion: MOTION_CB ran %ld times for %ld messages: the figure is not the callback's\n", motion_calls,
                expected);
  ZamDestroy(dialog);
}

/* ---- Popup ---------------------------------------------------------------- */

double shown_at = 0, pressed_at = 0;

int popup_shown(ZamElement *, int) {
  shown_at = now();
  return ZAM_DEFAULT;
}

int popup_pressed(ZamElement *) {
  pressed_at = now();
  return ZAM_CLOSE;
}

void bench_popup(int count) {
  ZamElement *button = ZamButton("Close", nullptr);
  ZamSetCallback(button, "ACTION", popup_pressed);
  ZamElement *dialog = ZamDialog(button);
  ZamSetAttribute(dialog, "TITLE", "popup");
  ZamSetCallback(dialog, "SHOW_CB", reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(popup_shown)));
  ZamMap(dialog);
  HWND window = reinterpret_cast<HWND>(ZamGetAttribute(dialog, "WID"));
  HWND control = reinterpret_cast<HWND>(ZamGetAttribute(button, "WID"));

  double show_total = 0, loop_total = 0, close_total = 0;
  for (int i = 0; i < count; ++i) {
    /* The user's click, waiting in the queue for the popup's loop. */
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED), reinterpret_cast<LPARAM>(control));
    const double start = now();
    ZamPopup(dialog, ZAM_CENTER, ZAM_CENTER);
    const double end = now();
    show_total += shown_at - start;
    loop_total += pressed_at - shown_at;
    close_total += end - pressed_at;
  }
  std::printf(
      "popup: %d popups opened and closed: %.3f ms each (show %.3f ms, loop to the button %.3f ms, "
      "close and hide %.3f ms)\n",
      count, 1e3 * (show_total + loop_total + close_total) / count, 1e3 * show_total / count, 1e3 * loop_total / count,
      1e3 * close_total / count);
  ZamDestroy(dialog);
}

}  // namespace

int main(int argc, char **argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 5000;
  int popups = argc > 2 ? std::atoi(argv[2]) : 5;
  if (count <= 0) count = 5000;
  if (popups <= 0) popups = 5;
  ZamOpen();
  bench_motion(count);
  bench_popup(popups);
  std::fflush(stdout);
  ZamClose();
  return 0;
}
