/* Fixture helpers for the image tests: per-test file names in the current
 * directory, whole-file reads and writes, little-endian byte builders, and
 * reading a picture from given bytes. */
#ifndef ZAM_TEST_IMAGE_UTIL_H
#define ZAM_TEST_IMAGE_UTIL_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "image.h"

namespace imgtest {

using Bytes = std::vector<unsigned char>;

/* A file name unique to the running test, removed when the guard goes away. */
class TempFile {
 public:
  explicit TempFile(const std::string &extension) {
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("imgtest_") + info->test_suite_name() + "_" + info->name();
    for (char &c : name)
      if (c == '/' || c == '\\' || c == ':') c = '_';
    name_ = name + "_" + std::to_string(counter()++) + extension;
    std::remove(name_.c_str());
  }
  ~TempFile() { std::remove(name_.c_str()); }
  TempFile(const TempFile &) = delete;
  TempFile &operator=(const TempFile &) = delete;
  const char *path() const { return name_.c_str(); }
  const std::string &name() const { return name_; }

 private:
  static int &counter() {
    static int n = 0;
    return n;
  }
  std::string name_;
};

inline void write_file(const std::string &path, const Bytes &bytes) {
  std::FILE *f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  if (!bytes.empty()) {
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  }
  ASSERT_EQ(std::fclose(f), 0);
}

inline Bytes read_file(const std::string &path) {
  Bytes bytes;
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
  std::fclose(f);
  return bytes;
}

inline bool file_exists(const std::string &path) {
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

inline void append_u16(Bytes &b, std::uint32_t v) {
  b.push_back(static_cast<unsigned char>(v & 0xff));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

inline void append_u32(Bytes &b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}

inline void append_text(Bytes &b, const std::string &s) { b.insert(b.end(), s.begin(), s.end()); }

inline void set_u16(Bytes &b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<unsigned char>(v & 0xff);
  b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xff);
}

inline void set_u32(Bytes &b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
}

/* Owns a picture for the length of a test. */
struct ImageGuard {
  Image *image;
  explicit ImageGuard(Image *i) : image(i) {}
  ~ImageGuard() { imgFree(image); }
  ImageGuard(const ImageGuard &) = delete;
  ImageGuard &operator=(const ImageGuard &) = delete;
  Image *get() const { return image; }
  Image *operator->() const { return image; }
};

/* Captures both streams around a call. */
struct Captured {
  std::string out;
  std::string err;
};

template <typename Fn>
Captured capture(Fn fn) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  fn();
  Captured c;
  c.err = ::testing::internal::GetCapturedStderr();
  c.out = ::testing::internal::GetCapturedStdout();
  return c;
}

/* A picture reader such as imgReadBMP. */
using Reader = Image *(*)(const char *path);

/* Writes file to a temporary file with the given extension and reads it back
 * with reader, capturing both streams; the temporary name goes to name when
 * asked, since some readers print it. The caller owns the picture. */
inline Image *read_bytes(Reader reader, const char *extension, const Bytes &file, Captured *streams,
                         std::string *name = nullptr) {
  TempFile tmp(extension);
  write_file(tmp.name(), file);
  if (name) *name = tmp.name();
  Image *img = nullptr;
  *streams = capture([&] { img = reader(tmp.path()); });
  return img;
}

}  // namespace imgtest

#endif
