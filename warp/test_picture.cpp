#include "test_picture.h"

namespace {

/* Digits 0-9 in a 3 x 5 font: five rows from the top, three bits each, the
 * leftmost column in the highest bit. */
const unsigned char digitFont[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

/* A small deterministic hash for the digits' values. */
unsigned mix(unsigned a) {
  a ^= a >> 16;
  a *= 0x7feb352dU;
  a ^= a >> 15;
  a *= 0x846ca68bU;
  a ^= a >> 16;
  return a;
}

}  // namespace

Image *makeTestPicture(int size) {
  if (size < testPictureMinSize || size > testPictureMaxSize) return nullptr;
  Image *picture = imgNew(size, size, 3);
  const int cell = size >= 128 ? size / 8 : 16;

  /* Byte colours, so that the picture survives a BMP round trip unchanged. */
  const unsigned char light[3] = {235, 230, 209};
  const unsigned char dark[3] = {31, 46, 92};
  const unsigned char inkOnLight[3] = {140, 13, 13};
  const unsigned char inkOnDark[3] = {255, 217, 64};
  const unsigned char frame[3] = {26, 204, 51};

  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int cx = x / cell, cy = y / cell;
      const bool isLight = ((cx + cy) & 1) == 0;
      const unsigned char *colour = isLight ? light : dark;

      /* Lines of digits inside the cell, from its top with a 2-pixel margin:
       * each glyph is 3 x 5 pixels with one pixel between glyphs and two
       * between lines. */
      const int lx = x - cx * cell - 2;
      const int fromTop = (cy + 1) * cell - 1 - y - 2;
      const int inner = cell - 4;
      if (lx >= 0 && fromTop >= 0 && lx < inner && fromTop < inner) {
        const int line = fromTop / 7, rowInGlyph = fromTop % 7;
        const int glyph = lx / 4, colInGlyph = lx % 4;
        const bool fits = (line + 1) * 7 - 2 <= inner && (glyph + 1) * 4 - 1 <= inner;
        if (fits && rowInGlyph < 5 && colInGlyph < 3) {
          const unsigned seed = static_cast<unsigned>(((cy * 64 + cx) * 256 + line) * 64 + glyph);
          const int digit = static_cast<int>(mix(seed) % 10U);
          if (digitFont[digit][rowInGlyph] & (4 >> colInGlyph)) colour = isLight ? inkOnLight : inkOnDark;
        }
      }
      imgPutBytes(picture, x, y, colour[0], colour[1], colour[2]);
    }
  }

  /* A one-pixel green frame marks the picture's edges. */
  for (int i = 0; i < size; ++i) {
    imgPutBytes(picture, i, 0, frame[0], frame[1], frame[2]);
    imgPutBytes(picture, i, size - 1, frame[0], frame[1], frame[2]);
    imgPutBytes(picture, 0, i, frame[0], frame[1], frame[2]);
    imgPutBytes(picture, size - 1, i, frame[0], frame[1], frame[2]);
  }
  return picture;
}
