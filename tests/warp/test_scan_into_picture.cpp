/* The scan written straight into a picture by several threads leaves the
 * canvas bit for bit as the single-threaded scan through the picture sink
 * does, with the same point count and EWA statistics, for every
 * reconstruction, trapezoid and thread count, on canvases larger and
 * smaller than the picture; so does the scan of the visible points alone,
 * which samples just the points that land on the canvas, and so do both on
 * threads kept waiting from scan to scan. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bmp_canvas.h"
#include "ewa.h"
#include "picture_sink.h"
#include "test_picture.h"
#include "warp.h"
#include "test_image_util.h"

namespace {

struct Case {
  int filter; /* 0 linear, 1 bilinear, 2 ewa */
  double value1, value2;
  int canvasWidth, canvasHeight;
};

/* A WarpSink that counts the points landing on the sink's canvas. */
struct LandingCount {
  PictureSink *sink;
  long long points;
};
void countLanding(void *context, int x, int y, const float *) {
  LandingCount *count = static_cast<LandingCount *>(context);
  const long long cx = static_cast<long long>(x) + count->sink->ox, cy = static_cast<long long>(y) + count->sink->oy;
  if (cx >= 0 && cy >= 0 && cx < count->sink->canvas->width && cy < count->sink->canvas->height) ++count->points;
}

Image *blackCanvas(int width, int height) {
  Image *canvas = imgNew(width, height, 3);
  canvasFill(canvas, 0.0f, 0.0f, 0.0f);
  return canvas;
}

}  // namespace

TEST(ScanIntoPicture, SameCanvasAsTheSingleThreadedScan) {
  ASSERT_TRUE(buildWeightTable());
  Image *picture = makeTestPicture(64);
  WarpWorkers *workers = warpWorkersNew(3);
  ASSERT_NE(workers, nullptr);
  const Case cases[] = {
      {0, 0.0, 0.0, 96, 96},   {1, 0.5, 0.5, 128, 64}, {2, 0.25, 0.9, 96, 64},
      {2, 1.0, 0.0, 200, 80},  {2, 0.3, 0.6, 40, 30}, /* smaller than the picture: clipped */
      {0, 0.7, 0.95, 160, 64},
      /* far smaller than the trapezoid: most rows and columns lie outside */
      {1, 1.0, 0.3, 7, 5},     {2, 0.9, 0.1, 13, 11},
  };
  for (const Case &c : cases) {
    WarpRequest request = {};
    request.picture = picture;
    request.value1 = c.value1;
    request.value2 = c.value2;
    request.linearOn = c.filter == 0;
    request.bilinearOn = c.filter == 1;
    request.ewaOn = c.filter == 2;
    request.threads = 1;
    EwaStats expectedStats = {0, 0, 0};
    request.ewaStats = &expectedStats;
    Image *expected = blackCanvas(c.canvasWidth, c.canvasHeight);
    PictureSink expectedSink;
    pictureSinkInit(&expectedSink, expected, picture->width, picture->height);
    const long long expectedPoints = warpScan(&request, pictureSinkPoint, &expectedSink);
    ASSERT_GT(expectedPoints, 0);
    LandingCount landing = {&expectedSink, 0};
    request.ewaStats = nullptr;
    warpScan(&request, countLanding, &landing);
    ASSERT_GT(landing.points, 0);

    for (int threads : {1, 2, 3, 8}) {
      SCOPED_TRACE(testing::Message() << "filter " << c.filter << " values " << c.value1 << " " << c.value2
                                      << " threads " << threads);
      request.threads = threads;
      EwaStats stats = {0, 0, 0};
      request.ewaStats = &stats;
      Image *canvas = blackCanvas(c.canvasWidth, c.canvasHeight);
      PictureSink sink;
      pictureSinkInit(&sink, canvas, picture->width, picture->height);
      EXPECT_EQ(expectedPoints, warpScanIntoPicture(&request, &sink));
      const size_t bytes = sizeof(float) * 3 * static_cast<size_t>(c.canvasWidth) * c.canvasHeight;
      EXPECT_EQ(0, std::memcmp(expected->pixels, canvas->pixels, bytes));
      EXPECT_EQ(expectedStats.samples, stats.samples);
      EXPECT_EQ(expectedStats.boxTexels, stats.boxTexels);
      EXPECT_EQ(expectedStats.weightedTexels, stats.weightedTexels);
      imgFree(canvas);

      request.ewaStats = nullptr;
      Image *visible = blackCanvas(c.canvasWidth, c.canvasHeight);
      PictureSink visibleSink;
      pictureSinkInit(&visibleSink, visible, picture->width, picture->height);
      EXPECT_EQ(landing.points, warpScanVisibleIntoPicture(&request, &visibleSink));
      EXPECT_EQ(0, std::memcmp(expected->pixels, visible->pixels, bytes)) << "visible points only";
      imgFree(visible);
    }

    /* The same workers for every case: each scan starts from their state
     * after the one before. */
    const size_t bytes = sizeof(float) * 3 * static_cast<size_t>(c.canvasWidth) * c.canvasHeight;
    request.threads = 1; /* the workers' count applies */
    request.workers = workers;
    for (bool visibleOnly : {false, true}) {
      SCOPED_TRACE(testing::Message() << "filter " << c.filter << " values " << c.value1 << " " << c.value2
                                      << " kept workers" << (visibleOnly ? ", visible points only" : ""));
      EwaStats stats = {0, 0, 0};
      request.ewaStats = visibleOnly ? nullptr : &stats;
      Image *canvas = blackCanvas(c.canvasWidth, c.canvasHeight);
      PictureSink sink;
      pictureSinkInit(&sink, canvas, picture->width, picture->height);
      EXPECT_EQ(visibleOnly ? landing.points : expectedPoints,
                visibleOnly ? warpScanVisibleIntoPicture(&request, &sink) : warpScanIntoPicture(&request, &sink));
      EXPECT_EQ(0, std::memcmp(expected->pixels, canvas->pixels, bytes));
      if (!visibleOnly) {
        EXPECT_EQ(expectedStats.samples, stats.samples);
        EXPECT_EQ(expectedStats.boxTexels, stats.boxTexels);
        EXPECT_EQ(expectedStats.weightedTexels, stats.weightedTexels);
      }
      imgFree(canvas);
    }
    request.workers = nullptr;
    imgFree(expected);
  }
  warpWorkersFree(workers);
  imgFree(picture);
  freeWeightTable();
}

TEST(ScanIntoPicture, ScansNothingWithoutASceneToScan) {
  Image *picture = makeTestPicture(16);
  Image *canvas = blackCanvas(32, 32);
  PictureSink sink;
  pictureSinkInit(&sink, canvas, 16, 16);
  WarpRequest request = {};
  request.picture = picture;
  request.threads = 4;
  EXPECT_EQ(0, warpScanIntoPicture(&request, &sink)); /* no reconstruction */
  request.linearOn = 1;
  request.value2 = 1.0; /* the top edge is a point: singular map */
  EXPECT_EQ(0, warpScanIntoPicture(&request, &sink));
  EXPECT_EQ(0, warpScanIntoPicture(nullptr, &sink));
  EXPECT_EQ(0, warpScanIntoPicture(&request, nullptr));
  imgFree(canvas);
  imgFree(picture);
}

/* A canvas kept as BMP bytes gives the very file that the float canvas
 * written with imgWriteBMP gives, outline included, for every
 * reconstruction, trapezoid, clipping and thread count; read back, it is the
 * picture that file reads as. */
TEST(ScanIntoPicture, BmpCanvasWritesTheFileOfTheFloatCanvas) {
  ASSERT_TRUE(buildWeightTable());
  Image *picture = makeTestPicture(64);
  const Case cases[] = {
      {0, 0.0, 0.0, 96, 96},  {1, 0.5, 0.5, 130, 64}, {2, 0.25, 0.9, 97, 64},
      {2, 1.0, 0.0, 201, 80}, {2, 0.3, 0.6, 41, 30},  {1, 0.7, 0.95, 159, 63},
  };
  const char *floatPath = "scan_test_float.bmp";
  const char *bytePath = "scan_test_bytes.bmp";
  for (const Case &c : cases) {
    for (int threads : {1, 3}) {
      SCOPED_TRACE(testing::Message() << "filter " << c.filter << " values " << c.value1 << " " << c.value2
                                      << " canvas " << c.canvasWidth << "x" << c.canvasHeight << " threads "
                                      << threads);
      WarpRequest request = {};
      request.picture = picture;
      request.value1 = c.value1;
      request.value2 = c.value2;
      request.linearOn = c.filter == 0;
      request.bilinearOn = c.filter == 1;
      request.ewaOn = c.filter == 2;
      request.threads = threads;

      Image *expected = blackCanvas(c.canvasWidth, c.canvasHeight);
      PictureSink floatSink;
      pictureSinkInit(&floatSink, expected, picture->width, picture->height);
      const long long points = warpScanIntoPicture(&request, &floatSink);
      ASSERT_GT(points, 0);
      drawTrapezoidOutline(&floatSink, picture->width, picture->height, c.value1, c.value2);

      BmpCanvas *canvas = bmpCanvasNew(c.canvasWidth, c.canvasHeight);
      ASSERT_NE(canvas, nullptr);
      PictureSink byteSink;
      pictureSinkInitBmp(&byteSink, canvas, picture->width, picture->height);
      EXPECT_EQ(points, warpScanIntoPicture(&request, &byteSink));
      drawTrapezoidOutline(&byteSink, picture->width, picture->height, c.value1, c.value2);

      testing::internal::CaptureStdout();
      ASSERT_EQ(1, imgWriteBMP(floatPath, expected));
      ASSERT_EQ(1, bmpCanvasWrite(canvas, bytePath));
      EXPECT_EQ(std::string("imgWriteBMP: ") + floatPath + " successfuly generated\nimgWriteBMP: " + bytePath +
                    " successfuly generated\n",
                testing::internal::GetCapturedStdout());
      const std::vector<unsigned char> want = imgtest::read_file(floatPath);
      ASSERT_GT(want.size(), 54u); /* a header and rows */
      EXPECT_TRUE(want == imgtest::read_file(bytePath));

      Image *read = imgReadBMP(floatPath);
      Image *back = bmpCanvasToImage(canvas);
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(0, std::memcmp(read->pixels, back->pixels, sizeof(float) * 3 * c.canvasWidth * c.canvasHeight));
      imgFree(read);
      imgFree(back);
      bmpCanvasFree(canvas);
      imgFree(expected);
    }
  }
  std::remove(floatPath);
  std::remove(bytePath);
  imgFree(picture);
  freeWeightTable();
}

/* EWA filtering a picture's BMP bytes draws what it draws from the floats
 * imgReadBMP reads from the same file: the same points, colours and
 * statistics, on pictures whose rows carry padding bytes or none, with one
 * thread and with several. */
TEST(ScanIntoPicture, EwaOnTheFileBytesMatchesEwaOnTheFloats) {
  ASSERT_TRUE(buildWeightTable());
  struct Picture {
    int width, height;
    double value1, value2;
  };
  const Picture pictures[] = {{64, 64, 0.25, 0.9}, {6, 5, 0.5, 0.5}, {13, 7, 1.0, 0.2}, {32, 16, 0.0, 0.0}};
  const char *path = "scan_test_picture.bmp";
  for (const Picture &p : pictures) {
    Image *made = makeTestPicture(64);
    Image *source = imgNew(p.width, p.height, 3);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        float r, g, b;
        imgFetchPixel(made, (x * 5) % 64, (y * 3) % 64, &r, &g, &b);
        imgPutPixel(source, x, y, r, g, b);
      }
    testing::internal::CaptureStdout();
    ASSERT_EQ(1, imgWriteBMP(path, source));
    testing::internal::GetCapturedStdout();
    Image *floats = imgReadBMP(path);
    BmpCanvas *bytes = bmpCanvasRead(path);
    ASSERT_NE(floats, nullptr);
    ASSERT_NE(bytes, nullptr);
    for (int threads : {1, 3}) {
      SCOPED_TRACE(testing::Message() << p.width << "x" << p.height << " threads " << threads);
      WarpRequest request = {};
      request.picture = floats;
      request.value1 = p.value1;
      request.value2 = p.value2;
      request.ewaOn = 1;
      request.threads = threads;
      EwaStats expectedStats = {0, 0, 0};
      request.ewaStats = &expectedStats;
      Image *expected = blackCanvas(2 * p.width + 8, p.height + 4);
      PictureSink floatSink;
      pictureSinkInit(&floatSink, expected, p.width, p.height);
      const long long points = warpScanIntoPicture(&request, &floatSink);
      ASSERT_GT(points, 0);

      request.picture = nullptr;
      request.pictureBytes = bytes;
      EwaStats stats = {0, 0, 0};
      request.ewaStats = &stats;
      Image *canvas = blackCanvas(2 * p.width + 8, p.height + 4);
      PictureSink sink;
      pictureSinkInit(&sink, canvas, p.width, p.height);
      EXPECT_EQ(points, warpScanIntoPicture(&request, &sink));
      EXPECT_EQ(0, std::memcmp(expected->pixels, canvas->pixels,
                               sizeof(float) * 3 * static_cast<size_t>(canvas->width) * canvas->height));
      EXPECT_EQ(expectedStats.samples, stats.samples);
      EXPECT_EQ(expectedStats.boxTexels, stats.boxTexels);
      EXPECT_EQ(expectedStats.weightedTexels, stats.weightedTexels);
      /* The point samplers need the floats: bytes alone scan nothing. */
      request.ewaOn = 0;
      request.bilinearOn = 1;
      EXPECT_EQ(0, warpScanIntoPicture(&request, &sink));
      imgFree(canvas);
      imgFree(expected);
    }
    bmpCanvasFree(bytes);
    imgFree(floats);
    imgFree(source);
    imgFree(made);
  }
  std::remove(path);
  freeWeightTable();
}
