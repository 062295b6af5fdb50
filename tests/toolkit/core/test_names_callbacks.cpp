/*
 * Checks two registries: names for elements, and names for callback functions. The handle tests
 * register, move and remove names with ZamSetHandle. They then read both directions: ZamGetHandle
 * goes from name to element, and ZamGetName goes from element to the one name it is known by. They
 * also check that destroying an element leaves no name pointing at it. The callback tests cover
 * ZamSetFunction and ZamGetFunction, the DEFAULT_ACTION fallback, the IDLE_ACTION hookup to the
 * headless driver, and get_callback, which resolves an element's attribute through the table or
 * through a function stored on the element.
 */
#include <set>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "element.h"
#include "names.h"
#include "headless.h"

namespace {

// Distinct return values tell the three functions apart, but in this file they are only compared
// as pointers and never called.
int action_a(ZamElement *) { return 1; }
int action_b(ZamElement *) { return 2; }
int fallback(ZamElement *) { return 99; }
// Takes no element, as the idle function does, so ZAM_CALLBACK casts it wherever it is stored as a
// callback.
int idle(void) { return ZAM_DEFAULT; }

}  // namespace

using NamesTest = CoreTest;

TEST_F(NamesTest, HandleNamesBothWays) {
  ZamElement *a = ZamButton("a", nullptr);
  ZamElement *b = ZamButton("b", nullptr);
  // A free name returns nullptr, because ZamSetHandle hands back whatever element the name
  // referred to before.
  EXPECT_EQ(nullptr, ZamSetHandle("first", a));
  EXPECT_EQ(a, ZamGetHandle("first"));
  EXPECT_STREQ("first", ZamGetName(a));
  // A name in use given to another element returns the previous one.
  EXPECT_EQ(a, ZamSetHandle("first", b));
  EXPECT_EQ(b, ZamGetHandle("first"));
  EXPECT_STREQ("first", ZamGetName(b));
  EXPECT_EQ(nullptr, ZamGetName(a));  // a lost its only name
  // Setting a name to nullptr removes it and returns its element, which then has no name left.
  EXPECT_EQ(b, ZamSetHandle("first", nullptr));
  EXPECT_EQ(nullptr, ZamGetHandle("first"));
  EXPECT_EQ(nullptr, ZamGetName(b));
  // Null names are rejected on every call: nothing is registered and each lookup gives nullptr.
  EXPECT_EQ(nullptr, ZamSetHandle(nullptr, a));
  EXPECT_EQ(nullptr, ZamGetHandle(nullptr));
  EXPECT_EQ(nullptr, ZamGetName(nullptr));
  ZamDestroy(a);
  ZamDestroy(b);
}

// No name may refer to a destroyed element, whatever the order in which
// names were registered, moved and removed.
TEST_F(NamesTest, NoNameOutlivesItsElementInAnyOrder) {
  // Each step is one ZamSetHandle call.
  struct Step {
    const char *name;
    int element;  // index into the elements, -1 for removal
  };
  // Each case is replayed twice on fresh elements, once destroying element 0 and once element 1.
  struct Case {
    const char *label;
    std::vector<Step> steps;
  } cases[] = {
      {"one name", {{"n1", 0}}},
      {"two names, latest first destroyed", {{"n1", 0}, {"n2", 0}}},
      {"name moved to another element", {{"n1", 0}, {"n1", 1}}},
      {"name moved back", {{"n1", 0}, {"n1", 1}, {"n1", 0}}},
      {"second name then first moved away", {{"n1", 0}, {"n2", 0}, {"n1", 1}}},
      {"second name then latest moved away", {{"n1", 0}, {"n2", 0}, {"n2", 1}}},
      {"latest name removed", {{"n1", 0}, {"n2", 0}, {"n2", -1}}},
      {"older name removed", {{"n1", 0}, {"n2", 0}, {"n1", -1}}},
      {"same name twice", {{"n1", 0}, {"n1", 0}}},
      {"three names, middle removed", {{"n1", 0}, {"n2", 0}, {"n3", 0}, {"n2", -1}}},
      {"both elements with two names", {{"n1", 0}, {"n2", 1}, {"n3", 0}, {"n4", 1}, {"n2", 0}}},
  };
  for (const Case &c : cases) {
    for (int destroyed = 0; destroyed < 2; ++destroyed) {
      // Fresh labels for every run; the previous run destroyed both of its elements and checked
      // that no name remained.
      ZamElement *elements[2] = {ZamLabel("0"), ZamLabel("1")};
      for (const Step &s : c.steps) ZamSetHandle(s.name, s.element < 0 ? nullptr : elements[s.element]);
      ZamElement *gone = elements[destroyed];
      ZamElement *kept = elements[1 - destroyed];
      // Names of the kept element before the destruction.
      std::set<std::string> kept_names;
      // The cases use only n1 to n4, so probing these four covers every registered name.
      for (const char *n : {"n1", "n2", "n3", "n4"})
        if (ZamGetHandle(n) == kept) kept_names.insert(n);
      ZamDestroy(gone);
      for (const char *n : {"n1", "n2", "n3", "n4"}) {
        EXPECT_NE(gone, ZamGetHandle(n)) << c.label << ", destroyed " << destroyed << ", name " << n;
        // Destroying one element must neither drop the other's names nor give it new ones. For
        // example, in "both elements with two names" element 0 ends with n1, n2 and n3, and
        // element 1 with n4. Destroying element 0 must clear the first three and leave n4 on
        // element 1.
        EXPECT_EQ(kept_names.count(n) == 1, ZamGetHandle(n) == kept) << c.label << ", name " << n;
      }
      // The kept element still knows one of its names, and it refers back.
      const char *kept_name = ZamGetName(kept);
      // When all of the kept element's names moved away or were removed, ZamGetName must report
      // none. In "name moved back" this is so for element 1.
      if (kept_names.empty()) {
        EXPECT_EQ(nullptr, kept_name) << c.label;
      } else {
        // ASSERT ends this case on failure, since the round-trip check below needs a name.
        ASSERT_NE(nullptr, kept_name) << c.label;
        EXPECT_EQ(kept, ZamGetHandle(kept_name)) << c.label;
      }
      ZamDestroy(kept);
      char *names[8];
      // With both elements destroyed the registry must be empty, so the next run starts clean.
      EXPECT_EQ(0, ZamGetAllNames(names, 8)) << c.label;
    }
  }
}

// An element that loses the name it is known by is known by another of its
// names: the first of them met in the list of all names.
TEST_F(NamesTest, AnElementThatLosesItsNameIsKnownByTheFirstOtherName) {
  // Each round takes one name away, so kNames rounds leave the element with no name.
  const int kNames = 60;
  ZamElement *e = ZamLabel("e");
  ZamElement *other = ZamLabel("other");
  // other holds a name of its own so the list of all names is never only e's, and odd rounds move
  // e's names onto it.
  ZamSetHandle("unrelated", other);
  for (int i = 0; i < kNames; ++i) ZamSetHandle(("name " + std::to_string(i)).c_str(), e);
  // Computes the expected name: the first entry in ZamGetAllNames order that still refers to
  // element, or an empty string when there is none.
  auto first_name_of = [](ZamElement *element) -> std::string {
    // kNames + 1 slots hold e's 60 names plus "unrelated"; moving a name to other never adds one,
    // so the count never exceeds this.
    char *names[kNames + 1];
    int count = ZamGetAllNames(names, kNames + 1);
    for (int i = 0; i < count; ++i)
      if (ZamGetHandle(names[i]) == element) return names[i];
    return "";
  };
  // Take over, or remove, the name the element is known by until none is left.
  for (int round = 0; round < kNames; ++round) {
    const char *known = ZamGetName(e);
    ASSERT_NE(nullptr, known) << round;
    // Copied into a std::string so the name used below does not depend on the registry's storage,
    // which the next call changes.
    std::string lost = known;
    // Even rounds remove the name and odd rounds give it to other; for example, round 1 moves e's
    // current name to other.
    ZamSetHandle(lost.c_str(), round % 2 ? other : nullptr);
    std::string expected = first_name_of(e);
    if (expected.empty()) {
      EXPECT_EQ(nullptr, ZamGetName(e)) << round;
    } else {
      ASSERT_NE(nullptr, ZamGetName(e)) << round;
      EXPECT_EQ(expected, ZamGetName(e)) << round;
    }
  }
  // After 60 rounds each of e's 60 names has been removed or moved.
  EXPECT_EQ(nullptr, ZamGetName(e));
  ZamDestroy(e);
  ZamDestroy(other);
  char *names[4];
  // Destroying other takes "unrelated" and every moved name with it, leaving the registry empty.
  EXPECT_EQ(0, ZamGetAllNames(names, 4));
}

TEST_F(NamesTest, AllNamesAndAllDialogs) {
  ZamElement *d1 = ZamDialog(nullptr), *d2 = ZamDialog(nullptr), *b = ZamButton("b", nullptr);
  ZamSetHandle("dlg1", d1);
  ZamSetHandle("dlg2", d2);
  ZamSetHandle("btn", b);
  char *names[8];
  // Only the set of names is compared below, not their order.
  int n = ZamGetAllNames(names, 8);
  EXPECT_EQ(3, n);
  std::set<std::string> all(names, names + n);
  EXPECT_EQ((std::set<std::string>{"dlg1", "dlg2", "btn"}), all);
  // A count below the number of names caps the result at count.
  EXPECT_EQ(2, ZamGetAllNames(names, 2));  // at most count
  // Only names of dialog elements come back; btn names a button.
  n = ZamGetAllDialogs(names, 8);
  EXPECT_EQ(2, n);
  EXPECT_EQ((std::set<std::string>{"dlg1", "dlg2"}), std::set<std::string>(names, names + n));
  EXPECT_EQ(1, ZamGetAllDialogs(names, 1));
  // A null array yields 0 whatever count is passed.
  EXPECT_EQ(0, ZamGetAllNames(nullptr, 3));
  ZamDestroy(d1);
  ZamDestroy(d2);
  ZamDestroy(b);
}

using CallbackTest = CoreTest;

TEST_F(CallbackTest, FunctionTableAndFallbacks) {
  EXPECT_EQ(nullptr, ZamSetFunction("a", action_a));
  EXPECT_EQ(action_a, ZamSetFunction("a", action_b));  // returns the previous one
  EXPECT_EQ(action_b, ZamGetFunction("a"));
  // ZamGetCallbackName reports the name of the last ZamGetFunction lookup.
  EXPECT_STREQ("a", ZamGetCallbackName());
  EXPECT_EQ(nullptr, ZamGetFunction("unknown"));
  ZamSetFunction("DEFAULT_ACTION", fallback);
  // Once DEFAULT_ACTION is registered, any unknown name resolves to it, while the callback name
  // still reports the name that was asked for.
  EXPECT_EQ(fallback, ZamGetFunction("unknown"));
  EXPECT_STREQ("unknown", ZamGetCallbackName());
  // The idle function never falls back.
  EXPECT_EQ(nullptr, ZamGetFunction("IDLE_ACTION"));
  // Removing "a" returns its last function; later lookups of "a" then fall back to DEFAULT_ACTION.
  EXPECT_EQ(action_b, ZamSetFunction("a", nullptr));
  EXPECT_EQ(fallback, ZamGetFunction("a"));
  EXPECT_EQ(nullptr, ZamSetFunction(nullptr, action_a));
  EXPECT_EQ(nullptr, ZamGetFunction(nullptr));
  // Names are case-sensitive.
  ZamSetFunction("DEFAULT_ACTION", nullptr);
  ZamSetFunction("Up", action_a);
  EXPECT_EQ(nullptr, ZamGetFunction("up"));
  EXPECT_EQ(action_a, ZamGetFunction("Up"));
}

TEST_F(CallbackTest, IdleActionReachesTheDriver) {
  ZamSetFunction("IDLE_ACTION", ZAM_CALLBACK(idle));
  // headless_idle_function shows what the driver was given: registering IDLE_ACTION installs it
  // there and clearing it uninstalls it.
  EXPECT_EQ(ZAM_CALLBACK(idle), headless_idle_function());
  EXPECT_EQ(ZAM_CALLBACK(idle), ZamGetFunction("IDLE_ACTION"));
  ZamSetFunction("IDLE_ACTION", nullptr);
  EXPECT_EQ(nullptr, headless_idle_function());
  ZamSetFunction("idle_action", ZAM_CALLBACK(idle));  // exact name only
  EXPECT_EQ(nullptr, headless_idle_function());
}

TEST_F(CallbackTest, GetCallbackOnElements) {
  // The button's second argument makes "press" its ACTION, so ACTION resolves through the function
  // table to action_a.
  ZamElement *button = ZamButton("ok", "press");
  // Only the dialog is destroyed at the end of this test; the button sits inside it through the
  // vbox.
  ZamElement *dialog = ZamDialog(ZamVbox(button, nullptr));
  ZamSetFunction("press", action_a);
  ZamSetFunction("on_key", action_b);

  struct Case {
    const char *label;
    ZamElement *element;
    const char *callback;
    ZamCallback expected;
  };
  // K_ANY is set on the dialog only; the "no inheritance" case checks that the button inside does
  // not see it.
  ZamSetAttribute(dialog, "K_ANY", "on_key");
  Case before[] = {
      {"named function", button, "ACTION", action_a}, {"absent", button, "MAP_CB", nullptr},
      {"no inheritance", button, "K_ANY", nullptr},   {"own", dialog, "K_ANY", action_b},
      {"null element", nullptr, "ACTION", nullptr},   {"null name", button, nullptr, nullptr},
  };
  for (const Case &c : before) EXPECT_EQ(c.expected, get_callback(c.element, c.callback)) << c.label;

  // An unregistered name runs "DEFAULT_ACTION", if there is one.
  ZamSetAttribute(button, "ACTION", "never_registered");
  // With no DEFAULT_ACTION registered yet, the unregistered name resolves to nullptr.
  EXPECT_EQ(nullptr, get_callback(button, "ACTION"));
  ZamSetFunction("DEFAULT_ACTION", fallback);
  EXPECT_EQ(fallback, get_callback(button, "ACTION"));
  EXPECT_STREQ("never_registered", ZamGetCallbackName());

  // A function stored on the element wins, bypassing the table.
  EXPECT_EQ(fallback, ZamSetCallback(button, "ACTION", action_b));
  EXPECT_EQ(action_b, get_callback(button, "ACTION"));
  EXPECT_EQ(nullptr, ZamSetCallback(button, "ACTION", nullptr));
  EXPECT_EQ(nullptr, get_callback(button, "ACTION"));  // removed entirely: DEFAULT_ACTION is not consulted

  // The name and function pairs end at nullptr; the call returns the element, or nullptr for a
  // null element.
  EXPECT_EQ(button, ZamSetCallbacks(button, "A_CB", action_a, "B_CB", action_b, nullptr));
  EXPECT_EQ(action_a, get_callback(button, "A_CB"));
  EXPECT_EQ(action_b, get_callback(button, "B_CB"));
  EXPECT_EQ(nullptr, ZamSetCallbacks(nullptr, "A_CB", action_a, nullptr));
  ZamDestroy(dialog);
}

TEST_F(CallbackTest, ButtonWithoutActionHasNoCallback) {
  ZamElement *button = ZamButton("b", nullptr);
  EXPECT_EQ(nullptr, ZamGetAttribute(button, "ACTION"));
  // Without an ACTION attribute there is no name to look up, so even a registered DEFAULT_ACTION
  // could not apply.
  EXPECT_EQ(nullptr, get_callback(button, "ACTION"));
  ZamDestroy(button);
}
