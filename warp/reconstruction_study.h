/* The quality study of the reconstructions: each filter's warp of a set of
 * made pictures measured against the supersampled ground truth, over the
 * whole trapezoid and by bands of rows, written as a Markdown table and a
 * PNG figure of error maps. ImageMagick's perspective distortion with its
 * elliptical resampling is measured beside them when /usr/bin/convert is
 * there. */
#ifndef ZAM_APP_RECONSTRUCTION_STUDY_H
#define ZAM_APP_RECONSTRUCTION_STUDY_H

#include <cstdio>
#include <string>
#include <vector>

namespace study {

struct Options {
  std::string outDir;
  int size = 256;   /* the pictures' side */
  int samples = 16; /* ground truth: samples per side of a pixel */
  double value1 = 0.25, value2 = 0.9;
  bool imagemagick = true; /* use /usr/bin/convert when it is there */
  int bands = 4;           /* bands of rows, from the bottom edge up */
};

/* One method on one picture: PSNR (dB) and SSIM over the trapezoid and in
 * each band (bottom first). */
struct Score {
  std::string picture, method;
  double psnr = 0.0, ssim = 0.0;
  std::vector<double> bandPsnr, bandSsim;
};

struct Result {
  std::vector<Score> scores;
  /* The ground truth's own error: PSNR of the truth at `samples` against
   * one at twice as many per side, on the zone plate. */
  double truthPsnr = 0.0;
  int truthSamples = 0;
  bool imagemagickUsed = false;
};

/* The figure's sides: the PNG writer takes at most this many pixels a side. */
const int maxFigureSide = 16384;

/* Tiles in each row of the figure: the truth and one error map per filter,
 * and ImageMagick's when it is asked for and /usr/bin/convert is there. */
int figureColumns(const Options &options);

/* The figure's width and height for the options with that many tiles a row. */
void figureSize(const Options &options, int columns, long long *width, long long *height);

/* About how many bytes of memory the study of the options holds at most. */
unsigned long long workBytes(const Options &options, int columns);

/* The largest picture side (8 to 4096) whose figure has sides of at most
 * maxFigureSide and whose work fits in memoryBytes (0: no memory limit),
 * with every other option as given; 0 when not even 8 does. */
int largestSize(const Options &options, int columns, unsigned long long memoryBytes);

/* Whether the study of the options can be written to the end on this
 * machine, decided from the options alone before any work; when it
 * cannot, *why names the limit and the largest size that fits. */
bool check(const Options &options, std::string *why);

/* Runs the study, writes OUT/study.md, OUT/study.png and the pictures and
 * warps it measured (BMP) into options.outDir (created when missing), and
 * reports progress on log (may be null). false after reporting a failure on
 * stderr: options that check refuses, a folder or a file that cannot be
 * written (found before any work when it can be), or the first write that
 * fails, after which nothing more is written. Every file appears whole or
 * not at all. */
bool run(const Options &options, Result *result, std::FILE *log);

/* The Markdown text of a result (what study.md holds). */
std::string markdown(const Options &options, const Result &result);

}  // namespace study

#endif
