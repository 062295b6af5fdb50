/* Both canvases read back after a real repaint: the left canvas shows the
 * padded picture at the projection's offsets, the right canvas what the warp
 * library and zamwarp compute for the same picture, reconstruction and values
 * (in each of the program's ways of drawing it), the textured quadrilateral
 * of "OpenGL", and the yellow outlines. */
#include <algorithm>
#include <cmath>

#include "canvas_drawing.h"
#include "open_command.h"
#include "picture_sink.h"
#include "test_picture.h"
#include "texwarp_test_fixture.h"

using namespace texwarp_test;

namespace {

std::string test_picture_file() {
  static std::string path;
  if (path.empty()) {
    ImagePtr picture(makeTestPicture(256));
    path = write_bmp("test_picture_256.bmp", picture.get());
  }
  return path;
}

/* GL_LINEAR filtering of the picture at texture coordinates (s, t), texel
 * centres at (i + 0.5)/size, for positions away from the picture's edges. */
void texture_colour(const Image *picture, double s, double t, unsigned char out[3]) {
  const double u = s * picture->width - 0.5, v = t * picture->height - 0.5;
  const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
  const double a = u - i, b = v - j;
  float c00[3], c10[3], c01[3], c11[3];
  imgFetchPixel(picture, i, j, &c00[0], &c00[1], &c00[2]);
  imgFetchPixel(picture, i + 1, j, &c10[0], &c10[1], &c10[2]);
  imgFetchPixel(picture, i, j + 1, &c01[0], &c01[1], &c01[2]);
  imgFetchPixel(picture, i + 1, j + 1, &c11[0], &c11[1], &c11[2]);
  for (int k = 0; k < 3; ++k) {
    const double value = (1 - a) * (1 - b) * c00[k] + a * (1 - b) * c10[k] + (1 - a) * b * c01[k] + a * b * c11[k];
    out[k] = static_cast<unsigned char>(std::floor(value * 255.0 + 0.5));
  }
}

/* What zamwarp renders for the picture file input, filter and values, as
 * the picture that its output file reads as (each byte b as b/255, so that
 * the expected bytes are the file's own). */
ImagePtr zamwarp_canvas(const std::string &input, WarpFilter filter, double value1, double value2) {
  const char *name = filter == WARP_LINEAR ? "linear" : filter == WARP_BILINEAR ? "bilinear" : "ewa";
  const std::string output = temp_file("zamwarp_canvas.bmp");
  EXPECT_EQ(0, run_zamwarp(input, output, name, value1, value2, false));
  ImagePtr canvas(imgReadBMP(output.c_str()));
  EXPECT_NE(nullptr, canvas);
  return canvas ? std::move(canvas) : black_canvas();
}

}  // namespace

/* Pictures whose padded sides are not the start-up frame's 256, opened one
 * after another: each is placed in the middle of both canvases, whatever
 * the picture before it was. A side larger than the canvas gives a negative
 * offset, and the left canvas still shows the part of the picture that
 * falls on it. The left canvas is the padded picture at the offsets, pixel
 * for pixel; the right one is what zamwarp renders for the same picture,
 * filter and values, pixel for pixel. */
TEST_F(TexwarpTest, BothCanvasesShowAPictureOfAnySizeInTheirMiddle) {
  struct Case {
    int width, height;               /* the file's picture */
    int padded_width, padded_height; /* the picture shown */
    int ox, oy;                      /* where its lower left lies on a 384 x 384 canvas */
    int linear, bilinear, ewa;
    double value1, value2;
  };
  const Case cases[] = {
      {300, 200, 512, 256, -64, 64, 1, 0, 0, 0.0, 0.0},
      {1024, 1024, 1024, 1024, -320, -320, 0, 1, 0, 0.25, 0.5},
      {300, 200, 512, 256, -64, 64, 0, 0, 1, 0.3, 0.2},
      {1024, 1024, 1024, 1024, -320, -320, 1, 0, 0, 0.0, 0.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << ", flags " << c.linear << c.bilinear << c.ewa
                                      << ", values " << c.value1 << ", " << c.value2);
    ImagePtr picture = ramp_picture(c.width, c.height);
    const std::string input = write_bmp("any_size.bmp", picture.get());
    ASSERT_EQ(1, open_picture_file(input.c_str()));
    ASSERT_EQ(c.padded_width, texwarp.picture->width);
    ASSERT_EQ(c.padded_height, texwarp.picture->height);
    use_flags(c.linear, c.bilinear, c.ewa, 0);
    texwarp.value1 = c.value1;
    texwarp.value2 = c.value2;
    repaint(texwarp.leftCanvas);
    repaint(texwarp.rightCanvas);

    const Shot left = read_canvas(texwarp.leftCanvas);
    ASSERT_EQ(canvas_side, left.width);
    ASSERT_EQ(canvas_side, left.height);
    ImagePtr left_expected = expected_left_at(c.ox, c.oy);
    ImagePtr left_outline = outline_mask_at(c.padded_width, c.padded_height, 0.0, 0.0, c.ox, c.oy);
    EXPECT_EQ(0, picture_mismatches(left, left_expected.get(), left_outline.get(), 0, "left canvas"));
    EXPECT_EQ(0, outline_mismatches(left, left_outline.get(), "left outline"));
    /* The picture's own corners on the canvas, and the padding's black band
     * beside its right edge. */
    if (c.ox < 0) {
      EXPECT_FALSE(left.black(0, std::max(c.oy, 0) + 1)) << "the picture reaches the canvas's left edge";
    }
    if (c.padded_width > c.width) {
      EXPECT_TRUE(left.black(c.ox + c.width + 5, c.oy + 20));
      EXPECT_FALSE(left.black(c.ox + c.width - 1, c.oy + 20));
    }

    const Shot right = read_canvas(texwarp.rightCanvas);
    ImagePtr right_expected = zamwarp_canvas(input, warpFilterOf(c.linear, c.bilinear, c.ewa), c.value1, c.value2);
    ImagePtr right_outline = outline_mask_at(c.padded_width, c.padded_height, c.value1, c.value2, c.ox, c.oy);
    EXPECT_EQ(0, picture_mismatches(right, right_expected.get(), right_outline.get(), 0, "right canvas"));
    EXPECT_EQ(0, outline_mismatches(right, right_outline.get(), "right outline"));
  }
}

/* The right canvas is what the warp library computes, pixel for pixel, in
 * the program's own way of drawing it (the canvas image); the two ways of
 * sending points instead leave GL to round their float colours to bytes,
 * which may differ by one level. */
TEST_F(TexwarpTest, RightCanvasEqualsTheWarpLibrary) {
  ASSERT_EQ(1, open_picture_file(test_picture_file().c_str()));
  struct Case {
    int linear, bilinear, ewa;
    double value1, value2;
  };
  const Case cases[] = {
      {1, 0, 0, 0.0, 0.0},  {1, 0, 0, 0.25, 0.5}, {0, 1, 0, 0.5, 0.5},
      {0, 0, 1, 0.3, 0.2},  {0, 0, 1, 0.0, 0.0}, /* two flags: "Linear" wins over "Bilinear" */
      {1, 1, 0, 0.1, 0.9},                       /* no reconstruction: the outline alone */
      {0, 0, 0, 0.25, 0.5},                      /* the top edge collapsed: the map is singular, the outline alone */
      {1, 0, 0, 0.2, 1.0},
      {0, 1, 0, 1.0, 0.0}, /* the trapezoid far wider than the canvas */
  };
  const PointSubmission before = pointSubmission();
  struct Way {
    PointSubmission way;
    const char *name;
    int tolerance;
  };
  const Way ways[] = {{submitCanvasImage, " canvas image", 0}, {submitVertexCalls, " vertex calls", 1},
                      {submitVertexArrays, " arrays", 1}};
  for (const Case &c : cases) {
    for (const Way &way : ways) {
      SCOPED_TRACE(::testing::Message() << "flags " << c.linear << c.bilinear << c.ewa << " values " << c.value1 << ", "
                                        << c.value2 << way.name);
      setPointSubmission(way.way);
      use_flags(c.linear, c.bilinear, c.ewa, 0);
      texwarp.value1 = c.value1;
      texwarp.value2 = c.value2;
      repaint(texwarp.rightCanvas);
      Shot shot = read_canvas(texwarp.rightCanvas);
      ImagePtr expected = expected_right();
      ImagePtr mask = outline_mask(256, 256, c.value1, c.value2);
      EXPECT_EQ(0, picture_mismatches(shot, expected.get(), mask.get(), way.tolerance, "right canvas"));
      EXPECT_EQ(0, outline_mismatches(shot, mask.get(), "right outline"));
    }
  }
  setPointSubmission(before);
}

/* With both values 0 the map is the identity: "Linear" repeats the left
 * canvas pixel for pixel. */
TEST_F(TexwarpTest, LinearAtRestRepeatsTheLeftCanvas) {
  ASSERT_EQ(1, open_picture_file(test_picture_file().c_str()));
  use_flags(1, 0, 0, 0);
  repaint(texwarp.leftCanvas);
  repaint(texwarp.rightCanvas);
  Shot left = read_canvas(texwarp.leftCanvas);
  Shot right = read_canvas(texwarp.rightCanvas);
  EXPECT_EQ(left.rgb, right.rgb);
}

TEST_F(TexwarpTest, OpenGLDrawsTheTexturedQuadrilateral) {
  ImagePtr picture = ramp_picture(256, 256);
  ASSERT_EQ(1, open_picture_file(write_bmp("ramp_256.bmp", picture.get()).c_str()));
  use_flags(0, 0, 0, 1);

  /* At rest s = x/256, t = y/256: the square matches the left canvas. */
  repaint(texwarp.rightCanvas);
  ImagePtr mask = outline_mask(256, 256, 0.0, 0.0);
  ImagePtr left = expected_left();
  EXPECT_EQ(0, picture_mismatches(read_canvas(texwarp.rightCanvas), left.get(), mask.get(), 1, "textured square"));

  /* value1 0.25, value2 0.5: d = e = 64, s = (x + 64)/384, t = y/256; the
   * picture is cut by the trapezoid, not mapped onto it. */
  texwarp.value1 = 0.25;
  texwarp.value2 = 0.5;
  repaint(texwarp.rightCanvas);
  Shot shot = read_canvas(texwarp.rightCanvas);
  mask = outline_mask(256, 256, 0.25, 0.5);
  EXPECT_EQ(0, outline_mismatches(shot, mask.get(), "textured outline"));
  int checked = 0;
  for (int py = 8; py < 248; py += 24) {
    /* The trapezoid's edges at this height, in picture coordinates. */
    const double left_edge = -64.0 + py * (128.0 / 256.0), right_edge = 320.0 - py * (128.0 / 256.0);
    for (int px = static_cast<int>(left_edge) + 8; px < right_edge - 8; px += 29) {
      const int cx = px + 64, cy = py + 64;
      if (cx < 0 || cx >= canvas_side) continue;
      unsigned char expected[3];
      texture_colour(texwarp.picture, (px + 0.5 + 64.0) / 384.0, (py + 0.5) / 256.0, expected);
      const unsigned char *shown = shot.at(cx, cy);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(expected[k], shown[k], 2) << "at picture point " << px << "," << py << " channel " << k;
      ++checked;
    }
    /* Outside the trapezoid: nothing. */
    if (left_edge - 4 + 64 >= 0) {
      EXPECT_TRUE(shot.black(static_cast<int>(left_edge) - 4 + 64, py + 64)) << py;
    }
  }
  EXPECT_GT(checked, 50);
}
