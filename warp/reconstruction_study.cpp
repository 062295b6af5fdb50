/*
 * Runs the reconstruction study on three made pictures. For each picture it renders a ground truth
 * onto a canvas sized for the trapezoid, then warps the picture with each toolkit filter and,
 * optionally, with ImageMagick's convert. Each warp's luminance is scored against the truth by
 * PSNR and SSIM, over the covered pixels and over bands of rows. The results are written out as
 * BMPs, a Markdown table and a PNG figure of error maps. run fixes the order: it checks the
 * options against the PNG side limit and the machine's memory, then checks the folder and every
 * output file, and builds the EWA weight table before any warp.
 */
#include "reconstruction_study.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

#include "ewa.h"
#include "ground_truth.h"
#include "image.h"
#include "picture_sink.h"
#include "quality_metrics.h"
#include "study_pictures.h"
#include "warp.h"

#include "image_internal.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <direct.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace study {

namespace {

// The path is fixed: figureColumns, run and the report all refer to this exact file, so a convert
// found elsewhere on the PATH is not used.
const char *const convertPath = "/usr/bin/convert";

// This deleter makes ImagePtr release pictures with imgFree.
struct ImageFree {
  void operator()(Image *image) const { imgFree(image); }
};
typedef std::unique_ptr<Image, ImageFree> ImagePtr;

// This order is the order of each picture's score rows and of the error tiles that follow the
// truth in its figure row.
const WarpFilter methods[] = {WARP_LINEAR, WARP_BILINEAR, WARP_EWA};
// Any filter other than the two linear ones is named EWA.
const char *methodName(WarpFilter m) { return m == WARP_LINEAR ? "Linear" : m == WARP_BILINEAR ? "Bilinear" : "EWA"; }

/* Where the warp lands: a canvas as wide as the trapezoid's bottom edge and
 * as high as the picture, the picture's rectangle centred. */
struct Geometry {
  int width = 0, height = 0;
  double d = 0.0, e = 0.0;
};

// The width is rounded up when 2d is fractional; for example, width 256 with d = 64 gives a canvas
// ceil(256 + 128) = 384 wide.
Geometry geometryOf(const Image *picture, const Options &options) {
  Geometry g;
  warpTrapezoid(picture->width, options.value1, options.value2, &g.d, &g.e);
  g.width = static_cast<int>(std::ceil(picture->width + 2.0 * g.d));
  g.height = picture->height;
  return g;
}

// The canvas is null when imgNew fails, and it is only filled when it exists.
ImagePtr blackCanvas(const Geometry &g) {
  ImagePtr canvas(imgNew(g.width, g.height, 3));
  if (canvas) canvasFill(canvas.get(), 0.0f, 0.0f, 0.0f);
  return canvas;
}

ImagePtr warpWith(WarpFilter method, const Image *picture, const Options &options, const Geometry &g) {
  ImagePtr canvas = blackCanvas(g);
  if (!canvas) return canvas;
  PictureSink sink;
  pictureSinkInit(&sink, canvas.get(), picture->width, picture->height);
  // The warp uses every processor; warpScanIntoPicture leaves the same canvas whatever the thread
  // count, so the scores do not depend on the machine.
  const WarpRequest request = warpRequestOf(picture, method, options.value1, options.value2, warpProcessorCount());
  warpScanIntoPicture(&request, &sink);
  return canvas;
}

bool makeDirectory(const std::string &path) {
  struct stat st;
  // An existing path is accepted only if it is a directory; a file with that name fails here
  // without mkdir being tried.
  if (stat(path.c_str(), &st) == 0) return (st.st_mode & S_IFMT) == S_IFDIR;
#ifdef _WIN32
  return _mkdir(path.c_str()) == 0;
#else
  // The process umask narrows 0777.
  return mkdir(path.c_str(), 0777) == 0;
#endif
}

bool fileExists(const char *path) {
  struct stat st;
  return stat(path, &st) == 0;
}

/* The memory the study may hope for, in bytes: the machine's physical
 * memory, or the process's address space when that is smaller (a 32-bit
 * program); 0 when unknown. */
unsigned long long physicalMemory() {
#ifdef _WIN32
  MEMORYSTATUSEX status;
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 0;
  // ullTotalVirtual is the process's user address space, so taking the minimum caps the estimate
  // for 32-bit builds.
  return std::min(status.ullTotalPhys, status.ullTotalVirtual);
#else
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  // sysconf returns -1 when the value is unknown, and this test turns that into 0.
  return pages > 0 && pageSize > 0 ? static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize)
                                   : 0;
#endif
}

/* The pictures' names in file names. */
const char *const fileNames[] = {"checkerboard", "zone-plate", "digits"};

/* Whether every file the study writes into dir can be written (see
 * imgOutputWritable). False after reporting. */
bool outputsWritable(const std::string &dir, bool imagemagick) {
  // These names match what run writes: the picture, the truth, one file per method in lower case,
  // and the ImageMagick output only when convert will run.
  std::vector<std::string> names = {"study.md", "study.png"};
  for (const char *picture : fileNames)
    for (const char *kind : {"picture", "truth", "linear", "bilinear", "ewa", "imagemagick"})
      if (imagemagick || std::strcmp(kind, "imagemagick") != 0)
        names.push_back(std::string(kind) + "-" + picture + ".bmp");
  for (const std::string &name : names) {
    // All files are checked before any work, so a folder that cannot be written fails at once
    // instead of after the warps.
    if (!imgOutputWritable((dir + name).c_str())) {
      std::fprintf(stderr, "zamwarp: study: cannot write %s%s: %s\n", dir.c_str(), name.c_str(), std::strerror(errno));
      return false;
    }
  }
  return true;
}

/* Writes a picture; false after reporting. */
bool writePicture(const std::string &path, const Image *image) {
  // A null image, such as a canvas that imgNew could not allocate, is reported like a failed
  // write.
  if (image && imgWriteBMP(path.c_str(), image)) return true;
  std::fprintf(stderr, "zamwarp: study: cannot write %s\n", path.c_str());
  return false;
}

/* Writes the text whole (through a temporary file) or not at all. */
bool writeText(const std::string &path, const std::string &text) {
  zam_image::OutputFile out(path.c_str());
  // Because of the short-circuit, commit runs only after the whole text has been written; an open
  // failure or a short write skips it.
  return out && std::fwrite(text.data(), 1, text.size(), out.get()) == text.size() && out.commit();
}

/* Runs a program with its arguments, no shell in between, and waits for
 * it; true when it exits with status 0. */
bool runProgram(const std::vector<std::string> &arguments) {
#ifdef _WIN32
  (void)arguments;
  return false;
#else
  std::vector<char *> argv;
  // argv points into the strings of arguments, which outlive the execv; the const_cast is needed
  // only because execv takes char pointers.
  for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // argv[0] serves both as the file to run and as the program's own name; execv does not search
    // the PATH.
    execv(argv[0], argv.data());
    // This is reached only when execv fails; _exit skips the stdio buffers and exit handlers that
    // fork copied from the parent, and 127 reports that the program did not start.
    _exit(127);
  }
  int status = 0;
  // A wait interrupted by a signal is retried; any other error gives false.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

std::string format(const char *fmt, double a) {
  char text[64];
  // Longer output would be cut to 63 characters; the study formats only %.2f and %.4f values.
  std::snprintf(text, sizeof text, fmt, a);
  return text;
}

/* ImageMagick's perspective distortion of the picture file onto the same
 * trapezoid and canvas, with its elliptical resampling and a Gaussian
 * filter. Outside the picture it repeats the edge, as the toolkit's
 * samplers and the ground truth do. Null when it fails.
 *
 * ImageMagick counts rows from the top and puts pixel centres at half
 * coordinates, in the source and in the destination; here texel i sits at
 * u = i and rows count from the bottom. The corners are translated between
 * the two conventions (u' = u + 0.5, v' = H - v - 0.5), so that canvas
 * pixel (i, j) of its result stands for the picture point (i - ox, j), the
 * same point the ground truth is taken at. */
ImagePtr imagemagickWarp(const std::string &input, const std::string &output, const Image *picture, const Geometry &g) {
  const double W = picture->width, H = picture->height;
  // top and bottom are ImageMagick's row coordinates for v = H and v = 0, from v' = H − v − 0.5.
  const double top = -0.5, bottom = H - 0.5; /* rows v = H and v = 0 */
  char corners[320];
  // There are four source–destination pairs: bottom-left to (−d, 0), bottom-right to (W + d, 0),
  // top-right to (W − e, H) and top-left to (e, H), with every x shifted by +0.5.
  std::snprintf(corners, sizeof corners,
                "%.6f,%.6f %.6f,%.6f  %.6f,%.6f %.6f,%.6f  %.6f,%.6f %.6f,%.6f  %.6f,%.6f %.6f,%.6f", 0.5, bottom,
                -g.d + 0.5, bottom, W + 0.5, bottom, W + g.d + 0.5, bottom, W + 0.5, top, W - g.e + 0.5, top, 0.5, top,
                g.e + 0.5, top);
  char viewport[96];
  // The output image is the canvas, starting ox columns left of the picture's origin, as
  // pictureSinkInit places it; a 384-wide canvas for a 256-wide picture gives viewport
  // 384x256-64+0.
  std::snprintf(viewport, sizeof viewport, "distort:viewport=%dx%d-%d+0", g.width, g.height,
                (g.width - picture->width) / 2);
  // The input is the picture BMP that run has already written; -alpha off, -type TrueColor and the
  // BMP3 prefix ask for a plain BMP without an alpha channel.
  const std::vector<std::string> arguments = {
      convertPath, input,         "-virtual-pixel", "edge",   "-filter", "Gaussian", "-define",   viewport,
      "-distort",  "Perspective", corners,          "-alpha", "off",     "-type",    "TrueColor", "BMP3:" + output};
  if (!runProgram(arguments)) return ImagePtr();
  ImagePtr result(imgReadBMP(output.c_str()));
  // A result of any other size cannot be compared pixel by pixel with the truth, so it is treated
  // as a failure.
  if (result && (result->width != g.width || result->height != g.height)) result.reset();
  return result;
}

/* The pixels of the trapezoid whose row lies in band b of n (bottom first). */
quality::Mask bandMask(const quality::Mask &covered, const Geometry &g, int b, int n) {
  quality::Mask mask(covered.size(), 0);
  // Integer division covers every row exactly once with near-equal bands; height 256 in 3 bands
  // gives rows 0–84, 85–169 and 170–255.
  const int first = b * g.height / n, last = (b + 1) * g.height / n;
  for (int y = first; y < last; ++y)
    for (int x = 0; x < g.width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x);
      mask[i] = covered[i];
    }
  return mask;
}

Score scoreOf(const std::string &picture, const std::string &method, const Image *warped, const Image *truthImage,
              const quality::Mask &covered, const Geometry &g, int bands) {
  Score score;
  score.picture = picture;
  score.method = method;
  const quality::Plane a = quality::luminance(warped), reference = quality::luminance(truthImage);
  // The SSIM map is computed once and reused for the whole mask and for every band, since
  // maskedMean only averages it.
  const std::vector<float> map = quality::ssimMap(a, reference);
  score.psnr = quality::psnr(a, reference, covered);
  score.ssim = quality::maskedMean(map, covered);
  for (int b = 0; b < bands; ++b) {
    const quality::Mask mask = bandMask(covered, g, b, bands);
    // A band with no covered pixel yields NaN for both of its scores.
    score.bandPsnr.push_back(quality::psnr(a, reference, mask));
    score.bandSsim.push_back(quality::maskedMean(map, mask));
  }
  return score;
}

/* ---- The figure ------------------------------------------------------------ */

const int gap = 8;

/* Black, red, yellow, white as the error grows to 0.25 of full scale. */
void heat(double error, float rgb[3]) {
  // As the error goes from 0 to 0.25, t goes from 0 to 3, and red, then green, then blue rise in
  // turn; an error of 0.125 gives t = 1.5 and the colour (1, 0.5, 0).
  const double t = std::min(1.0, std::fabs(error) / 0.25) * 3.0;
  rgb[0] = static_cast<float>(std::min(1.0, t));
  rgb[1] = static_cast<float>(std::min(1.0, std::max(0.0, t - 1.0)));
  rgb[2] = static_cast<float>(std::min(1.0, std::max(0.0, t - 2.0)));
}

// The tile's lower-left corner lands at (left, bottom); writeFigure sizes the figure so that every
// tile fits.
void blit(Image *figure, const Image *tile, int left, int bottom) {
  for (int y = 0; y < tile->height; ++y)
    for (int x = 0; x < tile->width; ++x) {
      float r, g, b;
      imgFetchPixel(tile, x, y, &r, &g, &b);
      imgPutPixel(figure, left + x, bottom + y, r, g, b);
    }
}

/* The absolute luminance error of warped against the truth inside the
 * trapezoid; slate outside it. */
ImagePtr errorTile(const Image *warped, const Image *truthImage, const quality::Mask &covered) {
  ImagePtr tile(imgNew(warped->width, warped->height, 3));
  const quality::Plane a = quality::luminance(warped), reference = quality::luminance(truthImage);
  for (int y = 0; y < warped->height; ++y)
    for (int x = 0; x < warped->width; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(warped->width) + static_cast<size_t>(x);
      // Slate marks pixels outside the mask, so that they are not mistaken for zero error, which
      // shows black.
      float rgb[3] = {0.16f, 0.18f, 0.24f};
      // The signed difference is passed on, and heat takes its absolute value.
      if (covered[i]) heat(static_cast<double>(a.values[i]) - reference.values[i], rgb);
      imgPutPixel(tile.get(), x, y, rgb[0], rgb[1], rgb[2]);
    }
  return tile;
}

struct FigureRow {
  std::vector<ImagePtr> tiles; /* the truth, then one error map per method */
};

bool writeFigure(const std::string &path, const std::vector<FigureRow> &rows) {
  // Each row is as high as its tallest tile and the figure as wide as its widest row, with gap
  // pixels around and between all tiles.
  int width = 0, height = gap;
  for (const FigureRow &row : rows) {
    int w = gap, h = 0;
    for (const ImagePtr &t : row.tiles) {
      w += t->width + gap;
      h = std::max(h, t->height);
    }
    width = std::max(width, w);
    height += h + gap;
  }
  ImagePtr figure(imgNew(width, height, 3));
  if (!figure) return false;
  canvasFill(figure.get(), 0.5f, 0.5f, 0.5f);
  // Image rows count from the bottom, so the first row is placed at the top by starting at height
  // − gap and stepping down.
  int top = height - gap; /* rows from the top of the figure down */
  for (const FigureRow &row : rows) {
    int h = 0;
    for (const ImagePtr &t : row.tiles) h = std::max(h, t->height);
    int left = gap;
    for (const ImagePtr &t : row.tiles) {
      blit(figure.get(), t.get(), left, top - h);
      left += t->width + gap;
    }
    top -= h + gap;
  }
  return imgWritePNG(path.c_str(), figure.get()) != 0;
}

}  // namespace

int figureColumns(const Options &options) {
  // The count is one truth tile, one tile per method, and one more when ImageMagick is asked for
  // and convert exists; the bool adds 0 or 1.
  return 1 + static_cast<int>(sizeof methods / sizeof methods[0]) + (options.imagemagick && fileExists(convertPath));
}

namespace {

/* The width of a picture's warp (as geometryOf gives it). */
long long warpWidth(int size, const Options &options) {
  double d, e;
  warpTrapezoid(size, options.value1, options.value2, &d, &e);
  // This must round as geometryOf does, so that the estimates agree with the canvases run makes.
  return static_cast<long long>(std::ceil(size + 2.0 * d));
}

}  // namespace

void figureSize(const Options &options, int columns, long long *width, long long *height) {
  const int rows = static_cast<int>(sizeof fileNames / sizeof fileNames[0]);
  *width = gap + columns * (warpWidth(options.size, options) + gap);
  *height = gap + rows * (static_cast<long long>(options.size) + gap);
}

unsigned long long workBytes(const Options &options, int columns) {
  typedef unsigned long long Bytes;
  const Bytes rgb = 3 * sizeof(float), rows = sizeof fileNames / sizeof fileNames[0];
  const Bytes picture = static_cast<Bytes>(options.size) * static_cast<Bytes>(options.size);
  const Bytes tile = static_cast<Bytes>(warpWidth(options.size, options)) * static_cast<Bytes>(options.size);
  long long width, height;
  figureSize(options, columns, &width, &height);
  const Bytes figure = static_cast<Bytes>(width) * static_cast<Bytes>(height);
  /* The made pictures and every tile of the figure live to the end; the
   * figure's floats, its PNG rows and their compressed copy at the end;
   * per picture the truth (two more on the zone plate), the warp, its
   * coverage, luminance planes and structural-similarity map. */
  return rows * picture * rgb + rows * static_cast<Bytes>(columns) * tile * rgb + figure * rgb + figure * 3 * 9 / 4 +
         tile * (4 * rgb + 1 + 3 * sizeof(float));
}

int largestSize(const Options &options, int columns, unsigned long long memoryBytes) {
  Options o = options;
  // The search counts down from the largest allowed size, so the first size that passes both
  // limits is the largest one.
  for (o.size = 4096; o.size >= 8; --o.size) {
    long long width, height;
    figureSize(o, columns, &width, &height);
    // A memory of 0 (unknown) skips the memory test, leaving only the PNG side limit.
    if (width <= maxFigureSide && height <= maxFigureSide && (memoryBytes == 0 || workBytes(o, columns) <= memoryBytes))
      return o.size;
  }
  return 0;
}

bool check(const Options &options, std::string *why) {
  const int columns = figureColumns(options);
  const unsigned long long memory = physicalMemory();
  long long width, height;
  figureSize(options, columns, &width, &height);
  char text[400];
  // This is computed up front so that either failure message can suggest a size that works.
  const int largest = largestSize(options, columns, memory);
  char fits[160];
  if (largest > 0)
    std::snprintf(fits, sizeof fits, "the largest size that fits with value1 %g and %d tiles a row is %d",
                  options.value1, columns, largest);
  else
    std::snprintf(fits, sizeof fits, "no size fits with value1 %g", options.value1);
  if (width > maxFigureSide || height > maxFigureSide) {
    std::snprintf(text, sizeof text,
                  "size %d makes the figure %lld x %lld pixels, more than the %d a side its PNG writer takes; %s",
                  options.size, width, height, maxFigureSide, fits);
    *why = text;
    return false;
  }
  const unsigned long long bytes = workBytes(options, columns);
  if (memory != 0 && bytes > memory) {
    std::snprintf(text, sizeof text,
                  "size %d needs about %llu MiB of memory, more than the %llu MiB of this machine; %s", options.size,
                  bytes >> 20, memory >> 20, fits);
    *why = text;
    return false;
  }
  return true;
}

bool run(const Options &options, Result *result, std::FILE *log) {
  // This is the same range of sizes that largestSize searches.
  if (options.size < 8 || options.size > 4096 || options.samples < 1 || options.bands < 1) {
    std::fprintf(stderr, "zamwarp: study: size 8 to 4096, at least one sample and one band\n");
    return false;
  }
  std::string why;
  if (!check(options, &why)) {
    std::fprintf(stderr, "zamwarp: study: %s\n", why.c_str());
    return false;
  }
  if (!makeDirectory(options.outDir)) {
    std::fprintf(stderr, "zamwarp: study: cannot make the folder %s: %s\n", options.outDir.c_str(),
                 std::strerror(errno));
    return false;
  }
  // This is decided once, so the writable check, the ImageMagick warps and the report all agree.
  const bool useImagemagick = options.imagemagick && fileExists(convertPath);
  if (!outputsWritable(options.outDir + "/", useImagemagick)) return false;
  // A table that already exists is left in place; only a table built here is freed after the loop.
  const bool ownTable = ewaWeightTable() == nullptr;
  if (!buildWeightTable()) {
    std::fprintf(stderr, "zamwarp: study: not enough memory for the weight table\n");
    return false;
  }
  Result out;
  out.imagemagickUsed = useImagemagick;

  struct Made {
    const char *name;
    ImagePtr image;
  } pictures[] = {
      {"checkerboard", ImagePtr(makeCheckerboard(options.size, std::max(2, options.size / 64)))},
      {"zone plate", ImagePtr(makeZonePlate(options.size))},
      {"digits", ImagePtr(makeDigitRows(options.size))},
  };
  const std::string dir = options.outDir + "/";
  std::vector<FigureRow> figure;
  bool ok = true;
  for (Made &made : pictures) {
    const Image *picture = made.image.get();
    if (!picture) {
      ok = false;
      break;
    }
    // Spaces become hyphens, so "zone plate" matches the zone-plate entry in fileNames that
    // outputsWritable checked.
    std::string file = made.name;
    for (char &c : file)
      if (c == ' ') c = '-';
    if (log) std::fprintf(log, "study: %s\n", made.name);
    if (!writePicture(dir + "picture-" + file + ".bmp", picture)) {
      ok = false;
      break;
    }
    const Geometry g = geometryOf(picture, options);
    truth::Warp warp;
    if (!truth::prepare(&warp, picture, options.value1, options.value2, options.samples)) {
      std::fprintf(stderr, "zamwarp: study: the values give no trapezoid to warp onto\n");
      ok = false;
      break;
    }
    ImagePtr truthImage = blackCanvas(g);
    PictureSink sink;
    pictureSinkInit(&sink, truthImage.get(), picture->width, picture->height);
    quality::Mask covered;
    // covered comes back as the mask used by every later score and error tile for this picture,
    // including ImageMagick's.
    truth::renderAtScanPositions(warp, &sink, &covered);
    if (!writePicture(dir + "truth-" + file + ".bmp", truthImage.get())) {
      ok = false;
      break;
    }

    FigureRow row;
    // The figure gets a copy, so truthImage stays available for scoring.
    row.tiles.push_back(ImagePtr(imgClone(truthImage.get())));
    for (WarpFilter m : methods) {
      ImagePtr warped = warpWith(m, picture, options, g);
      std::string name = methodName(m);
      // The lower-case name matches the file names that outputsWritable checked.
      for (char &c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (!writePicture(dir + name + "-" + file + ".bmp", warped.get())) {
        ok = false;
        // break leaves only the method loop; ok is tested right after it to leave the picture loop
        // as well.
        break;
      }
      out.scores.push_back(
          scoreOf(made.name, methodName(m), warped.get(), truthImage.get(), covered, g, options.bands));
      row.tiles.push_back(errorTile(warped.get(), truthImage.get(), covered));
    }
    if (!ok) break;
    if (useImagemagick) {
      ImagePtr im = imagemagickWarp(dir + "picture-" + file + ".bmp", dir + "imagemagick-" + file + ".bmp", picture, g);
      if (im) {
        /* Its pixels stand for whole-number points: its truth is taken
         * there. */
        ImagePtr centreTruth = blackCanvas(g);
        PictureSink centres;
        pictureSinkInit(&centres, centreTruth.get(), picture->width, picture->height);
        // ImageMagick's result is scored against a truth taken at the canvas pixels, under the
        // same covered mask, instead of the scan positions' truth.
        truth::renderAtCanvasPixels(warp, &centres, covered);
        out.scores.push_back(
            scoreOf(made.name, "ImageMagick EWA", im.get(), centreTruth.get(), covered, g, options.bands));
        row.tiles.push_back(errorTile(im.get(), centreTruth.get(), covered));
      } else {
        // A convert failure is reported but does not fail the study; that figure row is simply one
        // tile shorter.
        std::fprintf(stderr, "zamwarp: study: %s failed on %s; left out\n", convertPath, made.name);
      }
    }
    figure.push_back(std::move(row));

    /* The truth's own error, once: against twice the samples per side. */
    if (std::strcmp(made.name, "zone plate") == 0) {
      // The copy keeps the prepared warp and only doubles the samples per side, so the two truths
      // differ only in sampling density.
      truth::Warp dense = warp;
      dense.samples = options.samples * 2;
      ImagePtr denseImage = blackCanvas(g);
      PictureSink denseSink;
      pictureSinkInit(&denseSink, denseImage.get(), picture->width, picture->height);
      truth::renderAtScanPositions(dense, &denseSink, nullptr);
      // The denser render serves as the reference, measured over the same covered mask.
      out.truthPsnr =
          quality::psnr(quality::luminance(truthImage.get()), quality::luminance(denseImage.get()), covered);
      out.truthSamples = options.samples;
    }
  }
  // The table is freed before ok is tested, so every early break also releases a table built here.
  if (ownTable) freeWeightTable();
  if (!ok) return false;

  // The report and figure are written only after all pictures are done, so a failure midway leaves
  // BMPs but no study.md or study.png.
  if (!writeText(dir + "study.md", markdown(options, out))) {
    std::fprintf(stderr, "zamwarp: study: cannot write %sstudy.md\n", dir.c_str());
    return false;
  }
  if (!writeFigure(dir + "study.png", figure)) {
    std::fprintf(stderr, "zamwarp: study: cannot write %sstudy.png\n", dir.c_str());
    return false;
  }
  // result is filled only on full success, and it may be null.
  if (result) *result = std::move(out);
  return true;
}

std::string markdown(const Options &options, const Result &result) {
  std::string text = "# Reconstruction study\n\n";
  char line[512];
  std::snprintf(line, sizeof line,
                "Pictures of %d x %d pixels warped with value1 %.2f and value2 %.2f, measured on luminance against "
                "the ground truth (the mean of the bilinear source over each pixel's preimage, %d x %d jittered "
                "samples per pixel) over the trapezoid and in %d bands of rows, band 1 at the bottom edge.\n\n",
                options.size, options.size, options.value1, options.value2, options.samples, options.samples,
                options.bands);
  text += line;
  // Two tables of the same shape are written, PSNR with two decimals and then SSIM with four, with
  // one row per Score.
  for (int table = 0; table < 2; ++table) {
    text += table == 0 ? "## PSNR (dB, higher is better)\n\n" : "## SSIM (1 is identical)\n\n";
    text += "| Picture | Method | whole |";
    for (int b = 0; b < options.bands; ++b) text += " band " + std::to_string(b + 1) + " |";
    text += "\n|---|---|---:|";
    for (int b = 0; b < options.bands; ++b) text += "---:|";
    text += "\n";
    for (const Score &s : result.scores) {
      const char *fmt = table == 0 ? "%.2f" : "%.4f";
      text += "| " + s.picture + " | " + s.method + " | " + format(fmt, table == 0 ? s.psnr : s.ssim) + " |";
      const std::vector<double> &bands = table == 0 ? s.bandPsnr : s.bandSsim;
      // Each score holds options.bands values, one for each band column in the header.
      for (double v : bands) text += " " + format(fmt, v) + " |";
      text += "\n";
    }
    text += "\n";
  }
  // truthSamples is set only by the zone plate's dense comparison in run.
  if (result.truthSamples > 0) {
    std::snprintf(line, sizeof line,
                  "The ground truth's own error: %.2f dB PSNR between %d x %d and %d x %d samples per pixel on the "
                  "zone plate.\n",
                  result.truthPsnr, result.truthSamples, result.truthSamples, 2 * result.truthSamples,
                  2 * result.truthSamples);
    text += line;
  }
  if (!result.imagemagickUsed) text += "\nImageMagick (/usr/bin/convert) was not used.\n";
  return text;
}

}  // namespace study
