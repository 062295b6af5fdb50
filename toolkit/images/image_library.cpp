/* ZamImageLibOpen and ZamImageLibClose: every stock picture becomes an
 * "image" element registered under its name.
 *
 * Each picture carries its own name in "_ZAMIMG_STOCK". Opening skips a name
 * that already holds its stock picture, and closing destroys only such
 * pictures: a second open adds nothing, a close without open or a second
 * close finds nothing, and an element the program registered under one of
 * the names is never destroyed by the library. */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "stock_pictures.h"
#include "zam_images.h"

namespace {

const char *const stock_mark = "_ZAMIMG_STOCK";

struct PictureGroup {
  const StockPicture *pictures;
  const size_t *count;
};

/* The registration order: button pictures, small arrows, labels. */
const PictureGroup groups[] = {
    {button_pictures, &button_picture_count},
    {arrow_pictures, &arrow_picture_count},
    {label_pictures, &label_picture_count},
};

/* The stock picture registered under name, or null when the name is free or
 * refers to something else. */
ZamElement *registered_picture(const char *name) {
  ZamElement *element = ZamGetHandle(name);
  if (!element) return nullptr;
  const char *mark = ZamGetAttribute(element, stock_mark);
  if (!mark || std::strcmp(mark, name) != 0) return nullptr;
  return element;
}

void build_picture(const StockPicture &picture) {
  std::string grid = stock_grid(picture);
  if (grid.size() != static_cast<size_t>(picture.width) * picture.height) return;

  /* Palette index of each legend entry the picture uses, in legend order;
   * the background entry is index 0 whether used or not, so index 0 is
   * always the transparent one. */
  std::vector<int> index_of(stock_legend_size, -1);
  index_of[0] = 0;
  for (char code : grid) {
    const StockColour *colour = stock_colour(code);
    if (colour) index_of[static_cast<size_t>(colour - stock_legend)] = 0;
  }
  int used = 0;
  for (size_t i = 0; i < stock_legend_size; ++i) {
    if (index_of[i] == 0) index_of[i] = used++;
  }

  /* A character outside the legend would have no colour: it takes the
   * background, which keeps every pixel's index inside the palette. */
  std::vector<unsigned char> pixels(grid.size());
  for (size_t p = 0; p < grid.size(); ++p) {
    const StockColour *colour = stock_colour(grid[p]);
    pixels[p] = static_cast<unsigned char>(colour ? index_of[static_cast<size_t>(colour - stock_legend)] : 0);
  }

  ZamElement *image =
      ZamImage(static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height), pixels.data());
  if (!image) return;
  for (size_t i = 0; i < stock_legend_size; ++i) {
    if (index_of[i] < 0) continue;
    char index_name[8];
    std::snprintf(index_name, sizeof index_name, "%d", index_of[i]);
    ZamStoreAttribute(image, index_name, stock_legend[i].value);
  }
  ZamStoreAttribute(image, stock_mark, picture.name);
  ZamSetHandle(picture.name, image);
  /* Without the toolkit's tables (not open) the name does not hold: the
   * picture would be unreachable, so it goes again. */
  if (ZamGetHandle(picture.name) != image) ZamDestroy(image);
}

}  // namespace

void ZamImageLibOpen(void) {
  for (const PictureGroup &group : groups) {
    for (size_t i = 0; i < *group.count; ++i) {
      const StockPicture &picture = group.pictures[i];
      if (!registered_picture(picture.name)) build_picture(picture);
    }
  }
}

void ZamImageLibClose(void) {
  for (const PictureGroup &group : groups) {
    for (size_t i = 0; i < *group.count; ++i) {
      /* Destroying the element removes its name as well. */
      if (ZamElement *image = registered_picture(group.pictures[i].name)) ZamDestroy(image);
    }
  }
}
