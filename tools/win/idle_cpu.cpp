/* Measures what an idle dialog costs: shows a dialog, waits in ZamMainLoop
 * for the number of seconds given as the first argument (default 10; a
 * timer ends the loop) and prints the processor time the process used
 * meanwhile, user and kernel, from GetProcessTimes. A loop that blocks in
 * GetMessage uses next to nothing; one that spins uses the whole wait. A
 * second argument "idle" installs an "IDLE_ACTION" that does nothing, which
 * makes the loop spin on purpose: the figure to compare with.
 *   tools/with-wine.sh tools/wine-exec.sh build/win64/idle_cpu.exe 10 [idle] */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <windows.h>

#include "zam.h"
#include "zam_win.h"

namespace {

int end_loop(ZamElement *) { return ZAM_CLOSE; }

int idle_action(void) { return ZAM_DEFAULT; }

/* 100-nanosecond units to seconds. */
double seconds_of(const FILETIME &time) {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<double>(value.QuadPart) / 1e7;
}

void process_times(double *user, double *kernel) {
  FILETIME created, exited, kernel_time, user_time;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel_time, &user_time);
  *user = seconds_of(user_time);
  *kernel = seconds_of(kernel_time);
}

}  // namespace

int main(int argc, char **argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  if (seconds <= 0) seconds = 10;
  ZamOpen();
  ZamElement *dialog = ZamDialog(ZamLabel("Waiting without an idle callback"));
  ZamSetAttribute(dialog, "TITLE", "idle");
  ZamElement *timer = ZamTimer();
  char time[32];
  std::snprintf(time, sizeof time, "%d", seconds * 1000);
  ZamSetAttribute(timer, "TIME", time);
  ZamSetCallback(timer, "ACTION_CB", end_loop);
  const bool spin = argc > 2 && std::strcmp(argv[2], "idle") == 0;
  if (spin) ZamSetFunction("IDLE_ACTION", reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(idle_action)));
  ZamShowXY(dialog, ZAM_CENTER, ZAM_CENTER);
  /* Let the show's own messages go by before measuring (with the idle
   * callback the queue is never waited on, so this returns at once). */
  ZamFlush();

  double user_before, kernel_before;
  process_times(&user_before, &kernel_before);
  LARGE_INTEGER frequency, start, stop;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  ZamSetAttribute(timer, "RUN", "YES");
  ZamMainLoop();
  QueryPerformanceCounter(&stop);
  double user_after, kernel_after;
  process_times(&user_after, &kernel_after);

  const double wall = static_cast<double>(stop.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  std::printf("%s: waited %.2f s in ZamMainLoop: user %.3f s, kernel %.3f s of processor time (%.2f%% of the wait)\n",
              spin ? "with an idle callback" : "no idle callback", wall, user_after - user_before,
              kernel_after - kernel_before,
              wall > 0 ? 100.0 * ((user_after - user_before) + (kernel_after - kernel_before)) / wall : 0.0);
  std::fflush(stdout);

  ZamSetAttribute(timer, "RUN", "NO");
  ZamDestroy(timer);
  ZamDestroy(dialog);
  ZamClose();
  return 0;
}
