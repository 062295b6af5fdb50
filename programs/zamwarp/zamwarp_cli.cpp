#include "zamwarp_cli.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "bmp_canvas.h"
#include "ewa.h"
#include "image.h"
#include "picture_sink.h"
#include "reconstruction_study.h"
#include "test_picture.h"
#include "warp.h"
#include "zamwarp_options.h"

using zamwarp::Action;
using zamwarp::Filter;
using zamwarp::Options;

namespace {

const char *const usageText =
    "Usage: zamwarp INPUT.bmp OUTPUT.bmp [options]\n"
    "       zamwarp --make-test-picture OUTPUT.bmp [SIZE]\n"
    "       zamwarp --study OUT_DIR [study options]\n"
    "\n"
    "Warps a 24-bit BMP picture onto the trapezoid that the two values define and\n"
    "resamples it point by point, as the right canvas of the program does, then\n"
    "writes the canvas as a 24-bit BMP picture.\n"
    "\n"
    "The picture has 1 to 16384 pixels on each side; it is padded with black to\n"
    "power-of-two width and height first. With W the padded width, the\n"
    "trapezoid's bottom edge reaches value1*W beyond the picture on each side and\n"
    "its top edge is drawn in by value2*W/2 on each side.\n"
    "The picture's rectangle sits in the middle of a black canvas; points outside\n"
    "the canvas are dropped.\n"
    "\n"
    "Options:\n"
    "  --filter linear|bilinear|ewa\n"
    "                    reconstruction (default ewa): the texel under the position,\n"
    "                    the bilinear blend of four texels, or the elliptical\n"
    "                    weighted average (Gaussian)\n"
    "  --value1 V        widening of the bottom edge, 0 to 1 (default 0)\n"
    "  --value2 V        narrowing of the top edge, 0 to 1 (default 0); at 1 the top\n"
    "                    edge is a point and nothing but the outline can be drawn\n"
    "  --canvas WxH      canvas size in pixels (default 384x384), each side 1 to\n"
    "                    16384, at most 33554432 pixels\n"
    "  --outline         also draw the trapezoid's outline in yellow\n"
    "  --compare REF.bmp print the difference percentage between REF.bmp (the\n"
    "                    reference) and the result; both must have the same size\n"
    "  --threads N       threads computing colours, 1 to 64 (default: the number of\n"
    "                    processors for ewa, 1 for the cheaper point samplers); the\n"
    "                    result does not depend on it\n"
    "  --make-test-picture OUTPUT.bmp [SIZE]\n"
    "                    write a SIZE x SIZE checkerboard with lines of tiny digits\n"
    "                    (default 512, 8 to 16384) and exit\n"
    "  --study OUT_DIR [--size N] [--samples S] [--value1 V] [--value2 V]\n"
    "          [--no-imagemagick]\n"
    "                    measure Linear, Bilinear and EWA (and ImageMagick's\n"
    "                    elliptical resampling when /usr/bin/convert exists)\n"
    "                    against the supersampled ground truth on a checkerboard,\n"
    "                    a zone plate and rows of digits of N x N pixels (default\n"
    "                    256; value1 0.25, value2 0.9, S x S samples per pixel,\n"
    "                    default 16); writes the table OUT_DIR/study.md, the error\n"
    "                    maps OUT_DIR/study.png and every picture it measured,\n"
    "                    and exit; the figure, a row of size*(1+2*value1) wide\n"
    "                    tiles per picture, must fit 16384 pixels a side (and\n"
    "                    the work the machine's memory): a larger size is\n"
    "                    refused with the largest that fits\n"
    "  --help            show this text\n"
    "\n"
    "Options take their value as the next argument or after '=' (--value1=0.5).\n"
    "The argument '--' ends the options: every argument after it is a file name.\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 for a\n"
    "wrong command line.\n";

const int maxCanvasSide = 16384;
const long long maxCanvasPixels = 33554432LL;

int usageError(const char *format, const char *detail) {
  std::fprintf(stderr, "zamwarp: ");
  std::fprintf(stderr, format, detail);
  std::fprintf(stderr, "\nTry 'zamwarp --help' for more information.\n");
  return 2;
}

bool parseValue(const char *text, double *value) {
  if (!*text) return false;
  char *end = nullptr;
  const double v = std::strtod(text, &end);
  /* An underflow ("1e-400") is a valid value that rounds to 0 or near it; an
   * overflow gives infinity and is refused with the rest. */
  if (*end != '\0' || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool parseInt(const char *text, long *value) {
  if (!*text) return false;
  char *end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (*end != '\0' || errno == ERANGE) return false;
  *value = v;
  return true;
}

/* Digits only: no sign or space, which strtol would let through. */
bool allDigits(const std::string &text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool parseCanvas(const char *text, int *width, int *height) {
  const char *x = std::strchr(text, 'x');
  if (!x) return false;
  const std::string w(text, static_cast<size_t>(x - text));
  const std::string h(x + 1);
  long cw, ch;
  if (!allDigits(w) || !allDigits(h) || !parseInt(w.c_str(), &cw) || !parseInt(h.c_str(), &ch)) return false;
  if (cw < 1 || ch < 1 || cw > maxCanvasSide || ch > maxCanvasSide) return false;
  if (static_cast<long long>(cw) * ch > maxCanvasPixels) return false;
  *width = static_cast<int>(cw);
  *height = static_cast<int>(ch);
  return true;
}

/* Only regular files are opened: a pipe or a device would block the run or
 * never end. */
bool fileReadable(const std::string &path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "zamwarp: %s is not a regular file\n", path.c_str());
    return false;
  }
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "zamwarp: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  std::fclose(f);
  return true;
}

/* A BMP file read by read (as floats or as its bytes), released by
 * release when it has no pixels; null after reporting. */
template <class Picture>
Picture *readBmpFile(const std::string &path, Picture *(*read)(const char *), void (*release)(Picture *)) {
  if (!fileReadable(path)) return nullptr;
  Picture *picture = read(path.c_str());
  if (!picture) {
    std::fprintf(stderr, "zamwarp: %s is not a readable 24-bit BMP picture\n", path.c_str());
    return nullptr;
  }
  /* Nothing to warp or to compare with. */
  if (picture->width == 0 || picture->height == 0) {
    std::fprintf(stderr, "zamwarp: %s has no pixels (%dx%d)\n", path.c_str(), picture->width, picture->height);
    release(picture);
    return nullptr;
  }
  return picture;
}

Image *readPicture(const std::string &path) { return readBmpFile<Image>(path, imgReadBMP, imgFree); }

/* Whether a picture of width x height already has the sides the padding
 * gives it. One above the padding's size limit does not, whatever its
 * sides: the limit holds for every picture. */
bool alreadyPadded(int width, int height) {
  int w, h;
  return imgPaddedSize(width, height, &w, &h) && w == width && h == height;
}

/* Pads the picture as the open command does: the picture is replaced by one
 * padded to power-of-two sides, unless it has them already. */
Image *padPicture(Image *picture) {
  if (alreadyPadded(picture->width, picture->height)) return picture;
  Image *padded = imgPadToPowerOfTwo(picture);
  imgFree(picture);
  return padded;
}

/* Whether the output can be written, asked before the work that makes it;
 * false after reporting. */
bool outputWritable(const char *path) {
  if (imgOutputWritable(path)) return true;
  std::fprintf(stderr, "zamwarp: cannot write %s: %s\n", path, std::strerror(errno));
  return false;
}

int makeTestPictureCommand(int argc, char **argv, int first) {
  if (first >= argc) return usageError("%s needs an output file", "--make-test-picture");
  const char *out = argv[first];
  long size = 512;
  if (first + 1 < argc) {
    if (!parseInt(argv[first + 1], &size) || size < testPictureMinSize || size > testPictureMaxSize)
      return usageError("bad picture size '%s' (8 to 16384)", argv[first + 1]);
  }
  if (first + 2 < argc) return usageError("unexpected argument '%s'", argv[first + 2]);
  if (!outputWritable(out)) return 1;
  Image *picture = makeTestPicture(static_cast<int>(size));
  const int written = picture ? imgWriteBMP(out, picture) : 0;
  imgFree(picture);
  if (!written) {
    std::fprintf(stderr, "zamwarp: cannot write %s\n", out);
    return 1;
  }
  return 0;
}

/* Reports a wrong option for a parser that then gives up. */
bool rejectOption(const char *format, const char *detail) {
  usageError(format, detail);
  return false;
}

/* An option of a mode: its name and whether it takes a value. */
struct OptionName {
  const char *name;
  bool takesValue;
};

const OptionName warpOptions[] = {{"--filter", true},  {"--value1", true},  {"--value2", true},  {"--canvas", true},
                                  {"--compare", true}, {"--threads", true}, {"--outline", false}};
const OptionName studyOptions[] = {
    {"--size", true}, {"--samples", true}, {"--value1", true}, {"--value2", true}, {"--no-imagemagick", false}};

/* The one reader of options, for every mode: the option at argv[*i] as
 * "--name value" or "--name=value" (a flag as "--name" alone), one of the
 * mode's options. Sets *name and *value and moves *i past a value taken
 * from the next argument. An argument that names none of them (a flag
 * given a value among them) is reported with unknownFormat. False after
 * reporting. */
template <size_t N>
bool readOption(int argc, char **argv, int *i, const OptionName (&options)[N], const char *unknownFormat,
                std::string *name, std::string *value) {
  const std::string arg = argv[*i];
  const size_t eq = arg.find('=');
  *name = arg.substr(0, eq);
  const OptionName *option = nullptr;
  for (const OptionName &o : options)
    if (*name == o.name) option = &o;
  if (!option || (eq != std::string::npos && !option->takesValue)) return rejectOption(unknownFormat, arg.c_str());
  value->clear();
  if (eq != std::string::npos) {
    *value = arg.substr(eq + 1);
  } else if (option->takesValue) {
    if (*i + 1 >= argc) return rejectOption("%s needs a value", name->c_str());
    *value = argv[++*i];
  }
  return true;
}

/* Reads one warp option at argv[*i] into options; false after reporting. */
bool parseWarpOption(int argc, char **argv, int *i, Options *options) {
  std::string name, value;
  if (!readOption(argc, argv, i, warpOptions, "unknown option '%s'", &name, &value)) return false;
  if (name == "--outline") {
    options->outline = true;
  } else if (name == "--filter") {
    if (value == "linear")
      options->filter = Filter::linear;
    else if (value == "bilinear")
      options->filter = Filter::bilinear;
    else if (value == "ewa")
      options->filter = Filter::ewa;
    else
      return rejectOption("unknown filter '%s' (linear, bilinear or ewa)", value.c_str());
  } else if (name == "--value1" || name == "--value2") {
    double v;
    if (!parseValue(value.c_str(), &v)) return rejectOption("bad number '%s'", value.c_str());
    if (v < 0.0 || v > 1.0) return rejectOption("value '%s' is outside 0 to 1", value.c_str());
    (name == "--value1" ? options->value1 : options->value2) = v;
  } else if (name == "--canvas") {
    if (!parseCanvas(value.c_str(), &options->canvasWidth, &options->canvasHeight))
      return rejectOption(
          "bad canvas size '%s' (WxH, each side 1 to 16384, "
          "at most 33554432 pixels)",
          value.c_str());
  } else if (name == "--compare") {
    if (value.empty()) return rejectOption("%s needs a file", "--compare");
    options->compare = value;
  } else if (name == "--threads") {
    long n;
    if (!parseInt(value.c_str(), &n) || n < 1 || n > 64)
      return rejectOption("bad thread count '%s' (1 to 64)", value.c_str());
    options->threads = static_cast<int>(n);
  }
  return true;
}

/* Reads one study option at argv[*i] into options; false after reporting. */
bool parseStudyOption(int argc, char **argv, int *i, study::Options *options) {
  std::string name, value;
  if (!readOption(argc, argv, i, studyOptions, "unknown study option '%s'", &name, &value)) return false;
  if (name == "--no-imagemagick") {
    options->imagemagick = false;
  } else if (name == "--size" || name == "--samples") {
    const bool size = name == "--size";
    long n;
    if (!parseInt(value.c_str(), &n) || n < (size ? 8 : 1) || n > (size ? 4096 : 64))
      return rejectOption(size ? "bad size '%s' (8 to 4096)" : "bad sample count '%s' (1 to 64)", value.c_str());
    (size ? options->size : options->samples) = static_cast<int>(n);
  } else {
    double v;
    if (!parseValue(value.c_str(), &v) || v < 0.0 || v > 1.0)
      return rejectOption("bad value '%s' (0 to 1)", value.c_str());
    (name == "--value1" ? options->value1 : options->value2) = v;
  }
  return true;
}

/* zamwarp --study OUT_DIR [--size N] [--samples S] [--value1 V] [--value2 V]
 * [--no-imagemagick], arguments from argv[first] on. Every argument that
 * starts with '-' is a study option. */
Action parseStudyCommandLine(int argc, char **argv, int first, study::Options *options) {
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.size() > 1 && arg[0] == '-') {
      if (!parseStudyOption(argc, argv, &i, options)) return Action::wrongCommandLine;
      continue;
    }
    if (!options->outDir.empty()) {
      usageError("unexpected argument '%s'", arg.c_str());
      return Action::wrongCommandLine;
    }
    options->outDir = arg;
  }
  if (options->outDir.empty()) {
    usageError("%s needs an output folder", "--study");
    return Action::wrongCommandLine;
  }
  return Action::study;
}

int studyCommand(const study::Options &options) {
  /* Options whose study could never be written are refused before the
   * minutes or hours of work. */
  std::string why;
  if (!study::check(options, &why)) return usageError("study: %s", why.c_str());
  study::Result result;
  if (!study::run(options, &result, stderr)) return 1;
  std::printf("study: wrote %s/study.md and %s/study.png\n", options.outDir.c_str(), options.outDir.c_str());
  return 0;
}

}  // namespace

Action zamwarp::parseCommandLine(int argc, char **argv, Options *options) {
  int positional = 0;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    /* After "--" every argument is a file name, even "-h". */
    if (!optionsEnded) {
      if (arg == "--") {
        optionsEnded = true;
        continue;
      }
      if (arg == "--help" || arg == "-h") return Action::help;
      if (arg == "--make-test-picture" || arg == "--study") {
        if (i != 1) {
          usageError("%s must come first", arg.c_str());
          return Action::wrongCommandLine;
        }
        if (arg == "--make-test-picture") return Action::makeTestPicture;
        return parseStudyCommandLine(argc, argv, 2, &options->study);
      }
      if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
        if (!parseWarpOption(argc, argv, &i, options)) return Action::wrongCommandLine;
        continue;
      }
    }
    if (positional == 2) {
      usageError("unexpected argument '%s'", arg.c_str());
      return Action::wrongCommandLine;
    }
    (positional == 0 ? options->input : options->output) = arg;
    ++positional;
  }
  if (positional < 2) {
    usageError("%s", "an input and an output picture are needed");
    return Action::wrongCommandLine;
  }
  return Action::warp;
}

namespace {

/* The point samplers are cheaper than handing their points between threads;
 * the EWA filter gains from every processor. */
int threadCount(const Options &options) {
  if (options.threads != 0) return options.threads;
  return options.filter == Filter::ewa ? warpProcessorCount() : 1;
}

/* The input picture, padded to power-of-two sides; null after reporting. */
Image *readInputPicture(const std::string &path) {
  Image *picture = readPicture(path);
  if (!picture) return nullptr;
  picture = padPicture(picture);
  if (!picture) std::fprintf(stderr, "zamwarp: %s is too large to pad to power-of-two sides\n", path.c_str());
  return picture;
}

/* The input picture as the bytes of its file, for EWA, which reads them
 * without a float copy: padded to power-of-two sides as readInputPicture
 * pads. Null after reporting, with the messages of readInputPicture. */
BmpCanvas *readInputBytes(const std::string &path) {
  BmpCanvas *bytes = readBmpFile<BmpCanvas>(path, bmpCanvasRead, bmpCanvasFree);
  if (!bytes) return nullptr;
  const int w = bytes->width, h = bytes->height;
  int pw, ph;
  if (!imgPaddedSize(w, h, &pw, &ph)) {
    std::fprintf(stderr, "zamwarp: %s is too large to pad to power-of-two sides\n", path.c_str());
    bmpCanvasFree(bytes);
    return nullptr;
  }
  if (pw == w && ph == h) return bytes;
  BmpCanvas *padded = bmpCanvasPadToPowerOfTwo(bytes);
  if (!padded) std::fprintf(stderr, "zamwarp: not enough memory to pad %s\n", path.c_str());
  bmpCanvasFree(bytes);
  return padded;
}

/* The picture to compare with, which must have the canvas's size; null after
 * reporting. */
Image *readReferencePicture(const Options &options) {
  Image *reference = readPicture(options.compare);
  if (!reference) return nullptr;
  if (reference->width != options.canvasWidth || reference->height != options.canvasHeight) {
    std::fprintf(stderr, "zamwarp: %s is %dx%d, the canvas is %dx%d\n", options.compare.c_str(), reference->width,
                 reference->height, options.canvasWidth, options.canvasHeight);
    imgFree(reference);
    return nullptr;
  }
  return reference;
}

/* Warps the picture onto a new black canvas, with the outline on request.
 * The canvas holds the bytes of the file it becomes: each point's colour is
 * rounded to bytes as it lands, exactly as writing a float canvas would round
 * it. Null when memory runs out. */
BmpCanvas *renderCanvas(const Options &options, const Image *picture, const BmpCanvas *pictureBytes) {
  BmpCanvas *canvas = bmpCanvasNew(options.canvasWidth, options.canvasHeight);
  if (!canvas) return nullptr;
  const int width = picture ? picture->width : pictureBytes->width;
  const int height = picture ? picture->height : pictureBytes->height;
  PictureSink sink;
  pictureSinkInitBmp(&sink, canvas, width, height);

  WarpRequest request = warpRequestOf(picture, static_cast<WarpFilter>(options.filter), options.value1, options.value2,
                                      threadCount(options));
  request.pictureBytes = pictureBytes;
  warpScanIntoPicture(&request, &sink);
  if (options.outline) drawTrapezoidOutline(&sink, width, height, options.value1, options.value2);
  return canvas;
}

/* Writes the canvas and, when there is a reference, prints the difference
 * between the reference and the file's contents.
 * Returns the exit status. */
int writeResult(const Options &options, const BmpCanvas *canvas, Image *reference) {
  if (!bmpCanvasWrite(canvas, options.output.c_str())) {
    std::fprintf(stderr, "zamwarp: cannot write %s\n", options.output.c_str());
    return 1;
  }
  if (reference) {
    Image *written = bmpCanvasToImage(canvas);
    const float percent = imgDifferencePercent(reference, written);
    imgFree(written);
    if (std::isfinite(percent))
      std::printf("difference: %.4f%%\n", static_cast<double>(percent));
    else
      std::printf("difference: undefined (%s is black)\n", options.compare.c_str());
  }
  return 0;
}

/* Runs a warp that the command line described; returns the exit status, 0 or
 * 1. Every file is read, and the output found writable, before anything is
 * computed or written. */
int runWarp(const Options &options) {
  /* EWA filters the file's bytes as they are; the point samplers read floats. */
  Image *picture = nullptr;
  BmpCanvas *pictureBytes = nullptr;
  if (options.filter == Filter::ewa)
    pictureBytes = readInputBytes(options.input);
  else
    picture = readInputPicture(options.input);
  if (!picture && !pictureBytes) return 1;

  Image *reference = nullptr;
  if (!options.compare.empty()) {
    reference = readReferencePicture(options);
    if (!reference) {
      imgFree(picture);
      bmpCanvasFree(pictureBytes);
      return 1;
    }
  }

  if (!outputWritable(options.output.c_str())) {
    imgFree(reference);
    imgFree(picture);
    bmpCanvasFree(pictureBytes);
    return 1;
  }

  /* The table is released at the end only when this run built it. */
  const bool ownTable = ewaWeightTable() == nullptr;
  if (options.filter == Filter::ewa && !buildWeightTable()) {
    std::fprintf(stderr, "zamwarp: not enough memory for the weight table\n");
    imgFree(reference);
    imgFree(picture);
    bmpCanvasFree(pictureBytes);
    return 1;
  }

  BmpCanvas *canvas = renderCanvas(options, picture, pictureBytes);
  int status = 1;
  if (canvas)
    status = writeResult(options, canvas, reference);
  else
    std::fprintf(stderr, "zamwarp: not enough memory for a %dx%d canvas\n", options.canvasWidth, options.canvasHeight);

  bmpCanvasFree(canvas);
  imgFree(reference);
  imgFree(picture);
  bmpCanvasFree(pictureBytes);
  if (ownTable) freeWeightTable();
  return status;
}

}  // namespace

namespace {

int runCommandLine(int argc, char **argv) {
  Options options;
  switch (zamwarp::parseCommandLine(argc, argv, &options)) {
    case Action::help: std::fputs(usageText, stdout); return 0;
    case Action::makeTestPicture: return makeTestPictureCommand(argc, argv, 2);
    case Action::study: return studyCommand(options.study);
    case Action::wrongCommandLine: return 2;
    case Action::warp: break;
  }
  return runWarp(options);
}

}  // namespace

int zamwarpMain(int argc, char **argv) {
  std::clearerr(stdout);
  int status = runCommandLine(argc, argv);
  /* What went to the standard output (the help, the difference line) is part
   * of the result: a run whose output was lost has failed. */
  errno = 0;
  if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status != 2) {
    if (errno != 0)
      std::fprintf(stderr, "zamwarp: cannot write the standard output: %s\n", std::strerror(errno));
    else
      std::fprintf(stderr, "zamwarp: cannot write the standard output\n");
    status = 1;
  }
  return status;
}
