/* The library and the class "val" without a screen: registration, creation
 * by name, the attributes and their faults, mapping and destruction. */
#include <cstring>

#include "controls_test_fixture.h"

namespace {

std::string class_name(ZamElement *element) {
  const char *name = ZamGetClassName(element);
  return name ? name : "(null)";
}

/* Whether the child stands somewhere inside the element. */
bool holds(ZamElement *element, ZamElement *child) {
  for (ZamElement *parent = ZamGetParent(child); parent; parent = ZamGetParent(parent)) {
    if (parent == element) return true;
  }
  return false;
}

}  // namespace

TEST_F(ControlsTest, OpenRegistersTheLibraryOnce) {
  EXPECT_EQ(-1, ZamControlsOpen());
  ZamControlsClose();
  EXPECT_EQ(0, ZamControlsOpen());
  for (const char *name :
       {"val", "dial", "gauge", "tabs", "colorbrowser", "matrix", "tree", "colorbar", "sbox", "cbox", "cells"}) {
    EXPECT_NE(nullptr, ZamFindClass(name)) << name;
  }
}

/* The classes that only have their names create an empty canvas; a
 * container's children are kept inside it and go with it, as they go with
 * the absolute-position and split boxes. */
TEST_F(ControlsTest, UndescribedClassesCreateByName) {
  for (const char *name : {"dial", "gauge", "colorbrowser", "matrix", "tree", "colorbar", "cells"}) {
    ZamElement *element = ZamCreate(name, nullptr);
    ASSERT_NE(nullptr, element) << name;
    EXPECT_EQ(name, class_name(element));
    ZamDestroy(element);
  }
  for (const char *name : {"tabs", "sbox", "cbox"}) {
    ZamElement *first = ZamLabel("a");
    ZamElement *second = ZamButton("b", nullptr);
    ZamSetHandle("controls_child", second);
    ZamElement *element = ZamCreate(name, first, second, nullptr);
    ASSERT_NE(nullptr, element) << name;
    EXPECT_EQ(name, class_name(element));
    if (std::string(name) == "tabs") {
      EXPECT_EQ(first, ZamNextChild(element, nullptr)) << name;
      EXPECT_EQ(second, ZamNextChild(element, first)) << name;
    } else {
      /* The boxes keep their children in boxes of their own, in order. */
      EXPECT_TRUE(holds(element, first)) << name;
      EXPECT_TRUE(holds(element, second)) << name;
      EXPECT_EQ(second, ZamNextSibling(first)) << name;
    }
    /* Mapped inside a dialog without harm, then destroyed with it. */
    dialog_of(ZamVbox(element, nullptr));
    EXPECT_NE(nullptr, hwnd(element)) << name;
    ZamDestroy(dialogs.back());
    dialogs.pop_back();
    EXPECT_EQ(nullptr, ZamGetHandle("controls_child")) << name;
  }
}

TEST_F(ControlsTest, CreationSetsTheFormAndItsSize) {
  struct Case {
    const char *type;
    const char *expected_type, *size;
  } cases[] = {
      {nullptr, "HORIZONTAL", "124x28"},
      {"HORIZONTAL", "HORIZONTAL", "124x28"},
      {"VERTICAL", "VERTICAL", "28x124"},
      {"vertical", "HORIZONTAL", "124x28"},
  };
  for (const Case &c : cases) {
    ZamElement *slider = c.type ? ZamCreate("val", c.type, nullptr) : ZamVal(nullptr);
    ASSERT_NE(nullptr, slider);
    EXPECT_EQ("val", class_name(slider));
    EXPECT_EQ(c.expected_type, attribute(slider, "TYPE"));
    EXPECT_EQ(c.size, attribute(slider, "RASTERSIZE"));
    EXPECT_EQ("0.000000", attribute(slider, "VALUE"));
    /* Its record is kept beside the attributes, never among them. */
    EXPECT_EQ(nullptr, ZamGetAttribute(slider, "_ZAMVAL_DATA"));
    ZamDestroy(slider);
  }
}

/* The value is read back as "%f" and always lies in the range; texts that
 * are no finite number change nothing. */
TEST_F(ControlsTest, ValueAttributesAndTheirFaults) {
  ZamElement *slider = ZamVal(nullptr);
  struct Case {
    const char *name, *value, *expected;
  } cases[] = {
      {"VALUE", "0.25", "0.250000"},
      {"VALUE", "7", "1.000000"},
      {"VALUE", "-2", "0.000000"},
      {"VALUE", "0.5", "0.500000"},
      {"VALUE", "nan", "0.500000"},
      {"VALUE", "inf", "0.500000"},
      {"VALUE", "-INF", "0.500000"},
      {"VALUE", "1e999", "0.500000"},
      {"VALUE", "half", "0.500000"},
      {"VALUE", nullptr, "0.000000"},
      {"MAX", "10", "0.000000"},
      {"VALUE", "8", "8.000000"},
      {"MAX", "4", "4.000000"},
      {"MAX", "nan", "4.000000"},
      /* The minimum above the maximum: the value stays between the two. */
      {"MIN", "6", "4.000000"},
      {"VALUE", "5", "5.000000"},
      {"VALUE", "9", "6.000000"},
      {"VALUE", "1", "4.000000"},
      {"MAX", "20", "6.000000"},
      {"MIN", "inf", "6.000000"},
      {"MIN", nullptr, "6.000000"},
      {"MAX", nullptr, "1.000000"},
  };
  for (const Case &c : cases) {
    ZamSetAttribute(slider, c.name, c.value);
    EXPECT_EQ(c.expected, attribute(slider, "VALUE")) << c.name << "=" << (c.value ? c.value : "(null)");
  }
  ZamDestroy(slider);
}

/* Mapping reads the range and value set so far, and a value outside the
 * range is limited there as well. */
TEST_F(ControlsTest, MappingTakesRangeAndValue) {
  struct Case {
    const char *attributes, *expected;
  } cases[] = {
      {"VALUE=0.3", "0.300000"},
      {"MIN=2, MAX=3, VALUE=2.5", "2.500000"},
      {"MIN=2, MAX=3", "2.000000"},
      {"MIN=-1, MAX=1", "0.000000"},
  };
  for (const Case &c : cases) {
    ZamElement *slider = ZamVal(nullptr);
    ZamSetAttributes(slider, c.attributes);
    dialog_of(slider);
    EXPECT_EQ(c.expected, attribute(slider, "VALUE")) << c.attributes;
  }
  /* A value stored straight into the environment beyond the range. */
  ZamElement *slider = ZamVal(nullptr);
  ZamSetAttribute(slider, "MAX", "2");
  ZamElement *dialog = dialog_of(ZamVbox(slider, nullptr), false);
  ZamSetAttribute(dialog, "MIN", "1");
  ZamMap(dialog);
  EXPECT_EQ("1.000000", attribute(slider, "VALUE")); /* the inherited minimum */
}

TEST_F(ControlsTest, MappedSliderAsksForItsSize) {
  ZamElement *flat = ZamVal(nullptr);
  ZamElement *upright = ZamVal("VERTICAL");
  dialog_of(ZamHbox(flat, upright, nullptr));
  RECT client;
  GetClientRect(hwnd(flat), &client);
  EXPECT_EQ(124, client.right);
  EXPECT_EQ(28, client.bottom);
  GetClientRect(hwnd(upright), &client);
  EXPECT_EQ(28, client.right);
  EXPECT_EQ(124, client.bottom);
}
