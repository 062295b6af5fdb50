// Stock image library: building and registering all 59 pictures, and
// destroying them again.
#include <benchmark/benchmark.h>

#include "zam.h"
#include "zam_images.h"

namespace {

struct ToolkitSession {
  ToolkitSession() { ZamOpen(); }
  ~ToolkitSession() { ZamClose(); }
};

// One open and one close per iteration: the pictures' grids turned into
// index buffers, palettes and names, then all of it freed.
void BM_ImageLibOpenClose(benchmark::State &state) {
  ToolkitSession session;
  for (auto _ : state) {
    ZamImageLibOpen();
    ZamImageLibClose();
  }
}
BENCHMARK(BM_ImageLibOpenClose)->Unit(benchmark::kMicrosecond);

// A second open while the pictures exist: 59 lookups, nothing built.
void BM_ImageLibOpenAgain(benchmark::State &state) {
  ToolkitSession session;
  ZamImageLibOpen();
  for (auto _ : state) ZamImageLibOpen();
  ZamImageLibClose();
}
BENCHMARK(BM_ImageLibOpenAgain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
