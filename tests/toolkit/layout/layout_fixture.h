/* Opens the toolkit with the headless driver (average character width 6,
 * height 13, screen 1024 x 768, scroll bars 16). */
#ifndef ZAM_TEST_LAYOUT_FIXTURE_H
#define ZAM_TEST_LAYOUT_FIXTURE_H

#include <gtest/gtest.h>

#include "headless.h"
#include "headless_layout.h"
#include "layout.h"
#include "element.h"
#include "zam.h"

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, ZamOpen());
    headless_set_decoration(0, 0);
    headless_geometry_clear();
  }
  void TearDown() override {
    ZamClose();
    headless_set_decoration(0, 0);
    headless_geometry_clear();
  }

  /* A canvas asking for exactly width x height pixels. */
  static ZamElement *sized_canvas(const char *rastersize) {
    ZamElement *canvas = ZamCanvas("");
    ZamSetAttribute(canvas, "RASTERSIZE", rastersize);
    return canvas;
  }
};

#endif
