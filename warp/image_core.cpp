/* Picture record: creation, release, accessors and single-pixel access. */
#include "image.h"
#include "image_internal.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace zam_image {

namespace {

constexpr std::array<float, 256> make_byte_values() {
  std::array<float, 256> values{};
  for (int b = 0; b < 256; ++b) values[static_cast<std::size_t>(b)] = static_cast<float>(b / 255.0);
  return values;
}

}  // namespace

extern const std::array<float, 256> byte_values = make_byte_values();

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
  image->pixels = static_cast<float *>(zero_alloc(bytes ? bytes : 1));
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

void *zero_alloc(std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  /* Large buffers on huge pages: a picture of many megabytes would otherwise
   * cost a page fault per 4 KB when it is first written. The pages are
   * zeroed by hand, since aligned memory does not come zeroed. */
  const std::size_t huge = 2u << 20;
  if (size >= 2 * huge) {
    void *p = nullptr;
    if (posix_memalign(&p, huge, size) == 0) {
      madvise(p, size / huge * huge, MADV_HUGEPAGE);
      std::memset(p, 0, size);
      return p;
    }
    return nullptr;
  }
#endif
  return std::calloc(size, 1);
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
  imgPutPixel(image, x, y, byte_value(r), byte_value(g), byte_value(b));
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
