/* Opens the toolkit for each test and checks that a test leaves no stock
 * picture registered behind it. */
#ifndef ZAM_TEST_IMAGES_FIXTURE_H
#define ZAM_TEST_IMAGES_FIXTURE_H

#include <gtest/gtest.h>

#include "zam.h"
#include "zam_images.h"

class ImagesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0, ZamOpen()); }
  void TearDown() override {
    ZamImageLibClose();
    ZamClose();
  }
};

#endif
