// Speed of the warp's point scan: samples per second for each reconstruction
// on a 512 x 512 generated picture, at three trapezoids, and for EWA the mean
// number of texels visited (bounding box) and weighted (inside the ellipse)
// per sample. The "threads" argument is the number of threads computing
// colours (1 = on the calling thread).
#include <benchmark/benchmark.h>

#include <string>

#include "bmp_canvas.h"
#include "ewa.h"
#include "image.h"
#include "picture_sink.h"
#include "test_picture.h"
#include "warp.h"

namespace {

struct Trapezoid {
  double value1, value2;
};
const Trapezoid trapezoids[] = {{0.0, 0.0}, {0.5, 0.5}, {0.25, 0.95}};
const char *const filterNames[] = {"linear", "bilinear", "ewa"};
const WarpFilter filters[] = {WARP_LINEAR, WARP_BILINEAR, WARP_EWA};

const Image *benchPicture() {
  static Image *picture = makeTestPicture(512);
  return picture;
}

/* Sums the colours so that the points cannot be optimised away. */
struct SumSink {
  double sum = 0.0;
  long long points = 0;
};

void sumPoint(void *context, int x, int y, const float colour[3]) {
  SumSink *s = static_cast<SumSink *>(context);
  s->sum += colour[0] + colour[1] + colour[2] + x + y;
  ++s->points;
}

void BM_WarpScan(benchmark::State &state) {
  const int filter = static_cast<int>(state.range(0));
  const Trapezoid t = trapezoids[state.range(1)];
  const int threads = static_cast<int>(state.range(2));
  buildWeightTable();

  WarpRequest request = warpRequestOf(benchPicture(), filters[filter], t.value1, t.value2, threads);
  EwaStats stats = {0, 0, 0};
  request.ewaStats = filter == 2 ? &stats : nullptr;

  long long samples = 0;
  for (auto _ : state) {
    SumSink sink;
    warpScan(&request, sumPoint, &sink);
    benchmark::DoNotOptimize(sink.sum);
    /* EWA counts every sample, drawn or not; the point samplers draw all. */
    samples += filter == 2 ? 0 : sink.points;
  }
  if (filter == 2) {
    samples = stats.samples;
    state.counters["texels_visited"] =
        benchmark::Counter(static_cast<double>(stats.boxTexels) / static_cast<double>(stats.samples));
    state.counters["texels_weighted"] =
        benchmark::Counter(static_cast<double>(stats.weightedTexels) / static_cast<double>(stats.samples));
  }
  state.SetItemsProcessed(samples);
  state.SetLabel(std::string(filterNames[filter]) + " v1=" + std::to_string(t.value1).substr(0, 4) +
                 " v2=" + std::to_string(t.value2).substr(0, 4));
}

void warpArguments(benchmark::internal::Benchmark *b) {
  b->ArgNames({"filter", "trapezoid", "threads"});
  for (int threads : {1, 2})
    for (int filter = 0; filter < 3; ++filter)
      for (int trapezoid = 0; trapezoid < 3; ++trapezoid) b->Args({filter, trapezoid, threads});
}

BENCHMARK(BM_WarpScan)->Apply(warpArguments)->Unit(benchmark::kMillisecond)->UseRealTime();

/* The scan into a canvas, as zamwarp draws: through the picture sink on the
 * calling thread (warpScan, "direct" 0) or written by the workers themselves
 * (warpScanIntoPicture, "direct" 1). EWA at the steepest trapezoid. */
void BM_WarpIntoCanvas(benchmark::State &state) {
  const bool direct = state.range(0) != 0;
  const int threads = static_cast<int>(state.range(1));
  buildWeightTable();
  const Trapezoid t = trapezoids[2];
  const WarpRequest request = warpRequestOf(benchPicture(), WARP_EWA, t.value1, t.value2, threads);
  Image *canvas = imgNew(768, 512, 3);
  PictureSink sink;
  pictureSinkInit(&sink, canvas, 512, 512);
  long long points = 0;
  for (auto _ : state) {
    points += direct ? warpScanIntoPicture(&request, &sink) : warpScan(&request, pictureSinkPoint, &sink);
    benchmark::DoNotOptimize(canvas->pixels[0]);
  }
  imgFree(canvas);
  state.SetItemsProcessed(points);
}
BENCHMARK(BM_WarpIntoCanvas)
    ->ArgNames({"direct", "threads"})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/* EWA as zamwarp runs it (value1 0.25, value2 0.9, the picture and the
 * canvas, 1.5 times as wide as the picture, kept as BMP bytes) against the picture's side and the
 * thread count: wall and process CPU time, the CPU time per sample, and per
 * sample the texels of the box visited and those inside the ellipse
 * weighted. */
void BM_EwaPictureSize(benchmark::State &state) {
  const int size = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  buildWeightTable();
  Image *picture = makeTestPicture(size);
  /* The picture as the bytes of its file, as zamwarp filters it. */
  BmpCanvas *bytes = bmpCanvasNew(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) bmpCanvasPut(bytes, x, y, picture->pixels + 3 * (static_cast<size_t>(y) * size + x));
  WarpRequest request = warpRequestOf(nullptr, WARP_EWA, 0.25, 0.9, threads);
  request.pictureBytes = bytes;
  EwaStats stats = {0, 0, 0};
  request.ewaStats = &stats;
  BmpCanvas *canvas = bmpCanvasNew(size + size / 2, size);
  PictureSink sink;
  pictureSinkInitBmp(&sink, canvas, size, size);
  for (auto _ : state) {
    warpScanIntoPicture(&request, &sink);
    benchmark::DoNotOptimize(canvas->file[100]);
  }
  state.SetItemsProcessed(stats.samples);
  state.counters["texels_visited"] =
      benchmark::Counter(static_cast<double>(stats.boxTexels) / static_cast<double>(stats.samples));
  state.counters["texels_weighted"] =
      benchmark::Counter(static_cast<double>(stats.weightedTexels) / static_cast<double>(stats.samples));
  state.counters["cpu_per_sample"] =
      benchmark::Counter(static_cast<double>(stats.samples), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bmpCanvasFree(canvas);
  bmpCanvasFree(bytes);
  imgFree(picture);
}
BENCHMARK(BM_EwaPictureSize)
    ->ArgNames({"size", "threads"})
    ->ArgsProduct({{256, 512, 1024, 2048, 4096}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
