/* The fixture of the Qv tests: canvases made through the recording drivers
 * are destroyed after each test, and the log starts empty. */
#ifndef QV_TEST_FIXTURE_H
#define QV_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <string>
#include <vector>

#include "qv.h"
#include "recording_driver.h"

class QvTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (QvImage *image : images) qvKillImage(image);
    for (QvCanvas *canvas : canvases) qvKillCanvas(canvas);
    qvActivate(nullptr);
  }
  /* A canvas of driver on a new surface (kept for the test's length). */
  QvCanvas *make(char driver = 'A', TestSurface surface = TestSurface()) {
    surfaces.push_back(surface);
    QvCanvas *canvas = qvCreateCanvas(recording_context(driver), &surfaces.back());
    if (canvas) canvases.push_back(canvas);
    return canvas;
  }
  /* A canvas made, activated and with a clean log. */
  QvCanvas *active(char driver = 'A', TestSurface surface = TestSurface()) {
    QvCanvas *canvas = make(driver, surface);
    EXPECT_EQ(0, qvActivate(canvas));
    clear_log();
    return canvas;
  }
  QvImage *image(int w, int h) {
    QvImage *made = qvCreateImage(w, h);
    if (made) images.push_back(made);
    return made;
  }
  std::vector<std::string> log() const { return driver_log(); }

  std::deque<TestSurface> surfaces;
  std::vector<QvCanvas *> canvases;
  std::vector<QvImage *> images;
};

inline std::vector<std::string> lines(std::initializer_list<const char *> texts) {
  return std::vector<std::string>(texts.begin(), texts.end());
}

#endif
