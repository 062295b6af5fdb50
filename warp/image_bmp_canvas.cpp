/* The canvas kept as BMP file bytes. */
#include "bmp_canvas.h"
#include "image_internal.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace zam_image;

extern "C" {

// The stride is 3 bytes per pixel rounded up to a multiple of 4: a width of 5 gives 15, then (15 |
// 3) + 1 = 16. The whole file, rows plus the 54-byte header, must fit both ptrdiff_t and size_t,
// otherwise null.
BmpCanvas *bmpCanvasNew(int width, int height) {
  if (width < 0 || height < 0) return nullptr;
  std::uint64_t stride = 3 * static_cast<std::uint64_t>(width);
  if (stride % 4 != 0) stride = (stride | 3) + 1;
  const std::uint64_t bytes = stride * static_cast<std::uint64_t>(height) + bmp_header_size;
  if (bytes > static_cast<std::uint64_t>(PTRDIFF_MAX) || bytes > SIZE_MAX) return nullptr;
  BmpCanvas *canvas = static_cast<BmpCanvas *>(std::malloc(sizeof(BmpCanvas)));
  if (!canvas) return nullptr;
  /* Zeroed: black pixels and zero padding. */
  canvas->file = static_cast<unsigned char *>(zero_alloc(static_cast<std::size_t>(bytes)));
  // The record is released again so a failed buffer allocation leaks nothing.
  if (!canvas->file) {
    std::free(canvas);
    return nullptr;
  }
  canvas->width = width;
  canvas->height = height;
  canvas->stride = static_cast<std::size_t>(stride);
  // The header goes in front of the zeroed rows, so the buffer is already a complete file that
  // bmpCanvasWrite can write unchanged.
  put_bmp_header(canvas->file, width, height, stride);
  return canvas;
}

void bmpCanvasFree(BmpCanvas *canvas) {
  if (!canvas) return;
  std::free(canvas->file);
  std::free(canvas);
}

BmpCanvas *bmpCanvasPadToPowerOfTwo(const BmpCanvas *canvas) {
  int width, height;
  if (!canvas || !imgPaddedSize(canvas->width, canvas->height, &width, &height)) return nullptr;
  BmpCanvas *padded = bmpCanvasNew(width, height);
  if (!padded) return nullptr;
  /* The new canvas starts black: only the old rows' pixels are copied. */
  const std::size_t row_bytes = 3 * static_cast<std::size_t>(canvas->width);
  // Only 3 * width bytes per row are copied, because the two canvases have different strides; the
  // copied rows keep their y, and the padding bytes stay zero.
  for (int y = 0; y < canvas->height; ++y)
    std::memcpy(padded->file + bmp_header_size + static_cast<std::size_t>(y) * padded->stride,
                canvas->file + bmp_header_size + static_cast<std::size_t>(y) * canvas->stride, row_bytes);
  return padded;
}

// The colour arrives as R, G, B and is stored as B, G, R. to_byte rounds and clamps each value. x
// and y must lie within the canvas.
void bmpCanvasPut(BmpCanvas *canvas, int x, int y, const float colour[3]) {
  unsigned char *p =
      canvas->file + bmp_header_size + static_cast<std::size_t>(y) * canvas->stride + 3 * static_cast<std::size_t>(x);
  p[0] = to_byte(colour[2]);
  p[1] = to_byte(colour[1]);
  p[2] = to_byte(colour[0]);
}

unsigned char *bmpCanvasRows(const BmpCanvas *canvas) { return canvas->file + bmp_header_size; }

// The canvas already holds every byte of the file, so a single fwrite of header plus rows is
// enough before the commit.
int bmpCanvasWrite(const BmpCanvas *canvas, const char *path) {
  if (!canvas) return 0;
  OutputFile file(path);
  if (!bmp_output_opened(file, path)) return 0;
  const std::size_t bytes = canvas->stride * static_cast<std::size_t>(canvas->height) + bmp_header_size;
  return finish_bmp_output(file, std::fwrite(canvas->file, 1, bytes, file.get()) == bytes, path);
}

// imgNew stops the program rather than returning null. Each stored row is read at its stride
// offset and turned from B, G, R back into R, G, B.
Image *bmpCanvasToImage(const BmpCanvas *canvas) {
  Image *image = imgNew(canvas->width, canvas->height, 3);
  float *out = image->pixels;
  for (int y = 0; y < canvas->height; ++y) {
    const unsigned char *row = canvas->file + bmp_header_size + static_cast<std::size_t>(y) * canvas->stride;
    for (int x = 0; x < canvas->width; ++x, out += 3) {
      out[0] = byte_value(row[3 * x + 2]);
      out[1] = byte_value(row[3 * x + 1]);
      out[2] = byte_value(row[3 * x]);
    }
  }
  return image;
}

}  // extern "C"
