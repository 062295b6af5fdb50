/* PFM (portable float map) files: RGB reader and writer. */
#include "image.h"
#include "image_internal.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace zam_image;

namespace {

const int kLineSize = 256;

enum class Scan { Number, NoMatch, End };

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool is_digit(int c) { return c >= '0' && c <= '9'; }

/* Skips white space; returns the first other character (EOF at the end) without consuming it. */
int skip_space(std::FILE *f) {
  int c;
  while ((c = std::getc(f)) != EOF && is_space(c)) {}
  if (c != EOF) std::ungetc(c, f);
  return c;
}

/* Reads " %d " with one character of look-ahead: white space, an optionally
 * signed decimal integer, white space. Characters consumed before a mismatch
 * stay consumed. Magnitudes beyond 2^40 are held at 2^40; the caller rejects
 * values that are not valid sizes. */
Scan scan_int(std::FILE *f, long long *value) {
  if (skip_space(f) == EOF) return Scan::End;
  int c = std::getc(f);
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    c = std::getc(f);
  }
  if (!is_digit(c)) {
    if (c != EOF) std::ungetc(c, f);
    return Scan::NoMatch;
  }
  const long long cap = 1LL << 40;
  long long n = 0;
  while (is_digit(c)) {
    if (n < cap) n = n * 10 + (c - '0');
    c = std::getc(f);
  }
  if (n > cap) n = cap;
  if (c != EOF) std::ungetc(c, f);
  *value = negative ? -n : n;
  skip_space(f);
  return Scan::Number;
}

/* Reads " %f" with one character of look-ahead: an optionally signed decimal
 * number with optional fraction and exponent. Its value is not needed, only
 * whether it is there and where it ends. */
Scan scan_float(std::FILE *f) {
  if (skip_space(f) == EOF) return Scan::End;
  int c = std::getc(f);
  if (c == '+' || c == '-') c = std::getc(f);
  int digits = 0;
  while (is_digit(c)) {
    ++digits;
    c = std::getc(f);
  }
  if (c == '.') {
    c = std::getc(f);
    while (is_digit(c)) {
      ++digits;
      c = std::getc(f);
    }
  }
  if (digits == 0) {
    if (c != EOF) std::ungetc(c, f);
    return Scan::NoMatch;
  }
  if (c == 'e' || c == 'E') {
    c = std::getc(f);
    if (c == '+' || c == '-') c = std::getc(f);
    int exponent_digits = 0;
    while (is_digit(c)) {
      ++exponent_digits;
      c = std::getc(f);
    }
    if (c != EOF) std::ungetc(c, f);
    return exponent_digits > 0 ? Scan::Number : Scan::NoMatch;
  }
  if (c != EOF) std::ungetc(c, f);
  return Scan::Number;
}

/* Repeats a scan, throwing away the rest of the current line after every
 * mismatch (this skips comment lines). False when the file ends first. */
template <typename ScanFn>
bool scan_skipping_lines(std::FILE *f, char *line, ScanFn scan) {
  for (;;) {
    Scan s = scan();
    if (s == Scan::Number) return true;
    if (s == Scan::End) return false;
    if (!std::fgets(line, kLineSize, f)) return false;
  }
}

}  // namespace

extern "C" {

Image *imgReadPFM(const char *path) {
  File file(path, "rb");
  if (!file) {
    std::printf("%s nao pode ser aberto\n", path ? path : "(null)");
    return nullptr;
  }
  std::FILE *f = file.get();

  char line[kLineSize];
  if (!std::fgets(line, kLineSize, f) || std::strcmp(line, "PF\n") != 0) {
    std::fprintf(stderr, "imgReadPFM: %s: not a PFM file (the first line must be PF)\n", path);
    return nullptr;
  }

  long long width = 0, height = 0;
  if (!scan_skipping_lines(f, line, [&] { return scan_int(f, &width); }) ||
      !scan_skipping_lines(f, line, [&] { return scan_int(f, &height); }) ||
      !scan_skipping_lines(f, line, [&] { return scan_float(f); })) {
    std::fprintf(stderr, "imgReadPFM: %s: the file ends before the size and scale\n", path);
    return nullptr;
  }
  /* The line end after the scale. Anything else continues the number in a
   * form this reader does not take ("0x1p0", "1.0f"): the pixels would start
   * at the wrong byte. */
  const int after_scale = std::getc(f);
  if (after_scale != EOF && !is_space(after_scale)) {
    std::fprintf(stderr, "imgReadPFM: %s: malformed scale (characters after the number)\n", path);
    return nullptr;
  }

  if (width < 0 || height < 0 || width > INT32_MAX || height > INT32_MAX) {
    std::fprintf(stderr, "imgReadPFM: %s: invalid picture size %lld x %lld\n", path, width, height);
    return nullptr;
  }
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  std::size_t bytes = 0;
  if (!pixel_bytes(w, h, 3, &bytes)) {
    std::fprintf(stderr, "imgReadPFM: %s: picture too large: %d x %d\n", path, w, h);
    return nullptr;
  }

  /* The data are read before the picture is allocated so that a size the
   * file cannot back costs no memory. */
  std::vector<unsigned char> data;
  switch (read_block(f, bytes, data)) {
    case ReadResult::Ok: break;
    case ReadResult::Short:
      std::fprintf(stderr, "imgReadPFM: %s: unexpected end of file in the pixel data\n", path);
      return nullptr;
    case ReadResult::NoMemory:
      std::fprintf(stderr, "imgReadPFM: %s: not enough memory for a %d x %d picture\n", path, w, h);
      return nullptr;
  }
  Image *image = try_new(w, h, 3);
  if (!image) {
    std::fprintf(stderr, "imgReadPFM: %s: not enough memory for a %d x %d picture\n", path, w, h);
    return nullptr;
  }
  const std::size_t count = bytes / 4;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t bits = get_u32le(data.data() + 4 * i);
    std::memcpy(&image->pixels[i], &bits, 4);
  }

  std::printf("imgReadPFM: %s successfuly loaded\n", path);
  return image;
}

int imgWritePFM(const char *path, const Image *image) {
  if (!image) return 0;
  OutputFile file(path);
  if (!file) {
    std::printf("\nN\xe3o foi possivel abrir o arquivo %s\n", path ? path : "(null)");
    return 0;
  }
  std::FILE *f = file.get();
  bool ok = std::fprintf(f, "PF\n%d %d\n%f\n", image->width, image->height, 1.0) > 0;

  /* Row 0 first, R, G, B as little-endian floats. A grey picture is written
   * with its value in all three channels. */
  unsigned char row_buffer[3 * 4 * 256];
  std::size_t used = 0;
  const int rows = image->width > 0 ? image->height : 0; /* no columns, no data */
  for (int y = 0; ok && y < rows; ++y) {
    for (int x = 0; ok && x < image->width; ++x) {
      float rgb[3] = {0.0f, 0.0f, 0.0f};
      imgFetchPixel(image, x, y, &rgb[0], &rgb[1], &rgb[2]);
      for (float v : rgb) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        put_u32le(row_buffer + used, bits);
        used += 4;
      }
      if (used == sizeof row_buffer) {
        ok = std::fwrite(row_buffer, 1, used, f) == used;
        used = 0;
      }
    }
  }
  if (ok && used > 0) ok = std::fwrite(row_buffer, 1, used, f) == used;
  if (ok) ok = file.commit();
  if (!ok) {
    std::fprintf(stderr, "imgWritePFM: %s: write failed\n", path);
    return 0;
  }
  std::printf("imgWritePFM: %s successfuly created\n", path);
  return 1;
}

}  // extern "C"
