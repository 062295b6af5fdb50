#include "ewa.h"

#include <cmath>
#include <cstdlib>

#include "ewa_batch.h"
#include "image_internal.h"
#include "texel.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

float *weightTable = nullptr;

}  // namespace

int buildWeightTable(void) {
  if (weightTable) return 1;
  float *table = static_cast<float *>(std::malloc(sizeof(float) * weightTableSize));
  if (!table) return 0;
  for (int i = 0; i < weightTableSize; ++i) {
    /* The radius is a single-precision value; the exponential is taken in double. */
    const float r = static_cast<float>(i) / static_cast<float>(weightTableSize - 1);
    table[i] = static_cast<float>(std::exp(-2.0 * static_cast<double>(r)));
  }
  weightTable = table;
  return 1;
}

void freeWeightTable(void) {
  std::free(weightTable);
  weightTable = nullptr;
}

const float *ewaWeightTable(void) { return weightTable; }

/* u = (h00 x + h01 y + h02) / w and v = (h10 x + h11 y + h12) / w with
 * w = h20 x + h21 y + h22, differentiated exactly. */
void mapGradients(const Matrix3 Hinv, int x, int y, double gu[2], double gv[2]) {
  const double h00 = Hinv[0], h01 = Hinv[1], h02 = Hinv[2];
  const double h10 = Hinv[3], h11 = Hinv[4], h12 = Hinv[5];
  const double h20 = Hinv[6], h21 = Hinv[7], h22 = Hinv[8];
  const double dx = x;
  const double dy = y;
  const double w = h20 * dx + h21 * dy + h22;
  const double w2 = w * w;
  gu[0] = ((h00 * h21 - h01 * h20) * dy + h00 * h22 - h20 * h02) / w2;
  gu[1] = ((h01 * h20 - h00 * h21) * dx + h01 * h22 - h21 * h02) / w2;
  gv[0] = ((h10 * h21 - h11 * h20) * dy + h10 * h22 - h20 * h12) / w2;
  gv[1] = ((h11 * h20 - h10 * h21) * dx + h11 * h22 - h21 * h12) / w2;
}

namespace {

/* The anisotropy limit once the gradients' lengths Lu and Lv are known. */
inline void lengthenShorter(double gu[2], double gv[2], double Lu, double Lv) {
  const double maxRatio = 5.0;
  if (Lv < Lu) {
    if (Lv == 0.0) return;
    const double r = Lu / Lv;
    if (r > maxRatio) {
      const double s = r / maxRatio;
      gv[0] *= s;
      gv[1] *= s;
    }
  } else if (Lu < Lv) {
    if (Lu == 0.0) return;
    const double r = Lv / Lu;
    if (r > maxRatio) {
      const double s = r / maxRatio;
      gu[0] *= s;
      gu[1] *= s;
    }
  }
}

}  // namespace

void limitAnisotropy(double gu[2], double gv[2]) {
  const double Lu = std::sqrt(gu[0] * gu[0] + gu[1] * gu[1]);
  const double Lv = std::sqrt(gv[0] * gv[0] + gv[1] * gv[1]);
  lengthenShorter(gu, gv, Lu, Lv);
}

void ewaGradients(const Matrix3 Hinv, const int *columns, int y, int n, EwaPoint *points) {
  const double h00 = Hinv[0], h01 = Hinv[1], h02 = Hinv[2];
  const double h10 = Hinv[3], h11 = Hinv[4], h12 = Hinv[5];
  const double h20 = Hinv[6], h21 = Hinv[7], h22 = Hinv[8];
  const double dy = y;
  /* The numerators of du/dx and dv/dx depend on the row only. */
  const double nUx = (h00 * h21 - h01 * h20) * dy + h00 * h22 - h20 * h02;
  const double nVx = (h10 * h21 - h11 * h20) * dy + h10 * h22 - h20 * h12;
  int i = 0;
#if defined(__SSE2__) || defined(_M_X64)
  /* Two points at a time: each half of a register takes one point's
   * divisions and square roots, the same operations mapGradients and
   * limitAnisotropy do. */
  for (; i + 1 < n; i += 2) {
    double g[2][4];
    for (int j = 0; j < 2; ++j) {
      const double dx = columns[i + j];
      const double w = h20 * dx + h21 * dy + h22;
      g[j][0] = w * w;
      g[j][1] = (h01 * h20 - h00 * h21) * dx + h01 * h22 - h21 * h02;
      g[j][2] = (h11 * h20 - h10 * h21) * dx + h11 * h22 - h21 * h12;
    }
    double q[2][4], len[2][2];
    for (int j = 0; j < 2; ++j) {
      const __m128d w2 = _mm_set1_pd(g[j][0]);
      _mm_storeu_pd(q[j], _mm_div_pd(_mm_set_pd(nVx, nUx), w2));             /* Ux, Vx */
      _mm_storeu_pd(q[j] + 2, _mm_div_pd(_mm_set_pd(g[j][2], g[j][1]), w2)); /* Uy, Vy */
      const __m128d x = _mm_loadu_pd(q[j]), yv = _mm_loadu_pd(q[j] + 2);
      _mm_storeu_pd(len[j], _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(x, x), _mm_mul_pd(yv, yv)))); /* Lu, Lv */
    }
    for (int j = 0; j < 2; ++j) {
      double gu[2] = {q[j][0], q[j][2]};
      double gv[2] = {q[j][1], q[j][3]};
      lengthenShorter(gu, gv, len[j][0], len[j][1]);
      EwaPoint &p = points[i + j];
      p.Ux = gu[0];
      p.Uy = gu[1];
      p.Vx = gv[0];
      p.Vy = gv[1];
    }
  }
#endif
  for (; i < n; ++i) {
    double gu[2], gv[2];
    mapGradients(Hinv, columns[i], y, gu, gv);
    limitAnisotropy(gu, gv);
    EwaPoint &p = points[i];
    p.Ux = gu[0];
    p.Uy = gu[1];
    p.Vx = gv[0];
    p.Vy = gv[1];
  }
}

namespace {

/* The ellipse of one sample, scaled to the table's index space, and its
 * bounding box clamped to the picture. */
struct Ellipse {
  double A, B, C;
  int umin, umax, vmin, vmax;
};

const double ellipseF = weightTableSize;

inline double clampTo(double x, double low, double high) { return x < low ? low : x > high ? high : x; }

/* The ellipse's coefficients, scaled to the table's index space, and the
 * half-widths of its bounding box. */
struct Radii {
  double A, B, C, ru, rv;
};

Radii radiiOf(double Ux, double Uy, double Vx, double Vy) {
  /* The ellipse A U^2 + B U V + C V^2 = F in texture space; the added 1 is the
   * unit-radius reconstruction filter. */
  double A = Vx * Vx + Vy * Vy + 1.0;
  double B = -2.0 * (Ux * Vx + Uy * Vy);
  double C = Ux * Ux + Uy * Uy + 1.0;
  const double F0 = A * C - B * B / 4.0;

  /* Scale so that the quadratic form runs over the table's index space. */
  const double s = ellipseF / F0;
  A *= s;
  B *= s;
  C *= s;
  const double F = ellipseF;

  const double D = 4.0 * A * C - B * B;
  const double ru = 2.0 * std::sqrt(D * C * F) / D;
  const double rv = 2.0 * std::sqrt(D * A * F) / D;
  return Radii{A, B, C, ru, rv};
}

#if defined(__SSE2__) || defined(_M_X64)
/* radiiOf for two samples at once: the same operations in the same order on
 * each half of the registers, so the same results. */
void radiiOfTwo(const EwaPoint &p0, const EwaPoint &p1, Radii *r0, Radii *r1) {
  const __m128d Ux = _mm_set_pd(p1.Ux, p0.Ux), Uy = _mm_set_pd(p1.Uy, p0.Uy);
  const __m128d Vx = _mm_set_pd(p1.Vx, p0.Vx), Vy = _mm_set_pd(p1.Vy, p0.Vy);
  const __m128d one = _mm_set1_pd(1.0);
  __m128d A = _mm_add_pd(_mm_add_pd(_mm_mul_pd(Vx, Vx), _mm_mul_pd(Vy, Vy)), one);
  __m128d B = _mm_mul_pd(_mm_set1_pd(-2.0), _mm_add_pd(_mm_mul_pd(Ux, Vx), _mm_mul_pd(Uy, Vy)));
  __m128d C = _mm_add_pd(_mm_add_pd(_mm_mul_pd(Ux, Ux), _mm_mul_pd(Uy, Uy)), one);
  const __m128d F0 = _mm_sub_pd(_mm_mul_pd(A, C), _mm_div_pd(_mm_mul_pd(B, B), _mm_set1_pd(4.0)));
  const __m128d F = _mm_set1_pd(ellipseF);
  const __m128d s = _mm_div_pd(F, F0);
  A = _mm_mul_pd(A, s);
  B = _mm_mul_pd(B, s);
  C = _mm_mul_pd(C, s);
  const __m128d D = _mm_sub_pd(_mm_mul_pd(_mm_mul_pd(_mm_set1_pd(4.0), A), C), _mm_mul_pd(B, B));
  const __m128d two = _mm_set1_pd(2.0);
  const __m128d ru = _mm_div_pd(_mm_mul_pd(two, _mm_sqrt_pd(_mm_mul_pd(_mm_mul_pd(D, C), F))), D);
  const __m128d rv = _mm_div_pd(_mm_mul_pd(two, _mm_sqrt_pd(_mm_mul_pd(_mm_mul_pd(D, A), F))), D);
  double a[2], b[2], c[2], u[2], v[2];
  _mm_storeu_pd(a, A);
  _mm_storeu_pd(b, B);
  _mm_storeu_pd(c, C);
  _mm_storeu_pd(u, ru);
  _mm_storeu_pd(v, rv);
  *r0 = Radii{a[0], b[0], c[0], u[0], v[0]};
  *r1 = Radii{a[1], b[1], c[1], u[1], v[1]};
}
#else
void radiiOfTwo(const EwaPoint &p0, const EwaPoint &p1, Radii *r0, Radii *r1) {
  *r0 = radiiOf(p0.Ux, p0.Uy, p0.Vx, p0.Vy);
  *r1 = radiiOf(p1.Ux, p1.Uy, p1.Vx, p1.Vy);
}
#endif

/* The ellipse's box around (u, v), clamped to a width x height picture.
 * False when it has no texels: a position or ellipse that is not finite, or
 * a box outside the picture. */
bool boxOf(int width, int height, double u, double v, const Radii &r, Ellipse *e) {
  /* A position or ellipse that is not finite has no texels (and no box that
   * could be converted to indices). */
  const double umin0 = std::floor(u - r.ru), umax0 = std::ceil(u + r.ru);
  const double vmin0 = std::floor(v - r.rv), vmax0 = std::ceil(v + r.rv);
  if (!std::isfinite(umin0) || !std::isfinite(umax0) || !std::isfinite(vmin0) || !std::isfinite(vmax0)) return false;

  /* Clamp to the picture in double so that every conversion is in range; a box
   * entirely outside the picture comes out empty. (The bounds are finite, so
   * plain comparisons clamp them.) */
  const double W = width;
  const double H = height;
  e->umin = static_cast<int>(clampTo(umin0, 0.0, W));
  e->umax = static_cast<int>(clampTo(umax0, -1.0, W - 1.0));
  e->vmin = static_cast<int>(clampTo(vmin0, 0.0, H));
  e->vmax = static_cast<int>(clampTo(vmax0, -1.0, H - 1.0));
  e->A = r.A;
  e->B = r.B;
  e->C = r.C;
  return e->umin <= e->umax && e->vmin <= e->vmax;
}

/* False when the sample has no texels to visit: no table, an empty picture, a
 * position or ellipse that is not finite, or a box outside the picture. */
bool ellipseOf(int width, int height, double u, double v, double Ux, double Uy, double Vx, double Vy, Ellipse *e) {
  if (!weightTable || width <= 0 || height <= 0) return false;
  return boxOf(width, height, u, v, radiiOf(Ux, Uy, Vx, Vy), e);
}

/* Texels of a float picture: grey ones as three equal values, pictures of
 * other channel counts as black. */
struct FloatTexels {
  const float *pixels;
  int width;
  int channels;
  void fetch(int k, int t, float *r, float *g, float *b) const {
    const long long at = static_cast<long long>(t) * width + k;
    if (channels == 3) {
      const float *p = pixels + at * 3;
      *r = p[0];
      *g = p[1];
      *b = p[2];
    } else if (channels == 1) {
      *r = *g = *b = pixels[at];
    }
  }
};

/* Texels of a picture held as BMP bytes, each byte as b/255, the value the
 * float reader gives it. */
struct ByteTexels {
  const unsigned char *rows;
  std::size_t stride;
  void fetch(int k, int t, float *r, float *g, float *b) const {
    const unsigned char *p = rows + static_cast<std::size_t>(t) * stride + 3 * static_cast<std::size_t>(k);
    *r = zam_image::byte_value(p[2]);
    *g = zam_image::byte_value(p[1]);
    *b = zam_image::byte_value(p[0]);
  }
};

long long boxTexels(const Ellipse &e) { return static_cast<long long>(e.umax - e.umin + 1) * (e.vmax - e.vmin + 1); }

/* The weighted sums over the ellipse's box, one texel after the other. */
template <class Texels>
int accumulate(const Texels &texels, double u, double v, const Ellipse &e, float colour[3]) {
  const float *table = weightTable;
  const double A = e.A, B = e.B, C = e.C, F = ellipseF;
  float sumR = 0.0f, sumG = 0.0f, sumB = 0.0f;
  double weightSum = 0.0;
  int used = 0;
  const double ddq = 2.0 * A;
  const double U = e.umin - u;

  for (int t = e.vmin; t <= e.vmax; ++t) {
    const double V = t - v;
    double dq = A * (2.0 * U + 1.0) + B * V;
    double q = (C * V + B * U) * V + A * U * U;
    for (int k = e.umin; k <= e.umax; ++k) {
      if (q < F) {
        int index = static_cast<int>(1023.0 * (q / F));
        /* Rounding in the incremental form can leave q a hair below 0. */
        if (index < 0) index = 0;
        const float weight = table[index];
        float r = 0.0f, g = 0.0f, b = 0.0f;
        texels.fetch(k, t, &r, &g, &b);
        /* Products and sums in double, each sum rounded to float. */
        sumR = static_cast<float>(static_cast<double>(sumR) + static_cast<double>(weight) * r);
        sumG = static_cast<float>(static_cast<double>(sumG) + static_cast<double>(weight) * g);
        sumB = static_cast<float>(static_cast<double>(sumB) + static_cast<double>(weight) * b);
        weightSum += weight;
        ++used;
      }
      q += dq;
      dq += ddq;
    }
  }

  if (weightSum > 0.0) {
    colour[0] = static_cast<float>(sumR / weightSum);
    colour[1] = static_cast<float>(sumG / weightSum);
    colour[2] = static_cast<float>(sumB / weightSum);
    return used;
  }
  return 0;
}

int filterEWA(const Image *picture, double u, double v, double Ux, double Uy, double Vx, double Vy, float colour[3],
              EwaStats *stats) {
  if (stats) ++stats->samples;
  Ellipse e;
  if (!ellipseOf(picture->width, picture->height, u, v, Ux, Uy, Vx, Vy, &e)) return 0;
  const int used = accumulate(FloatTexels{picture->pixels, picture->width, picture->channels}, u, v, e, colour);
  if (stats) {
    stats->boxTexels += boxTexels(e);
    stats->weightedTexels += used;
  }
  return used;
}

}  // namespace

int sampleEWA(const Image *picture, double u, double v, double Ux, double Uy, double Vx, double Vy, float colour[3]) {
  return filterEWA(picture, u, v, Ux, Uy, Vx, Vy, colour, nullptr);
}

int sampleEWAStats(const Image *picture, double u, double v, double Ux, double Uy, double Vx, double Vy,
                   float colour[3], EwaStats *stats) {
  return filterEWA(picture, u, v, Ux, Uy, Vx, Vy, colour, stats);
}

/* Four samples share one pass over their weighted texels. First each sample's
 * texels inside its ellipse are gathered, weight and colour, into its own
 * lane of a four-wide table (entry j of lane L at 16 j + L, then the red,
 * green and blue entries 4, 8 and 12 floats further on); the shorter lanes
 * are padded with zero weights on black, which leave a sum as it is (the sums
 * are never -0). Then the four lanes' sums advance together, each with the
 * same double products and float roundings as the one-sample loop. */
namespace {

/* Samples whose box holds more texels than this are filtered on their own. */
const long long laneBoxLimit = 1024;
const int laneCount = 4;
const int entryFloats = 4 * laneCount;

/* Gathers one sample's weighted texels into its lane; returns their number.
 * rowOf(t) is the first texel of row t; column k of a row is at 3 k. */
template <class Row, class Value>
int gatherLane(Row rowOf, Value value, double u, double v, const Ellipse &e, float *lane) {
  const float *table = weightTable;
  const double A = e.A, B = e.B, C = e.C, F = ellipseF;
  const double ddq = 2.0 * A;
  const double U = e.umin - u;
  int n = 0;
  for (int t = e.vmin; t <= e.vmax; ++t) {
    const double V = t - v;
    double dq = A * (2.0 * U + 1.0) + B * V;
    double q = (C * V + B * U) * V + A * U * U;
    const auto *p = rowOf(t) + 3 * static_cast<std::size_t>(e.umin);
    const int count = e.umax - e.umin + 1;
    for (int k = 0; k < count; ++k, p += 3) {
      if (q < F) {
        int index = static_cast<int>(1023.0 * (q / F));
        if (index < 0) index = 0;
        float *entry = lane + static_cast<long>(n) * entryFloats;
        entry[0] = table[index];
        value(p, entry + laneCount);
        ++n;
      }
      q += dq;
      dq += ddq;
    }
  }
  return n;
}

/* Float RGB texels and BMP byte texels (B, G, R) into a lane's red, green
 * and blue entries. */
struct FloatValue {
  void operator()(const float *p, float *entry) const {
    entry[0] = p[0];
    entry[laneCount] = p[1];
    entry[2 * laneCount] = p[2];
  }
};
struct ByteValue {
  void operator()(const unsigned char *p, float *entry) const {
    entry[0] = zam_image::byte_value(p[2]);
    entry[laneCount] = zam_image::byte_value(p[1]);
    entry[2 * laneCount] = zam_image::byte_value(p[0]);
  }
};

/* The sums of four lanes over entries [0, n): sums[c][L] for the colours,
 * weights[L] for the weight sums. */
void sumLanes(const float *table, int n, float sums[3][laneCount], double weights[laneCount]) {
#if defined(__SSE2__) || defined(_M_X64)
  __m128 s[3][2];
  for (auto &c : s) c[0] = c[1] = _mm_setzero_ps();
  __m128d w0 = _mm_setzero_pd(), w1 = _mm_setzero_pd();
  for (int j = 0; j < n; ++j) {
    const float *entry = table + static_cast<long>(j) * entryFloats;
    const __m128 w = _mm_loadu_ps(entry);
    const __m128d wLow = _mm_cvtps_pd(w);
    const __m128d wHigh = _mm_cvtps_pd(_mm_movehl_ps(w, w));
    w0 = _mm_add_pd(w0, wLow);
    w1 = _mm_add_pd(w1, wHigh);
    for (int c = 0; c < 3; ++c) {
      const __m128 x = _mm_loadu_ps(entry + laneCount * (c + 1));
      const __m128d pLow = _mm_mul_pd(wLow, _mm_cvtps_pd(x));
      const __m128d pHigh = _mm_mul_pd(wHigh, _mm_cvtps_pd(_mm_movehl_ps(x, x)));
      s[c][0] = _mm_cvtpd_ps(_mm_add_pd(_mm_cvtps_pd(s[c][0]), pLow));
      s[c][1] = _mm_cvtpd_ps(_mm_add_pd(_mm_cvtps_pd(s[c][1]), pHigh));
    }
  }
  for (int c = 0; c < 3; ++c) {
    float low[4], high[4];
    _mm_storeu_ps(low, s[c][0]);
    _mm_storeu_ps(high, s[c][1]);
    sums[c][0] = low[0];
    sums[c][1] = low[1];
    sums[c][2] = high[0];
    sums[c][3] = high[1];
  }
  _mm_storeu_pd(weights, w0);
  _mm_storeu_pd(weights + 2, w1);
#else
  for (int L = 0; L < laneCount; ++L) {
    float r = 0.0f, g = 0.0f, b = 0.0f;
    double ws = 0.0;
    for (int j = 0; j < n; ++j) {
      const float *entry = table + static_cast<long>(j) * entryFloats + L;
      const double w = entry[0];
      r = static_cast<float>(static_cast<double>(r) + w * entry[laneCount]);
      g = static_cast<float>(static_cast<double>(g) + w * entry[2 * laneCount]);
      b = static_cast<float>(static_cast<double>(b) + w * entry[3 * laneCount]);
      ws += w;
    }
    sums[0][L] = r;
    sums[1][L] = g;
    sums[2][L] = b;
    weights[L] = ws;
  }
#endif
}

}  // namespace

void sampleEWABatch(const Image *picture, const BmpCanvas *bytes, const EwaPoint *points, int n, float *colours,
                    int *used, EwaStats *stats, EwaScratch *scratch) {
  const int width = bytes ? bytes->width : picture->width;
  const int height = bytes ? bytes->height : picture->height;
  const unsigned char *byteRows = bytes ? bytes->file + zam_image::bmp_header_size : nullptr;
  const std::size_t byteStride = bytes ? bytes->stride : 0;
  const bool lanes = bytes || picture->channels == 3;
  /* Samples waiting for a lane: their index and ellipse. */
  int waiting[laneCount];
  Ellipse ellipses[laneCount];
  int filled = 0;
  const size_t laneFloats = static_cast<size_t>(laneBoxLimit + 1) * entryFloats;
  if (scratch->lanes.size() < laneFloats) scratch->lanes.resize(laneFloats);
  float *table = scratch->lanes.data();

  auto gather = [&](const EwaPoint &p, const Ellipse &e, float *lane) {
    if (bytes)
      return gatherLane([&](int t) { return byteRows + static_cast<std::size_t>(t) * byteStride; }, ByteValue(), p.u,
                        p.v, e, lane);
    const float *pixels = picture->pixels;
    return gatherLane([&](int t) { return pixels + static_cast<std::size_t>(t) * width * 3; }, FloatValue(), p.u, p.v,
                      e, lane);
  };
  auto alone = [&](const EwaPoint &p, const Ellipse &e, float *colour) {
    if (bytes) return accumulate(ByteTexels{byteRows, byteStride}, p.u, p.v, e, colour);
    return accumulate(FloatTexels{picture->pixels, picture->width, picture->channels}, p.u, p.v, e, colour);
  };

  auto runLanes = [&](int count) {
    int counts[laneCount] = {0, 0, 0, 0};
    int longest = 0;
    for (int L = 0; L < count; ++L) {
      counts[L] = gather(points[waiting[L]], ellipses[L], table + L);
      longest = counts[L] > longest ? counts[L] : longest;
    }
    for (int L = 0; L < laneCount; ++L)
      for (int j = counts[L]; j < longest; ++j) {
        float *entry = table + static_cast<long>(j) * entryFloats + L;
        entry[0] = entry[laneCount] = entry[2 * laneCount] = entry[3 * laneCount] = 0.0f;
      }
    float sums[3][laneCount];
    double weights[laneCount];
    sumLanes(table, longest, sums, weights);
    for (int L = 0; L < count; ++L) {
      const int i = waiting[L];
      used[i] = 0;
      if (weights[L] > 0.0) {
        float *colour = colours + 3 * static_cast<size_t>(i);
        colour[0] = static_cast<float>(sums[0][L] / weights[L]);
        colour[1] = static_cast<float>(sums[1][L] / weights[L]);
        colour[2] = static_cast<float>(sums[2][L] / weights[L]);
        used[i] = counts[L];
      }
      if (stats) stats->weightedTexels += used[i];
    }
  };

  const bool filtering = weightTable && width > 0 && height > 0;
  Radii radii[2];
  for (int i = 0; i < n; ++i) {
    const EwaPoint &p = points[i];
    if (stats) ++stats->samples;
    used[i] = 0;
    if (!filtering) continue;
    /* The ellipses' arithmetic two samples at a time. */
    if (i % 2 == 0) radiiOfTwo(p, points[i + 1 < n ? i + 1 : i], &radii[0], &radii[1]);
    Ellipse e;
    if (!boxOf(width, height, p.u, p.v, radii[i % 2], &e)) continue;
    const long long box = boxTexels(e);
    if (stats) stats->boxTexels += box;
    if (!lanes || box > laneBoxLimit) {
      used[i] = alone(p, e, colours + 3 * static_cast<size_t>(i));
      if (stats) stats->weightedTexels += used[i];
      continue;
    }
    waiting[filled] = i;
    ellipses[filled] = e;
    if (++filled == laneCount) {
      runLanes(filled);
      filled = 0;
    }
  }
  if (filled > 0) runLanes(filled);
}
