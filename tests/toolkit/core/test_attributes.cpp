/*
 * Tests the element attribute layer: setting versus storing values, the lookup order through
 * class, environment, parents and class defaults, typed readers, colour parsing, the
 * attribute-list parser, formatted and handle-valued attributes, listings and globals. Each test
 * gets a fresh toolkit from CoreTest and one element of the "recorder" class. That class's SETATTR
 * pushes every dispatch into the global set_calls vector, and its GETATTR and GETDEFAULTATTR
 * answer fixed texts for a few names. Tests clear set_calls after setup so the counts and orders
 * they check cover only their own calls, because the vector is shared by every class method
 * defined here.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "attributes.h"
#include "core_fixture.h"
#include "element.h"

namespace {

/* A class that records every SETATTR it receives and answers GETATTR and
 * GETDEFAULTATTR for a few names. */
struct SetCall {
  std::string name;
  // False when SETATTR received a null value, that is, a removal; value then holds an empty string
  // so rows can still compare it.
  bool has_value;
  std::string value;
};
// Filled by recording_setattr in dispatch order; it is a global because the method signature
// carries no context pointer to hold it.
std::vector<SetCall> set_calls;

// A null value is recorded as has_value false with an empty string, since std::string cannot be
// built from null.
int recording_setattr(ZamElement *, const char *name, const char *value) {
  set_calls.push_back({name, value != nullptr, value ? value : ""});
  return 1;
}

// Answers only "LIVE", so that name reads "live value" even when the element's environment holds
// another text; other names return null and the lookup goes on.
char *live_getattr(ZamElement *, const char *name) {
  return std::strcmp(name, "LIVE") == 0 ? const_cast<char *>("live value") : nullptr;
}

// Supplies "default" for "LIVE" and "DEFAULTED"; in the lookup test LIVE never gets here because
// GETATTR answers first.
char *default_getattr(ZamElement *, const char *name) {
  return std::strcmp(name, "LIVE") == 0 || std::strcmp(name, "DEFAULTED") == 0 ? const_cast<char *>("default")
                                                                               : nullptr;
}

class AttributeTest : public CoreTest {
 protected:
  // The class is registered again in every test because CoreTest reopens the toolkit for each one.
  void SetUp() override {
    CoreTest::SetUp();
    ZamClass *cls = ZamNewClass("recorder", nullptr);
    ZamSetClassMethod(cls, "SETATTR", reinterpret_cast<ZamMethod>(&recording_setattr));
    ZamSetClassMethod(cls, "GETATTR", reinterpret_cast<ZamMethod>(&live_getattr));
    ZamSetClassMethod(cls, "GETDEFAULTATTR", reinterpret_cast<ZamMethod>(&default_getattr));
    element = ZamCreateNoArgs("recorder");
    ASSERT_NE(nullptr, element);
    // Removing this entry leaves the environment empty, which ListAttributes (expected "" at
    // first) and the table counts rely on.
    env_set_attribute(element, "ACTION", nullptr);  // left by the default CREATE
    // Drops dispatches made while creating the element so each test counts only its own.
    set_calls.clear();
  }
  void TearDown() override {
    ZamDestroy(element);
    CoreTest::TearDown();
  }
  ZamElement *element = nullptr;
};

}  // namespace

// ZamSetAttribute keeps the caller's pointer (the same address comes back), while
// ZamStoreAttribute copies, so overwriting the buffer leaves "buffer". The three recorded
// dispatches are A, B and the removal of A.
TEST_F(AttributeTest, SetKeepsThePointerStoreKeepsACopy) {
  static const char constant[] = "constant";
  EXPECT_EQ(1, ZamSetAttribute(element, "A", constant));
  EXPECT_EQ(constant, env_get_attribute(element, "A"));
  char buffer[] = "buffer";
  ZamStoreAttribute(element, "B", buffer);
  std::strcpy(buffer, "xxxxxx");
  EXPECT_STREQ("buffer", ZamGetAttribute(element, "B"));
  ZamSetAttribute(element, "A", nullptr);
  EXPECT_EQ(nullptr, env_get_attribute(element, "A"));
  ASSERT_EQ(3u, set_calls.size());
  EXPECT_FALSE(set_calls[2].has_value);  // removal is dispatched too
  EXPECT_EQ(0, ZamSetAttribute(nullptr, "A", "1"));
  EXPECT_EQ(0, ZamStoreAttribute(element, nullptr, "1"));
}

// The second store of equal text keeps the first copy's address, yet SETATTR runs for both stores,
// giving two recorded calls.
TEST_F(AttributeTest, StoringTheSameTextTwiceKeepsOneCopyAndDispatchesTwice) {
  ZamStoreAttribute(element, "T", "same");
  const char *first = env_get_attribute(element, "T");
  std::string again = "same";
  ZamStoreAttribute(element, "T", again.c_str());
  EXPECT_EQ(first, env_get_attribute(element, "T"));
  EXPECT_EQ(2u, set_calls.size());
}

// The value passed points into the element's own stored copy: +7 skips "prefix-" (7 characters) to
// reach "tail". The new copy must be made before the old one is released, or both the stored and
// the dispatched value would be read from freed memory.
TEST_F(AttributeTest, ValuesReadBackFromTheElementStayValidWhenSetAgain) {
  ZamStoreAttribute(element, "T", "prefix-tail");
  // A part of the stored copy stored again: copied before the old one goes.
  ZamStoreAttribute(element, "T", ZamGetAttribute(element, "T") + 7);
  EXPECT_STREQ("tail", ZamGetAttribute(element, "T"));
  EXPECT_EQ("tail", set_calls.back().value);
  // The stored copy handed back by pointer keeps the element's copy.
  ZamSetAttribute(element, "T", ZamGetAttribute(element, "T"));
  EXPECT_STREQ("tail", ZamGetAttribute(element, "T"));
}

// LIVE is stored on the element, yet GETATTR's answer wins; OWN has no class answer and comes from
// the environment; DEFAULTED is in neither and comes from GETDEFAULTATTR; MISSING is found nowhere
// and gives null.
TEST_F(AttributeTest, LookupOrderIsClassThenEnvironmentThenDefault) {
  ZamSetAttribute(element, "LIVE", "stored");
  ZamSetAttribute(element, "OWN", "stored");
  struct Case {
    const char *name;
    const char *expected;
  } cases[] = {{"LIVE", "live value"}, {"OWN", "stored"}, {"DEFAULTED", "default"}, {"MISSING", nullptr}};
  for (const Case &c : cases) {
    const char *v = ZamGetAttribute(element, c.name);
    if (c.expected) {
      EXPECT_STREQ(c.expected, v) << c.name;
    } else {
      EXPECT_EQ(nullptr, v) << c.name;
    }
  }
  // A null element or a null name gives null instead of a lookup.
  EXPECT_EQ(nullptr, ZamGetAttribute(nullptr, "OWN"));
  EXPECT_EQ(nullptr, ZamGetAttribute(element, nullptr));
}

// child sits in middle and middle in top. Each name is set on top and read on child through
// env_get_inherited, which walks up the parents and returns only names is_inheritable accepts:
// TITLE, SIZE, RASTERSIZE, X, Y, VALUE and ALIGNMENT are refused (TITLE and SIZE in lower case
// too), while BGCOLOR, FONT and an arbitrary MYATTR pass.
TEST_F(AttributeTest, InheritanceSkipsTheNonInheritableNames) {
  ZamElement *child = ZamCanvas(nullptr);
  ZamElement *middle = ZamVbox(child, nullptr);
  ZamElement *top = ZamDialog(middle);
  struct Case {
    const char *name;
    bool inherited;
  } cases[] = {{"BGCOLOR", true}, {"FONT", true},   {"TITLE", false},      {"title", false},
               {"SIZE", false},   {"size", false},  {"RASTERSIZE", false}, {"X", false},
               {"Y", false},      {"VALUE", false}, {"ALIGNMENT", false},  {"MYATTR", true}};
  for (const Case &c : cases) {
    ZamSetAttribute(top, c.name, "from top");
    EXPECT_EQ(c.inherited, is_inheritable(c.name) != 0) << c.name;
    const char *seen = env_get_inherited(child, c.name);
    if (c.inherited) {
      EXPECT_STREQ("from top", seen) << c.name;
    } else {
      EXPECT_EQ(nullptr, seen) << c.name;
    }
  }
  // "SIZE" and "size" are two entries of the environment.
  ZamSetAttribute(top, "SIZE", "10x10");
  ZamSetAttribute(top, "size", "20x20");
  EXPECT_STREQ("10x10", ZamGetAttribute(top, "SIZE"));
  EXPECT_STREQ("20x20", ZamGetAttribute(top, "size"));
  // The child's own value hides the parent's.
  ZamSetAttribute(child, "BGCOLOR", "own");
  EXPECT_STREQ("own", ZamGetAttribute(child, "BGCOLOR"));
  EXPECT_STREQ("own", env_get_attribute(child, "BGCOLOR"));
  // env_get_attribute reads only the child's own entries, so FONT, set only on top, is null here
  // although inheritance would find it.
  EXPECT_EQ(nullptr, env_get_attribute(child, "FONT"));
  ZamSetAttribute(top, "DEPTH", "42");
  // The inherited text "42" is parsed to 42; a name found nowhere gives 0.
  EXPECT_EQ(42, env_get_inherited_int(child, "DEPTH"));
  EXPECT_EQ(0, env_get_inherited_int(child, "NOTHING"));
  // Destroying top takes middle and child with it; no other destroy follows.
  ZamDestroy(top);
}

// ZamGetBoolean gives 1 for YES or ON in any case, 0 for NO or OFF, and -1 for anything else or an
// absent value. ZamGetInt reads a leading number ("2.5" gives 2, "200x80" gives 200) and gives 1
// for "YES" and "ON" only in upper case. ZamGetSecondInt reads the number after the 'x': "200x80"
// gives 80 and "10x" gives 0.
TEST_F(AttributeTest, TypedReaders) {
  struct Case {
    const char *value;  // null: absent
    int as_int;
    float as_float;
    int as_boolean;
    int second;
  } cases[] = {
      {"YES", 1, 0.0f, 1, 0},    {"yes", 0, 0.0f, 1, 0},   {"ON", 1, 0.0f, 1, 0},     {"On", 0, 0.0f, 1, 0},
      {"off", 0, 0.0f, 0, 0},    {"NO", 0, 0.0f, 0, 0},    {"maybe", 0, 0.0f, -1, 0}, {nullptr, 0, 0.0f, -1, 0},
      {"42", 42, 42.0f, -1, 0},  {"-7", -7, -7.0f, -1, 0}, {"2.5", 2, 2.5f, -1, 0},   {"200x80", 200, 200.0f, -1, 80},
      {"10x", 10, 10.0f, -1, 0},
  };
  for (const Case &c : cases) {
    // A null value removes V, which gives the absent row.
    ZamSetAttribute(element, "V", c.value);
    const char *label = c.value ? c.value : "absent";
    EXPECT_EQ(c.as_int, ZamGetInt(element, "V")) << label;
    EXPECT_EQ(c.as_float, ZamGetFloat(element, "V")) << label;
    EXPECT_EQ(c.as_boolean, ZamGetBoolean(element, "V")) << label;
    EXPECT_EQ(c.second, ZamGetSecondInt(element, "V")) << label;
  }
}

// parse_color accepts a name registered with ZamSetHandle for a colour element, returning its
// components, or three decimal numbers; unparsable text, null, or a name bound to a non-colour
// element return 0.
TEST_F(AttributeTest, ColoursFromTextOrFromAColourElement) {
  ZamElement *color = ZamColor(10, 20, 30);
  ASSERT_NE(nullptr, color);
  ZamSetHandle("my_color", color);
  // The outputs start at other values so a parse that wrote nothing would show.
  unsigned char r = 1, g = 2, b = 3;
  EXPECT_EQ(1, parse_color("my_color", &r, &g, &b));
  EXPECT_EQ(10, r);
  EXPECT_EQ(20, g);
  EXPECT_EQ(30, b);
  EXPECT_EQ(1, parse_color("255 128 0", &r, &g, &b));
  EXPECT_EQ(255, r);
  EXPECT_EQ(128, g);
  EXPECT_EQ(0, b);
  EXPECT_EQ(0, parse_color("not a colour", &r, &g, &b));
  EXPECT_EQ(0, parse_color(nullptr, &r, &g, &b));
  ZamElement *label = ZamLabel("x");
  ZamSetHandle("a_label", label);
  EXPECT_EQ(0, parse_color("a_label", &r, &g, &b));  // not a colour element

  // ZamGetRGB resolves FG's text, the colour's name, through the same parsing, and leaves the
  // outputs untouched when the attribute is absent.
  ZamSetAttribute(element, "FG", "my_color");
  r = g = b = 0;
  ZamGetRGB(element, "FG", &r, &g, &b);
  EXPECT_EQ(10, r);
  EXPECT_EQ(30, b);
  r = g = b = 99;
  ZamGetRGB(element, "ABSENT", &r, &g, &b);  // outputs unchanged
  EXPECT_EQ(99, r);
  EXPECT_EQ(99, g);
  EXPECT_EQ(99, b);
  ZamDestroy(color);
  ZamDestroy(label);
}

// Each row checks both what lands in the environment and the SETATTR calls in order. A bare name
// such as C is dispatched with a null value and stores nothing. A later word before the next comma
// replaces the earlier name or value. Quotes keep commas and spaces and may be empty or left
// unclosed. Pairs with no name are dropped, and "A=x=y" gives A the value y.
TEST_F(AttributeTest, ListParserAppliesPairs) {
  struct Case {
    const char *list;
    std::vector<std::pair<std::string, std::string>> stored;  // expected environment entries
    std::vector<SetCall> calls;                               // expected SETATTR dispatches
  } cases[] = {
      {"A=1, B=\"x, y\" , C", {{"A", "1"}, {"B", "x, y"}}, {{"A", true, "1"}, {"B", true, "x, y"}, {"C", false, ""}}},
      {"TITLE=Open, SIZE=200x80",
       {{"TITLE", "Open"}, {"SIZE", "200x80"}},
       {{"TITLE", true, "Open"}, {"SIZE", true, "200x80"}}},
      {"  \t\nA = 1  ", {{"A", "1"}}, {{"A", true, "1"}}},
      {"A B=2", {{"B", "2"}}, {{"B", true, "2"}}},           // a second name replaces the first
      {"A=1 2", {{"A", "2"}}, {{"A", true, "2"}}},           // a later value replaces the first
      {"A=\"\"", {{"A", ""}}, {{"A", true, ""}}},            // an empty quoted value is a value
      {"A=\"open", {{"A", "open"}}, {{"A", true, "open"}}},  // quote left open runs to the end
      {"=5, ,", {}, {}},
      {"", {}, {}},
      {"\xE9"
       "A=\xE9x\xE9",
       {{"A", "x\xE9"}},
       {{"A", true, "x\xE9"}}},  // high bytes skipped before a token only
      {"A=x=y", {{"A", "y"}}, {{"A", true, "y"}}},
  };
  for (const Case &c : cases) {
    // A fresh element per row keeps table_count equal to the row's stored entries alone.
    ZamElement *e = ZamCreateNoArgs("recorder");
    env_set_attribute(e, "ACTION", nullptr);  // left by the default CREATE
    set_calls.clear();
    EXPECT_EQ(e, ZamSetAttributes(e, c.list));
    for (const auto &kv : c.stored) {
      const char *v = env_get_attribute(e, kv.first.c_str());
      ASSERT_NE(nullptr, v) << c.list << " / " << kv.first;
      EXPECT_EQ(kv.second, v) << c.list;
    }
    // The count also shows that bare names and nameless pairs add no entry.
    EXPECT_EQ(c.stored.size(), table_count(e->attributes)) << c.list;
    ASSERT_EQ(c.calls.size(), set_calls.size()) << c.list;
    for (size_t i = 0; i < c.calls.size(); ++i) {
      EXPECT_EQ(c.calls[i].name, set_calls[i].name) << c.list;
      EXPECT_EQ(c.calls[i].has_value, set_calls[i].has_value) << c.list;
      EXPECT_EQ(c.calls[i].value, set_calls[i].value) << c.list;
    }
    ZamDestroy(e);
  }
  // A null element gives null; a null list returns the element unchanged.
  EXPECT_EQ(nullptr, ZamSetAttributes(nullptr, "A=1"));
  EXPECT_EQ(element, ZamSetAttributes(element, nullptr));
}

/* SETATTR of the "rewriter" class: when "A" is applied it stores a new text
 * over "L", freeing the copy that held the list being parsed. */
int rewriting_setattr(ZamElement *e, const char *name, const char *value) {
  // Records first, so A's dispatch is in set_calls before L is overwritten.
  recording_setattr(e, name, value);
  // Replaces L's copy without a dispatch (only three calls are expected), releasing the text being
  // parsed whenever the list came from L.
  if (std::strcmp(name, "A") == 0) env_store_attribute(e, "L", "replaced by the class");
  return 1;
}

// The list may be a value of the element that applying the list replaces,
// directly or through the class; the whole original list is still applied.
TEST_F(AttributeTest, ListThatIsReplacedWhileAppliedIsAppliedWhole) {
  // Each row hands ZamSetAttributes L's own stored text, which is replaced during parsing by the
  // list itself, by the class on A, or by a longer quoted text. In every row TITLE and B must
  // still be applied, with exactly three dispatches ending in B=2. The third row also shows that
  // the quoted value is stored as plain text and is not parsed as a list.
  ZamClass *cls = ZamNewClass("rewriter", nullptr);
  ZamSetClassMethod(cls, "SETATTR", reinterpret_cast<ZamMethod>(&rewriting_setattr));
  struct Case {
    const char *list;
    const char *expected_l;  // the value of "L" afterwards
  } cases[] = {
      {"L=x, TITLE=\"the title\", B=2", "x"},                              // the list assigns itself
      {"A=1, TITLE=\"the title\", B=2", "replaced by the class"},          // the class replaces it
      {"TITLE=\"the title\", L=\"L=a, B=b, C=c\", B=2", "L=a, B=b, C=c"},  // replaced by a longer text
  };
  for (const Case &c : cases) {
    ZamElement *e = ZamCreateNoArgs("rewriter");
    ASSERT_NE(nullptr, e);
    // Stored, so L owns a copy that a later store frees.
    ZamStoreAttribute(e, "L", c.list);
    set_calls.clear();
    EXPECT_EQ(e, ZamSetAttributes(e, ZamGetAttribute(e, "L")));
    EXPECT_STREQ(c.expected_l, env_get_attribute(e, "L")) << c.list;
    EXPECT_STREQ("the title", env_get_attribute(e, "TITLE")) << c.list;
    EXPECT_STREQ("2", env_get_attribute(e, "B")) << c.list;
    ASSERT_EQ(3u, set_calls.size()) << c.list;
    EXPECT_EQ("B", set_calls[2].name) << c.list;
    EXPECT_EQ("2", set_calls[2].value) << c.list;
    ZamDestroy(e);
  }
}

/* SETATTR of the "nesting" class: applying "OUTER" applies a list of its own. */
int nesting_setattr(ZamElement *e, const char *name, const char *value) {
  // Records OUTER before applying the inner list, so set_calls holds OUTER, INNER1, INNER2 in that
  // order.
  recording_setattr(e, name, value);
  if (std::strcmp(name, "OUTER") == 0) ZamSetAttributes(e, "INNER1=a, INNER2=\"b c\"");
  return 1;
}

// A class method may apply an attribute list while one is being applied to
// the same element; both lists are applied whole, in order.
TEST_F(AttributeTest, ClassMethodMayApplyAListWhileOneIsApplied) {
  // The inner list must not disturb the outer parse: AFTER and LAST still follow the inner pairs
  // in order. LAST, given without a value, shows as "LAST=" because a null value is recorded as an
  // empty string.
  ZamClass *cls = ZamNewClass("nesting", nullptr);
  ZamSetClassMethod(cls, "SETATTR", reinterpret_cast<ZamMethod>(&nesting_setattr));
  ZamElement *e = ZamCreateNoArgs("nesting");
  ASSERT_NE(nullptr, e);
  set_calls.clear();
  EXPECT_EQ(e, ZamSetAttributes(e, "BEFORE=0, OUTER=1, AFTER=\"x y\", LAST"));
  std::vector<std::string> order;
  for (const SetCall &call : set_calls) order.push_back(call.name + "=" + call.value);
  EXPECT_EQ((std::vector<std::string>{"BEFORE=0", "OUTER=1", "INNER1=a", "INNER2=b c", "AFTER=x y", "LAST="}), order);
  EXPECT_STREQ("b c", env_get_attribute(e, "INNER2"));
  EXPECT_STREQ("x y", env_get_attribute(e, "AFTER"));
  ZamDestroy(e);
}

// A word longer than 255 characters, quoted or not, is cut to 255, and parsing resumes at the next
// pair, so C still reads "3".
TEST_F(AttributeTest, ListWordsKeepAtMost255Characters) {
  std::string long_value(400, 'v');
  std::string list = "A=" + long_value + ",B=\"" + std::string(300, 'q') + "\",C=3";
  ZamSetAttributes(element, list.c_str());
  EXPECT_EQ(std::string(255, 'v'), ZamGetAttribute(element, "A"));
  EXPECT_EQ(std::string(255, 'q'), ZamGetAttribute(element, "B"));
  EXPECT_STREQ("3", ZamGetAttribute(element, "C"));
}

// A bare name in a list is dispatched with null but does not remove the stored entry, unlike
// ZamSetAttribute with null.
TEST_F(AttributeTest, PairWithoutValueLeavesTheEnvironment) {
  ZamSetAttribute(element, "C", "kept");
  ZamSetAttributes(element, "C");
  EXPECT_STREQ("kept", env_get_attribute(element, "C"));
}

// Formatting follows printf rules into a buffer of FORMAT_BUFFER_SIZE bytes, so a 40000-character
// result keeps FORMAT_BUFFER_SIZE - 1 characters plus the terminator; a null element returns 0.
TEST_F(AttributeTest, FormatIsBoundedAndCut) {
  EXPECT_EQ(1, ZamSetAttributeFormat(element, "F", "%d-%s", 7, "x"));
  EXPECT_STREQ("7-x", ZamGetAttribute(element, "F"));
  std::string huge(40000, 'h');
  ZamSetAttributeFormat(element, "F", "%s", huge.c_str());
  const char *v = ZamGetAttribute(element, "F");
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(static_cast<size_t>(FORMAT_BUFFER_SIZE - 1), std::strlen(v));
  EXPECT_EQ(0, ZamSetAttributeFormat(nullptr, "F", "%d", 1));
}

// An unnamed element gets a name built from its address as "_ZAM_NAME(%p)", which becomes the
// attribute's text; an element that already has a name is referred to by it. Destroying the
// unnamed element unregisters the built name.
TEST_F(AttributeTest, AttributeHandleRegistersAnAutomaticName) {
  ZamElement *other = ZamLabel("o");
  ZamSetAttributeHandle(element, "PEER", other);
  char expected[64];
  std::snprintf(expected, sizeof expected, "_ZAM_NAME(%p)", static_cast<void *>(other));
  EXPECT_STREQ(expected, ZamGetAttribute(element, "PEER"));
  EXPECT_EQ(other, ZamGetAttributeHandle(element, "PEER"));
  ZamElement *named = ZamLabel("n");
  ZamSetHandle("named", named);
  ZamSetAttributeHandle(element, "PEER", named);
  EXPECT_STREQ("named", ZamGetAttribute(element, "PEER"));
  EXPECT_EQ(named, ZamGetAttributeHandle(element, "PEER"));
  ZamDestroy(other);
  EXPECT_EQ(nullptr, ZamGetHandle(expected));
  ZamDestroy(named);
}

// Entries are written NAME="value" and separated by commas, and each value is read through the
// full lookup.
TEST_F(AttributeTest, ListAttributes) {
  EXPECT_STREQ("", ZamListAttributes(element));
  ZamSetAttribute(element, "OWN", "a b");
  EXPECT_STREQ("OWN=\"a b\"", ZamListAttributes(element));
  // Values come through the full lookup (a live value wins).
  ZamSetAttribute(element, "LIVE", "stored");
  std::string listing = ZamListAttributes(element);
  EXPECT_NE(std::string::npos, listing.find("LIVE=\"live value\""));
  EXPECT_NE(std::string::npos, listing.find("OWN=\"a b\""));
  EXPECT_NE(std::string::npos, listing.find(","));
  // Pointer-valued attributes and callbacks are written as addresses.
  static int native_object;
  // ZamSetAttribute keeps the pointer itself, so this stores &native_object; the listing prints it
  // as an address under this name instead of reading it as text.
  ZamSetAttribute(element, "hinstance", reinterpret_cast<const char *>(&native_object));
  char address[64];
  std::snprintf(address, sizeof address, "hinstance=\"%p\"", static_cast<void *>(&native_object));
  EXPECT_NE(std::string::npos, std::string(ZamListAttributes(element)).find(address));
  // Unary + turns the capture-free lambda into a plain function pointer.
  ZamCallback action = +[](ZamElement *) { return 0; };
  ZamSetCallback(element, "ACTION", action);
  std::snprintf(address, sizeof address, "ACTION=\"%p\"", reinterpret_cast<void *>(action));
  EXPECT_NE(std::string::npos, std::string(ZamListAttributes(element)).find(address));
  EXPECT_EQ(nullptr, ZamGetAttribute(element, "ACTION"));  // a function is not text
  EXPECT_EQ(nullptr, ZamListAttributes(nullptr));
}

// Each entry is a name of 2 or 3 characters, '=', two quotes and 1000 characters (1005 or 1006
// bytes) plus a comma. Twenty such entries cannot fit in LIST_BUFFER_SIZE, so the listing stops
// after the last entry that fits whole and ends with a closing quote.
TEST_F(AttributeTest, ListAttributesEndsWithTheLastWholeEntry) {
  ZamElement *e = ZamUser();
  std::string value(1000, 'w');
  for (int i = 0; i < 20; ++i) ZamStoreAttribute(e, ("N" + std::to_string(i)).c_str(), value.c_str());
  std::string listing = ZamListAttributes(e);
  EXPECT_LT(listing.size(), static_cast<size_t>(LIST_BUFFER_SIZE));
  EXPECT_EQ('"', listing.back());
  size_t entries = 0;
  // Values of repeated 'w' contain no =", so each match marks one entry.
  for (size_t pos = 0; (pos = listing.find("=\"", pos)) != std::string::npos; ++pos) ++entries;
  EXPECT_EQ(10u, entries);  // each entry is 1006 or 1007 bytes long
  ZamDestroy(e);
}

// ZamSetGlobal keeps the pointer and ZamStoreGlobal a copy, as the element setters do; a null
// value removes the global, and a null name gives 0 or null.
TEST_F(AttributeTest, GlobalsLanguageAndVersion) {
  EXPECT_STREQ("2.5.1", ZamGetGlobal("VERSION"));
  EXPECT_STREQ("Zam toolkit 2.5.1 - portable user-interface elements", ZamGetGlobal("COPYRIGHT"));
  EXPECT_NE(nullptr, ZamGetGlobal("DRIVER"));
  ZamSetGlobal("LOCKLOOP", "YES");
  EXPECT_STREQ("YES", ZamGetGlobal("LOCKLOOP"));
  char text[] = "copied";
  ZamStoreGlobal("MINE", text);
  std::strcpy(text, "change");
  EXPECT_STREQ("copied", ZamGetGlobal("MINE"));
  ZamSetGlobal("MINE", nullptr);
  EXPECT_EQ(nullptr, ZamGetGlobal("MINE"));
  EXPECT_EQ(0, ZamSetGlobal(nullptr, "x"));
  EXPECT_EQ(nullptr, ZamGetGlobal(nullptr));

  EXPECT_STREQ("2.5.1", ZamVersion());
  EXPECT_STREQ("2006/04/26", ZamVersionDate());
  EXPECT_EQ(205001, ZamVersionNumber());
  ZamSetLanguage("ENGLISH");
  EXPECT_STREQ("ENGLISH", ZamGetLanguage());
}
