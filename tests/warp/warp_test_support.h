/* Fixtures shared by the warp, sampler and EWA tests: small pictures made in
 * memory and a sink that records the scan's points. */
#ifndef ZAM_TESTS_WARP_TEST_SUPPORT_H
#define ZAM_TESTS_WARP_TEST_SUPPORT_H

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "image.h"

namespace warptest {

struct ImageDeleter {
  void operator()(Image *image) const { imgFree(image); }
};
using ImagePtr = std::unique_ptr<Image, ImageDeleter>;

/* A picture whose every texel differs: values from a fixed pseudo-random
 * sequence in [0, 1]. */
inline ImagePtr makeNoisePicture(int width, int height, uint32_t seed = 12345u) {
  ImagePtr picture(imgNew(width, height, 3));
  uint32_t state = seed;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float c[3];
      for (float &value : c) {
        state = state * 1664525u + 1013904223u;
        value = static_cast<float>(state >> 8) / 16777215.0f;
      }
      imgPutPixel(picture.get(), x, y, c[0], c[1], c[2]);
    }
  return picture;
}

/* A picture with one colour everywhere. */
inline ImagePtr makeFlatPicture(int width, int height, float r, float g, float b) {
  ImagePtr picture(imgNew(width, height, 3));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) imgPutPixel(picture.get(), x, y, r, g, b);
  return picture;
}

struct RecordedPoint {
  int x;
  int y;
  float colour[3];
  bool operator==(const RecordedPoint &o) const {
    return x == o.x && y == o.y && std::memcmp(colour, o.colour, sizeof colour) == 0;
  }
};

inline void recordPoint(void *context, int x, int y, const float colour[3]) {
  static_cast<std::vector<RecordedPoint> *>(context)->push_back(RecordedPoint{x, y, {colour[0], colour[1], colour[2]}});
}

inline std::vector<float> texel(const Image *picture, int x, int y) {
  float r = -1, g = -1, b = -1;
  imgFetchPixel(picture, x, y, &r, &g, &b);
  return {r, g, b};
}

}  // namespace warptest

#endif
