// Shared by the picture-reader fuzz targets: each input is written to a file
// of its own (one per process) that the reader then opens, and a picture that
// comes back is checked and written and read again.
#ifndef ZAM_FUZZ_READ_COMMON_H
#define ZAM_FUZZ_READ_COMMON_H

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "image.h"

namespace fuzz_read {

// The readers report every rejected file on stderr and every picture on
// stdout. libFuzzer's -close_fd_mask=3 keeps that out of the log while its own
// output and the sanitizer reports still reach the original stderr.
inline void quiet_streams(int *argc, char ***argv) {
  static std::vector<char *> args;
  static char mask[] = "-close_fd_mask=3";
  for (int i = 0; i < *argc; ++i)
    if (std::strncmp((*argv)[i], "-close_fd_mask=", 15) == 0) return;
  args.assign(*argv, *argv + *argc);
  args.push_back(mask);
  args.push_back(nullptr);
  *argc += 1;
  *argv = args.data();
}

// A file in the temporary directory, private to this process.
inline std::string file_name(const char *stem, const char *suffix) {
  const std::filesystem::path name = std::string(stem) + "_" + std::to_string(getpid()) + suffix;
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(error);
  return (error ? name : dir / name).string();
}

// The input file and the file of the round trip, removed when the process ends.
struct Files {
  std::string in, out;
  Files(const char *stem, const char *suffix)
      : in(file_name(stem, suffix)), out(file_name((std::string(stem) + "_out").c_str(), suffix)) {}
  ~Files() {
    std::remove(in.c_str());
    std::remove(out.c_str());
  }
};

inline bool write_input(const std::string &file, const uint8_t *data, size_t size) {
  FILE *f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// Reads every stored value (the sanitizers catch a buffer shorter than its
// size) and checks the record itself.
inline void check_picture(const Image *img) {
  if (img->width < 0 || img->height < 0 || img->channels != 3 || !img->pixels) __builtin_trap();
  const size_t count = static_cast<size_t>(img->width) * static_cast<size_t>(img->height) * 3;
  volatile float sink = 0.0f;
  for (size_t i = 0; i < count; ++i) sink = sink + img->pixels[i];
  (void)sink;
}

// Whether two pictures hold the same size and the same bits.
inline bool same_picture(const Image *a, const Image *b) {
  if (a->width != b->width || a->height != b->height || a->channels != b->channels) return false;
  const size_t count =
      static_cast<size_t>(a->width) * static_cast<size_t>(a->height) * static_cast<size_t>(a->channels);
  return count == 0 || std::memcmp(a->pixels, b->pixels, count * sizeof(float)) == 0;
}

// Picture sizes small enough to write back on every input.
inline bool small(const Image *img) {
  return static_cast<uint64_t>(img->width) * static_cast<uint64_t>(img->height) <= 65536;
}

// One input: written to the process's file and read back; an accepted
// picture is checked and, when small, must survive a write and a second read.
inline int read_one(const Files &files, const uint8_t *data, size_t size, Image *(*read)(const char *),
                    int (*write)(const char *, const Image *)) {
  if (!write_input(files.in, data, size)) return 0;
  Image *img = read(files.in.c_str());
  if (img) {
    check_picture(img);
    if (small(img)) {
      if (write(files.out.c_str(), img) != 1) __builtin_trap();
      Image *again = read(files.out.c_str());
      if (!again || !same_picture(img, again)) __builtin_trap();
      imgFree(again);
      std::remove(files.out.c_str());
    }
    imgFree(img);
  }
  std::remove(files.in.c_str());
  return 0;
}

}  // namespace fuzz_read

#endif
