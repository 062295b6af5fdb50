/* The calls a class's own methods use (zam.h only): attributes that bypass
 * the class, the callback an entry holds, colour texts. */
#include <cstring>

#include "core_fixture.h"

namespace {

// Counts the probe class's SETATTR calls so tests can show which calls skip the class.
int set_calls = 0;

int counting_setattr(ZamElement *, const char *, const char *) {
  ++set_calls;
  return 0;
}

// Answers only SHADE, so ZamGetAttribute reads the class's text for SHADE over any own value.
char *class_getattr(ZamElement *, const char *name) {
  return std::strcmp(name, "SHADE") == 0 ? const_cast<char *>("from class") : nullptr;
}

int stored_action(ZamElement *) { return 1; }
int named_action(ZamElement *) { return 2; }
int fallback_action(ZamElement *) { return 3; }

class ClassCallsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    ZamClass *probe = ZamNewClass("probe", nullptr);
    ASSERT_NE(nullptr, probe);
    ZamSetClassMethod(probe, "SETATTR", ZAM_METHOD(&counting_setattr));
    ZamSetClassMethod(probe, "GETATTR", ZAM_METHOD(&class_getattr));
    element = ZamCreateNoArgs("probe");
    ASSERT_NE(nullptr, element);
    set_calls = 0;
  }
  void TearDown() override {
    // Some tests put element into a box, and destroying the box also destroys element, so the
    // parent is destroyed when there is one.
    ZamDestroy(ZamGetParent(element) ? ZamGetParent(element) : element);
    CoreTest::TearDown();
  }
  ZamElement *element = nullptr;
};

// The own setters write the environment without calling SETATTR, as set_calls staying 0 shows; the
// Store variant copies, so the later change to text leaves "copied".
TEST_F(ClassCallsTest, OwnAttributesBypassTheClass) {
  EXPECT_EQ(1, ZamSetOwnAttribute(element, "SHADE", "own"));
  char text[] = "copied";
  EXPECT_EQ(1, ZamStoreOwnAttribute(element, "LABEL", text));
  text[0] = 'X';
  EXPECT_EQ(0, set_calls);
  EXPECT_STREQ("own", ZamGetOwnAttribute(element, "SHADE"));
  EXPECT_STREQ("from class", ZamGetAttribute(element, "SHADE"));  // the class's value wins there
  EXPECT_STREQ("copied", ZamGetOwnAttribute(element, "LABEL"));
  // Removing: 1 when something went, 0 when nothing was there.
  EXPECT_EQ(1, ZamSetOwnAttribute(element, "SHADE", nullptr));
  EXPECT_EQ(0, ZamSetOwnAttribute(element, "SHADE", nullptr));
  EXPECT_EQ(nullptr, ZamGetOwnAttribute(element, "SHADE"));
  EXPECT_EQ(0, set_calls);
  EXPECT_EQ(0, ZamSetOwnAttribute(nullptr, "SHADE", "x"));
  EXPECT_EQ(0, ZamStoreOwnAttribute(element, nullptr, "x"));
}

// ZamGetInheritedAttribute reads the element's own entries, then its parents', never the class's
// GETATTR, and skips names such as SIZE that are not inheritable; an own value hides the box's
// value.
TEST_F(ClassCallsTest, InheritedValuesFollowTheInheritanceRule) {
  ZamElement *box = ZamVbox(element, nullptr);
  ASSERT_NE(nullptr, box);
  ZamSetOwnAttribute(box, "FGCOLOR", "1 2 3");
  ZamSetOwnAttribute(box, "SIZE", "40x10");  // never inherited
  EXPECT_EQ(nullptr, ZamGetOwnAttribute(element, "FGCOLOR"));
  EXPECT_STREQ("1 2 3", ZamGetInheritedAttribute(element, "FGCOLOR"));
  EXPECT_EQ(nullptr, ZamGetInheritedAttribute(element, "SIZE"));
  ZamSetOwnAttribute(element, "FGCOLOR", "4 5 6");
  EXPECT_STREQ("4 5 6", ZamGetInheritedAttribute(element, "FGCOLOR"));
  // Never the class's value.
  EXPECT_EQ(nullptr, ZamGetInheritedAttribute(element, "SHADE"));
}

// ZamGetCallback returns a function stored on the entry. For a text entry it looks up a function
// registered under that text with ZamSetFunction, and when none matches it falls back to the
// function registered as DEFAULT_ACTION.
TEST_F(ClassCallsTest, CallbackOfAnEntry) {
  ZamSetCallback(element, "ACTION", ZAM_CALLBACK(&stored_action));
  EXPECT_EQ(&stored_action, ZamGetCallback(element, "ACTION"));
  EXPECT_EQ(nullptr, ZamGetOwnAttribute(element, "ACTION"));  // a function is not text
  ZamSetFunction("named_action", ZAM_CALLBACK(&named_action));
  ZamSetOwnAttribute(element, "CLICK_CB", "named_action");
  EXPECT_EQ(&named_action, ZamGetCallback(element, "CLICK_CB"));
  ZamSetOwnAttribute(element, "OTHER_CB", "nobody_registered_this");
  EXPECT_EQ(nullptr, ZamGetCallback(element, "OTHER_CB"));
  ZamSetFunction("DEFAULT_ACTION", ZAM_CALLBACK(&fallback_action));
  EXPECT_EQ(&fallback_action, ZamGetCallback(element, "OTHER_CB"));
  // Not inherited, and nothing for an absent entry or null arguments.
  ZamElement *box = ZamVbox(element, nullptr);
  ZamSetCallback(box, "MISSING_CB", ZAM_CALLBACK(&stored_action));
  EXPECT_EQ(nullptr, ZamGetCallback(element, "MISSING_CB"));
  EXPECT_EQ(nullptr, ZamGetCallback(nullptr, "ACTION"));
  EXPECT_EQ(nullptr, ZamGetCallback(element, nullptr));
}

// Each component is reduced to a byte, so 300 becomes 300 - 256 = 44. Fewer than three numbers,
// unknown words, empty text and null fail and leave the outputs at 7.
TEST_F(ClassCallsTest, ParseRGB) {
  ZamElement *color = ZamColor(10, 20, 30);
  ASSERT_NE(nullptr, color);
  ZamSetHandle("sea", color);
  struct Case {
    const char *value;
    int parsed;
    unsigned char red, green, blue;  // 7 7 7: left untouched
  };
  const Case cases[] = {
      {"1 2 3", 1, 1, 2, 3},     {"255 128 0", 1, 255, 128, 0}, {"300 0 0", 1, 44, 0, 0},
      {"sea", 1, 10, 20, 30},    {"1 2", 0, 7, 7, 7},           {"blue", 0, 7, 7, 7},
      {"", 0, 7, 7, 7},          {nullptr, 0, 7, 7, 7},
  };
  for (const Case &c : cases) {
    unsigned char red = 7, green = 7, blue = 7;
    const char *shown = c.value ? c.value : "(null)";
    EXPECT_EQ(c.parsed, ZamParseRGB(c.value, &red, &green, &blue)) << shown;
    EXPECT_EQ(c.red, red) << shown;
    EXPECT_EQ(c.green, green) << shown;
    EXPECT_EQ(c.blue, blue) << shown;
  }
  // Null output pointers are skipped while the text is still parsed.
  EXPECT_EQ(1, ZamParseRGB("9 8 7", nullptr, nullptr, nullptr));  // null outputs skipped
  ZamDestroy(color);
}

}  // namespace
