/* Indexed images with a colour map: the destination is clipped to the
 * canvas (the source shrinking in proportion), the remaining source becomes
 * an 8-bit device-independent bitmap in the canvas's reusable buffer, and
 * that is stretched onto the destination. */
#include "win_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

/* The largest bitmap buffer a canvas grows to; a bigger source part is not
 * drawn rather than risking an allocation the sizes could not pay for. */
const uint64_t largest_buffer = 256u << 20;

/* Clips the destination span [start, start + length) to [0, limit) and the
 * source range [low, high] with it; false when nothing is left. first_cut
 * and last_cut are the destination pixels cut at the low and high ends. */
bool clip_span(long long start, long long length, long long limit, long long &first_cut, long long &last_cut) {
  if (length <= 0 || start >= limit || start + length <= 0) return false;
  first_cut = std::max(0LL, -start);
  last_cut = std::max(0LL, start + length - limit);
  return length - first_cut - last_cut > 0;
}

}  // namespace

void win_put_image_rect_map(int iw, int ih, const unsigned char *indices, const long *colours, int x, int y, int w,
                            int h, int xmin, int xmax, int ymin, int ymax) {
  WinCanvas *driver = win_drawable();
  if (!driver || !indices || !colours || w <= 0 || h <= 0) return;
  if (xmin < 0 || ymin < 0 || xmax >= iw || ymax >= ih || xmin > xmax || ymin > ymax) return;
  const long long source_width = xmax - xmin + 1, source_height = ymax - ymin + 1;

  /* Horizontally the span starts at x; vertically it runs up from row y. */
  long long left, right, below, above;
  if (!clip_span(x, w, driver->canvas->width, left, right)) return;
  if (!clip_span(static_cast<long long>(y) - h + 1, h, driver->canvas->height, above, below)) return;
  long long first_column = xmin + left * source_width / w;
  long long last_column = xmax - right * source_width / w;
  long long first_row = ymin + below * source_height / h;
  long long last_row = ymax - above * source_height / h;
  if (first_column > last_column || first_row > last_row) return;
  const long long part_width = last_column - first_column + 1, part_height = last_row - first_row + 1;

  const uint64_t row_bytes = (static_cast<uint64_t>(part_width) + 3) & ~static_cast<uint64_t>(3);
  const uint64_t header_bytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
  const uint64_t total = header_bytes + row_bytes * static_cast<uint64_t>(part_height);
  if (total > largest_buffer) return;
  std::vector<unsigned char> &buffer = driver->dib_buffer;
  if (buffer.size() < total) {
    try {
      buffer.resize(static_cast<size_t>(total));
    } catch (const std::bad_alloc &) {
      return;
    }
  }

  BITMAPINFO *info = reinterpret_cast<BITMAPINFO *>(buffer.data());
  std::memset(buffer.data(), 0, static_cast<size_t>(header_bytes));
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = static_cast<LONG>(part_width);
  info->bmiHeader.biHeight = static_cast<LONG>(part_height); /* bottom-up, like the source */
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = 8;
  info->bmiHeader.biCompression = BI_RGB;
  info->bmiHeader.biClrUsed = 256;
  unsigned char *bits = buffer.data() + header_bytes;
  int largest_index = 0;
  for (long long row = 0; row < part_height; row++) {
    const unsigned char *source = indices + (first_row + row) * static_cast<long long>(iw) + first_column;
    unsigned char *target = bits + row * row_bytes;
    std::memcpy(target, source, static_cast<size_t>(part_width));
    for (long long column = 0; column < part_width; column++)
      largest_index = std::max<int>(largest_index, source[column]);
  }
  RGBQUAD *table = info->bmiColors;
  for (int index = 0; index <= largest_index; index++) {
    long colour = colours[index];
    table[index].rgbRed = static_cast<BYTE>((colour >> 16) & 0xFF);
    table[index].rgbGreen = static_cast<BYTE>((colour >> 8) & 0xFF);
    table[index].rgbBlue = static_cast<BYTE>(colour & 0xFF);
  }
  StretchDIBits(driver->dc, static_cast<int>(x + left), static_cast<int>(y - h + 1 + above),
                static_cast<int>(w - left - right), static_cast<int>(h - above - below), 0, 0,
                static_cast<int>(part_width), static_cast<int>(part_height), bits, info, DIB_RGB_COLORS,
                driver->image_rop);
}
