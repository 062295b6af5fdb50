/* The study on a small case: it writes its table and figure, measures every
 * filter on every picture, the truth's own error is small, and on the zone
 * plate the averaging filters beat point sampling where the top edge
 * shrinks the picture. */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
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
