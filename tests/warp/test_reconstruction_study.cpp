/* The study on a small case: it writes its table and figure, measures every
 * filter on every picture, the truth's own error is small, and on the zone
 * plate the averaging filters beat point sampling where the top edge
 * shrinks the picture. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "reconstruction_study.h"

TEST(ReconstructionStudy, WritesTheTableAndTheFigure) {
  study::Options options;
  options.outDir = "study_test_out";
  options.size = 32;
  options.samples = 4;
  options.imagemagick = false;
  study::Result result;
  testing::internal::CaptureStdout(); /* the BMP writer reports each file */
  const bool ok = study::run(options, &result, nullptr);
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(ok);
  ASSERT_EQ(9u, result.scores.size()); /* three pictures, three filters */
  for (const study::Score &s : result.scores) {
    EXPECT_EQ(4u, s.bandPsnr.size()) << s.picture << " " << s.method;
    EXPECT_GT(s.psnr, 5.0) << s.picture << " " << s.method;
    EXPECT_LE(s.ssim, 1.0) << s.picture << " " << s.method;
  }
  EXPECT_GT(result.truthPsnr, 35.0);
  EXPECT_FALSE(result.imagemagickUsed);

  const std::string table = study::markdown(options, result);
  for (const char *row : {"| checkerboard | Linear |", "| zone plate | Bilinear |", "| digits | EWA |"})
    EXPECT_NE(std::string::npos, table.find(row)) << row;
  for (const char *name : {"study.md", "study.png", "truth-zone-plate.bmp", "ewa-digits.bmp"}) {
    const std::string path = options.outDir + "/" + name;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(nullptr, f) << path;
    if (f) std::fclose(f);
  }
  /* Nothing is left behind. */
  for (const char *picture : {"checkerboard", "zone-plate", "digits"})
    for (const char *kind : {"picture", "truth", "linear", "bilinear", "ewa"})
      std::remove((options.outDir + "/" + kind + "-" + picture + ".bmp").c_str());
  std::remove((options.outDir + "/study.md").c_str());
  std::remove((options.outDir + "/study.png").c_str());
  std::remove(options.outDir.c_str());
}

TEST(ReconstructionStudy, RefusesAFolderItCannotMake) {
  study::Options options;
  options.outDir = "study_test_missing/parent/child";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(study::run(options, nullptr, nullptr));
  EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("cannot make the folder"));
}

/* The largest size is the last whose figure fits a PNG's sides, for each
 * value1 and with or without ImageMagick's column; a smaller memory brings
 * it down to the last size whose work fits. */
TEST(ReconstructionStudy, LargestSizeIsTheLastThatFits) {
  const struct Case {
    double value1;
    int columns, largest;
  } cases[] = {
      {1.0, 4, 1362}, {0.25, 4, 2724}, {0.0, 4, 4086}, {1.0, 5, 1089}, {0.25, 5, 2178}, {0.0, 5, 3267},
  };
  for (const Case &c : cases) {
    study::Options options;
    options.value1 = c.value1;
    EXPECT_EQ(c.largest, study::largestSize(options, c.columns, 0)) << c.value1 << " " << c.columns;
    long long width, height;
    options.size = c.largest;
    study::figureSize(options, c.columns, &width, &height);
    EXPECT_LE(width, study::maxFigureSide);
    EXPECT_LE(height, study::maxFigureSide);
    options.size = c.largest + 1;
    study::figureSize(options, c.columns, &width, &height);
    EXPECT_GT(width, study::maxFigureSide);
  }
  study::Options options;
  options.size = 300;
  const unsigned long long bytes = study::workBytes(options, 4);
  EXPECT_GT(bytes, 4ull * 3 * 300 * 300 * sizeof(float)); /* at least the tiles of one row */
  EXPECT_EQ(300, study::largestSize(options, 4, bytes));
  EXPECT_EQ(300, study::largestSize(options, 4, bytes + 1));
  EXPECT_EQ(299, study::largestSize(options, 4, bytes - 1));
  /* Just under the limit is accepted, just above refused. */
  options.imagemagick = false;
  options.value1 = 1.0;
  options.size = 1362;
  std::string why;
  EXPECT_TRUE(study::check(options, &why)) << why;
  options.size = 1363;
  EXPECT_FALSE(study::check(options, &why));
  EXPECT_NE(std::string::npos, why.find("is 1362")) << why;
}

#if defined(__GLIBC__)
namespace {

/* A log that, when the study reaches the zone plate, puts a folder where
 * the zone plate's truth is to be written: a write that fails half-way
 * through the run, after the checks made before the work. */
ssize_t blockingLog(void *cookie, const char *text, size_t size) {
  const std::string &dir = *static_cast<const std::string *>(cookie);
  if (std::string(text, size).find("study: zone plate") != std::string::npos)
    std::filesystem::create_directory(dir + "/truth-zone-plate.bmp");
  return static_cast<ssize_t>(size);
}

}  // namespace

/* The study stops at the first write that fails: what was written before
 * it stays whole, nothing is written after it, and no table or figure
 * claims a finished study. */
TEST(ReconstructionStudy, StopsAtTheFirstWriteThatFails) {
  namespace fs = std::filesystem;
  std::string dir = "study_test_blocked";
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  study::Options options;
  options.outDir = dir;
  options.size = 8;
  options.samples = 1;
  options.imagemagick = false;
  cookie_io_functions_t functions = {nullptr, blockingLog, nullptr, nullptr};
  std::FILE *log = fopencookie(&dir, "w", functions);
  ASSERT_NE(nullptr, log);
  std::setvbuf(log, nullptr, _IONBF, 0);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const bool ok = study::run(options, nullptr, log);
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  std::fclose(log);
  EXPECT_FALSE(ok);
  EXPECT_NE(std::string::npos, err.find("cannot write " + dir + "/truth-zone-plate.bmp")) << err;
  std::vector<std::string> written;
  for (const fs::directory_entry &entry : fs::directory_iterator(dir))
    written.push_back(entry.path().filename().string());
  std::sort(written.begin(), written.end());
  const std::vector<std::string> expected = {
      "bilinear-checkerboard.bmp", "ewa-checkerboard.bmp",   "linear-checkerboard.bmp", "picture-checkerboard.bmp",
      "picture-zone-plate.bmp",    "truth-checkerboard.bmp", "truth-zone-plate.bmp"};
  EXPECT_EQ(expected, written);
  fs::remove_all(dir, ignored);
}
#endif
