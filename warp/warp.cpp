#include "warp.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <climits>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "ewa_batch.h"
#include "picture_sink.h"
#include "quad_map.h"
#include "samplers.h"

WarpFilter warpFilterOf(int linearOn, int bilinearOn, int ewaOn) {
  return linearOn ? WARP_LINEAR : bilinearOn ? WARP_BILINEAR : ewaOn ? WARP_EWA : WARP_NO_FILTER;
}

WarpRequest warpRequestOf(const Image *picture, WarpFilter filter, double value1, double value2, int threads) {
  WarpRequest request = {};
  request.picture = picture;
  request.value1 = value1;
  request.value2 = value2;
  request.linearOn = filter == WARP_LINEAR;
  request.bilinearOn = filter == WARP_BILINEAR;
  request.ewaOn = filter == WARP_EWA;
  request.threads = threads;
  return request;
}

int warpProcessorCount(void) {
  const unsigned processors = std::thread::hardware_concurrency();
  return processors == 0 ? 1 : static_cast<int>(std::min(processors, 64u));
}

void warpTrapezoid(int width, double value1, double value2, double *d, double *e) {
  const double W = width;
  *d = W * value1;
  *e = W * 0.5 * value2;
}

int warpInverseMap(int width, int height, double value1, double value2, Matrix3 Hinv) {
  double d, e;
  warpTrapezoid(width, value1, value2, &d, &e);
  const double W = width;
  const double H = height;
  const double srcX[4] = {0.0, W, W, 0.0};
  const double srcY[4] = {0.0, 0.0, H, H};
  const double dstX[4] = {-d, W + d, W - e, e};
  const double dstY[4] = {0.0, 0.0, H, H};

  Matrix3 H4p;
  quadToQuadMap(srcX, srcY, dstX, dstY, H4p);
  for (int i = 0; i < 9; ++i) Hinv[i] = 0.0;
  /* matInverse writes nothing for a singular matrix; NaN counts as regular there
   * but is of no use to the scan either. */
  const double det = matInverse(H4p, Hinv);
  if (!(std::fabs(det) >= 1e-8)) {
    for (int i = 0; i < 9; ++i) Hinv[i] = 0.0;
    return 0;
  }
  return 1;
}

namespace {

struct WarpPoint {
  int x;
  int y;
  float colour[3];
};

struct Scan {
  const Image *picture;
  const BmpCanvas *bytes; /* EWA's texels when set */
  int rows;
  Matrix3 Hinv;
  double W, H, d, e;
  WarpFilter mode;
};

/* Working memory of one scanning thread, reused from row to row. */
struct RowScratch {
  EwaScratch ewa;
  std::vector<EwaPoint> points;
  std::vector<int> columns;
  std::vector<int> used;
  std::vector<float> colours; /* three per point */
};

/* The rows of EWA samples are filtered in blocks of this many points. */
const int ewaBlock = 256;

/* One row of the scan at height y, its points drawn at columns first ...
 * last only. The sample is taken at the exact position x, which starts at
 * the row's fractional left edge and grows by 1; the point is drawn at the
 * truncation of x. emit(x, y, colour) receives the points. The positions come
 * from adding 1 again and again, and that sum rounds, so the samples left of
 * the first column are stepped over one by one (without sampling): the kept
 * ones are then the very positions of the whole row. */
template <class Emit>
void scanRowColumns(const Scan &scan, double y, int first, int last, EwaStats *stats, RowScratch &scratch,
                    Emit &&emit) {
  const double *h = scan.Hinv;
  const double xl = y * ((scan.d + scan.e) / scan.H) - scan.d;
  const double edge = scan.W + (scan.d - y * ((scan.d + scan.e) / scan.H));
  const int iy = static_cast<int>(y);
  if (scan.mode == WARP_NO_FILTER) return;
  double start = xl;
  while (start < edge && static_cast<int>(start) < first) start += 1.0;
  /* The column drawn grows with x: past the last one the row is done. */
  auto before_end = [&](double x) { return x < edge && static_cast<int>(x) <= last; };

  if (scan.mode == WARP_EWA) {
    /* The samples of a block are filtered together, then drawn in order. */
    scratch.points.resize(ewaBlock);
    scratch.columns.resize(ewaBlock);
    scratch.used.resize(ewaBlock);
    scratch.colours.resize(3 * ewaBlock);
    double x = start;
    while (before_end(x)) {
      int n = 0;
      for (; n < ewaBlock && before_end(x); ++n, x += 1.0) {
        const double X = h[0] * x + h[1] * y + h[2] * 1.0;
        const double Y = h[3] * x + h[4] * y + h[5] * 1.0;
        const double Z = h[6] * x + h[7] * y + h[8] * 1.0;
        scratch.points[n].u = X / Z;
        scratch.points[n].v = Y / Z;
        scratch.columns[n] = static_cast<int>(x);
      }
      /* Derivatives at the whole-number points, filters centred at (u, v). */
      ewaGradients(scan.Hinv, scratch.columns.data(), iy, n, scratch.points.data());
      sampleEWABatch(scan.picture, scan.bytes, scratch.points.data(), n, scratch.colours.data(), scratch.used.data(),
                     stats, &scratch.ewa);
      for (int i = 0; i < n; ++i)
        if (scratch.used[i] != 0) emit(scratch.columns[i], iy, &scratch.colours[3 * static_cast<size_t>(i)]);
      /* no texel inside the ellipse: not drawn */
    }
    return;
  }

  for (double x = start; before_end(x); x += 1.0) {
    /* (X, Y, Z) = Hinv (x, y, 1), in the same order as matApply. */
    const double X = h[0] * x + h[1] * y + h[2] * 1.0;
    const double Y = h[3] * x + h[4] * y + h[5] * 1.0;
    const double Z = h[6] * x + h[7] * y + h[8] * 1.0;
    const double u = X / Z;
    const double v = Y / Z;
    const int ix = static_cast<int>(x);

    float colour[3] = {0.0f, 0.0f, 0.0f};
    if (scan.mode == WARP_LINEAR)
      sampleLinear(scan.picture, u, v, colour);
    else
      sampleBilinear(scan.picture, colour, u, v);
    emit(ix, iy, colour);
  }
}

/* The whole row. */
template <class Emit>
void scanRow(const Scan &scan, double y, EwaStats *stats, RowScratch &scratch, Emit &&emit) {
  scanRowColumns(scan, y, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), stats, scratch, emit);
}

long long scanSingle(const Scan &scan, int rows, EwaStats *stats, WarpSink sink, void *context) {
  long long count = 0;
  double y = 0.0;
  RowScratch scratch;
  for (int r = 0; r < rows; ++r, y += 1.0) {
    scanRow(scan, y, stats, scratch, [&](int x, int iy, const float *colour) {
      sink(context, x, iy, colour);
      ++count;
    });
  }
  return count;
}

/* Worker threads compute whole rows into a ring of row buffers; the calling
 * thread hands the rows to the sink strictly in order. A worker only starts a
 * row while fewer than `window` rows wait for delivery, which bounds memory. */
long long scanThreaded(const Scan &scan, int rows, int threads, EwaStats *stats, WarpSink sink, void *context) {
  const int window = std::max(4 * threads, 16);
  struct Slot {
    std::vector<WarpPoint> points;
    bool ready = false;
  };
  std::vector<Slot> slots(static_cast<size_t>(window));
  /* Each worker counts into a cache line of its own: the counters change on
   * every sample, and shared lines would make the workers wait on each other. */
  struct alignas(64) WorkerStats {
    EwaStats counts{0, 0, 0};
  };
  std::vector<WorkerStats> workerStats(static_cast<size_t>(threads));

  std::mutex mutex;
  std::condition_variable rowReady;
  std::condition_variable spaceFree;
  int nextRow = 0;
  int delivered = 0;

  auto work = [&](int id) {
    EwaStats *myStats = stats ? &workerStats[static_cast<size_t>(id)].counts : nullptr;
    RowScratch scratch;
    for (;;) {
      int r;
      {
        std::unique_lock<std::mutex> lock(mutex);
        spaceFree.wait(lock, [&] { return nextRow >= rows || nextRow < delivered + window; });
        if (nextRow >= rows) return;
        r = nextRow++;
      }
      /* The slot belongs to this worker until it is marked ready. */
      Slot &slot = slots[static_cast<size_t>(r % window)];
      slot.points.clear();
      scanRow(scan, static_cast<double>(r), myStats, scratch, [&](int x, int iy, const float *colour) {
        slot.points.push_back(WarpPoint{x, iy, {colour[0], colour[1], colour[2]}});
      });
      {
        std::lock_guard<std::mutex> lock(mutex);
        slot.ready = true;
      }
      rowReady.notify_one();
    }
  };

  std::vector<std::thread> pool;
  pool.reserve(static_cast<size_t>(threads));
  for (int i = 0; i < threads; ++i) {
    /* When the system refuses a thread, the ones that started do the work. */
    try {
      pool.emplace_back(work, i);
    } catch (const std::system_error &) {
      break;
    }
  }
  if (pool.empty()) return scanSingle(scan, rows, stats, sink, context);

  long long count = 0;
  for (int r = 0; r < rows; ++r) {
    Slot &slot = slots[static_cast<size_t>(r % window)];
    {
      std::unique_lock<std::mutex> lock(mutex);
      rowReady.wait(lock, [&] { return slot.ready; });
    }
    for (const WarpPoint &p : slot.points) sink(context, p.x, p.y, p.colour);
    count += static_cast<long long>(slot.points.size());
    {
      std::lock_guard<std::mutex> lock(mutex);
      slot.ready = false;
      ++delivered;
    }
    spaceFree.notify_all();
  }
  for (std::thread &t : pool) t.join();

  if (stats) {
    for (const WorkerStats &w : workerStats) {
      const EwaStats &s = w.counts;
      stats->samples += s.samples;
      stats->boxTexels += s.boxTexels;
      stats->weightedTexels += s.weightedTexels;
    }
  }
  return count;
}

/* The scan a request describes; false when it scans nothing. */
bool prepareScan(const WarpRequest *request, Scan *scan) {
  if (!request) return false;
  scan->mode = warpFilterOf(request->linearOn, request->bilinearOn, request->ewaOn);
  /* Without a reconstruction no point gets a colour, so none is drawn. */
  if (scan->mode == WARP_NO_FILTER) return false;
  /* EWA may read the picture's file bytes instead of its floats. */
  scan->picture = request->picture;
  scan->bytes = scan->mode == WARP_EWA ? request->pictureBytes : nullptr;
  if (!scan->bytes && !scan->picture) return false;
  const int width = scan->bytes ? scan->bytes->width : scan->picture->width;
  const int height = scan->bytes ? scan->bytes->height : scan->picture->height;
  if (width <= 0 || height <= 0) return false;
  scan->rows = height;
  /* The sliders give values in [0, 1]; anything else (or NaN) has no trapezoid
   * to scan, and huge values would make rows that never end. */
  if (!(request->value1 >= 0.0 && request->value1 <= 1.0 && request->value2 >= 0.0 && request->value2 <= 1.0))
    return false;
  if (!warpInverseMap(width, height, request->value1, request->value2, scan->Hinv)) return false;
  scan->W = width;
  scan->H = height;
  warpTrapezoid(width, request->value1, request->value2, &scan->d, &scan->e);
  return true;
}

void addStats(EwaStats *total, const EwaStats &part) {
  total->samples += part.samples;
  total->boxTexels += part.boxTexels;
  total->weightedTexels += part.weightedTexels;
}

}  // namespace

long long warpScan(const WarpRequest *request, WarpSink sink, void *context) {
  if (!sink) return 0;
  Scan scan;
  if (!prepareScan(request, &scan)) return 0;
  /* y runs over 0, 1, ... while y < H: one row per picture row. */
  const int rows = scan.rows;
  const int threads = std::min(request->threads, rows);
  if (threads <= 1) return scanSingle(scan, rows, request->ewaStats, sink, context);
  return scanThreaded(scan, rows, threads, request->ewaStats, sink, context);
}

namespace {

/* What a thread of a scan into a picture keeps: its counts, in a cache line
 * of its own (they change on every sample), and its working memory. */
struct alignas(64) PictureWorker {
  EwaStats stats{0, 0, 0};
  long long points = 0;
  RowScratch scratch;
};

}  // namespace

struct WarpWorkers {
  std::mutex mutex;
  std::condition_variable start;
  std::condition_variable finished;
  std::vector<std::thread> threads;
  /* One per thread, the calling thread's first. */
  std::vector<PictureWorker> workers;
  /* The job of the scan under way: job(context, worker index). */
  void (*job)(void *context, int id) = nullptr;
  void *context = nullptr;
  unsigned long long generation = 0; /* grows with every job */
  int running = 0;                   /* waiting threads still at the job */
  bool ending = false;

  void wait_for_jobs(int id) {
    unsigned long long seen = 0;
    for (;;) {
      void (*run)(void *, int);
      void *with;
      {
        std::unique_lock<std::mutex> lock(mutex);
        start.wait(lock, [&] { return ending || generation != seen; });
        if (ending) return;
        seen = generation;
        run = job;
        with = context;
      }
      run(with, id);
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (--running == 0) finished.notify_one();
      }
    }
  }

  /* Runs job on every thread, the calling one as worker 0, and returns when
   * all have finished. */
  template <class Job>
  void run(Job &job_) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      job = [](void *c, int id) { (*static_cast<Job *>(c))(id); };
      context = &job_;
      running = static_cast<int>(threads.size());
      ++generation;
    }
    start.notify_all();
    job_(0);
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [&] { return running == 0; });
  }
};

WarpWorkers *warpWorkersNew(int threads) {
  if (threads < 2) return nullptr;
  WarpWorkers *workers = new WarpWorkers;
  workers->threads.reserve(static_cast<size_t>(threads - 1));
  for (int i = 1; i < threads; ++i) {
    /* When the system refuses a thread, the ones that started do the work. */
    try {
      workers->threads.emplace_back(&WarpWorkers::wait_for_jobs, workers, i);
    } catch (const std::system_error &) {
      break;
    }
  }
  if (workers->threads.empty()) {
    delete workers;
    return nullptr;
  }
  workers->workers = std::vector<PictureWorker>(workers->threads.size() + 1);
  return workers;
}

void warpWorkersFree(WarpWorkers *workers) {
  if (!workers) return;
  {
    std::lock_guard<std::mutex> lock(workers->mutex);
    workers->ending = true;
  }
  workers->start.notify_all();
  for (std::thread &t : workers->threads) t.join();
  delete workers;
}

namespace {

/* The scan into the sink's canvas, on the request's threads (or workers);
 * with visibleOnly only the rows and columns that land on the canvas. */
long long scanIntoSink(const WarpRequest *request, PictureSink *sink, bool visibleOnly) {
  if (!sink || (!sink->canvas && !sink->bmp)) return 0;
  Scan scan;
  if (!prepareScan(request, &scan)) return 0;
  int firstRow = 0, endRow = scan.rows;
  int firstColumn = std::numeric_limits<int>::min(), lastColumn = std::numeric_limits<int>::max();
  if (visibleOnly) {
    const long long canvasWidth = sink->bmp ? sink->bmp->width : sink->canvas->width;
    const long long canvasHeight = sink->bmp ? sink->bmp->height : sink->canvas->height;
    /* Picture row r lands on canvas row r + oy, column x on x + ox. */
    firstRow = static_cast<int>(std::clamp<long long>(-static_cast<long long>(sink->oy), 0, scan.rows));
    endRow = static_cast<int>(std::clamp<long long>(canvasHeight - sink->oy, firstRow, scan.rows));
    firstColumn = static_cast<int>(std::clamp<long long>(-static_cast<long long>(sink->ox), INT_MIN, INT_MAX));
    lastColumn = static_cast<int>(std::clamp<long long>(canvasWidth - 1 - sink->ox, INT_MIN, INT_MAX));
  }
  const int rows = endRow - firstRow;
  if (rows <= 0) return 0;

  WarpWorkers *kept = request->workers;
  std::vector<PictureWorker> ownWorkers;
  std::vector<PictureWorker> &workers = kept ? kept->workers : ownWorkers;
  if (!kept) ownWorkers = std::vector<PictureWorker>(static_cast<size_t>(std::max(1, std::min(request->threads, rows))));
  for (PictureWorker &w : workers) {
    w.stats = EwaStats{0, 0, 0};
    w.points = 0;
  }

  /* Rows are handed out one at a time from a shared counter: rows cost very
   * different amounts (the trapezoid's rows differ in length and EWA's
   * ellipses in size), so fixed shares would leave threads idle. A row's
   * points land only on its own canvas row, so no two threads write one
   * pixel. */
  std::atomic<int> nextRow{firstRow};
  auto work = [&](int id) {
    PictureWorker &me = workers[static_cast<size_t>(id)];
    EwaStats *stats = request->ewaStats ? &me.stats : nullptr;
    for (int r = nextRow++; r < endRow; r = nextRow++) {
      scanRowColumns(scan, static_cast<double>(r), firstColumn, lastColumn, stats, me.scratch,
                     [&](int x, int iy, const float *colour) {
                       pictureSinkPoint(sink, x, iy, colour);
                       ++me.points;
                     });
    }
  };
  if (kept) {
    kept->run(work);
  } else {
    std::vector<std::thread> pool;
    pool.reserve(workers.size() - 1);
    for (size_t i = 1; i < workers.size(); ++i) {
      /* When the system refuses a thread, the others take its rows. */
      try {
        pool.emplace_back(work, static_cast<int>(i));
      } catch (const std::system_error &) {
        break;
      }
    }
    work(0);
    for (std::thread &t : pool) t.join();
  }
  long long count = 0;
  for (const PictureWorker &w : workers) {
    count += w.points;
    if (request->ewaStats) addStats(request->ewaStats, w.stats);
  }
  return count;
}

}  // namespace

long long warpScanIntoPicture(const WarpRequest *request, PictureSink *sink) {
  return scanIntoSink(request, sink, false);
}

long long warpScanVisibleIntoPicture(const WarpRequest *request, PictureSink *sink) {
  return scanIntoSink(request, sink, true);
}
