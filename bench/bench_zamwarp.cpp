// Costs that the input's size announces rather than its content: zamwarp on
// a one-row picture whose width is a power of two (the padding's 16384 limit
// holds for it as for any picture), and the trapezoid's outline of a picture
// far wider than the canvas (a 54-byte BMP header announces 2^30 x 0).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "image.h"
#include "picture_sink.h"
#include "zamwarp_cli.h"

namespace {

/* A 24-bit BMP file of one grey row. */
std::string writeOneRowPicture(int width) {
  const std::string path = "/tmp/bench_zamwarp_row_" + std::to_string(getpid()) + ".bmp";
  std::vector<unsigned char> file(54, 0);
  auto put32 = [&](size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<unsigned>(width));
  put32(22, 1);
  file[26] = 1;
  file[28] = 24;
  file.resize(54 + (3 * static_cast<size_t>(width) + 3) / 4 * 4, 100);
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (f) {
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  }
  return path;
}

/* zamwarp's own lines go to /dev/null while it runs. */
struct QuietStdout {
  int saved;
  QuietStdout() : saved(dup(1)) {
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
  }
};

void BM_ZamwarpOneRowPicture(benchmark::State &state) {
  const int width = static_cast<int>(state.range(0));
  const std::string in = writeOneRowPicture(width);
  const std::string out = "/tmp/bench_zamwarp_out_" + std::to_string(getpid()) + ".bmp";
  std::vector<std::string> args = {"zamwarp", in, out, "--value1", "0.5", "--value2", "0.5", "--threads", "1"};
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  int status = 0;
  {
    QuietStdout quiet;
    for (auto _ : state) status = zamwarpMain(static_cast<int>(args.size()), argv.data());
  }
  state.counters["exit_status"] = status;
  std::remove(in.c_str());
  std::remove(out.c_str());
}
BENCHMARK(BM_ZamwarpOneRowPicture)->Arg(16384)->Arg(65536)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OutlineOfAWideEmptyPicture(benchmark::State &state) {
  const int width = static_cast<int>(state.range(0));
  Image *canvas = imgNew(384, 384, 3);
  PictureSink sink;
  pictureSinkInit(&sink, canvas, width, 0);
  for (auto _ : state) {
    drawTrapezoidOutline(&sink, width, 0, 0.0, 0.0);
    benchmark::DoNotOptimize(canvas->pixels[0]);
  }
  imgFree(canvas);
}
BENCHMARK(BM_OutlineOfAWideEmptyPicture)->Arg(16384)->Arg(1 << 30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
