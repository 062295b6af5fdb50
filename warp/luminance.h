/* The luminance of an RGB colour: one weighted sum, with the two sets of
 * weights the warp library uses. Grey pictures store BT.709 luminance
 * (imgPutPixel on a grey picture, imgToGrey, imgDifference's brightening);
 * the quality metrics measure on BT.601 luminance, the one their figures
 * are given in. */
#ifndef ZAM_APP_LUMINANCE_H
#define ZAM_APP_LUMINANCE_H

namespace luma {

/* The weights of R, G and B. */
struct Weights {
  float r, g, b;
};

constexpr Weights bt709 = {0.2126f, 0.7152f, 0.0722f};
constexpr Weights bt601 = {0.299f, 0.587f, 0.114f};

/* w.r R + w.g G + w.b B, in single precision and in that order. */
inline float of(const Weights &w, float r, float g, float b) { return w.r * r + w.g * g + w.b * b; }

}  // namespace luma

#endif
