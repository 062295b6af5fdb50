/* A stock picture's grid as it is shown: drawn, or written and turned. */
#include "stock_pictures.h"

std::string stock_grid(const StockPicture &picture) {
  const int w = picture.width, h = picture.height;
  if (w <= 0 || h <= 0) return std::string();
  std::string grid(static_cast<size_t>(w) * h, '.');
  if (!picture.grid) {
    if (picture.draw) picture.draw(grid);
    return grid;
  }
  std::string source(picture.grid);
  if (source.size() != grid.size()) return std::string();
  if (picture.turn != Turn::none && picture.turn != Turn::mirror && w != h) return std::string();
  /* Each target pixel (x, y) reads the source pixel it came from. */
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int sx = x, sy = y;
      switch (picture.turn) {
        case Turn::none: break;
        case Turn::quarter: sx = y, sy = w - 1 - x; break;
        case Turn::half: sx = w - 1 - x, sy = h - 1 - y; break;
        case Turn::three_quarters: sx = h - 1 - y, sy = x; break;
        case Turn::mirror: sx = w - 1 - x; break;
      }
      grid[static_cast<size_t>(y) * w + x] = source[static_cast<size_t>(sy) * w + sx];
    }
  }
  return grid;
}
