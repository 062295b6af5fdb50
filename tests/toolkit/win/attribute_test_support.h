/* Shared set-up of the attribute, font and metric tests: the toolkit is
 * opened for each test and every dialog made by the test is destroyed. */
#ifndef ZAM_ATTRIBUTE_TEST_SUPPORT_H
#define ZAM_ATTRIBUTE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "element.h"
#include "win_attributes.h"
#include "zam.h"

class WinAttributeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ZamOpen(), 0); }
  void TearDown() override {
    for (ZamElement *dialog : dialogs_) {
      HWND window = window_of(dialog);
      if (window && IsWindowVisible(window)) ZamSetAttribute(dialog, "VISIBLE", "NO");
      ZamDestroy(dialog);
    }
    ZamClose();
  }

  /* A dialog around child, kept for destruction; mapped when asked. */
  ZamElement *dialog_of(ZamElement *child, bool map = true) {
    ZamElement *dialog = ZamDialog(child);
    dialogs_.push_back(dialog);
    if (map) ZamMap(dialog);
    return dialog;
  }

  static HWND hwnd(ZamElement *element) { return window_of(element); }
  static LONG_PTR style(ZamElement *element) { return GetWindowLongPtrA(window_of(element), GWL_STYLE); }
  static bool has_visible_style(ZamElement *element) { return (style(element) & WS_VISIBLE) != 0; }
  static std::string text_of(ZamElement *element) {
    char buffer[512] = "";
    GetWindowTextA(window_of(element), buffer, sizeof buffer);
    return buffer;
  }
  static std::string attribute(ZamElement *element, const char *name) {
    const char *value = ZamGetAttribute(element, name);
    return value ? value : "(null)";
  }

 private:
  std::vector<ZamElement *> dialogs_;
};

#endif
