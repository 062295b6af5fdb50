/* A test fixture that opens the toolkit (headless driver) for each test. */
#ifndef ZAM_TEST_CORE_FIXTURE_H
#define ZAM_TEST_CORE_FIXTURE_H

#include <gtest/gtest.h>

#include "zam.h"

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0, ZamOpen()); }
  void TearDown() override { ZamClose(); }
};

#endif
