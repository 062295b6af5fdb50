/* The library's one-line banner, printed once when asked for. */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qv_state.h"

namespace {
bool banner_due = true;
}

void qv_version_banner(void) {
  if (!banner_due) return;
  const char *quiet = std::getenv("QV_QUIET");
  if (!quiet || std::strcmp(quiet, "NO") != 0) return;
  std::printf("Qv 1.0 - the Zam toolkit's drawing library\n");
  std::fflush(stdout);
  banner_due = false;
}
