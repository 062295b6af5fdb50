/* Handle pictures: an image element ("WIDTH", "HEIGHT", one colour index
 * per pixel, colours in the attributes "0", "1", ...) copied into the
 * slider so that the element may change or go away afterwards. */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "slider.h"

namespace {

const int colour_map_size = 256;

}  // namespace

void handler_image_free(HandlerImage *picture) {
  std::free(picture->indices);
  std::free(picture->colours);
  *picture = HandlerImage{};
}

void handler_image_load(HandlerImage *picture, const char *name) {
  handler_image_free(picture);
  ZamElement *image = name ? ZamGetHandle(name) : nullptr;
  const char *class_name = ZamGetClassName(image);
  if (!image || !class_name || std::strcmp(class_name, "image") != 0) return;
  const unsigned char *pixels = static_cast<const unsigned char *>(ZamGetData(image));
  int width = ZamGetInt(image, "WIDTH");
  int height = ZamGetInt(image, "HEIGHT");
  /* The pixel buffer holds the "WIDTH" x "HEIGHT" indices the element was
   * made with; the bounds keep a nonsense size from a huge copy. */
  if (!pixels || width <= 0 || height <= 0 || width > 4096 || height > 4096) return;
  size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  unsigned char *indices = static_cast<unsigned char *>(std::malloc(count));
  long *colours = static_cast<long *>(std::calloc(colour_map_size, sizeof(long)));
  if (!indices || !colours) {
    std::free(indices);
    std::free(colours);
    return;
  }
  int largest = 0;
  for (int row = 0; row < height; ++row) {
    /* The element's first row is the top; the drawing's row 0 the bottom. */
    std::memcpy(indices + static_cast<size_t>(height - 1 - row) * width, pixels + static_cast<size_t>(row) * width,
                width);
  }
  for (size_t i = 0; i < count; ++i) largest = indices[i] > largest ? indices[i] : largest;
  for (int index = 0; index <= largest; ++index) {
    char colour_name[8];
    std::snprintf(colour_name, sizeof colour_name, "%d", index);
    const char *value = ZamGetAttribute(image, colour_name);
    unsigned char red = 0, green = 0, blue = 0;
    if (value && std::strcmp(value, "BGCOLOR") == 0) {
      colours[index] = SLIDER_BGCOLOR_MARK;
    } else {
      if (value) ZamParseRGB(value, &red, &green, &blue);
      colours[index] = slider_encode(red, green, blue);
    }
  }
  picture->indices = indices;
  picture->width = width;
  picture->height = height;
  picture->colours = colours;
  picture->colour_count = largest + 1;
}

void handler_image_fill_background(HandlerImage *picture, long background) {
  if (!picture->colours) return;
  for (int i = 0; i < picture->colour_count; ++i) {
    if (picture->colours[i] == SLIDER_BGCOLOR_MARK) picture->colours[i] = background;
  }
}
