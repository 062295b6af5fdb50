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

/* Runs the study, writes OUT/study.md, OUT/study.png and the pictures and
 * warps it measured (BMP) into options.outDir (created when missing), and
 * reports progress on log (may be null). false after reporting a failure on
 * stderr. */
bool run(const Options &options, Result *result, std::FILE *log);

/* The Markdown text of a result (what study.md holds). */
std::string markdown(const Options &options, const Result &result);

}  // namespace study

#endif
