/* Helpers shared by the image module's source files (not part of its interface). */
#ifndef ZAM_APP_IMAGE_INTERNAL_H
#define ZAM_APP_IMAGE_INTERNAL_H

#include "image.h"
#include "luminance.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace zam_image {

/* The luminance a grey picture stores for an RGB colour. */
inline float luminance(float r, float g, float b) { return luma::of(luma::bt709, r, g, b); }

/* byte_values[b] = b/255 computed in double and stored as float: what a
 * byte of a picture file reads as. */
extern const std::array<float, 256> byte_values;

inline float byte_value(unsigned char b) { return byte_values[b]; }

/* floor(255 v + 0.5) limited to 0..255: the byte a value is written as. The
 * product of a float and 255 is exact in double precision. Negative values
 * and NaN give 0. */
inline unsigned char to_byte(float v) {
  const double n = std::floor(255.0 * static_cast<double>(v) + 0.5);
  if (!(n >= 0.0)) return 0;
  if (n >= 255.0) return 255;
  return static_cast<unsigned char>(n);
}

/* The 24-bit BMP file header. */
const std::size_t bmp_header_size = 54;

/* Writes the 54 header bytes of a width x height file with rows of stride bytes. */
void put_bmp_header(unsigned char *header, int width, int height, std::uint64_t stride);

/* Bytes of the pixel buffer of a width x height x channels picture. False when
 * a dimension is negative or the size cannot be represented as an allocation. */
bool pixel_bytes(int width, int height, int channels, std::size_t *bytes);

/* A zeroed buffer of size bytes, released with free; null when memory runs out. */
void *zero_alloc(std::size_t size);

/* Like imgNew, but returns null instead of stopping the program when the size
 * is not representable or memory runs out. Used by the file readers. */
Image *try_new(int width, int height, int channels);

/* Prints "<where>: not enough memory for <buffer>" on stderr and stops the program. */
[[noreturn]] void out_of_memory(const char *where, const char *buffer);

/* malloc that stops the program through out_of_memory when it fails. */
void *alloc_or_die(std::size_t size, const char *where, const char *buffer);

/* Result of reading a block of known length from a file. */
enum class ReadResult { Ok, Short, NoMemory };

/* Reads exactly n bytes into out (resized to n on success). The buffer grows
 * with the data actually read, so a header that announces more data than the
 * file holds never makes it allocate more than about twice what was read. */
ReadResult read_block(std::FILE *file, std::size_t n, std::vector<unsigned char> &out);

inline std::uint16_t get_u16le(const unsigned char *p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t get_u32le(const unsigned char *p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline void put_u16le(unsigned char *p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v & 0xff);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
}

inline void put_u32le(unsigned char *p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v & 0xff);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
  p[2] = static_cast<unsigned char>((v >> 16) & 0xff);
  p[3] = static_cast<unsigned char>((v >> 24) & 0xff);
}

/* Owns a FILE* and closes it when it goes out of scope. */
class File {
 public:
  File(const char *path, const char *mode) : f_(path ? std::fopen(path, mode) : nullptr) {}
  ~File() { close(); }
  File(const File &) = delete;
  File &operator=(const File &) = delete;
  std::FILE *get() const { return f_; }
  explicit operator bool() const { return f_ != nullptr; }
  /* Closes now; returns 0 on success, EOF when buffered data could not be written. */
  int close() {
    int rc = 0;
    if (f_) {
      rc = std::fclose(f_);
      f_ = nullptr;
    }
    return rc;
  }

 private:
  std::FILE *f_;
};

/* A picture file being written. The data go to a new temporary file in the
 * target's folder, which replaces the target only once everything has been
 * written, flushed and closed: a failed write (disk full, file-size limit)
 * leaves the previous file as it was. A target that exists but is not a
 * regular file (a device such as /dev/null, a pipe, a symbolic link) or that
 * may not be written is opened in place as before, as is any target when no
 * temporary file can be created next to it. */
class OutputFile {
 public:
  explicit OutputFile(const char *path);
  ~OutputFile();
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;
  std::FILE *get() const { return f_; }
  explicit operator bool() const { return f_ != nullptr; }
  /* Flushes and closes the file and puts it in place. False when a step
   * fails; the temporary file is then removed and the target left alone. */
  bool commit();

 private:
  std::string target_;
  std::string temp_; /* empty when writing in place */
  std::FILE *f_ = nullptr;
};

/* What imgWriteBMP and bmpCanvasWrite say about the file they write:
 * bmp_output_opened reports one that could not be created (false);
 * finish_bmp_output, once every byte went out (ok), commits the file and
 * reports success on the standard output, or reports a full disk. It
 * returns the writers' result, 1 or 0. */
bool bmp_output_opened(const OutputFile &file, const char *path);
int finish_bmp_output(OutputFile &file, bool ok, const char *path);

/* Owns an Image until released. */
class ImagePtr {
 public:
  explicit ImagePtr(Image *image = nullptr) : p_(image) {}
  ~ImagePtr() { imgFree(p_); }
  ImagePtr(const ImagePtr &) = delete;
  ImagePtr &operator=(const ImagePtr &) = delete;
  Image *get() const { return p_; }
  Image *release() {
    Image *p = p_;
    p_ = nullptr;
    return p;
  }

 private:
  Image *p_;
};

/* A path as it appears in a diagnostic. */
inline const char *shown(const char *path) { return path ? path : "(null)"; }

}  // namespace zam_image

#endif
