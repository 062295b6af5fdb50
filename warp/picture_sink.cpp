#include "picture_sink.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "warp.h"

void pictureSinkInit(PictureSink *sink, Image *canvas, int width, int height) {
  sink->canvas = canvas;
  sink->bmp = nullptr;
  sink->ox = (canvas->width - width) / 2;
  sink->oy = (canvas->height - height) / 2;
}

void pictureSinkInitBmp(PictureSink *sink, BmpCanvas *canvas, int width, int height) {
  sink->canvas = nullptr;
  sink->bmp = canvas;
  sink->ox = (canvas->width - width) / 2;
  sink->oy = (canvas->height - height) / 2;
}

namespace {

/* The canvas a line is drawn on: its size and how a pixel is stored. */
struct LineCanvas {
  long long width, height;
  const PictureSink *sink;
  void put(int x, int y, const float colour[3]) const {
    if (sink->bmp)
      bmpCanvasPut(sink->bmp, x, y, colour);
    else
      imgPutPixel(sink->canvas, x, y, colour[0], colour[1], colour[2]);
  }
};

/* All pixels of the straight line from (x0, y0) to (x1, y1), both included. */
void drawLine(const LineCanvas *canvas, long long x0, long long y0, long long x1, long long y1, const float colour[3]) {
  /* The line stays within its end points' box, which can be far larger than
   * the canvas (the outline of a picture thousands of times wider): a box
   * that misses the canvas draws nothing, and a level or upright line only
   * its part on the canvas. */
  if (std::max(x0, x1) < 0 || std::max(y0, y1) < 0 || std::min(x0, x1) >= canvas->width ||
      std::min(y0, y1) >= canvas->height)
    return;
  if (y0 == y1 || x0 == x1) {
    const long long xa = std::max(std::min(x0, x1), 0LL), xb = std::min(std::max(x0, x1), canvas->width - 1LL);
    const long long ya = std::max(std::min(y0, y1), 0LL), yb = std::min(std::max(y0, y1), canvas->height - 1LL);
    for (long long y = ya; y <= yb; ++y)
      for (long long x = xa; x <= xb; ++x) canvas->put(static_cast<int>(x), static_cast<int>(y), colour);
    return;
  }
  const long long dx = std::llabs(x1 - x0);
  const long long dy = -std::llabs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  long long err = dx + dy;
  for (;;) {
    if (x0 >= 0 && y0 >= 0 && x0 < canvas->width && y0 < canvas->height)
      canvas->put(static_cast<int>(x0), static_cast<int>(y0), colour);
    if (x0 == x1 && y0 == y1) break;
    const long long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

}  // namespace

void pictureSinkPoint(void *context, int x, int y, const float colour[3]) {
  PictureSink *sink = static_cast<PictureSink *>(context);
  /* In 64 bits: x + ox cannot overflow. */
  const long long cx = static_cast<long long>(x) + sink->ox;
  const long long cy = static_cast<long long>(y) + sink->oy;
  if (sink->bmp) {
    BmpCanvas *bmp = sink->bmp;
    if (cx < 0 || cy < 0 || cx >= bmp->width || cy >= bmp->height) return;
    bmpCanvasPut(bmp, static_cast<int>(cx), static_cast<int>(cy), colour);
    return;
  }
  Image *canvas = sink->canvas;
  if (cx < 0 || cy < 0 || cx >= canvas->width || cy >= canvas->height) return;
  if (canvas->channels == 3) {
    /* The common case written directly, as imgPutPixel would store it. */
    float *p = canvas->pixels + (cy * canvas->width + cx) * 3;
    p[0] = colour[0];
    p[1] = colour[1];
    p[2] = colour[2];
    return;
  }
  imgPutPixel(canvas, static_cast<int>(cx), static_cast<int>(cy), colour[0], colour[1], colour[2]);
}

void canvasFill(Image *canvas, float r, float g, float b) {
  if (canvas->channels == 3) {
    const long long n = static_cast<long long>(canvas->width) * canvas->height;
    float *p = canvas->pixels;
    for (long long i = 0; i < n; ++i, p += 3) {
      p[0] = r;
      p[1] = g;
      p[2] = b;
    }
    return;
  }
  for (int y = 0; y < canvas->height; ++y)
    for (int x = 0; x < canvas->width; ++x) imgPutPixel(canvas, x, y, r, g, b);
}

void drawTrapezoidOutline(const PictureSink *sink, int width, int height, double value1, double value2) {
  /* Only the sliders' range makes a trapezoid (as for the scan). */
  if (!(value1 >= 0.0 && value1 <= 1.0 && value2 >= 0.0 && value2 <= 1.0)) return;
  double d, e;
  warpTrapezoid(width, value1, value2, &d, &e);
  const double W = width;
  const double H = height;
  const double vx[4] = {-d, W + d, W - e, e};
  const double vy[4] = {0.0, 0.0, H, H};

  long long px[4], py[4];
  for (int i = 0; i < 4; ++i) {
    px[i] = static_cast<long long>(std::floor(vx[i] + sink->ox));
    py[i] = static_cast<long long>(std::floor(vy[i] + sink->oy));
  }
  const float yellow[3] = {1.0f, 1.0f, 0.0f};
  LineCanvas canvas{0, 0, sink};
  canvas.width = sink->bmp ? sink->bmp->width : sink->canvas->width;
  canvas.height = sink->bmp ? sink->bmp->height : sink->canvas->height;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    drawLine(&canvas, px[i], py[i], px[j], py[j], yellow);
  }
}
