/* The stock pictures as data: each one a grid of legend characters, one per
 * pixel, rows from top to bottom. The library turns each grid into an
 * "image" element whose palette holds just the characters it uses. */
#ifndef ZAM_STOCK_PICTURES_H
#define ZAM_STOCK_PICTURES_H

#include <cstddef>
#include <string>

/* How a picture reuses another's grid: the grid as written, turned a
 * quarter clockwise, half or three quarters, or mirrored left to right.
 * Turns are for square grids only. */
enum class Turn { none, quarter, half, three_quarters, mirror };

struct StockPicture {
  const char *name;
  int width;
  int height;
  const char *grid;                /* width x height legend characters */
  Turn turn;                       /* applied to grid */
  void (*draw)(std::string &grid); /* when grid is null: draws the grid (filled with '.' beforehand) */
};

/* One legend entry: the character used in grids and its palette value. */
struct StockColour {
  char code;
  const char *value; /* "%u %u %u", or "BGCOLOR" */
};

/* The legend shared by every picture; its first entry is '.' = "BGCOLOR". */
extern const StockColour stock_legend[];
extern const size_t stock_legend_size;

/* The legend entry of a character, or null. */
const StockColour *stock_colour(char code);

extern const StockPicture button_pictures[];
extern const size_t button_picture_count;
extern const StockPicture arrow_pictures[];
extern const size_t arrow_picture_count;
extern const StockPicture label_pictures[];
extern const size_t label_picture_count;

/* A table entry for a written grid, checked at compile time to hold
 * exactly W x H characters. */
template <int W, int H, size_t N>
constexpr StockPicture stock_picture(const char *name, const char (&grid)[N], Turn turn = Turn::none) {
  static_assert(N == static_cast<size_t>(W) * H + 1, "a grid holds width x height characters");
  return StockPicture{name, W, H, grid, turn, nullptr};
}

/* The picture's grid after its turn or drawing: width x height characters. */
std::string stock_grid(const StockPicture &picture);

#endif
