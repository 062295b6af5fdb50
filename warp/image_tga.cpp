/* Uncompressed 24-bit true-colour TGA files: reader and writer. */
#include "image.h"
#include "image_internal.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace zam_image;

namespace {

// The reader checks bytes 0, 1, 2 and 16 of this header and takes the width and height as 16-bit
// little-endian values at bytes 12 and 14; the pixel block starts right after it.
const std::size_t kHeaderSize = 18;
const unsigned char kTrueColour = 2;
const int kMaxSide = 65535; /* sizes are 16-bit fields */

}  // namespace

extern "C" {

// Reads the header, checks it, reads the whole pixel block, and only then allocates the picture
// and copies the block into it.
Image *imgReadTGA(const char *path) {
  File file(path, "rb");
  if (!file) {
    std::fprintf(stderr, "imgReadTGA: check failed: filePtr (cannot open %s)\n", shown(path));
    return nullptr;
  }
  std::FILE *f = file.get();

  /* The fields are examined in file order, so the two notices below come
   * out before a later field can end the reading. */
  unsigned char header[kHeaderSize];
  std::size_t got = std::fread(header, 1, kHeaderSize, f);
  // These two notices only print; reading goes on, and the pixels are still taken from byte 18 on.
  if (got >= 1 && header[0] != 0) std::printf("erro na leitura de %s: imagem com descritor\n", path);
  if (got >= 2 && header[1] != 0) std::printf("erro na leitura de %s: imagem com tabela de cores\n", path);
  if (got >= 3 && header[2] != kTrueColour) {
    std::fprintf(stderr, "imgReadTGA: header check failed: imageType == 2 (%s)\n", path);
    return nullptr;
  }
  // Tested before the length check, so a short header with a wrong type or bit count reports that
  // field rather than the end of file.
  if (got >= 17 && header[16] != 24) {
    std::fprintf(stderr, "imgReadTGA: header check failed: bitCount == 24 (%s)\n", path);
    return nullptr;
  }
  if (got < kHeaderSize) {
    std::fprintf(stderr, "imgReadTGA: unexpected end of file in the header (%s)\n", path);
    return nullptr;
  }
  const int width = get_u16le(header + 12);
  const int height = get_u16le(header + 14);

  std::size_t pixel_buffer = 0;
  if (!pixel_bytes(width, height, 3, &pixel_buffer)) {
    std::fprintf(stderr, "imgReadTGA: picture too large: %d x %d (%s)\n", width, height, path);
    return nullptr;
  }
  /* The block directly follows the header; it is read before the picture
   * is allocated so that a size the file cannot back costs no memory. */
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<unsigned char> block;
  switch (read_block(f, count * 3, block)) {
    case ReadResult::Ok: break;
    case ReadResult::Short:
      std::fprintf(stderr, "imgReadTGA: unexpected end of file in the pixel data (%s)\n", path);
      return nullptr;
    case ReadResult::NoMemory:
      std::fprintf(stderr, "imgReadTGA: not enough memory for buffer (%s)\n", path);
      return nullptr;
  }
  Image *image = try_new(width, height, 3);
  if (!image) {
    std::fprintf(stderr, "imgReadTGA: not enough memory for a %d x %d picture (%s)\n", width, height, path);
    return nullptr;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned char *p = block.data() + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
      // Each stored pixel is blue, green, red, so p[2] is red; file row y becomes picture row y
      // with no flip.
      imgPutBytes(image, x, y, p[2], p[1], p[0]);
    }
  }
  return image;
}

int imgWriteTGA(const char *path, const Image *image) {
  if (!image) return 0;
  const int width = image->width;
  const int height = image->height;
  // Both sides must fit the 16-bit size fields written at bytes 12 and 14.
  if (width > kMaxSide || height > kMaxSide) {
    std::fprintf(stderr, "imgWriteTGA: picture too large for a TGA file: %d x %d (%s)\n", width, height, shown(path));
    return 0;
  }

  const std::size_t size = static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height);
  // The buffer is released with std::free on every return, including when the file cannot be
  // created.
  std::unique_ptr<unsigned char, void (*)(void *)> buffer(
      static_cast<unsigned char *>(alloc_or_die(size, "imgWriteTGA", "buffer")), std::free);
  unsigned char *block = buffer.get();
  // Same layout as the reader reads: row 0 first, bytes in blue, green, red order, so a written
  // file reads back to the same bytes.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned char r = 0, g = 0, b = 0;
      imgFetchBytes(image, x, y, &r, &g, &b);
      unsigned char *p = block + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }

  OutputFile file(path);
  if (!file) {
    std::fprintf(stderr, "imgWriteTGA: check failed: filePtr (cannot create %s)\n", shown(path));
    return 0;
  }
  // Bytes 0, 1 and 17 stay 0, so the reader prints neither notice for this file.
  unsigned char header[kHeaderSize] = {0};
  header[2] = kTrueColour;
  put_u16le(header + 12, static_cast<std::uint32_t>(width));
  put_u16le(header + 14, static_cast<std::uint32_t>(height));
  header[16] = 24;

  bool ok =
      std::fwrite(header, 1, kHeaderSize, file.get()) == kHeaderSize && std::fwrite(block, 1, size, file.get()) == size;
  // commit is called only when the header and the pixel block were both written in full.
  if (ok) ok = file.commit();
  if (!ok) {
    std::fprintf(stderr, "imgWriteTGA: %s: write failed\n", shown(path));
    return 0;
  }
  return 1;
}

}  // extern "C"
