/*
 * Computes reference colours for a projective warp by averaging many bilinear reads of the source,
 * taken at jittered, stratified positions around each destination point and carried back through
 * the stored inverse map. prepare fills a Warp once; colourAt and both renderers only read it
 * afterwards. renderAtScanPositions walks the trapezoid row by row, writes through the sink and
 * records in covered which canvas pixels it touched. renderAtCanvasPixels then recolours exactly
 * those pixels, sampling at whole canvas positions, so it is called after the scan with the same
 * sink.
 */
#include "ground_truth.h"

#include <cmath>

#include "samplers.h"
#include "warp.h"

namespace truth {

namespace {

/* A fixed jitter in [0, 1) for sample (i, j) of pixel (px, py): the same
 * reference on every run and build. */
double jitter(unsigned px, unsigned py, unsigned i, unsigned j, unsigned axis) {
  // The hash mixes all five keys, so each sample and each axis gets its own value.
  unsigned h = px * 0x9E3779B1u ^ (py + 0x7F4A7C15u) * 0x85EBCA77u ^ (i * 31u + j * 131u + axis * 7919u) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // The top 24 bits scaled by 2^-24 give a value from 0 up to 16777215/16777216, never 1.
  return (h >> 8) * (1.0 / 16777216.0);
}

}  // namespace

bool prepare(Warp *warp, const Image *picture, double value1, double value2, int samples) {
  if (!warp || !picture || picture->width <= 0 || picture->height <= 0 || samples < 1) return false;
  // The negated range test also rejects a NaN value.
  if (!(value1 >= 0.0 && value1 <= 1.0 && value2 >= 0.0 && value2 <= 1.0)) return false;
  if (!warpInverseMap(picture->width, picture->height, value1, value2, warp->inverse)) return false;
  // The warp is written only after every check passes, so a failed call leaves it as it was.
  warp->picture = picture;
  warp->value1 = value1;
  warp->value2 = value2;
  warp->samples = samples;
  return true;
}

void colourAt(const Warp &warp, double x, double y, float colour[3]) {
  const double *h = warp.inverse;
  const int s = warp.samples;
  /* The jitter is keyed by the point's position, so neighbouring points
   * do not share a pattern. */
  const unsigned px = static_cast<unsigned>(static_cast<long long>(std::floor(x * 4.0)));
  // The key is in quarter pixels: x = 2.3 gives px = 9, and a negative floor wraps modulo 2^32 in
  // the unsigned conversion.
  const unsigned py = static_cast<unsigned>(static_cast<long long>(std::floor(y * 4.0)));
  double sum[3] = {0.0, 0.0, 0.0};
  for (int j = 0; j < s; ++j) {
    for (int i = 0; i < s; ++i) {
      // Cell i of s spans [x - 0.5 + i/s, x - 0.5 + (i+1)/s); with s = 16, i = 0 and jitter 0.5,
      // sx = x - 0.46875.
      const double sx = x - 0.5 + (i + jitter(px, py, static_cast<unsigned>(i), static_cast<unsigned>(j), 0)) / s;
      const double sy = y - 0.5 + (j + jitter(px, py, static_cast<unsigned>(i), static_cast<unsigned>(j), 1)) / s;
      const double X = h[0] * sx + h[1] * sy + h[2];
      const double Y = h[3] * sx + h[4] * sy + h[5];
      const double Z = h[6] * sx + h[7] * sy + h[8];
      float c[3] = {0.0f, 0.0f, 0.0f};
      sampleBilinear(warp.picture, c, X / Z, Y / Z);
      sum[0] += c[0];
      sum[1] += c[1];
      sum[2] += c[2];
    }
  }
  const double n = static_cast<double>(s) * s;
  for (int k = 0; k < 3; ++k) colour[k] = static_cast<float>(sum[k] / n);
}

long long renderAtScanPositions(const Warp &warp, PictureSink *sink, std::vector<unsigned char> *covered) {
  if (!warp.picture || !sink || !sink->canvas) return 0;
  const Image *canvas = sink->canvas;
  if (covered) covered->assign(static_cast<size_t>(canvas->width) * static_cast<size_t>(canvas->height), 0);
  double d, e;
  warpTrapezoid(warp.picture->width, warp.value1, warp.value2, &d, &e);
  const double W = warp.picture->width, H = warp.picture->height;
  long long count = 0;
  for (int row = 0; row < warp.picture->height; ++row) {
    const double y = row;
    const double left = y * ((d + e) / H) - d;
    const double right = W + (d - y * ((d + e) / H));
    for (double x = left; x < right; x += 1.0) {
      float colour[3];
      colourAt(warp, x, y, colour);
      // Truncation goes toward zero, so x = -0.4 lands in column 0 like x = 0.4.
      const int ix = static_cast<int>(x);
      pictureSinkPoint(sink, ix, row, colour);
      const int cx = ix + sink->ox, cy = row + sink->oy;
      if (covered && cx >= 0 && cy >= 0 && cx < canvas->width && cy < canvas->height)
        (*covered)[static_cast<size_t>(cy) * static_cast<size_t>(canvas->width) + static_cast<size_t>(cx)] = 1;
      // Points that fall off the canvas still count.
      ++count;
    }
  }
  return count;
}

void renderAtCanvasPixels(const Warp &warp, PictureSink *sink, const std::vector<unsigned char> &covered) {
  if (!warp.picture || !sink || !sink->canvas) return;
  Image *canvas = sink->canvas;
  // A covered vector of the wrong size writes nothing.
  if (covered.size() != static_cast<size_t>(canvas->width) * static_cast<size_t>(canvas->height)) return;
  for (int j = 0; j < canvas->height; ++j) {
    for (int i = 0; i < canvas->width; ++i) {
      if (!covered[static_cast<size_t>(j) * static_cast<size_t>(canvas->width) + static_cast<size_t>(i)]) continue;
      float colour[3];
      colourAt(warp, i - sink->ox, j - sink->oy, colour);
      imgPutPixel(canvas, i, j, colour[0], colour[1], colour[2]);
    }
  }
}

}  // namespace truth
