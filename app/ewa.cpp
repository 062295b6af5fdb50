#include "ewa.h"

#include <cmath>
#include <cstdlib>

#include "texel.h"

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

void limitAnisotropy(double gu[2], double gv[2]) {
  const double maxRatio = 5.0;
  const double Lu = std::sqrt(gu[0] * gu[0] + gu[1] * gu[1]);
  const double Lv = std::sqrt(gv[0] * gv[0] + gv[1] * gv[1]);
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

namespace {

template <bool Counting>
int filterEWA(const Image *picture, double u, double v, double Ux, double Uy, double Vx, double Vy, float colour[3],
              EwaStats *stats) {
  const float *table = weightTable;
  if (Counting) ++stats->samples;
  if (!table || picture->width <= 0 || picture->height <= 0) return 0;

  /* The ellipse A U^2 + B U V + C V^2 = F in texture space; the added 1 is the
   * unit-radius reconstruction filter. */
  double A = Vx * Vx + Vy * Vy + 1.0;
  double B = -2.0 * (Ux * Vx + Uy * Vy);
  double C = Ux * Ux + Uy * Uy + 1.0;
  double F = A * C - B * B / 4.0;

  /* Scale so that the quadratic form runs over the table's index space. */
  const double s = static_cast<double>(weightTableSize) / F;
  A *= s;
  B *= s;
  C *= s;
  F = weightTableSize;

  const double D = 4.0 * A * C - B * B;
  const double ru = 2.0 * std::sqrt(D * C * F) / D;
  const double rv = 2.0 * std::sqrt(D * A * F) / D;

  /* A position or ellipse that is not finite has no texels (and no box that
   * could be converted to indices). */
  const double umin0 = std::floor(u - ru), umax0 = std::ceil(u + ru);
  const double vmin0 = std::floor(v - rv), vmax0 = std::ceil(v + rv);
  if (!std::isfinite(umin0) || !std::isfinite(umax0) || !std::isfinite(vmin0) || !std::isfinite(vmax0)) return 0;

  /* Clamp to the picture in double so that every conversion is in range; a box
   * entirely outside the picture comes out empty. */
  const int W = picture->width;
  const int H = picture->height;
  const int umin = static_cast<int>(std::fmin(std::fmax(umin0, 0.0), static_cast<double>(W)));
  const int umax = static_cast<int>(std::fmax(std::fmin(umax0, W - 1.0), -1.0));
  const int vmin = static_cast<int>(std::fmin(std::fmax(vmin0, 0.0), static_cast<double>(H)));
  const int vmax = static_cast<int>(std::fmax(std::fmin(vmax0, H - 1.0), -1.0));
  if (umin > umax || vmin > vmax) return 0;
  if (Counting) stats->boxTexels += static_cast<long long>(umax - umin + 1) * (vmax - vmin + 1);

  float sumR = 0.0f, sumG = 0.0f, sumB = 0.0f;
  double weightSum = 0.0;
  int used = 0;
  const double ddq = 2.0 * A;
  const double U = umin - u;
  const int channels = picture->channels;
  const float *pixels = picture->pixels;

  for (int t = vmin; t <= vmax; ++t) {
    const double V = t - v;
    double dq = A * (2.0 * U + 1.0) + B * V;
    double q = (C * V + B * U) * V + A * U * U;
    const long long rowStart = static_cast<long long>(t) * W;
    for (int k = umin; k <= umax; ++k) {
      if (q < F) {
        int index = static_cast<int>(1023.0 * (q / F));
        /* Rounding in the incremental form can leave q a hair below 0. */
        if (index < 0) index = 0;
        const float weight = table[index];
        float r = 0.0f, g = 0.0f, b = 0.0f;
        if (channels == 3) {
          const float *p = pixels + (rowStart + k) * 3;
          r = p[0];
          g = p[1];
          b = p[2];
        } else if (channels == 1) {
          r = g = b = pixels[rowStart + k];
        }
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
  if (Counting) stats->weightedTexels += used;

  if (weightSum > 0.0) {
    colour[0] = static_cast<float>(sumR / weightSum);
    colour[1] = static_cast<float>(sumG / weightSum);
    colour[2] = static_cast<float>(sumB / weightSum);
    return used;
  }
  return 0;
}

}  // namespace

int sampleEWA(const Image *picture, double u, double v, double Ux, double Uy, double Vx, double Vy, float colour[3]) {
  return filterEWA<false>(picture, u, v, Ux, Uy, Vx, Vy, colour, nullptr);
}

int sampleEWAStats(const Image *picture, double u, double v, double Ux, double Uy, double Vx, double Vy,
                   float colour[3], EwaStats *stats) {
  if (!stats) return filterEWA<false>(picture, u, v, Ux, Uy, Vx, Vy, colour, nullptr);
  return filterEWA<true>(picture, u, v, Ux, Uy, Vx, Vy, colour, stats);
}
