/* Draws every stock picture, enlarged, on a grey background into one PPM
 * contact sheet, so the pictures can be looked at together:
 *
 *   build/native/stock_images_sheet SHEET.ppm [SCALE]
 *   convert SHEET.ppm SHEET.png
 *
 * SCALE defaults to 4. The background (palette "BGCOLOR") shows as the
 * grey of the sheet. Pictures run in registration order, each group on new
 * rows: button pictures, small arrows, labels. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "stock_pictures.h"
#include "zam.h"
#include "zam_images.h"

namespace {

const unsigned char grey[3] = {192, 192, 192};
const int margin = 8;
const int sheet_cells = 10; /* button pictures per row */

struct Sheet {
  int width;
  int height;
  std::vector<unsigned char> rgb;
};

/* The colour of one palette index of a picture: its attribute read as
 * "%u %u %u", or the sheet's grey for "BGCOLOR" (and anything unreadable). */
void palette_colour(ZamElement *image, int index, unsigned char out[3]) {
  char name[8];
  std::snprintf(name, sizeof name, "%d", index);
  const char *value = ZamGetAttribute(image, name);
  unsigned r, g, b;
  if (value && std::sscanf(value, "%u %u %u", &r, &g, &b) == 3 && r < 256 && g < 256 && b < 256) {
    out[0] = static_cast<unsigned char>(r), out[1] = static_cast<unsigned char>(g),
    out[2] = static_cast<unsigned char>(b);
  } else {
    std::memcpy(out, grey, 3);
  }
}

void paint(Sheet &sheet, ZamElement *image, int x0, int y0, int scale) {
  int w = ZamGetInt(image, "WIDTH"), h = ZamGetInt(image, "HEIGHT");
  const unsigned char *pixels = static_cast<const unsigned char *>(ZamGetData(image));
  if (!pixels) return;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      unsigned char colour[3];
      palette_colour(image, pixels[y * w + x], colour);
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          int sx = x0 + x * scale + dx, sy = y0 + y * scale + dy;
          if (sx < 0 || sx >= sheet.width || sy < 0 || sy >= sheet.height) continue;
          std::memcpy(&sheet.rgb[(static_cast<size_t>(sy) * sheet.width + sx) * 3], colour, 3);
        }
      }
    }
  }
}

struct Group {
  const StockPicture *pictures;
  size_t count;
};

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SHEET.ppm [SCALE]\n", argv[0]);
    return 2;
  }
  int scale = argc > 2 ? std::atoi(argv[2]) : 4;
  if (scale < 1 || scale > 16) scale = 4;
  const Group groups[] = {{button_pictures, button_picture_count},
                          {arrow_pictures, arrow_picture_count},
                          {label_pictures, label_picture_count}};

  /* Layout: a button picture cell is as wide as the widest button; rows
   * wrap at sheet_cells of them; each group starts a new row. */
  const int cell = 24 * scale + margin;
  Sheet sheet;
  sheet.width = margin + sheet_cells * cell;
  std::vector<int> xs, ys;
  int x = margin, y = margin, row_height = 0;
  for (const Group &group : groups) {
    for (size_t i = 0; i < group.count; ++i) {
      int w = group.pictures[i].width * scale, h = group.pictures[i].height * scale;
      int advance = w <= 24 * scale ? cell : w + margin;
      if (x + advance > sheet.width) x = margin, y += row_height + margin, row_height = 0;
      xs.push_back(x);
      ys.push_back(y);
      x += advance;
      if (h > row_height) row_height = h;
    }
    x = margin, y += row_height + 2 * margin, row_height = 0;
  }
  sheet.height = y;
  sheet.rgb.resize(static_cast<size_t>(sheet.width) * sheet.height * 3);
  for (size_t p = 0; p < sheet.rgb.size(); p += 3) std::memcpy(&sheet.rgb[p], grey, 3);

  if (ZamOpen() != 0) return 1;
  ZamImageLibOpen();
  size_t n = 0;
  int missing = 0;
  for (const Group &group : groups) {
    for (size_t i = 0; i < group.count; ++i, ++n) {
      ZamElement *image = ZamGetHandle(group.pictures[i].name);
      if (!image) {
        std::fprintf(stderr, "missing: %s\n", group.pictures[i].name);
        ++missing;
        continue;
      }
      paint(sheet, image, xs[n], ys[n], scale);
    }
  }
  ZamImageLibClose();
  ZamClose();

  FILE *file = std::fopen(argv[1], "wb");
  if (!file) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(file, "P6\n%d %d\n255\n", sheet.width, sheet.height);
  size_t written = std::fwrite(sheet.rgb.data(), 1, sheet.rgb.size(), file);
  if (std::fclose(file) != 0 || written != sheet.rgb.size()) {
    std::perror(argv[1]);
    return 1;
  }
  return missing ? 1 : 0;
}
