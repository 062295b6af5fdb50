/*
 * Tests the element constructors: the typed helpers, the single-child containers, boxes and menus
 * in variadic and array form, colour and image, and creation by class name through ZamCreate,
 * ZamCreateNoArgs and ZamCreateFromArray. Each test gets a fresh toolkit from CoreTest. Results
 * are checked through type_name, the first_child and parent links, and the element's own
 * environment read with env_get_attribute, so no class method and no inheritance takes part.
 */
#include <cstring>
#include <string>
#include <vector>

#include "attributes.h"
#include "core_fixture.h"
#include "element.h"
#include "names.h"

namespace {

// Starts from null for the first child and passes each child back to ZamNextChild to get the next,
// keeping their order.
std::vector<ZamElement *> children_of(ZamElement *parent) {
  std::vector<ZamElement *> out;
  for (ZamElement *c = ZamNextChild(parent, nullptr); c; c = ZamNextChild(parent, c)) out.push_back(c);
  return out;
}

// Reads only the element's own environment, bypassing the class and the parents.
const char *own(ZamElement *e, const char *name) { return env_get_attribute(e, name); }

// Turns null into "(null)" so absent and present values compare in one EXPECT_EQ.
std::string text_or_null(const char *v) { return v ? std::string(v) : std::string("(null)"); }

}  // namespace

using ConstructorTest = CoreTest;

// type_name is compared by pointer with the type_ constants. Label, text and multiline get
// ALIGNMENT "ALEFT" by default, and a null action leaves no ACTION entry.
TEST_F(ConstructorTest, SimpleConstructorsSetTypeAndAttributes) {
  struct Case {
    const char *label;
    ZamElement *element;
    const char *type;
    const char *title, *action, *alignment;
  } cases[] = {
      {"button", ZamButton("OK", "press"), type_button, "OK", "press", nullptr},
      {"button without action", ZamButton("OK", nullptr), type_button, "OK", nullptr, nullptr},
      {"canvas", ZamCanvas("draw"), type_canvas, nullptr, "draw", nullptr},
      {"fill", ZamFill(), type_fill, nullptr, nullptr, nullptr},
      {"item", ZamItem("Open", "open"), type_item, "Open", "open", nullptr},
      {"separator", ZamSeparator(), type_separator, nullptr, nullptr, nullptr},
      {"label", ZamLabel("Hello"), type_label, "Hello", nullptr, "ALEFT"},
      {"list", ZamList("pick"), type_list, nullptr, "pick", nullptr},
      {"text", ZamText("edit"), type_text, nullptr, "edit", "ALEFT"},
      {"multiline", ZamMultiLine(nullptr), type_multiline, nullptr, nullptr, "ALEFT"},
      {"toggle", ZamToggle("On", "flip"), type_toggle, "On", "flip", nullptr},
      {"user", ZamUser(), type_user, nullptr, nullptr, nullptr},
      {"keyaction", ZamKeyAction(nullptr), type_keyaction, nullptr, nullptr, nullptr},
  };
  for (const Case &c : cases) {
    ASSERT_NE(nullptr, c.element) << c.label;
    EXPECT_EQ(c.type, c.element->type_name) << c.label;
    EXPECT_EQ(text_or_null(c.title), text_or_null(own(c.element, "TITLE"))) << c.label;
    EXPECT_EQ(text_or_null(c.action), text_or_null(own(c.element, "ACTION"))) << c.label;
    EXPECT_EQ(text_or_null(c.alignment), text_or_null(own(c.element, "ALIGNMENT"))) << c.label;
    EXPECT_EQ(nullptr, c.element->first_child) << c.label;
    ZamDestroy(c.element);
  }
}

// The title is copied, so changing the buffer after the call leaves TITLE as it was.
TEST_F(ConstructorTest, ConstructorsCopyTheirStrings) {
  char title[] = "title";
  ZamElement *button = ZamButton(title, nullptr);
  std::strcpy(title, "xxxxx");
  EXPECT_STREQ("title", ZamGetAttribute(button, "TITLE"));
  ZamDestroy(button);
}

// Dialog, frame, radio and submenu take one child, link it both ways through first_child and
// parent, and accept null for no child.
TEST_F(ConstructorTest, SingleChildContainers) {
  struct Case {
    const char *label;
    ZamElement *(*make)(ZamElement *);
    const char *type;
  } cases[] = {
      {"dialog", ZamDialog, type_dialog},
      {"frame", ZamFrame, type_frame},
      {"radio", ZamRadio, type_radio},
      {"submenu", [](ZamElement *c) { return ZamSubmenu("File", c); }, type_submenu},
  };
  for (const Case &c : cases) {
    ZamElement *child = ZamMenu(nullptr);
    ZamElement *e = c.make(child);
    ASSERT_NE(nullptr, e) << c.label;
    EXPECT_EQ(c.type, e->type_name) << c.label;
    EXPECT_EQ(child, e->first_child) << c.label;
    EXPECT_EQ(e, child->parent) << c.label;
    // Destroying the container also frees its child.
    ZamDestroy(e);
    ZamElement *empty = c.make(nullptr);
    ASSERT_NE(nullptr, empty) << c.label;
    EXPECT_EQ(nullptr, empty->first_child) << c.label;
    ZamDestroy(empty);
  }
  ZamElement *submenu = ZamSubmenu("File", nullptr);
  EXPECT_STREQ("File", own(submenu, "TITLE"));
  ZamDestroy(submenu);
}

// Each kind is built from three items in variadic form ending in null, and from a null-terminated
// array; a null array gives an empty container. Default alignments differ by kind: hbox ATOP, vbox
// ALEFT, zbox NE, menu none.
TEST_F(ConstructorTest, BoxesAndMenusInBothForms) {
  struct Case {
    const char *label;
    ZamElement *(*variadic)(ZamElement *, ZamElement *, ZamElement *);
    ZamElement *(*array)(ZamElement **);
    const char *type;
    const char *alignment;
  } cases[] = {
      {"hbox", [](ZamElement *a, ZamElement *b, ZamElement *c) { return ZamHbox(a, b, c, nullptr); }, ZamHboxFromArray,
       type_hbox, "ATOP"},
      {"vbox", [](ZamElement *a, ZamElement *b, ZamElement *c) { return ZamVbox(a, b, c, nullptr); }, ZamVboxFromArray,
       type_vbox, "ALEFT"},
      {"zbox", [](ZamElement *a, ZamElement *b, ZamElement *c) { return ZamZbox(a, b, c, nullptr); }, ZamZboxFromArray,
       type_zbox, "NE"},
      {"menu", [](ZamElement *a, ZamElement *b, ZamElement *c) { return ZamMenu(a, b, c, nullptr); }, ZamMenuFromArray,
       type_menu, nullptr},
  };
  for (const Case &c : cases) {
    ZamElement *a = ZamItem("a", nullptr), *b = ZamItem("b", nullptr), *d = ZamItem("c", nullptr);
    ZamElement *box = c.variadic(a, b, d);
    ASSERT_NE(nullptr, box) << c.label;
    EXPECT_EQ(c.type, box->type_name) << c.label;
    EXPECT_EQ((std::vector<ZamElement *>{a, b, d}), children_of(box)) << c.label;
    EXPECT_EQ(text_or_null(c.alignment), text_or_null(own(box, "ALIGNMENT"))) << c.label;
    ZamDestroy(box);

    ZamElement *x = ZamItem("x", nullptr), *y = ZamItem("y", nullptr);
    ZamElement *items[] = {x, y, nullptr};
    box = c.array(items);
    EXPECT_EQ((std::vector<ZamElement *>{x, y}), children_of(box)) << c.label;
    EXPECT_EQ(c.type, box->type_name) << c.label;
    ZamDestroy(box);
    box = c.array(nullptr);
    ASSERT_NE(nullptr, box) << c.label;
    EXPECT_EQ(nullptr, box->first_child) << c.label;
    ZamDestroy(box);
  }
}

// A colour keeps its components in entries keyed "255 0 0", "0 255 0" and "0 0 255". ZamImage
// copies width*height bytes (3*2 = 6 here) and keeps that copy as its data.
TEST_F(ConstructorTest, ColourAndImage) {
  ZamElement *color = ZamColor(10, 20, 30);
  ASSERT_NE(nullptr, color);
  EXPECT_EQ(type_color, color->type_name);
  EXPECT_STREQ("10", own(color, "255 0 0"));
  EXPECT_STREQ("20", own(color, "0 255 0"));
  EXPECT_STREQ("30", own(color, "0 0 255"));
  ZamDestroy(color);

  unsigned char pixels[6] = {1, 2, 3, 4, 5, 6};
  ZamElement *image = ZamImage(3, 2, pixels);
  ASSERT_NE(nullptr, image);
  EXPECT_EQ(type_image, image->type_name);
  EXPECT_STREQ("3", own(image, "WIDTH"));
  EXPECT_STREQ("2", own(image, "HEIGHT"));
  pixels[0] = 99;  // the image keeps its own copy
  const unsigned char *data = static_cast<const unsigned char *>(ZamGetData(image));
  ASSERT_NE(nullptr, data);
  EXPECT_NE(pixels, data);
  EXPECT_EQ(1, data[0]);
  EXPECT_EQ(6, data[5]);
  ZamDestroy(image);  // frees the copy (checked by the leak sanitizer)

  // No pixels gives no image.
  EXPECT_EQ(nullptr, ZamImage(2, 2, nullptr));
  // A pixel count beyond the address space is refused, never truncated.
  if (sizeof(size_t) == 4) {
    // With a 32-bit size_t, 0x10000 * 0x10001 = 2^32 + 2^16 would wrap to 0x10000, so the call
    // must return null instead of copying too little.
    EXPECT_EQ(nullptr, ZamImage(0x10000u, 0x10001u, pixels));
  }
  // ZamKeyAction keeps the given pointer itself as its data.
  int key_table = 0;
  ZamElement *keys = ZamKeyAction(&key_table);
  EXPECT_EQ(&key_table, ZamGetData(keys));
  ZamDestroy(keys);
}

// Names match regardless of case. Built-in kinds come with no class, no TITLE or ACTION, and their
// usual ALIGNMENT. color, image and keyaction cannot be made by name. The two long names sit on
// either side of a length limit, and both give null.
TEST_F(ConstructorTest, CreationByName) {
  struct Case {
    const char *name;
    const char *type;  // null: creation fails
    const char *alignment;
  } cases[] = {
      {"dialog", type_dialog, nullptr},
      {"CANVAS", type_canvas, nullptr},
      {"Button", type_button, nullptr},
      {"toggle", type_toggle, nullptr},
      {"item", type_item, nullptr},
      {"label", type_label, "ALEFT"},
      {"frame", type_frame, nullptr},
      {"list", type_list, nullptr},
      {"multiline", type_multiline, "ALEFT"},
      {"text", type_text, "ALEFT"},
      {"user", type_user, nullptr},
      {"fill", type_fill, nullptr},
      {"separator", type_separator, nullptr},
      {"HBOX", type_hbox, "ATOP"},
      {"zbox", type_zbox, "NE"},
      {"vbox", type_vbox, "ALEFT"},
      {"menu", type_menu, nullptr},
      {"radio", type_radio, nullptr},
      {"submenu", type_submenu, nullptr},
      {"color", nullptr, nullptr},
      {"image", nullptr, nullptr},
      {"keyaction", nullptr, nullptr},
      {"nosuchclass", nullptr, nullptr},
      {"", nullptr, nullptr},
      {"abcdefghijklmnopqrstuvwxyzabc", nullptr, nullptr},   // 29 characters: looked up, unknown
      {"hboxhboxhboxhboxhboxhboxhboxhb", nullptr, nullptr},  // 30 characters: refused
  };
  for (const Case &c : cases) {
    ZamElement *e = ZamCreateNoArgs(c.name);
    if (!c.type) {
      EXPECT_EQ(nullptr, e) << c.name;
      continue;
    }
    ASSERT_NE(nullptr, e) << c.name;
    EXPECT_EQ(c.type, e->type_name) << c.name;
    EXPECT_EQ(nullptr, e->element_class) << c.name;
    EXPECT_EQ(nullptr, own(e, "TITLE")) << c.name;
    EXPECT_EQ(nullptr, own(e, "ACTION")) << c.name;
    EXPECT_EQ(text_or_null(c.alignment), text_or_null(own(e, "ALIGNMENT"))) << c.name;
    ZamDestroy(e);
  }
  EXPECT_EQ(nullptr, ZamCreateNoArgs(nullptr));
  EXPECT_EQ(nullptr, ZamCreate(nullptr, nullptr));
}

// ZamCreate passes its extra arguments as children; single-child kinds keep only the first, so the
// second stays unattached and is destroyed on its own.
TEST_F(ConstructorTest, CreationByNameWithChildren) {
  ZamElement *l1 = ZamLabel("1"), *l2 = ZamLabel("2"), *l3 = ZamLabel("3");
  ZamElement *box = ZamCreate("vbox", l1, l2, l3, nullptr);
  ASSERT_NE(nullptr, box);
  EXPECT_EQ((std::vector<ZamElement *>{l1, l2, l3}), children_of(box));

  struct Case {
    const char *name;
  } single[] = {{"dialog"}, {"frame"}, {"radio"}, {"submenu"}};
  for (const Case &c : single) {
    ZamElement *first = ZamLabel("first"), *second = ZamLabel("second");
    ZamElement *e = ZamCreate(c.name, first, second, nullptr);
    ASSERT_NE(nullptr, e) << c.name;
    EXPECT_EQ((std::vector<ZamElement *>{first}), children_of(e)) << c.name;  // only the first child
    ZamDestroy(e);
    ZamDestroy(second);
  }
  ZamElement *item = ZamItem("i", nullptr);
  ZamElement *children[] = {item, nullptr};
  // ZamCreateFromArray takes a null-terminated array of void pointers, and "Menu" matches menu
  // regardless of case.
  ZamElement *menu = ZamCreateFromArray("Menu", reinterpret_cast<void **>(children));
  EXPECT_EQ((std::vector<ZamElement *>{item}), children_of(menu));
  ZamDestroy(menu);
  ZamDestroy(box);
}

namespace {
std::vector<std::string> received_parameters;
// Copies each string from the null-terminated parameter array so the test can see what the create
// call passed, then returns a user element.
ZamElement *recording_create(ZamClass *, void **parameters) {
  received_parameters.clear();
  for (void **p = parameters; p && *p; ++p) received_parameters.push_back(static_cast<const char *>(*p));
  return ZamUser();
}
}  // namespace

// A name that is not a built-in reaches a class registered with ZamNewClass, matched regardless of
// case, and the element gets that class. The extra argument arrives among the parameters, and
// ZamCreateNoArgs passes none.
TEST_F(ConstructorTest, CreationByNameReachesRegisteredClasses) {
  ZamClass *cls = ZamNewClass("val", "s");
  ZamSetClassMethod(cls, "CREATE", reinterpret_cast<ZamMethod>(&recording_create));
  ZamElement *e = ZamCreate("VAL", "HORIZONTAL", nullptr);
  ASSERT_NE(nullptr, e);
  EXPECT_EQ(cls, e->element_class);
  EXPECT_EQ((std::vector<std::string>{"HORIZONTAL"}), received_parameters);
  EXPECT_STREQ("val", ZamGetClassName(e));
  ZamDestroy(e);
  e = ZamCreateNoArgs("val");
  ASSERT_NE(nullptr, e);
  EXPECT_TRUE(received_parameters.empty());
  ZamDestroy(e);
}

// parse_color resolves a name registered with ZamSetHandle for a colour element to that element's
// components.
TEST_F(ConstructorTest, ColourRegisteredUnderANameIsParsed) {
  ZamElement *color = ZamColor(10, 20, 30);
  ZamSetHandle("c", color);
  unsigned char r = 0, g = 0, b = 0;
  EXPECT_EQ(1, parse_color("c", &r, &g, &b));
  EXPECT_EQ(10, r);
  EXPECT_EQ(20, g);
  EXPECT_EQ(30, b);
  ZamDestroy(color);
}
