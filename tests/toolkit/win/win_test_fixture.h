/* A fixture that opens the toolkit with the Windows driver for each test and
 * leaves the message loop's state as it found it. */
#ifndef ZAM_TEST_WIN_FIXTURE_H
#define ZAM_TEST_WIN_FIXTURE_H

#include <gtest/gtest.h>

#include <vector>

#include "win_driver.h"
#include "zam.h"

class WinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, ZamOpen());
    visible_dialog_count = 0;
  }
  void TearDown() override {
    ZamSetFunction("IDLE_ACTION", nullptr);
    visible_dialog_count = 0;
    ZamClose();
    /* Nothing a test posted reaches the next test. */
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
};

/* A WinTest whose dialogs, once kept, are destroyed after the test. */
class DialogTest : public WinTest {
 protected:
  void TearDown() override {
    for (ZamElement *dialog : dialogs) ZamDestroy(dialog);
    WinTest::TearDown();
  }
  ZamElement *keep(ZamElement *dialog) {
    dialogs.push_back(dialog);
    return dialog;
  }
  std::vector<ZamElement *> dialogs;
};

#endif
