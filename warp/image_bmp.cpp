/* 24-bit uncompressed BMP files: reader and writer. */
#include "bmp_canvas.h"
#include "image.h"
#include "image_internal.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

using namespace zam_image;

namespace {

const std::uint16_t kBmpType = 19778; /* "BM" */
const std::size_t kHeaderSize = 54;

/* Bytes of one stored row: 3 per pixel, rounded up to a multiple of 4. */
std::uint64_t row_stride(int width) {
  std::uint64_t stride = 3 * static_cast<std::uint64_t>(width);
  if (stride % 4 != 0) stride = (stride | 3) + 1;
  return stride;
}

/* Reads the header fields one after the other, as they come in the file. */
struct HeaderReader {
  std::FILE *file;
  const char *path;

  bool bytes(unsigned char *p, std::size_t n) {
    if (std::fread(p, 1, n, file) == n) return true;
    std::fprintf(stderr, "imgReadBMP: unexpected end of file in the header (%s)\n", path);
    return false;
  }
  bool u16(std::uint16_t *v) {
    unsigned char b[2];
    if (!bytes(b, 2)) return false;
    *v = get_u16le(b);
    return true;
  }
  bool u32(std::uint32_t *v) {
    unsigned char b[4];
    if (!bytes(b, 4)) return false;
    *v = get_u32le(b);
    return true;
  }
  bool s32(std::int32_t *v) {
    std::uint32_t u = 0;
    if (!u32(&u)) return false;
    /* Two's complement reinterpretation without relying on a narrowing cast. */
    *v = u <= 0x7fffffffu ? static_cast<std::int32_t>(u) : -static_cast<std::int32_t>(~u) - 1;
    return true;
  }
  /* Reports a failed header rule by its check text. */
  bool check(bool ok, const char *text) {
    if (!ok) std::fprintf(stderr, "imgReadBMP: header check failed: %s (%s)\n", text, path);
    return ok;
  }
};

/* Rows of file bytes (B, G, R, then padding) into picture values (R, G, B). */
void convert_rows(const unsigned char *rows, std::size_t count, std::size_t stride, std::size_t width, float *out) {
  for (std::size_t y = 0; y < count; ++y) {
    const unsigned char *row = rows + y * stride;
    for (std::size_t x = 0; x < width; ++x, out += 3) {
      out[0] = byte_value(row[3 * x + 2]);
      out[1] = byte_value(row[3 * x + 1]);
      out[2] = byte_value(row[3 * x]);
    }
  }
}

/* Whether the rest of the file holds at least n bytes: a regular file whose
 * size shows it. False when that cannot be told (a pipe, say). */
bool file_holds(std::FILE *file, std::uint64_t n) {
  struct stat st;
  if (fstat(fileno(file), &st) != 0 || (st.st_mode & S_IFMT) != S_IFREG || st.st_size < 0) return false;
  const long at = std::ftell(file);
  if (at < 0) return false;
  return static_cast<std::uint64_t>(st.st_size) >= static_cast<std::uint64_t>(at) + n;
}

/* Reads and checks the 54-byte header of the open file, or reports that it
 * could not be opened; both BMP readers share it. */
bool read_header(const File &file, const char *path, std::int32_t *width, std::int32_t *height) {
  if (!file) {
    std::fprintf(stderr, "imgReadBMP: check failed: filePtr (cannot open %s)\n", shown(path));
    return false;
  }
  HeaderReader h{file.get(), path};
  std::uint16_t u16 = 0;
  std::uint32_t u32 = 0;

  if (!h.u16(&u16) || !h.check(u16 == kBmpType, "bfType == 19778")) return false;
  if (!h.u32(&u32)) /* file size, ignored */
    return false;
  if (!h.u16(&u16) || !h.check(u16 == 0, "ushortSkip == 0")) return false;
  if (!h.u16(&u16) || !h.check(u16 == 0, "ushortSkip == 0")) return false;
  if (!h.u32(&u32) || !h.check(u32 == 54, "dwordSkip == 54")) return false;
  if (!h.u32(&u32) || !h.check(u32 == 40, "dwordSkip == 40")) return false;
  if (!h.s32(width) || !h.check(*width >= 0, "width >= 0")) return false;
  if (!h.s32(height) || !h.check(*height >= 0, "height >= 0")) return false;
  if (!h.u16(&u16) || !h.check(u16 == 1, "wordSkip == 1")) return false;
  if (!h.u16(&u16)) return false;
  if (u16 != 24) {
    std::fprintf(stderr, "imgReadBMP: Not a bitmap 24 bits file.\n");
    return false;
  }
  if (!h.u32(&u32) || !h.check(u32 == 0, "dwordSkip == 0")) return false;
  /* Image size, both resolutions, colours used, important colours: ignored. */
  unsigned char ignored[20];
  if (!h.bytes(ignored, sizeof ignored)) return false;

  return true;
}

/* The rows of a picture as its file stores them. */
struct RowBlock {
  std::int32_t width = 0, height = 0;
  std::uint64_t stride = 0; /* bytes per row, padding included */
  std::uint64_t block = 0;  /* bytes of all rows */
};

/* The header, then the size rules both readers share, so that both accept
 * the same files: a picture whose floats or rows would not fit in memory's
 * address range is refused before anything is allocated. */
bool read_sized_header(const File &file, const char *path, RowBlock *rows) {
  if (!read_header(file, path, &rows->width, &rows->height)) return false;
  std::size_t pixel_buffer = 0;
  rows->stride = row_stride(rows->width);
  rows->block = rows->stride * static_cast<std::uint64_t>(rows->height);
  if (!pixel_bytes(rows->width, rows->height, 3, &pixel_buffer) || rows->block > SIZE_MAX) {
    std::fprintf(stderr, "imgReadBMP: picture too large: %d x %d (%s)\n", rows->width, rows->height, path);
    return false;
  }
  return true;
}

/* Reads every row before anything else is allocated, for a file whose size
 * cannot be told beforehand. */
bool read_all_rows(std::FILE *file, std::uint64_t block, std::vector<unsigned char> &rows) {
  switch (read_block(file, static_cast<std::size_t>(block), rows)) {
    case ReadResult::Ok: return true;
    case ReadResult::Short: std::fprintf(stderr, "get24bits: Unexpected end of file.\n"); return false;
    case ReadResult::NoMemory: std::fprintf(stderr, "get24bits: Not enough memory.\n"); return false;
  }
  return false;
}

}  // namespace

namespace zam_image {

void put_bmp_header(unsigned char *header, int width, int height, std::uint64_t stride) {
  const std::uint64_t file_size = static_cast<std::uint64_t>(height) * stride + kHeaderSize;
  put_u16le(header + 0, kBmpType);
  put_u32le(header + 2, static_cast<std::uint32_t>(file_size & 0xffffffffu));
  put_u16le(header + 6, 0);
  put_u16le(header + 8, 0);
  put_u32le(header + 10, 54);
  put_u32le(header + 14, 40);
  put_u32le(header + 18, static_cast<std::uint32_t>(width));
  put_u32le(header + 22, static_cast<std::uint32_t>(height));
  put_u16le(header + 26, 1);
  put_u16le(header + 28, 24);
  for (std::size_t i = 30; i < kHeaderSize; ++i) header[i] = 0;
}

bool bmp_output_opened(const OutputFile &file, const char *path) {
  if (file) return true;
  std::fprintf(stderr, "imgWriteBMP: check failed: filePtr (cannot create %s)\n", shown(path));
  return false;
}

int finish_bmp_output(OutputFile &file, bool ok, const char *path) {
  /* Buffered data may only fail to reach the disk when it is flushed. */
  if (ok) ok = file.commit();
  if (!ok) {
    std::fprintf(stderr, "put24bits: Disk full.");
    return 0;
  }
  std::printf("imgWriteBMP: %s successfuly generated\n", path);
  return 1;
}

}  // namespace zam_image

extern "C" {

Image *imgReadBMP(const char *path) {
  File file(path, "rb");
  RowBlock rows_in_file;
  if (!read_sized_header(file, path, &rows_in_file)) return nullptr;
  const std::int32_t width = rows_in_file.width, height = rows_in_file.height;
  const std::uint64_t stride = rows_in_file.stride, block = rows_in_file.block;

  /* A file known to hold every row is read straight into the picture, a
   * slice of rows at a time. Otherwise all rows are read first, so that a
   * header announcing more rows than the file holds costs no memory. */
  if (width > 0 && height > 0 && file_holds(file.get(), block)) {
    ImagePtr image(try_new(width, height, 3));
    if (!image.get()) {
      std::fprintf(stderr, "imgReadBMP: not enough memory for a %d x %d picture (%s)\n", width, height, path);
      return nullptr;
    }
    const std::size_t slice_rows = static_cast<std::size_t>(1 + (256 * 1024) / stride);
    std::vector<unsigned char> slice;
    try {
      slice.resize(static_cast<std::size_t>(stride) *
                   (slice_rows < static_cast<std::size_t>(height) ? slice_rows : static_cast<std::size_t>(height)));
    } catch (const std::bad_alloc &) {
      std::fprintf(stderr, "get24bits: Not enough memory.\n");
      return nullptr;
    }
    float *out = image.get()->pixels;
    for (std::size_t y = 0; y < static_cast<std::size_t>(height);) {
      std::size_t count = static_cast<std::size_t>(height) - y;
      if (count > slice_rows) count = slice_rows;
      const std::size_t bytes = count * static_cast<std::size_t>(stride);
      if (std::fread(slice.data(), 1, bytes, file.get()) != bytes) {
        std::fprintf(stderr, "get24bits: Unexpected end of file.\n");
        return nullptr;
      }
      convert_rows(slice.data(), count, static_cast<std::size_t>(stride), static_cast<std::size_t>(width), out);
      out += count * static_cast<std::size_t>(width) * 3;
      y += count;
    }
    return image.release();
  }

  std::vector<unsigned char> rows;
  if (!read_all_rows(file.get(), block, rows)) return nullptr;

  Image *image = try_new(width, height, 3);
  if (!image) {
    std::fprintf(stderr, "imgReadBMP: not enough memory for a %d x %d picture (%s)\n", width, height, path);
    return nullptr;
  }
  if (width > 0)
    convert_rows(rows.data(), static_cast<std::size_t>(height), static_cast<std::size_t>(stride),
                 static_cast<std::size_t>(width), image->pixels);
  return image;
}

BmpCanvas *bmpCanvasRead(const char *path) {
  File file(path, "rb");
  RowBlock rows_in_file;
  if (!read_sized_header(file, path, &rows_in_file)) return nullptr;
  const std::int32_t width = rows_in_file.width, height = rows_in_file.height;
  const std::uint64_t block = rows_in_file.block;
  /* As in imgReadBMP: the rows go straight into place when the file is known
   * to hold them, otherwise they are read first. */
  const bool known = file_holds(file.get(), block);
  std::vector<unsigned char> rows;
  if (!known) {
    if (!read_all_rows(file.get(), block, rows)) return nullptr;
  }
  BmpCanvas *canvas = bmpCanvasNew(width, height);
  if (!canvas) {
    std::fprintf(stderr, "imgReadBMP: not enough memory for a %d x %d picture (%s)\n", width, height, path);
    return nullptr;
  }
  unsigned char *data = canvas->file + kHeaderSize;
  if (!known) {
    if (block > 0) std::memcpy(data, rows.data(), static_cast<std::size_t>(block));
  } else if (std::fread(data, 1, static_cast<std::size_t>(block), file.get()) != block) {
    std::fprintf(stderr, "get24bits: Unexpected end of file.\n");
    bmpCanvasFree(canvas);
    return nullptr;
  }
  return canvas;
}

int imgWriteBMP(const char *path, const Image *image) {
  if (!image) return 0;
  OutputFile file(path);
  if (!bmp_output_opened(file, path)) return 0;

  const int width = image->width;
  const int height = image->height;
  const std::uint64_t stride64 = row_stride(width);
  if (stride64 > SIZE_MAX) out_of_memory("imgWriteBMP", "filedata");
  const std::size_t stride = static_cast<std::size_t>(stride64);
  const std::size_t data = 3 * static_cast<std::size_t>(width);

  unsigned char header[kHeaderSize];
  put_bmp_header(header, width, height, stride64);

  /* A picture without rows or columns has no pixel data: no row buffer
   * either, however large its other side. */
  const int rows = stride == 0 ? 0 : height;
  std::unique_ptr<unsigned char, void (*)(void *)> filedata(nullptr, std::free);
  if (rows > 0) {
    filedata.reset(static_cast<unsigned char *>(alloc_or_die(stride, "imgWriteBMP", "filedata")));
    for (std::size_t i = data; i < stride; ++i) filedata.get()[i] = 0;
  }
  unsigned char *row = filedata.get();

  bool ok = std::fwrite(header, 1, kHeaderSize, file.get()) == kHeaderSize;
  for (int y = 0; ok && y < rows; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned char r = 0, g = 0, b = 0;
      imgFetchBytes(image, x, y, &r, &g, &b);
      row[3 * static_cast<std::size_t>(x)] = b;
      row[3 * static_cast<std::size_t>(x) + 1] = g;
      row[3 * static_cast<std::size_t>(x) + 2] = r;
    }
    ok = std::fwrite(row, 1, stride, file.get()) == stride;
  }
  return finish_bmp_output(file, ok, path);
}

}  // extern "C"
