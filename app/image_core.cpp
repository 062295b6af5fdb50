/* Picture record: creation, release, accessors and single-pixel access. */
#include "image.h"
#include "image_internal.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace zam_image {

bool pixel_bytes(int width, int height, int channels, std::size_t *bytes) {
  if (width < 0 || height < 0 || channels < 0) return false;
  /* Each factor is below 2^31, so the first product fits in 64 bits; the
   * following ones are checked against the limit before multiplying. */
  const std::uint64_t limit = static_cast<std::uint64_t>(PTRDIFF_MAX);
  std::uint64_t n = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  if (channels != 0 && n > limit / static_cast<std::uint64_t>(channels)) return false;
  n *= static_cast<std::uint64_t>(channels);
  if (n > limit / sizeof(float)) return false;
  n *= sizeof(float);
  if (n > static_cast<std::uint64_t>(SIZE_MAX)) return false;
  *bytes = static_cast<std::size_t>(n);
  return true;
}

/* Allocates the record and a zeroed pixel buffer; null on failure.
 * failed_buffer names what could not be allocated. */
static Image *allocate(int width, int height, int channels, const char **failed_buffer) {
  std::size_t bytes = 0;
  if (!pixel_bytes(width, height, channels, &bytes)) {
    *failed_buffer = "image->buf";
    return nullptr;
  }
  Image *image = static_cast<Image *>(std::malloc(sizeof(Image)));
  if (!image) {
    *failed_buffer = "image";
    return nullptr;
  }
  /* At least one byte, so an empty picture is not mistaken for exhaustion. */
  image->pixels = static_cast<float *>(std::calloc(bytes ? bytes : 1, 1));
  if (!image->pixels) {
    std::free(image);
    *failed_buffer = "image->buf";
    return nullptr;
  }
  image->channels = channels;
  image->width = width;
  image->height = height;
  return image;
}

Image *try_new(int width, int height, int channels) {
  const char *failed = nullptr;
  return allocate(width, height, channels, &failed);
}

void out_of_memory(const char *where, const char *buffer) {
  std::fprintf(stderr, "%s: not enough memory for %s\n", where, buffer);
  std::fflush(stderr);
  std::exit(EXIT_FAILURE);
}

void *alloc_or_die(std::size_t size, const char *where, const char *buffer) {
  void *p = std::malloc(size ? size : 1);
  if (!p) out_of_memory(where, buffer);
  return p;
}

ReadResult read_block(std::FILE *file, std::size_t n, std::vector<unsigned char> &out) {
  const std::size_t first_chunk = 64 * 1024;
  std::size_t got = 0;
  try {
    out.clear();
    while (got < n) {
      /* Chunks grow with what has been read so far. */
      std::size_t chunk = got < first_chunk ? first_chunk : got;
      if (chunk > n - got) chunk = n - got;
      out.resize(got + chunk);
      std::size_t r = std::fread(out.data() + got, 1, chunk, file);
      got += r;
      if (r < chunk) {
        out.resize(got);
        return ReadResult::Short;
      }
    }
  } catch (const std::bad_alloc &) {
    out.clear();
    out.shrink_to_fit();
    return ReadResult::NoMemory;
  } catch (const std::length_error &) {
    out.clear();
    out.shrink_to_fit();
    return ReadResult::NoMemory;
  }
  return ReadResult::Ok;
}

}  // namespace zam_image

using namespace zam_image;

extern "C" {

Image *imgNew(int width, int height, int channels) {
  const char *failed = nullptr;
  Image *image = allocate(width, height, channels, &failed);
  if (!image) out_of_memory("imgNew", failed);
  return image;
}

void imgFree(Image *image) {
  if (!image) return;
  std::free(image->pixels);
  std::free(image);
}

int imgWidth(const Image *image) { return image->width; }

int imgHeight(const Image *image) { return image->height; }

int imgChannels(const Image *image) { return image->channels; }

float *imgPixels(const Image *image) { return image->pixels; }

/* Index of the first value of pixel (x, y). */
static inline std::size_t pixel_index(const Image *image, int x, int y) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image->width) + static_cast<std::size_t>(x)) *
         static_cast<std::size_t>(image->channels);
}

void imgPutPixel(Image *image, int x, int y, float r, float g, float b) {
  float *p = image->pixels + pixel_index(image, x, y);
  if (image->channels == 3) {
    p[0] = r;
    p[1] = g;
    p[2] = b;
  } else if (image->channels == 1) {
    p[0] = luminance(r, g, b);
  }
}

void imgFetchPixel(const Image *image, int x, int y, float *r, float *g, float *b) {
  const float *p = image->pixels + pixel_index(image, x, y);
  if (image->channels == 3) {
    *r = p[0];
    *g = p[1];
    *b = p[2];
  } else if (image->channels == 1) {
    *r = p[0];
    *g = p[0];
    *b = p[0];
  }
}

void imgPutBytes(Image *image, int x, int y, unsigned char r, unsigned char g, unsigned char b) {
  imgPutPixel(image, x, y, static_cast<float>(r / 255.0), static_cast<float>(g / 255.0), static_cast<float>(b / 255.0));
}

/* floor(255 v + 0.5) limited to 0..255. The product of a float and 255 is
 * exact in double precision. Negative values and NaN give 0. */
static unsigned char to_byte(float v) {
  double n = std::floor(255.0 * static_cast<double>(v) + 0.5);
  if (!(n >= 0.0)) return 0;
  if (n >= 255.0) return 255;
  return static_cast<unsigned char>(n);
}

void imgFetchBytes(const Image *image, int x, int y, unsigned char *r, unsigned char *g, unsigned char *b) {
  const float *p = image->pixels + pixel_index(image, x, y);
  if (image->channels == 3) {
    *r = to_byte(p[0]);
    *g = to_byte(p[1]);
    *b = to_byte(p[2]);
  } else if (image->channels == 1) {
    unsigned char v = to_byte(p[0]);
    *r = v;
    *g = v;
    *b = v;
  }
}

}  // extern "C"
