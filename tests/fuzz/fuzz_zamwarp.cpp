// libFuzzer target: zamwarp's whole run, its command line plus its input file.
// An input is the command line, arguments separated by spaces or line feeds,
// then a NUL byte, then the bytes of the input picture. "@in" stands for the
// input picture's file and "@out" for the output file; every file name is
// relative to a private folder that the run works in (slashes become '_'), so
// a run reads and writes only there. Command lines whose canvas, test picture or thread count would
// make one run slow are skipped, as are studies (their options are still read). A run must end with
// 0, 1 or 2; a successful warp leaves a canvas-sized BMP picture, and no run leaves a temporary file.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ewa.h"
#include "fuzz_read_common.h"
#include "image.h"
#include "zamwarp_cli.h"
#include "zamwarp_options.h"

namespace {

const size_t kMaxArguments = 16;
const size_t kMaxArgumentLength = 64;
const long kMaxCanvasPixels = 64 * 64;
const long kMaxTestPicture = 64;
const int kMaxThreads = 4;

// The files left in the current folder.
std::vector<std::string> folder_entries() {
  std::vector<std::string> names;
  DIR *dir = opendir(".");
  if (!dir) return names;
  while (dirent *e = readdir(dir)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  closedir(dir);
  return names;
}

void empty_folder() {
  for (const std::string &n : folder_entries()) std::remove(n.c_str());
}

bool ends_with(const std::string &s, const char *tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// The arguments of the command line part; false when there are too many or
// one is too long.
bool split_arguments(const uint8_t *data, size_t size, std::vector<std::string> *args) {
  std::string current;
  for (size_t i = 0; i <= size; ++i) {
    const char c = i < size ? static_cast<char>(data[i]) : ' ';
    if (c == ' ' || c == '\n') {
      if (!current.empty()) {
        if (args->size() == kMaxArguments) return false;
        if (current == "@in")
          current = "in.bmp";
        else if (current == "@out")
          current = "out.bmp";
        args->push_back(current);
        current.clear();
      }
      continue;
    }
    if (current.size() == kMaxArgumentLength) return false;
    current += (c == '/' || c == '\\') ? '_' : c;
  }
  return true;
}

// Whether the command line asks for a run small enough for the fuzzer.
bool cheap(int argc, char **argv, zamwarp::Action action, const zamwarp::Options &options) {
  // A study runs for seconds and writes a folder: its command line is only
  // read.
  if (action == zamwarp::Action::study) return false;
  if (action == zamwarp::Action::makeTestPicture) {
    if (argc > 3) {
      char *end = nullptr;
      const long n = std::strtol(argv[3], &end, 10);
      if (n > kMaxTestPicture) return false;
    } else {
      return false;  // the default test picture is 512 x 512
    }
  }
  if (static_cast<long>(options.canvasWidth) * options.canvasHeight > kMaxCanvasPixels) return false;
  return options.threads <= kMaxThreads;
}

std::string g_folder;  // where every run reads and writes
std::string g_home;    // the working folder outside runs

// Runs move into the private folder, so libFuzzer's artifact prefix (which a
// crash inside a run uses) is made absolute; corpus folders are read and
// written between runs, from the original working folder.
void absolute_artifact_prefix(int *argc, char ***argv) {
  static std::vector<std::string> owned;
  static std::vector<char *> args;
  const std::string flag = "-artifact_prefix=";
  args.assign(*argv, *argv + *argc);
  owned.reserve(args.size());
  for (char *&a : args) {
    if (std::strncmp(a, flag.c_str(), flag.size()) == 0 && a[flag.size()] != '/') {
      owned.push_back(flag + g_home + "/" + (a + flag.size()));
      a = &owned.back()[0];
    }
  }
  args.push_back(nullptr);
  *argv = args.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  std::vector<char> cwd(4096);
  if (!getcwd(cwd.data(), cwd.size())) std::abort();
  g_home = cwd.data();
  absolute_artifact_prefix(argc, argv);
  fuzz_read::quiet_streams(argc, argv);
  g_folder = fuzz_read::file_name("fuzz_zamwarp", "_XXXXXX");
  if (!mkdtemp(&g_folder[0])) {
    std::perror("fuzz_zamwarp: private folder");
    std::abort();
  }
  std::atexit([] {
    if (chdir(g_folder.c_str()) == 0) empty_folder();
    if (chdir(g_home.c_str()) == 0) rmdir(g_folder.c_str());
  });
  // Built once, so that runs do not build and free it each time.
  buildWeightTable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const uint8_t *nul = static_cast<const uint8_t *>(std::memchr(data, 0, size));
  const size_t line_size = nul ? static_cast<size_t>(nul - data) : size;
  std::vector<std::string> args{"zamwarp"};
  if (!split_arguments(data, line_size, &args)) return 0;
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  const int argc = static_cast<int>(args.size());

  zamwarp::Options options;
  const zamwarp::Action action = zamwarp::parseCommandLine(argc, argv.data(), &options);
  if (!cheap(argc, argv.data(), action, options)) return 0;

  if (chdir(g_folder.c_str()) != 0) std::abort();
  const uint8_t *picture = nul ? nul + 1 : data + size;
  if (!fuzz_read::write_input("in.bmp", picture, static_cast<size_t>(data + size - picture))) std::abort();

  const int status = zamwarpMain(argc, argv.data());
  if (status < 0 || status > 2) __builtin_trap();
  if (status == 0 && action == zamwarp::Action::warp) {
    Image *written = imgReadBMP(options.output.c_str());
    if (!written || written->width != options.canvasWidth || written->height != options.canvasHeight) __builtin_trap();
    imgFree(written);
  }
  // The writers' temporary files are named "<target>.<process>-<count>.tmp".
  const std::string temporary = "." + std::to_string(getpid()) + "-";
  for (const std::string &n : folder_entries())
    if (ends_with(n, ".tmp") && n.find(temporary) != std::string::npos) __builtin_trap();
  empty_folder();
  if (chdir(g_home.c_str()) != 0) std::abort();
  return 0;
}
