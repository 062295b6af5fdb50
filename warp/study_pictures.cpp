#include "study_pictures.h"

#include <cmath>

namespace {

/* Digits 0-9 in a 3 x 5 font: five rows from the top, three bits each, the
 * leftmost column in the highest bit. */
const unsigned char digitFont[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

}  // namespace

Image *makeCheckerboard(int size, int cell) {
  if (size < 1 || cell < 1) return nullptr;
  Image *picture = imgNew(size, size, 3);
  if (!picture) return nullptr;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float v = ((x / cell + y / cell) & 1) ? 0.0f : 1.0f;
      imgPutPixel(picture, x, y, v, v, v);
    }
  return picture;
}

Image *makeZonePlate(int size) {
  if (size < 1) return nullptr;
  Image *picture = imgNew(size, size, 3);
  if (!picture) return nullptr;
  const double centre = size / 2.0;
  const double pi = 3.14159265358979323846;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
      /* Byte levels, so the picture survives a BMP round trip unchanged. */
      const double v = 0.5 + 0.5 * std::cos(pi * (dx * dx + dy * dy) / size);
      const float level = static_cast<float>(std::lround(v * 255.0) / 255.0);
      imgPutPixel(picture, x, y, level, level, level);
    }
  return picture;
}

Image *makeDigitRows(int size) {
  if (size < 1) return nullptr;
  Image *picture = imgNew(size, size, 3);
  if (!picture) return nullptr;
  unsigned seed = 12345u;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) imgPutPixel(picture, x, y, 1.0f, 1.0f, 1.0f);
  /* Glyphs of 3 x 5 on a 4 x 7 pitch, from the top-left corner down. */
  for (int top = 1; top + 5 <= size; top += 7) {
    for (int left = 1; left + 3 <= size; left += 4) {
      seed = seed * 1103515245u + 12345u;
      const int digit = static_cast<int>((seed >> 16) % 10u);
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
          if (digitFont[digit][r] & (4 >> c)) {
            const int y = size - 1 - (top + r); /* row 0 is the bottom */
            imgPutPixel(picture, left + c, y, 20.0f / 255.0f, 20.0f / 255.0f, 20.0f / 255.0f);
          }
    }
  }
  return picture;
}
