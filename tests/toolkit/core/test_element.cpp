/*
 * Tests the element core: the defaults of a new element, child lists and navigation, recursive
 * destruction and its order, and the clearing of handle names and the dialog list. It also covers
 * dialog and radio lookup, the field accessors, and class registration with its default methods.
 * The tests build small trees from the constructors, check the links, and destroy what they made.
 * Two helpers share state with the tests: logging_destroy fills destroy_log whenever a class's
 * DESTROY runs, and counting_setattr counts its calls in counting_setattr_calls. The deep-tree
 * test runs ZamDestroy on a thread with a 256 KiB stack.
 */
#include <pthread.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "element.h"
#include "headless.h"

namespace {

// Walks the children in order: ZamNextChild with nullptr as the previous child gives the first
// child, then each call gives the child after the last one, until it returns null.
std::vector<ZamElement *> children_of(ZamElement *parent) {
  std::vector<ZamElement *> out;
  for (ZamElement *c = ZamNextChild(parent, nullptr); c; c = ZamNextChild(parent, c)) out.push_back(c);
  return out;
}

/* A class whose DESTROY records the order in which elements go. */
std::vector<std::string> destroy_log;

// Installed as the DESTROY of the "logged" class; it reads TAG, so DESTROY must still be able to
// read attributes, and an element without a TAG logs "?".
void logging_destroy(ZamElement *element) {
  const char *tag = ZamGetAttribute(element, "TAG");
  destroy_log.push_back(tag ? tag : "?");
}

int counting_setattr_calls = 0;
// Returns 7 so that a test can see ZamSetAttribute pass on the class method's result rather than
// its own.
int counting_setattr(ZamElement *, const char *, const char *) {
  ++counting_setattr_calls;
  return 7;
}

}  // namespace

using ElementTest = CoreTest;

TEST_F(ElementTest, NewElementHasItsInitialValues) {
  ZamElement *e = new_element();
  ASSERT_NE(nullptr, e);
  EXPECT_EQ(-1, e->id);
  EXPECT_EQ(type_unknown, e->type_name);
  EXPECT_NE(nullptr, e->attributes);
  EXPECT_EQ(nullptr, e->element_class);
  EXPECT_EQ(nullptr, e->native_handle);
  EXPECT_EQ(0u, e->expand);
  EXPECT_EQ(0, e->x + e->y + e->natural_width + e->natural_height + e->current_width + e->current_height);
  EXPECT_EQ(nullptr, e->data);
  EXPECT_EQ(nullptr, e->parent);
  EXPECT_EQ(nullptr, e->first_child);
  EXPECT_EQ(nullptr, e->next_sibling);
  ZamDestroy(e);
}

TEST_F(ElementTest, AppendKeepsOrderAndNavigationWalksIt) {
  ZamElement *box = ZamVbox(nullptr);
  ZamElement *a = ZamLabel("a"), *b = ZamLabel("b"), *c = ZamLabel("c");
  // An empty box has no first child.
  EXPECT_EQ(nullptr, ZamNextChild(box, nullptr));
  // ZamAppend returns the parent on success and null when either argument is null, as the checks
  // below show.
  EXPECT_EQ(box, ZamAppend(box, a));
  ZamAppend(box, b);
  ZamAppend(box, c);
  EXPECT_EQ((std::vector<ZamElement *>{a, b, c}), children_of(box));
  EXPECT_EQ(box, ZamGetParent(b));
  EXPECT_EQ(c, ZamNextSibling(b));
  EXPECT_EQ(nullptr, ZamNextSibling(c));
  EXPECT_EQ(nullptr, ZamAppend(nullptr, a));
  EXPECT_EQ(nullptr, ZamAppend(box, nullptr));
  EXPECT_EQ(nullptr, ZamGetParent(nullptr));
  EXPECT_EQ(nullptr, ZamNextChild(nullptr, nullptr));

  // detach_element unlinks b and clears its parent and sibling links but leaves b alive, so b is
  // still destroyed on its own below.
  detach_element(b);
  EXPECT_EQ((std::vector<ZamElement *>{a, c}), children_of(box));
  EXPECT_EQ(nullptr, ZamGetParent(b));
  EXPECT_EQ(nullptr, ZamNextSibling(b));
  ZamDestroy(b);
  ZamDestroy(box);
}

// The tree is outer(first, inner(g1(gg), g2), last), and only the "logged" elements write to the
// log. The order inner, g1, gg, g2 shows DESTROY running on a parent before its children, depth
// first in child order.
TEST_F(ElementTest, DestroyRunsEachDestroyOnceParentFirstAndKeepsSiblings) {
  ZamClass *cls = ZamNewClass("logged", nullptr);
  ASSERT_NE(nullptr, cls);
  ASSERT_EQ(0, ZamSetClassMethod(cls, "DESTROY", reinterpret_cast<ZamMethod>(&logging_destroy)));
  auto make = [&](const char *tag) {
    ZamElement *e = ZamCreateNoArgs("logged");
    EXPECT_NE(nullptr, e);
    ZamSetAttribute(e, "TAG", tag);
    return e;
  };
  ZamElement *outer = ZamHbox(nullptr);
  ZamElement *first = ZamLabel("first");
  ZamElement *inner = make("inner");
  ZamElement *last = ZamLabel("last");
  ZamAppend(outer, first);
  ZamAppend(outer, inner);
  ZamAppend(outer, last);
  ZamElement *g1 = make("g1"), *g2 = make("g2"), *gg = make("gg");
  ZamAppend(inner, g1);
  ZamAppend(inner, g2);
  ZamAppend(g1, gg);
  // Gives gg a handle name so the test can check that destroying an ancestor also drops the name.
  ZamSetHandle("grandchild", gg);

  destroy_log.clear();
  ZamDestroy(inner);
  EXPECT_EQ((std::vector<std::string>{"inner", "g1", "gg", "g2"}), destroy_log);
  // inner is unlinked from outer, and first and last stay linked in their order.
  EXPECT_EQ((std::vector<ZamElement *>{first, last}), children_of(outer));
  EXPECT_EQ(nullptr, ZamGetHandle("grandchild"));
  ZamDestroy(outer);
  // No entries are added: the only children left are the plain labels first and last.
  EXPECT_EQ(4u, destroy_log.size());
}

// A tree far deeper than the call stack could follow element by element is
// destroyed whole, with its names and its dialogs. The destruction runs on a
// thread with a small stack, so that a modest depth exceeds it.
TEST_F(ElementTest, DestroyOfATreeDeeperThanTheStack) {
  // 30000 levels on a 256 KiB stack leave under 9 bytes per level (262144 / 30000 ≈ 8.7), far less
  // than one call frame, so a recursive walk could not finish.
  const int kDepth = 30000;
  const size_t kStackBytes = 256 * 1024;
  ZamElement *bottom_dialog = ZamDialog(nullptr);
  ZamSetHandle("deep bottom", bottom_dialog);
  ZamElement *top = bottom_dialog;
  // Each pass wraps the previous top in a new vbox, so the dialog ends at the bottom and top is
  // the outermost box; level 15000 gets the middle handle.
  for (int level = 1; level < kDepth; ++level) {
    top = ZamVbox(top, nullptr);
    ASSERT_NE(nullptr, top);
    if (level == kDepth / 2) ZamSetHandle("deep middle", top);
  }
  // A label appended to the outermost box gives it a second child next to the chain.
  ZamAppend(top, ZamLabel("sibling"));
  ZamSetHandle("deep top", top);

  pthread_attr_t attributes;
  ASSERT_EQ(0, pthread_attr_init(&attributes));
  ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, kStackBytes));
  pthread_t thread;
  // A lambda without captures converts to the plain function pointer that pthread_create takes.
  auto destroy = [](void *element) -> void * {
    ZamDestroy(static_cast<ZamElement *>(element));
    return nullptr;
  };
  ASSERT_EQ(0, pthread_create(&thread, &attributes, destroy, top));
  ASSERT_EQ(0, pthread_join(thread, nullptr));
  pthread_attr_destroy(&attributes);

  // All three names and the dialog must be gone; an empty dialog list also means no other dialog
  // is left over from earlier steps.
  for (const char *name : {"deep bottom", "deep middle", "deep top"}) EXPECT_EQ(nullptr, ZamGetHandle(name)) << name;
  EXPECT_EQ(nullptr, dialog_list_first());
}

// Setting native_handle by hand makes the element look like it owns a native object; the headless
// driver counts destroyed natives, so exactly one more is expected.
TEST_F(ElementTest, DestroyAsksTheDriverToDestroyNativeObjects) {
  ZamElement *e = ZamButton("b", nullptr);
  static int window;
  e->native_handle = &window;
  long before = headless_destroyed_natives();
  ZamDestroy(e);
  EXPECT_EQ(before + 1, headless_destroyed_natives());
  // A null element is accepted and does nothing.
  ZamDestroy(nullptr);
}

// Each new dialog goes to the front of the list. The check asks for at least three entries because
// the list may hold more. Once d2 is destroyed, d3 is followed directly by d1.
TEST_F(ElementTest, DialogListIsNewestFirstAndForgetsDestroyedDialogs) {
  ZamElement *d1 = ZamDialog(nullptr), *d2 = ZamDialog(nullptr), *d3 = ZamDialog(nullptr);
  std::vector<ZamElement *> seen;
  for (ZamElement *d = dialog_list_first(); d; d = dialog_list_next()) seen.push_back(d);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(d3, seen[0]);
  EXPECT_EQ(d2, seen[1]);
  EXPECT_EQ(d1, seen[2]);
  ZamDestroy(d2);
  seen.clear();
  for (ZamElement *d = dialog_list_first(); d; d = dialog_list_next()) seen.push_back(d);
  EXPECT_EQ(d3, seen[0]);
  EXPECT_EQ(d1, seen[1]);
  ZamDestroy(d1);
  ZamDestroy(d3);
}

// item reaches dialog only through the menu: the menu's handle is "main_menu", and dialog's MENU
// names it. other is a second dialog that does not name the menu.
TEST_F(ElementTest, DialogOfFindsTheDialogOrTheMenuOwner) {
  ZamElement *item = ZamItem("Open", nullptr);
  ZamElement *menu = ZamMenu(item, nullptr);
  ZamElement *button = ZamButton("ok", nullptr);
  ZamElement *dialog = ZamDialog(ZamVbox(button, nullptr));
  ZamElement *other = ZamDialog(nullptr);
  ZamSetHandle("main_menu", menu);
  ZamSetAttribute(dialog, "MENU", "main_menu");
  EXPECT_EQ(dialog, ZamDialogOf(button));
  EXPECT_EQ(dialog, ZamDialogOf(dialog));
  EXPECT_EQ(dialog, ZamDialogOf(item));
  ZamElement *loose = ZamHbox(ZamLabel("x"), nullptr);
  // A label in a box with no dialog above it gives null.
  EXPECT_EQ(nullptr, ZamDialogOf(loose->first_child));
  EXPECT_EQ(nullptr, ZamDialogOf(nullptr));
  ZamDestroy(loose);
  ZamDestroy(menu);
  ZamDestroy(dialog);
  ZamDestroy(other);
}

// find_radio searches upward from the element but never tests the topmost ancestor. Under dialog
// the radio has a parent and is found. In top_radio the radio is the root, so its toggle finds
// nothing.
TEST_F(ElementTest, FindRadioStopsBeforeTheTopmostAncestor) {
  ZamElement *toggle = ZamToggle("t", nullptr);
  ZamElement *radio = ZamRadio(ZamVbox(toggle, nullptr));
  ZamElement *dialog = ZamDialog(radio);
  EXPECT_EQ(radio, find_radio(toggle));
  ZamElement *lone_radio = ZamRadio(nullptr);
  EXPECT_EQ(nullptr, find_radio(lone_radio));  // no parent
  ZamElement *top_radio = ZamRadio(ZamToggle("u", nullptr));
  EXPECT_EQ(nullptr, find_radio(top_radio->first_child));  // the topmost is never tested
  ZamDestroy(dialog);
  ZamDestroy(lone_radio);
  ZamDestroy(top_radio);
}

// Each row pairs a setter and a getter with the raw field. Values 11 to 16 differ per row, so a
// getter that reads the wrong field fails. A null element reads as 0, and a write to null is
// ignored.
TEST_F(ElementTest, FieldAccessors) {
  ZamElement *e = ZamCanvas(nullptr);
  struct Field {
    void (*set)(ZamElement *, int);
    int (*get)(ZamElement *);
    int32_t ZamElement::*member;
  } fields[] = {
      {ZamSetX, ZamGetX, &ZamElement::x},
      {ZamSetY, ZamGetY, &ZamElement::y},
      {ZamSetNaturalWidth, ZamGetNaturalWidth, &ZamElement::natural_width},
      {ZamSetNaturalHeight, ZamGetNaturalHeight, &ZamElement::natural_height},
      {ZamSetCurrentWidth, ZamGetCurrentWidth, &ZamElement::current_width},
      {ZamSetCurrentHeight, ZamGetCurrentHeight, &ZamElement::current_height},
  };
  int value = 11;
  for (const Field &f : fields) {
    f.set(e, value);
    EXPECT_EQ(value, f.get(e));
    EXPECT_EQ(value, e->*f.member);
    EXPECT_EQ(0, f.get(nullptr));
    f.set(nullptr, 1);
    ++value;
  }
  static int window;
  ZamSetNativeHandle(e, &window);
  EXPECT_EQ(&window, ZamGetNativeHandle(e));
  // Cleared before ZamDestroy so the driver is not asked to destroy &window, which is only a
  // static int.
  e->native_handle = nullptr;
  EXPECT_EQ(nullptr, ZamGetData(e));
  EXPECT_STREQ("canvas", ZamGetClassName(e));
  EXPECT_EQ(nullptr, ZamGetClassName(nullptr));
  ZamDestroy(e);
}

// Class names are exact in case for ZamNewClass and ZamFindClass, and a second class with a taken
// name, or a null name, is refused.
TEST_F(ElementTest, ClassRegistration) {
  ZamClass *cls = ZamNewClass("Widget", "s");
  ASSERT_NE(nullptr, cls);
  EXPECT_EQ(nullptr, ZamNewClass("Widget", nullptr));
  EXPECT_EQ(cls, ZamFindClass("Widget"));
  EXPECT_EQ(nullptr, ZamFindClass("widget"));  // exact case
  EXPECT_EQ(nullptr, ZamNewClass(nullptr, nullptr));

  struct Case {
    const char *method;
    int result;
  } cases[] = {{"SETATTR", 0}, {"setattr", 1}, {"POPUP", 0}, {"NOSUCH", 1}, {nullptr, 1}};
  for (const Case &c : cases) {
    EXPECT_EQ(c.result, ZamSetClassMethod(cls, c.method, reinterpret_cast<ZamMethod>(&counting_setattr)))
        << (c.method ? c.method : "null");
  }
  EXPECT_EQ(1, ZamSetClassMethod(nullptr, "SETATTR", nullptr));
  EXPECT_EQ(reinterpret_cast<ZamMethod>(&counting_setattr), ZamGetClassMethod(cls, "SETATTR"));
  EXPECT_EQ(nullptr, ZamGetClassMethod(cls, "setattr"));
  EXPECT_EQ(nullptr, ZamGetClassMethod(cls, "DESTROY"));  // empty by default
  // A new class comes with a default CREATE but no DESTROY.
  EXPECT_NE(nullptr, ZamGetClassMethod(cls, "CREATE"));

  // The default CREATE makes a canvas whose ACTION is empty; the class name
  // then tells the element apart.
  ZamElement *e = ZamCreateNoArgs("widget");
  EXPECT_EQ(nullptr, e);  // creation by name looks up the lower-case name
  ZamClass *lower = ZamNewClass("gadget", nullptr);
  // "GADGET" is lowered to "gadget" and finds the class registered under that name.
  e = ZamCreateNoArgs("GADGET");
  ASSERT_NE(nullptr, e);
  EXPECT_EQ(type_canvas, e->type_name);
  EXPECT_EQ(lower, e->element_class);
  EXPECT_STREQ("", ZamGetAttribute(e, "ACTION"));
  EXPECT_STREQ("gadget", ZamGetClassName(e));
  ZamDestroy(e);

  // Freeing the class frees its name, so a new "Widget" can be registered.
  ZamFreeClass(cls);
  EXPECT_EQ(nullptr, ZamFindClass("Widget"));
  EXPECT_NE(nullptr, ZamNewClass("Widget", nullptr));  // the name is free again
}

// While SETATTR is set, ZamSetAttribute returns the method's 7. Once the method is set to null, it
// returns 0 and calls neither the old method nor the driver, yet it still stores the value.
TEST_F(ElementTest, EmptiedSetattrIgnoresChangesButTheEnvironmentRecordsThem) {
  ZamClass *cls = ZamNewClass("quiet", nullptr);
  ZamSetClassMethod(cls, "SETATTR", reinterpret_cast<ZamMethod>(&counting_setattr));
  ZamElement *e = ZamCreateNoArgs("quiet");
  ASSERT_NE(nullptr, e);
  counting_setattr_calls = 0;
  EXPECT_EQ(7, ZamSetAttribute(e, "A", "1"));
  EXPECT_EQ(1, counting_setattr_calls);

  ZamSetClassMethod(cls, "SETATTR", nullptr);
  long driver_calls = headless_attribute_calls();
  EXPECT_EQ(0, ZamSetAttribute(e, "B", "2"));
  EXPECT_EQ(1, counting_setattr_calls);
  EXPECT_EQ(driver_calls, headless_attribute_calls());
  EXPECT_STREQ("2", ZamGetAttribute(e, "B"));
  ZamDestroy(e);
}

TEST_F(ElementTest, DefaultMethodsOfAClass) {
  ZamClass *cls = ZamNewClass("sized", nullptr);
  // Unary + turns the lambda without captures into a function pointer, which is then cast to
  // ZamMethod.
  ZamSetClassMethod(cls, "GETSIZE", reinterpret_cast<ZamMethod>(+[](ZamElement *, int *w, int *h) {
                      *w = 40;
                      *h = 30;
                      return 5;
                    }));
  ZamElement *e = ZamCreateNoArgs("sized");
  ASSERT_NE(nullptr, e);
  // class_set_natural_size returns GETSIZE's result (5) and stores the 40 × 30 size it wrote.
  EXPECT_EQ(5, class_set_natural_size(e));
  EXPECT_EQ(40, e->natural_width);
  EXPECT_EQ(30, e->natural_height);

  struct Case {
    uint32_t expand;
    int width, height;
  } cases[] = {{0, 40, 30}, {0x80, 100, 30}, {0x40, 100, 30}, {0x20, 40, 200}, {0x10, 40, 200}, {0xF0, 100, 200}};
  for (const Case &c : cases) {
    e->expand = c.expand;
    class_set_current_size(e, 100, 200);
    EXPECT_EQ(c.width, e->current_width) << c.expand;
    EXPECT_EQ(c.height, e->current_height) << c.expand;
  }
  class_set_position(e, 3, 4);
  EXPECT_EQ(3, e->x);
  EXPECT_EQ(4, e->y);
  // The class has no POPUP set here, and class_popup returns 0.
  EXPECT_EQ(0, class_popup(e, 0, 0));

  // MAP gives a parentless element the dialog as parent.
  ZamElement *dialog = ZamDialog(nullptr);
  class_map(e, dialog);
  EXPECT_EQ(dialog, e->parent);
  // The parent link set by class_map is cleared by hand, so e no longer points at dialog once
  // dialog is destroyed.
  e->parent = nullptr;
  ZamDestroy(dialog);
  ZamDestroy(e);
}

// With CREATE emptied, creating by name gives null; class_create_element with null arguments also
// gives null.
TEST_F(ElementTest, ClassCreateNeedsACreateMethod) {
  ZamClass *cls = ZamNewClass("nocreate", nullptr);
  ZamSetClassMethod(cls, "CREATE", nullptr);
  EXPECT_EQ(nullptr, ZamCreateNoArgs("nocreate"));
  EXPECT_EQ(nullptr, class_create_element(nullptr, nullptr));
}
