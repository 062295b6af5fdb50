/*
 * Writes the repaint log that the header describes into one file named by TEXWARP_REPAINT_LOG.
 * Each log call returns at once while no file is open, and every line is flushed immediately so
 * that a process watching from outside sees it. The values, flags and status text are read from
 * the shared texwarp state.
 */
#include "repaint_log.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "texwarp_state.h"
#include "zam.h"

namespace {

std::FILE *log_file = nullptr;

std::uint64_t fnv1a(const unsigned char *bytes, size_t count) {
  // FNV-1a over 64 bits, with the standard offset basis and prime: each byte is XORed in, then the
  // hash is multiplied.
  std::uint64_t hash = 14695981039346656037ull;
  for (size_t i = 0; i < count; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

void openRepaintLog(void) {
  // Closing first means that a second open does not leak the earlier file; an unset or empty
  // variable leaves logging off.
  closeRepaintLog();
  const char *path = std::getenv("TEXWARP_REPAINT_LOG");
  if (path && *path) log_file = std::fopen(path, "wb");
}

void closeRepaintLog(void) {
  if (log_file) std::fclose(log_file);
  log_file = nullptr;
}

bool repaintLogging(void) { return log_file != nullptr; }

// The high word of GetQueueStatus holds the kinds of input messages that are in the queue right
// now.
bool inputWaiting(void) { return HIWORD(GetQueueStatus(QS_INPUT)) != 0; }

void logSliderValues(void) {
  if (!log_file) return;
  std::fprintf(log_file, "slider %.17g %.17g\n", texwarp.value1, texwarp.value2);
  std::fflush(log_file);
}

void logPutOffRepaint(void) {
  if (!log_file) return;
  std::fprintf(log_file, "put-off %.17g %.17g\n", texwarp.value1, texwarp.value2);
  std::fflush(log_file);
}

void logRightRepaint(const BmpCanvas *image, bool stale) {
  if (!log_file) return;
  // Sixteen hex digits and the terminator fit in 20 bytes; "-" stays when no image was drawn.
  char hash[20] = "-";
  if (image)
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(
                      fnv1a(bmpCanvasRows(image), image->stride * static_cast<size_t>(image->height))));
  const char *status = texwarp.statusLabel ? ZamGetAttribute(texwarp.statusLabel, "TITLE") : nullptr;
  std::fprintf(log_file, "repaint %.17g %.17g %d%d%d%d %s %d|%s\n", texwarp.value1, texwarp.value2, texwarp.linearOn,
               texwarp.bilinearOn, texwarp.ewaOn, texwarp.openglOn, hash, stale ? 1 : 0, status ? status : "");
  std::fflush(log_file);
}
