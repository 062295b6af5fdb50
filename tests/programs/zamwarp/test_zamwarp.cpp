#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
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

Result run(std::vector<std::string> args) {
  args.insert(args.begin(), "zamwarp");
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Result r;
  r.status = zamwarpMain(static_cast<int>(args.size()), argv.data());
  std::fflush(stdout);
  r.out = testing::internal::GetCapturedStdout();
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

/* The 54-byte header of a 24-bit BMP file of the given size. */
std::vector<unsigned char> bmpHeader(int width, int height) {
  std::vector<unsigned char> h(54, 0);
  auto put32 = [&](size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i) h[at + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
  };
  h[0] = 'B';
  h[1] = 'M';
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<unsigned>(width));
  put32(22, static_cast<unsigned>(height));
  h[26] = 1;
  h[28] = 24;
  return h;
}

void writeBytes(const std::string &path, const std::vector<unsigned char> &bytes) {
  std::FILE *f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  ASSERT_EQ(std::fclose(f), 0);
}

/* Files in the current directory, removed when the test ends. */
class Zamwarp : public ::testing::Test {
 protected:
  std::string file(const std::string &name) {
    const std::string path = "zamwarp_test_" + name;
    files_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string &f : files_) std::remove(f.c_str());
  }
  std::string writePicture(const std::string &name, const Image *picture) {
    const std::string path = file(name);
    testing::internal::CaptureStdout();
    const int ok = imgWriteBMP(path.c_str(), picture);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ok, 1);
    return path;
  }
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

TEST_F(Zamwarp, ComparingWithItsOwnEarlierOutputFindsNoDifference) {
  /* The comparison takes the canvas as the file holds it, rounded to bytes;
   * the EWA filter's colours are not whole bytes. */
  ImagePtr picture(makeTestPicture(64));
  const std::string in = writePicture("own.bmp", picture.get());
  const std::string first = file("own_first.bmp");
  const std::string second = file("own_second.bmp");
  const std::vector<std::string> common = {"--value1", "0.25", "--value2", "0.5", "--canvas", "96x80"};
  std::vector<std::string> args = {in, first};
  args.insert(args.end(), common.begin(), common.end());
  ASSERT_EQ(run(args).status, 0);
  args = {in, second, "--compare", first};
  args.insert(args.end(), common.begin(), common.end());
  const Result r = run(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("difference: 0.0000%"), std::string::npos) << r.out;
  /* A real difference is still seen: the same warp compared with its input
   * (padded onto the canvas differently) is not 0. */
  args = {in, second, "--compare", first, "--value1", "0", "--value2", "0", "--canvas", "96x80"};
  const Result other = run(args);
  ASSERT_EQ(other.status, 0) << other.err;
  EXPECT_EQ(other.out.find("difference: 0.0000%"), std::string::npos) << other.out;
  EXPECT_NE(other.out.find("difference: "), std::string::npos) << other.out;
}

#if !defined(_WIN32)
/* In a child process whose standard output is /dev/full: the exit status and
 * what went to the standard error. */
Result runWithFullStandardOutput(std::vector<std::string> args, const std::string &errFile) {
  args.insert(args.begin(), "zamwarp");
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  std::fflush(stdout);
  std::fflush(stderr);
  Result r{-1, "", ""};
  const pid_t child = fork();
  if (child == 0) {
    const int full = open("/dev/full", O_WRONLY);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (full < 0 || err < 0 || dup2(full, 1) < 0 || dup2(err, 2) < 0) _exit(99);
    _exit(zamwarpMain(static_cast<int>(args.size()), argv.data()));
  }
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  std::FILE *f = std::fopen(errFile.c_str(), "rb");
  if (f) {
    int c;
    while ((c = std::fgetc(f)) != EOF) r.err += static_cast<char>(c);
    std::fclose(f);
  }
  return r;
}

TEST_F(Zamwarp, AStandardOutputThatCannotBeWrittenFailsTheRun) {
  ImagePtr picture(makeTestPicture(16));
  const std::string in = writePicture("so.bmp", picture.get());
  const std::string out = file("so_out.bmp");
  const std::string errFile = file("so_err.txt");
  const std::vector<std::string> cases[] = {
      {"--help"},
      {in, out, "--filter", "linear", "--canvas", "16x16", "--compare", in},
  };
  for (const std::vector<std::string> &args : cases) {
    const Result r = runWithFullStandardOutput(args, errFile);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_NE(r.err.find("zamwarp: cannot write the standard output"), std::string::npos) << args[0] << ": " << r.err;
  }
}

#endif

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
  EXPECT_EQ(texel(result.get(), 6, 2), black); /* the padding column */
  EXPECT_EQ(texel(result.get(), 2, 2), black); /* left of the picture */
  EXPECT_EQ(texel(result.get(), 3, 4), black); /* above it */
}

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
  /* One row 32768 wide (both sides powers of two, the width above the
   * padding's 16384), and pictures without pixels. */
  const std::string wide = file("wide.bmp");
  std::vector<unsigned char> wideFile = bmpHeader(32768, 1);
  wideFile.resize(wideFile.size() + 3 * 32768, 90);
  writeBytes(wide, wideFile);
  const std::string emptyRows = file("empty_rows.bmp");
  writeBytes(emptyRows, bmpHeader(1 << 30, 0));
  const std::string emptyColumns = file("empty_columns.bmp");
  writeBytes(emptyColumns, bmpHeader(0, 16));
  struct Case {
    std::vector<std::string> args;
    int status;
    const char *message;
  };
  std::vector<Case> cases = {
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
      {{in, out, "--canvas", " 10x10"}, 2, "bad canvas size ' 10x10'"},
      {{in, out, "--canvas", "+10x+10"}, 2, "bad canvas size '+10x+10'"},
      {{in, out, "--canvas", "10x 10"}, 2, "bad canvas size '10x 10'"},
      {{in, out, "--value1", "1e999"}, 2, "bad number '1e999'"},
      {{in, "--", out, "extra"}, 2, "unexpected argument 'extra'"},
      {{"--", in}, 2, "an input and an output picture are needed"},
      {{in, out, "--threads", "0"}, 2, "bad thread count"},
      {{in, out, "--frobnicate"}, 2, "unknown option '--frobnicate'"},
      {{file("missing.bmp"), out}, 1, "cannot open zamwarp_test_missing.bmp"},
      {{text, out}, 1, "is not a readable 24-bit BMP picture"},
      {{".", out}, 1, "is not a regular file"},
      /* One size rule for every picture, power-of-two sides or not. */
      {{wide, out}, 1, "too large to pad to power-of-two sides"},
      {{emptyRows, out, "--outline"}, 1, "has no pixels (1073741824x0)"},
      {{emptyColumns, out}, 1, "has no pixels (0x16)"},
      {{in, out, "--compare", file("missing_ref.bmp")}, 1, "cannot open zamwarp_test_missing_ref.bmp"},
      {{in, out, "--compare", in}, 1, "is 16x16, the canvas is 384x384"},
      {{in, "--study", "x"}, 2, "--study must come first"},
      {{"--study"}, 2, "--study needs an output folder"},
      {{"--study", "d", "--size", "7"}, 2, "bad size '7'"},
      {{"--study", "d", "--samples", "0"}, 2, "bad sample count '0'"},
      {{"--study", "d", "--value2", "2"}, 2, "bad value '2'"},
      {{"--study", "d", "--size"}, 2, "--size needs a value"},
      {{"--study", "d", "e"}, 2, "unexpected argument 'e'"},
      {{"--study", "d", "--frobnicate"}, 2, "unknown study option '--frobnicate'"},
      /* Study options after '=' too, with the same words. */
      {{"--study", "d", "--size=7"}, 2, "bad size '7'"},
      {{"--study", "d", "--size=4097"}, 2, "bad size '4097' (8 to 4096)"},
      {{"--study", "d", "--samples=65"}, 2, "bad sample count '65' (1 to 64)"},
      {{"--study", "d", "--value1=-0.5"}, 2, "bad value '-0.5' (0 to 1)"},
      {{"--study", "d", "--value2="}, 2, "bad value '' (0 to 1)"},
      {{"--study", "--size=x", "d"}, 2, "bad size 'x'"},
      {{"--study", "d", "--frobnicate=3"}, 2, "unknown study option '--frobnicate=3'"},
      /* A flag takes no value, in either mode. */
      {{"--study", "d", "--no-imagemagick=no"}, 2, "unknown study option '--no-imagemagick=no'"},
      {{in, out, "--outline=yes"}, 2, "unknown option '--outline=yes'"},
      /* The study has no "--" nor "--help" of its own. */
      {{"--study", "d", "--help"}, 2, "unknown study option '--help'"},
      {{"--study", "d", "--", "e"}, 2, "unknown study option '--'"},
  };
#if !defined(_WIN32)
  /* Only regular files are read: a pipe with no writer would block. */
  const std::string fifo = file("fifo.bmp");
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  cases.push_back({{fifo, out}, 1, "is not a regular file"});
  cases.push_back({{in, out, "--compare", fifo}, 1, "is not a regular file"});
#endif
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
  std::FILE *f = std::fopen(out.c_str(), "rb");
  EXPECT_EQ(f, nullptr) << "a failed run wrote its output";
  if (f) std::fclose(f);
}

/* An output that cannot be written is refused with the reason before the
 * picture is made: the writer never runs (it would say so on the standard
 * error), and nothing is left at the output's name. */
TEST_F(Zamwarp, OutputThatCannotBeWrittenIsRefusedBeforeTheWork) {
  namespace fs = std::filesystem;
  ImagePtr picture(makeTestPicture(16));
  const std::string in = writePicture("refused_in.bmp", picture.get());
  const std::string folder = file("output_folder");
  ASSERT_TRUE(fs::create_directory(folder));
  const std::string missing = file("no_such_folder") + "/out.bmp";
  const std::vector<std::string> cases[] = {
      {in, folder},
      {in, missing, "--filter", "ewa", "--canvas", "2048x2048"},
      {in, missing, "--filter", "linear", "--compare", in, "--canvas", "16x16"},
      {"--make-test-picture", missing, "4096"},
      {"--make-test-picture", folder},
  };
  for (const std::vector<std::string> &args : cases) {
    const std::string &out = args[1];
    const Result r = run(args);
    EXPECT_EQ(r.status, 1) << out;
    EXPECT_EQ(r.err.find("zamwarp: cannot write " + out + ": "), 0u) << r.err;
    EXPECT_EQ(r.err.find("imgWriteBMP"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << out;
  }
  EXPECT_TRUE(fs::is_empty(folder));
  fs::remove(folder);
}

/* The study's figure is as wide as all its tiles (the truth and one error
 * map per filter, each as wide as the trapezoid's bottom edge: size *
 * (1 + 2 value1)) with 8 pixels around each, and PNG sides stop at 16384:
 * a size one above the largest is refused at once, before any work, with
 * the largest named; nothing is made. */
TEST_F(Zamwarp, StudyRefusesAFigureTooWideForItsPicture) {
  const std::string dir = file("study_too_wide");
  const struct Case {
    const char *size, *value1;
    const char *largest;  // 8 + 4 (size (1 + 2 value1) + 8) <= 16384
  } cases[] = {
      {"1363", "1", "1362"},
      {"2725", nullptr, "2724"},
      {"4087", "0", "4086"},
      {"4096", "0.5", "2043"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = {"--study", dir, "--no-imagemagick", "--size", c.size};
    if (c.value1) args.insert(args.end(), {"--value1", c.value1});
    const Result r = run(args);
    EXPECT_EQ(r.status, 2) << c.size;
    EXPECT_NE(r.err.find(std::string("study: size ") + c.size + " makes the figure"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string("and 4 tiles a row is ") + c.largest + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("wrote"), std::string::npos) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir)) << c.size;
  }
}

/* Every file the study writes is checked: one that cannot be written (a
 * folder in its place, a folder that takes no file) is found before any
 * work, the run ends with status 1 naming it, says nothing of files
 * written, and leaves no file behind. */
TEST_F(Zamwarp, StudyThatCannotWriteAFileFailsAndWritesNothing) {
  namespace fs = std::filesystem;
  const std::string dir = file("study_blocked");
  for (const char *blocked : {"picture-checkerboard.bmp", "ewa-digits.bmp", "study.md", "study.png"}) {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    ASSERT_TRUE(fs::create_directories(fs::path(dir) / blocked)) << blocked;
    const Result r = run({"--study", dir, "--size", "8", "--samples", "1", "--no-imagemagick"});
    EXPECT_EQ(r.status, 1) << blocked;
    EXPECT_NE(r.err.find("zamwarp: study: cannot write " + dir + "/" + blocked), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("wrote"), std::string::npos) << r.out;
    std::vector<std::string> left;
    for (const fs::directory_entry &entry : fs::directory_iterator(dir))
      if (entry.path().filename() != blocked) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>()) << blocked;
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
#if defined(__linux__)
  /* A folder that exists and takes no new file, whoever runs the test. */
  const Result r = run({"--study", "/proc/self", "--size", "8", "--samples", "1", "--no-imagemagick"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("zamwarp: study: cannot write /proc/self/study.md"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("wrote"), std::string::npos) << r.out;
#endif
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
  auto study = [](const char *outDir, int size, int samples, double value1, double value2, bool imagemagick) {
    zamwarp::Options o;
    o.study.outDir = outDir;
    o.study.size = size;
    o.study.samples = samples;
    o.study.value1 = value1;
    o.study.value2 = value2;
    o.study.imagemagick = imagemagick;
    return o;
  };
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
      /* Only "--" followed by a name is an option; "--" alone ends the
       * options, and a second one is a file name. */
      {{"-", "--", "--"}, Action::warp, options("-", "--", Filter::ewa, 0, 0, 384, 384, false, "", 0)},
      {{"--filter=linear", "--", "-h", "--help"},
       Action::warp,
       options("-h", "--help", Filter::linear, 0, 0, 384, 384, false, "", 0)},
      {{"a", "--", "--make-test-picture"},
       Action::warp,
       options("a", "--make-test-picture", Filter::ewa, 0, 0, 384, 384, false, "", 0)},
      /* An underflow is a valid value: 0, or the nearest subnormal number. */
      {{"a", "b", "--value1", "1e-400", "--value2=1e-310"},
       Action::warp,
       options("a", "b", Filter::ewa, 0, 1e-310, 384, 384, false, "", 0)},
      {{"a", "--help", "--frobnicate"}, Action::help, zamwarp::Options()},
      {{"--make-test-picture", "x.bmp", "9"}, Action::makeTestPicture, zamwarp::Options()},
      /* The study's options, in both forms, before or after its folder. */
      {{"--study", "d"}, Action::study, study("d", 256, 16, 0.25, 0.9, true)},
      {{"--study", "d", "--size", "16", "--samples", "2", "--value1", "0.5", "--value2", "0.75", "--no-imagemagick"},
       Action::study,
       study("d", 16, 2, 0.5, 0.75, false)},
      {{"--study", "--size=4096", "--samples=64", "--value1=0", "--value2=1", "out dir"},
       Action::study,
       study("out dir", 4096, 64, 0, 1, true)},
      {{"--study", "--value1=1e-400", "x", "--size=8", "--samples=1", "--size", "32"},
       Action::study,
       study("x", 32, 1, 0, 0.9, true)},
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
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << joined;
    EXPECT_EQ(action, c.action) << joined;
    const zamwarp::Options &e = c.expected;
    if (c.action == Action::study) {
      EXPECT_EQ(got.study.outDir, e.study.outDir) << joined;
      EXPECT_EQ(got.study.size, e.study.size) << joined;
      EXPECT_EQ(got.study.samples, e.study.samples) << joined;
      EXPECT_EQ(got.study.value1, e.study.value1) << joined;
      EXPECT_EQ(got.study.value2, e.study.value2) << joined;
      EXPECT_EQ(got.study.imagemagick, e.study.imagemagick) << joined;
      EXPECT_EQ(got.study.bands, e.study.bands) << joined;
    }
    if (c.action != Action::warp) continue;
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
