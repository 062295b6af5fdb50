/*
 * Tests the zamwarp command-line program end to end by calling zamwarpMain in the same process
 * with a built argv, capturing stdout and stderr, and checking the exit status, the messages and
 * the BMP files it writes. The Zamwarp fixture hands out file names in the current directory and
 * deletes them in TearDown, so every path a test creates must come from file() or writePicture().
 * Pictures come from makeTestPicture or imgNew, go through a BMP round trip, and are read back so
 * single texels can be compared. The last test calls zamwarp::parseCommandLine directly and checks
 * every Options field for command lines that are accepted.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "image.h"
#include "test_picture.h"
#include "warp_test_support.h"
#include "zamwarp_cli.h"
#include "zamwarp_options.h"

using warptest::ImagePtr;
using warptest::texel;

namespace {

struct Result {
  int status;
  std::string out, err;
};

// Puts "zamwarp" in front as argv[0] and ends argv with a null pointer, as a real main receives
// it; the char pointers point into the strings of args, which outlive the call because args is a
// local copy.
Result run(std::vector<std::string> args) {
  args.insert(args.begin(), "zamwarp");
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Result r;
  r.status = zamwarpMain(static_cast<int>(args.size()), argv.data());
  // Flushes stdout before taking the capture so that output still sitting in the C buffer lands in
  // r.out and not in a later test's log.
  std::fflush(stdout);
  r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

/* Files in the current directory, removed when the test ends. */
class Zamwarp : public ::testing::Test {
 protected:
  // Records the name even when the test never creates the file; std::remove then fails quietly in
  // TearDown.
  std::string file(const std::string &name) {
    const std::string path = "zamwarp_test_" + name;
    files_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string &f : files_) std::remove(f.c_str());
  }
  // Keeps whatever imgWriteBMP prints to stdout out of the test log; EXPECT_EQ is not fatal, so a
  // failed write is reported and the test carries on, to fail later on the missing file.
  std::string writePicture(const std::string &name, const Image *picture) {
    const std::string path = file(name);
    testing::internal::CaptureStdout();
    const int ok = imgWriteBMP(path.c_str(), picture);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ok, 1);
    return path;
  }
  // Swallows the image module's stderr; a file that cannot be read gives an empty ImagePtr, which
  // callers check with ASSERT_TRUE.
  ImagePtr read(const std::string &path) {
    testing::internal::CaptureStderr();
    ImagePtr image(imgReadBMP(path.c_str()));
    testing::internal::GetCapturedStderr();
    return image;
  }

 private:
  std::vector<std::string> files_;
};

TEST_F(Zamwarp, HelpExplainsTheOptions) {
  const Result r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char *word :
       {"Usage: zamwarp INPUT.bmp OUTPUT.bmp", "--filter linear|bilinear|ewa", "--value1", "--value2", "--canvas WxH",
        "--outline", "--compare REF.bmp", "--make-test-picture", "--threads"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

// The trailing argument is the picture size: 64 is made, 7 is refused with status 2, as is a
// missing file name.
TEST_F(Zamwarp, MakesTheTestPicture) {
  const std::string out = file("made.bmp");
  const Result r = run({"--make-test-picture", out, "64"});
  ASSERT_EQ(r.status, 0) << r.err;
  ImagePtr picture = read(out);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 64);
  EXPECT_EQ(picture->height, 64);
  /* The same picture as the library makes, byte for byte after the BMP round trip. */
  ImagePtr made(makeTestPicture(64));
  EXPECT_EQ(imgDifferencePercent(made.get(), picture.get()), 0.0f);
  /* Two checker colours, two ink colours for the digits and the frame. */
  EXPECT_EQ(imgCountColours(picture.get(), 1.0f / 255), 5);
  EXPECT_GT(texel(picture.get(), 0, 30)[1], 0.7f); /* the green frame */

  EXPECT_EQ(run({"--make-test-picture", file("x.bmp"), "7"}).status, 2);
  EXPECT_EQ(run({"--make-test-picture"}).status, 2);
}

// Uses the "--canvas=WxH" spelling and compares the output with its own input, so a correct run
// prints a zero difference.
TEST_F(Zamwarp, LinearIdentityOnAPictureSizedCanvasReproducesThePicture) {
  ImagePtr picture(makeTestPicture(32));
  const std::string in = writePicture("in.bmp", picture.get());
  const std::string out = file("out.bmp");
  const Result r = run({in, out, "--filter", "linear", "--canvas=32x32", "--compare", in});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("difference: 0.0000%"), std::string::npos) << r.out;
  ImagePtr result = read(out);
  ASSERT_TRUE(result);
  ImagePtr original = read(in);
  EXPECT_EQ(imgDifferencePercent(original.get(), result.get()), 0.0f);
}

TEST_F(Zamwarp, PadsThePictureAndCentresItOnABlackCanvas) {
  /* A 3 x 2 picture becomes 4 x 2 with a black column; on a 10 x 6 canvas it
   * sits at ox = 3, oy = 2. */
  ImagePtr picture(imgNew(3, 2, 3));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) imgPutBytes(picture.get(), x, y, 255, static_cast<unsigned char>(80 * x), 40);
  const std::string in = writePicture("small.bmp", picture.get());
  const std::string out = file("small_out.bmp");
  ASSERT_EQ(run({in, out, "--filter", "linear", "--canvas", "10x6"}).status, 0);
  ImagePtr result = read(out);
  ASSERT_TRUE(result);
  ASSERT_EQ(result->width, 10);
  ASSERT_EQ(result->height, 6);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(texel(result.get(), x + 3, y + 2), texel(picture.get(), x, y));
  const std::vector<float> black = {0, 0, 0};
  // Canvas x = 6 is padded column 3, the fourth column of the 4-wide picture.
  EXPECT_EQ(texel(result.get(), 6, 2), black); /* the padding column */
  EXPECT_EQ(texel(result.get(), 2, 2), black); /* left of the picture */
  EXPECT_EQ(texel(result.get(), 3, 4), black); /* above it */
}

// All three filters get the same arguments, mixing the "--value2=0.5" and separate-value
// spellings, and run with two threads; every one must put the four yellow corners in the same
// places.
TEST_F(Zamwarp, EveryFilterDrawsTheTrapezoidAndTheOutlineOnRequest) {
  ImagePtr picture(makeTestPicture(64));
  const std::string in = writePicture("tp.bmp", picture.get());
  const std::vector<float> black = {0, 0, 0}, yellow = {1, 1, 0};
  for (const char *filter : {"linear", "bilinear", "ewa"}) {
    const std::string out = file(std::string("trap_") + filter + ".bmp");
    const Result r = run({in, out, "--filter", filter, "--value1", "0.25", "--value2=0.5", "--canvas", "128x96",
                          "--outline", "--threads", "2"});
    ASSERT_EQ(r.status, 0) << filter << ": " << r.err;
    ImagePtr result = read(out);
    ASSERT_TRUE(result);
    /* ox = 32, oy = 16; d = 16, e = 16: the bottom edge runs from canvas
     * x = 16 to 112, the top edge from 48 to 80 at y = 80. */
    EXPECT_EQ(texel(result.get(), 16, 16), yellow) << filter;
    EXPECT_EQ(texel(result.get(), 112, 16), yellow) << filter;
    EXPECT_EQ(texel(result.get(), 48, 80), yellow) << filter;
    EXPECT_EQ(texel(result.get(), 80, 80), yellow) << filter;
    EXPECT_NE(texel(result.get(), 64, 40), black) << filter; /* inside: drawn */
    EXPECT_EQ(texel(result.get(), 20, 70), black) << filter; /* outside the trapezoid */
  }
}

// With --value2 set to 1 and the default filter, the image is expected to draw nothing, so every
// pixel must be either the yellow outline or the black canvas, and more than 16 must be yellow.
TEST_F(Zamwarp, CollapsedTopEdgeDrawsOnlyTheOutline) {
  ImagePtr picture(makeTestPicture(16));
  const std::string in = writePicture("c.bmp", picture.get());
  const std::string out = file("c_out.bmp");
  ASSERT_EQ(run({in, out, "--value2", "1", "--canvas", "32x32", "--outline"}).status, 0);
  ImagePtr result = read(out);
  ASSERT_TRUE(result);
  int yellow = 0, other = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::vector<float> c = texel(result.get(), x, y);
      if (c == std::vector<float>{1, 1, 0})
        ++yellow;
      else if (c != std::vector<float>{0, 0, 0})
        ++other;
    }
  EXPECT_GT(yellow, 16);
  EXPECT_EQ(other, 0);
}

TEST_F(Zamwarp, RejectsBadCommandLinesAndFilesClearly) {
  ImagePtr picture(makeTestPicture(16));
  const std::string in = writePicture("ok.bmp", picture.get());
  const std::string out = file("never.bmp");
  const std::string text = file("text.bmp");
  {
    std::FILE *f = std::fopen(text.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("not a picture", f);
    std::fclose(f);
  }
  // Each case gives its arguments, the exit status (2 for a bad command line, 1 for a file that
  // cannot be read or compared) and a piece of the stderr message; the last case fails because the
  // 16 x 16 reference differs from the default 384 x 384 canvas.
  struct Case {
    std::vector<std::string> args;
    int status;
    const char *message;
  } cases[] = {
      {{}, 2, "an input and an output picture are needed"},
      {{in}, 2, "an input and an output picture are needed"},
      {{in, out, "extra"}, 2, "unexpected argument 'extra'"},
      {{in, out, "--filter", "nearest"}, 2, "unknown filter 'nearest'"},
      {{in, out, "--value1", "abc"}, 2, "bad number 'abc'"},
      {{in, out, "--value1", "0.5x"}, 2, "bad number '0.5x'"},
      {{in, out, "--value2", "nan"}, 2, "bad number 'nan'"},
      {{in, out, "--value1", "1.01"}, 2, "outside 0 to 1"},
      {{in, out, "--value2", "-0.1"}, 2, "outside 0 to 1"},
      {{in, out, "--value1"}, 2, "--value1 needs a value"},
      {{in, out, "--canvas", "0x5"}, 2, "bad canvas size '0x5'"},
      {{in, out, "--canvas", "20000x20"}, 2, "bad canvas size"},
      {{in, out, "--canvas", "16384x16384"}, 2, "bad canvas size"},
      {{in, out, "--canvas", "384"}, 2, "bad canvas size"},
      {{in, out, "--canvas", "-4x4"}, 2, "bad canvas size"},
      {{in, out, "--threads", "0"}, 2, "bad thread count"},
      {{in, out, "--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{file("missing.bmp"), out}, 1, "cannot open zamwarp_test_missing.bmp"},
      {{text, out}, 1, "is not a readable 24-bit BMP picture"},
      {{in, out, "--compare", file("missing_ref.bmp")}, 1, "cannot open zamwarp_test_missing_ref.bmp"},
      {{in, out, "--compare", in}, 1, "is 16x16, the canvas is 384x384"},
  };
  for (const Case &c : cases) {
    const Result r = run(c.args);
    std::string joined;
    for (const std::string &a : c.args) joined += a + " ";
    EXPECT_EQ(r.status, c.status) << joined;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << joined << "\n" << r.err;
    /* The program's own line names it (the image module may add its own). */
    const size_t at = r.err.find(c.message);
    const size_t line = at == std::string::npos ? 0 : r.err.rfind('\n', at);
    const size_t start = line == std::string::npos ? 0 : line + 1;
    EXPECT_EQ(r.err.compare(start, 9, "zamwarp: "), 0) << joined << "\n" << r.err;
  }
  // Every case above shares the same output name, so this one check covers all of them: none of
  // the failing runs may have created the file.
  std::FILE *f = std::fopen(out.c_str(), "rb");
  EXPECT_EQ(f, nullptr) << "a failed run wrote its output";
  if (f) std::fclose(f);
}

/* What each accepted command line sets; wrong ones are covered above through
 * their messages and exit status. */
TEST(ZamwarpOptions, EachOptionSetsItsOwnField) {
  using zamwarp::Action;
  using zamwarp::Filter;
  struct Case {
    std::vector<std::string> args;
    Action action;
    zamwarp::Options expected;
  };
  // Builds the expected Options from its arguments in a fixed order so each case below fits on one
  // line.
  auto options = [](const char *input, const char *output, Filter filter, double value1, double value2, int width,
                    int height, bool outline, const char *compare, int threads) {
    zamwarp::Options o;
    o.input = input;
    o.output = output;
    o.filter = filter;
    o.value1 = value1;
    o.value2 = value2;
    o.canvasWidth = width;
    o.canvasHeight = height;
    o.outline = outline;
    o.compare = compare;
    o.threads = threads;
    return o;
  };
  // The first case shows the defaults: the ewa filter, both values 0, a 384 x 384 canvas, no
  // outline, no reference and 0 threads; the third shows that options may come before, between or
  // after the two file names and that a 1 x 16384 canvas is accepted.
  const Case cases[] = {
      {{"in.bmp", "out.bmp"}, Action::warp, options("in.bmp", "out.bmp", Filter::ewa, 0, 0, 384, 384, false, "", 0)},
      {{"a", "b", "--filter", "linear", "--value1", "0.25", "--value2=0.5", "--canvas", "10x6", "--outline",
        "--compare", "r.bmp", "--threads", "3"},
       Action::warp,
       options("a", "b", Filter::linear, 0.25, 0.5, 10, 6, true, "r.bmp", 3)},
      {{"--filter=bilinear", "a", "--value2", "1", "b", "--canvas=1x16384", "--compare=r.bmp", "--threads=64"},
       Action::warp,
       options("a", "b", Filter::bilinear, 0, 1, 1, 16384, false, "r.bmp", 64)},
      /* The last of a repeated option counts. */
      {{"a", "b", "--filter", "linear", "--filter=ewa", "--value1", "0.5", "--value1=0.75"},
       Action::warp,
       options("a", "b", Filter::ewa, 0.75, 0, 384, 384, false, "", 0)},
      /* Only "--" followed by a name is an option. */
      {{"-", "--"}, Action::warp, options("-", "--", Filter::ewa, 0, 0, 384, 384, false, "", 0)},
      {{"a", "--help", "--frobnicate"}, Action::help, zamwarp::Options()},
      {{"--make-test-picture", "x.bmp", "9"}, Action::makeTestPicture, zamwarp::Options()},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "zamwarp");
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    std::string joined;
    for (const std::string &a : c.args) joined += a + " ";

    zamwarp::Options got;
    testing::internal::CaptureStderr();
    const Action action = zamwarp::parseCommandLine(static_cast<int>(args.size()), argv.data(), &got);
    // An accepted command line must print nothing at all on stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << joined;
    EXPECT_EQ(action, c.action) << joined;
    // For help and the test-picture action only the returned action is checked, since the expected
    // Options there are left at their defaults.
    if (c.action != Action::warp) continue;
    const zamwarp::Options &e = c.expected;
    EXPECT_EQ(got.input, e.input) << joined;
    EXPECT_EQ(got.output, e.output) << joined;
    EXPECT_EQ(got.filter, e.filter) << joined;
    EXPECT_EQ(got.value1, e.value1) << joined;
    EXPECT_EQ(got.value2, e.value2) << joined;
    EXPECT_EQ(got.canvasWidth, e.canvasWidth) << joined;
    EXPECT_EQ(got.canvasHeight, e.canvasHeight) << joined;
    EXPECT_EQ(got.outline, e.outline) << joined;
    EXPECT_EQ(got.compare, e.compare) << joined;
    EXPECT_EQ(got.threads, e.threads) << joined;
  }
}

}  // namespace
