/* Whole-picture operations: power-of-two padding, copies, grey conversion,
 * scaling, difference measures and colour counting. */
#include "image.h"
#include "image_internal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace zam_image;

namespace {

/* The smallest power of two not below n (1 for n <= 1), or 0 when that
 * is above IMG_MAX_PADDED_SIDE. */
int padded_side(int n) {
  for (int side = 1; side <= IMG_MAX_PADDED_SIDE; side *= 2)
    if (side >= n) return side;
  return 0;
}

/* Integer truncation of a quantised value, held within the int range
 * (NaN counts as 0) so that odd values cannot make the conversion undefined. */
int truncate_to_int(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(v);
}

/* The rows worth visiting: none when the picture has no columns, so that an
 * empty picture of enormous height costs nothing. */
int rows_with_pixels(const Image *image) { return image->width > 0 ? image->height : 0; }

/* Puts every pixel of from at the same place in to, which is at least as
 * large: imgPutPixel turns colours into grey for a grey picture. Returns
 * to. */
Image *copy_into(const Image *from, Image *to) {
  for (int y = 0; y < rows_with_pixels(from); ++y) {
    for (int x = 0; x < from->width; ++x) {
      float r = 0.0f, g = 0.0f, b = 0.0f;
      imgFetchPixel(from, x, y, &r, &g, &b);
      imgPutPixel(to, x, y, r, g, b);
    }
  }
  return to;
}

}  // namespace

extern "C" {

int imgPaddedSize(int width, int height, int *paddedWidth, int *paddedHeight) {
  const int w = padded_side(width), h = padded_side(height);
  if (w == 0 || h == 0) return 0;
  *paddedWidth = w;
  *paddedHeight = h;
  return 1;
}

Image *imgPadToPowerOfTwo(const Image *image) {
  if (!image) return nullptr;
  int width, height;
  if (!imgPaddedSize(image->width, image->height, &width, &height)) {
    std::fprintf(stderr, "imgPadToPowerOfTwo: picture too large: %d x %d (the limit is %d)\n", image->width,
                 image->height, IMG_MAX_PADDED_SIDE);
    return nullptr;
  }
  /* Black beyond the picture, as imgNew leaves it. */
  return copy_into(image, imgNew(width, height, image->channels));
}

Image *imgClone(const Image *image) {
  if (!image) return nullptr;
  return copy_into(image, imgNew(image->width, image->height, image->channels));
}

Image *imgToGrey(const Image *image) {
  if (!image) return nullptr;
  return copy_into(image, imgNew(image->width, image->height, 1));
}

Image *imgScale(const Image *image, int width, int height) {
  if (!image) return nullptr;
  const std::int64_t W = image->width;
  const std::int64_t H = image->height;
  if ((W == 0 || H == 0) && width > 0 && height > 0) {
    std::fprintf(stderr, "imgScale: cannot scale an empty %d x %d picture\n", image->width, image->height);
    return nullptr;
  }
  Image *scaled = imgNew(width, height, image->channels);
  for (int y = 0; y < height; ++y) {
    /* floor(y H / h + 0.5) computed exactly as floor((2 y H + h) / (2 h)). */
    std::int64_t sy = (2 * static_cast<std::int64_t>(y) * H + height) / (2 * static_cast<std::int64_t>(height));
    if (sy >= H) sy = H - 1;
    for (int x = 0; x < width; ++x) {
      std::int64_t sx = (2 * static_cast<std::int64_t>(x) * W + width) / (2 * static_cast<std::int64_t>(width));
      if (sx >= W) sx = W - 1;
      float r = 0.0f, g = 0.0f, b = 0.0f;
      imgFetchPixel(image, static_cast<int>(sx), static_cast<int>(sy), &r, &g, &b);
      imgPutPixel(scaled, x, y, r, g, b);
    }
  }
  return scaled;
}

float imgDifference(Image *a, const Image *b, float gamma) {
  double error_sum = 0.0;
  double reference_sum = 0.0;
  const float exponent = 1.0f / gamma;
  for (int y = 0; y < rows_with_pixels(a); ++y) {
    for (int x = 0; x < a->width; ++x) {
      float ar = 0.0f, ag = 0.0f, ab = 0.0f;
      float br = 0.0f, bg = 0.0f, bb = 0.0f;
      imgFetchPixel(a, x, y, &ar, &ag, &ab);
      imgFetchPixel(b, x, y, &br, &bg, &bb);
      float dr = std::fabs(br - ar);
      float dg = std::fabs(bg - ag);
      float db = std::fabs(bb - ab);
      error_sum += static_cast<double>(dr) + static_cast<double>(dg) + static_cast<double>(db);
      reference_sum += static_cast<double>(ar) + static_cast<double>(ag) + static_cast<double>(ab);
      /* Brightens the difference by its luminance; a pixel without any
       * difference stays black (the factor would be 0/0). The power is
       * taken in double precision and rounded, so that every C library
       * gives the same single-precision value. */
      float l = luminance(dr, dg, db);
      float factor = 0.0f;
      if (l > 0.0f) factor = static_cast<float>(std::pow(static_cast<double>(l), static_cast<double>(exponent))) / l;
      imgPutPixel(a, x, y, dr * factor, dg * factor, db * factor);
    }
  }
  return static_cast<float>(100.0 * error_sum / reference_sum);
}

float imgDifferencePercent(const Image *a, const Image *b) {
  double error_sum = 0.0;
  double reference_sum = 0.0;
  for (int y = 0; y < rows_with_pixels(a); ++y) {
    for (int x = 0; x < a->width; ++x) {
      float ar = 0.0f, ag = 0.0f, ab = 0.0f;
      float br = 0.0f, bg = 0.0f, bb = 0.0f;
      imgFetchPixel(a, x, y, &ar, &ag, &ab);
      imgFetchPixel(b, x, y, &br, &bg, &bb);
      error_sum += static_cast<double>(std::fabs(br - ar)) + static_cast<double>(std::fabs(bg - ag)) +
                   static_cast<double>(std::fabs(bb - ab));
      reference_sum += static_cast<double>(ar) + static_cast<double>(ag) + static_cast<double>(ab);
    }
  }
  const float ratio = static_cast<float>(error_sum / reference_sum);
  return ratio * 100.0f;
}

int imgCountColours(const Image *image, float step) {
  if (!image) return 0;
  /* Grey pictures give 1-value tuples, the others up to 3 values; the
   * remaining places stay 0. */
  const int used = image->channels < 3 ? (image->channels > 0 ? image->channels : 0) : 3;
  const std::size_t count = static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height);
  std::vector<std::array<int, 3>> tuples(count, std::array<int, 3>{{0, 0, 0}});
  const std::size_t channels = static_cast<std::size_t>(image->channels);
  for (std::size_t i = 0; i < count; ++i)
    for (int k = 0; k < used; ++k)
      tuples[i][k] =
          truncate_to_int(static_cast<double>(image->pixels[i * channels + static_cast<std::size_t>(k)] / step) + 0.5);
  std::sort(tuples.begin(), tuples.end());
  int colours = 1;
  for (std::size_t i = 1; i < count; ++i)
    if (tuples[i] != tuples[i - 1]) ++colours;
  return colours;
}

}  // extern "C"
