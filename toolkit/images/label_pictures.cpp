/* The 5 label pictures (logos), drawn from simple shapes and a small
 * 5 x 7 letter font rather than written out pixel by pixel:
 *   ZAM_IMGLBL_ZAM      30 x 30   the toolkit's mark: a white Z on blue
 *   ZAM_IMGLBL_WARP     30 x 30   the program's mark: a checkerboard on a trapezoid
 *   ZAM_IMGLBL_TOOLKIT 139 x 30   the toolkit's mark beside "ZAM" over "TOOLKIT"
 *   ZAM_IMGLBL_TEXWARP 154 x 30   the program's mark beside "TEXWARP"
 *   ZAM_IMGLBL_QV       30 x 30   the drawing library's mark: "QV" and a stroke on green
 * Colours are legend characters (stock_legend.cpp). */
#include <cmath>

#include "stock_pictures.h"

namespace {

/* A grid being drawn, with clipping at its edges. */
struct Sketch {
  std::string &grid;
  int width;
  int height;

  void set(int x, int y, char colour) {
    if (x >= 0 && x < width && y >= 0 && y < height) grid[static_cast<size_t>(y) * width + x] = colour;
  }
  char get(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height) return '.';
    return grid[static_cast<size_t>(y) * width + x];
  }
};

struct Glyph {
  char letter;
  const char *rows[7];
};

const Glyph font[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
};

const Glyph *glyph_of(char letter) {
  for (const Glyph &glyph : font) {
    if (glyph.letter == letter) return &glyph;
  }
  return nullptr;
}

/* Letters scaled up `scale` times, each `advance` pixels after the last. */
void letters(Sketch &sketch, int x0, int y0, int scale, int advance, const char *text, char colour) {
  for (int i = 0; text[i]; ++i) {
    const Glyph *glyph = glyph_of(text[i]);
    if (!glyph) continue;
    for (int row = 0; row < 7; ++row) {
      for (int column = 0; column < 5; ++column) {
        if (glyph->rows[row][column] != '#') continue;
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx)
            sketch.set(x0 + i * advance + column * scale + dx, y0 + row * scale + dy, colour);
        }
      }
    }
  }
}

/* A 30 x 30 square with rounded corners (radius 6), filled and edged. */
void rounded_square(Sketch &sketch, int x0, char fill, char edge) {
  const double radius = 6.0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      /* Distance beyond the inner square of the corners' centres. */
      double cx = std::fmax(std::fabs(x + 0.5 - 15.0) - (15.0 - radius), 0.0);
      double cy = std::fmax(std::fabs(y + 0.5 - 15.0) - (15.0 - radius), 0.0);
      double d = std::sqrt(cx * cx + cy * cy);
      if (d <= radius - 1.0) {
        sketch.set(x0 + x, y, fill);
      } else if (d <= radius) {
        sketch.set(x0 + x, y, edge);
      }
    }
  }
}

/* The toolkit's mark: a white Z on a blue rounded square. */
void zam_mark(Sketch &sketch, int x0) {
  rounded_square(sketch, x0, 'b', 'B');
  for (int x = 7; x <= 22; ++x) {
    for (int y = 6; y <= 9; ++y) sketch.set(x0 + x, y, 'w');
    for (int y = 20; y <= 23; ++y) sketch.set(x0 + x, y, 'w');
  }
  /* The diagonal from the top bar's right end to the bottom bar's left. */
  for (int y = 10; y <= 19; ++y) {
    double centre = 20.0 - (y - 9.5) / 11.0 * 11.0;
    for (int x = 7; x <= 22; ++x) {
      if (std::fabs(x + 0.5 - centre) <= 2.5) sketch.set(x0 + x, y, 'w');
    }
  }
}

/* The program's mark: a red and white checkerboard seen in perspective on
 * a trapezoid, narrow side up, outlined in black. */
void warp_mark(Sketch &sketch, int x0) {
  const double top = 3.0, bottom = 27.0, top_half = 7.0, bottom_half = 14.0;
  for (int y = 0; y < 30; ++y) {
    double py = y + 0.5;
    if (py < top || py > bottom) continue;
    double t = (py - top) / (bottom - top);
    double half = top_half + (bottom_half - top_half) * t;
    /* Depth along the board, 0 far to 1 near: the width goes as one over
     * the distance, and depth over distance runs linearly down the rows,
     * so the rows shrink towards the narrow far edge. */
    double depth = t * bottom_half / half;
    for (int x = 0; x < 30; ++x) {
      double u = (x + 0.5 - 15.0) / half;
      if (std::fabs(u) > 1.0) continue;
      int column = static_cast<int>(std::floor((u + 1.0) * 2.5));
      int row = static_cast<int>(std::floor(depth * 5.0));
      sketch.set(x0 + x, y, (column + row) % 2 ? 'w' : 'r');
    }
  }
  /* Black where the board meets the background. */
  std::string copy = sketch.grid;
  Sketch before{copy, sketch.width, sketch.height};
  for (int y = 0; y < 30; ++y) {
    for (int x = x0; x < x0 + 30; ++x) {
      if (before.get(x, y) == '.') continue;
      if (before.get(x - 1, y) == '.' || before.get(x + 1, y) == '.' || before.get(x, y - 1) == '.' ||
          before.get(x, y + 1) == '.')
        sketch.set(x, y, 'k');
    }
  }
}

void draw_zam(std::string &grid) {
  Sketch sketch{grid, 30, 30};
  zam_mark(sketch, 0);
}

void draw_warp(std::string &grid) {
  Sketch sketch{grid, 30, 30};
  warp_mark(sketch, 0);
}

void draw_toolkit(std::string &grid) {
  Sketch sketch{grid, 139, 30};
  zam_mark(sketch, 0);
  letters(sketch, 38, 1, 2, 12, "ZAM", 'B');
  letters(sketch, 38, 16, 2, 12, "TOOLKIT", 'D');
}

void draw_texwarp(std::string &grid) {
  Sketch sketch{grid, 154, 30};
  warp_mark(sketch, 0);
  letters(sketch, 35, 5, 3, 17, "TEX", 'B');
  letters(sketch, 35 + 3 * 17, 5, 3, 17, "WARP", 'R');
}

/* The drawing library's mark: white "QV" over a yellow stroke on green. */
void draw_qv(std::string &grid) {
  Sketch sketch{grid, 30, 30};
  rounded_square(sketch, 0, 'N', 'k');
  letters(sketch, 4, 5, 2, 12, "QV", 'w');
  for (int x = 5; x <= 24; ++x) {
    int y = 23 + static_cast<int>(std::lround(1.5 * std::sin((x - 5) / 3.0)));
    sketch.set(x, y, 'y');
    sketch.set(x, y + 1, 'y');
  }
}

}  // namespace

const StockPicture label_pictures[] = {
    {"ZAM_IMGLBL_ZAM", 30, 30, nullptr, Turn::none, draw_zam},
    {"ZAM_IMGLBL_WARP", 30, 30, nullptr, Turn::none, draw_warp},
    {"ZAM_IMGLBL_TOOLKIT", 139, 30, nullptr, Turn::none, draw_toolkit},
    {"ZAM_IMGLBL_TEXWARP", 154, 30, nullptr, Turn::none, draw_texwarp},
    {"ZAM_IMGLBL_QV", 30, 30, nullptr, Turn::none, draw_qv},
};

const size_t label_picture_count = sizeof label_pictures / sizeof label_pictures[0];
