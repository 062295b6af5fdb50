/* The Windows benchmarks' clock: seconds from the performance counter. */
#ifndef ZAM_BENCH_WIN_CLOCK_H
#define ZAM_BENCH_WIN_CLOCK_H

#include <windows.h>

inline double now(void) {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

#endif
