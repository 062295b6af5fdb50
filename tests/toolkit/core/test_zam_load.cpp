// ZamLoad: building elements from ZDL interface files.
#include "zam.h"

#include "element.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "named_trees.h"

namespace {

const char kFile[] = "zam_load_fixture.zdl";

std::string load(const std::string &content) {
  FILE *f = std::fopen(kFile, "wb");
  if (!f) return "cannot write fixture";
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
  const char *message = ZamLoad(kFile);
  return message ? message : "";
}

std::string message_at(int line, const std::string &text) {
  return std::string("zdl(") + kFile + "): bad input at line " + std::to_string(line) + " - " + text + "\n";
}

int name_count() {
  std::vector<char *> names(1000);
  return ZamGetAllNames(names.data(), (int)names.size());
}

std::vector<ZamElement *> children_of(ZamElement *parent) {
  std::vector<ZamElement *> out;
  for (ZamElement *c = ZamNextChild(parent, nullptr); c; c = ZamNextChild(parent, c)) out.push_back(c);
  return out;
}

std::string attr(ZamElement *e, const char *name) {
  const char *v = ZamGetAttribute(e, name);
  return v ? v : "(null)";
}

class ZamLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ZamOpen(), 0); }
  void TearDown() override {
    destroyNamedTrees();
    std::remove(kFile);
    ZamClose();
  }
};

TEST_F(ZamLoadTest, WholeDialog) {
  ASSERT_EQ(load("% the example dialog\n"
                 "ok = button(\"OK\", ok_cb)\n"
                 "dlg = dialog[TITLE=\"Hello, world\", SIZE=200x80](\n"
                 "  vbox(\n"
                 "    label(\"Name:\"),\n"
                 "    name = text(name_cb),   # a named nested element\n"
                 "    hbox(ok, button[ACTIVE=NO]('Cancel', \"cancel_cb\"))\n"
                 "  )\n"
                 ")\n"),
            "");
  ZamElement *dlg = ZamGetHandle("dlg");
  ASSERT_TRUE(dlg);
  EXPECT_EQ(dlg->type_name, type_dialog);
  EXPECT_EQ(ZamGetParent(dlg), nullptr);
  EXPECT_EQ(attr(dlg, "TITLE"), "Hello, world");
  EXPECT_EQ(attr(dlg, "SIZE"), "200x80");

  std::vector<ZamElement *> top = children_of(dlg);
  ASSERT_EQ(top.size(), 1u);
  ZamElement *vbox = top[0];
  EXPECT_EQ(vbox->type_name, type_vbox);
  EXPECT_EQ(attr(vbox, "ALIGNMENT"), "ALEFT");

  std::vector<ZamElement *> rows = children_of(vbox);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->type_name, type_label);
  EXPECT_EQ(attr(rows[0], "TITLE"), "Name:");
  EXPECT_EQ(rows[1], ZamGetHandle("name"));
  EXPECT_EQ(rows[1]->type_name, type_text);
  EXPECT_EQ(attr(rows[1], "ACTION"), "name_cb");
  EXPECT_EQ(rows[2]->type_name, type_hbox);

  std::vector<ZamElement *> buttons = children_of(rows[2]);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0], ZamGetHandle("ok"));
  EXPECT_EQ(attr(buttons[0], "TITLE"), "OK");
  EXPECT_EQ(attr(buttons[0], "ACTION"), "ok_cb");
  EXPECT_EQ(attr(buttons[1], "TITLE"), "Cancel");
  EXPECT_EQ(attr(buttons[1], "ACTION"), "cancel_cb");
  EXPECT_EQ(attr(buttons[1], "ACTIVE"), "NO");
  EXPECT_STREQ(ZamGetName(dlg), "dlg");
  EXPECT_EQ(name_count(), 3);
}

struct TypeCase {
  const char *source;  // defines x
  const char *type;
  std::vector<std::pair<const char *, const char *>> attributes;
  std::vector<const char *> child_types;
};

void PrintTo(const TypeCase &c, std::ostream *os) { *os << c.source; }

class ZamLoadTypes : public ZamLoadTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ZamLoadTypes, BuildsTheElement) {
  const TypeCase &c = GetParam();
  ASSERT_EQ(load(c.source), "");
  ZamElement *x = ZamGetHandle("x");
  ASSERT_TRUE(x);
  EXPECT_STREQ(x->type_name, c.type);
  for (const auto &a : c.attributes) EXPECT_EQ(attr(x, a.first), a.second) << a.first;
  std::vector<ZamElement *> kids = children_of(x);
  ASSERT_EQ(kids.size(), c.child_types.size());
  for (size_t i = 0; i < kids.size(); ++i) EXPECT_STREQ(kids[i]->type_name, c.child_types[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZamLoadTypes,
    ::testing::Values(
        TypeCase{"x = fill", "fill", {}, {}}, TypeCase{"x = separator()", "separator", {}, {}},
        TypeCase{"x = user", "user", {}, {}}, TypeCase{"x = canvas(draw_cb)", "canvas", {{"ACTION", "draw_cb"}}, {}},
        TypeCase{"x = canvas", "canvas", {{"ACTION", "(null)"}}, {}},
        TypeCase{"x = list(pick)", "list", {{"ACTION", "pick"}}, {}},
        TypeCase{"x = multiline(edit)", "multiline", {{"ACTION", "edit"}, {"ALIGNMENT", "ALEFT"}}, {}},
        TypeCase{"x = text", "text", {{"ALIGNMENT", "ALEFT"}, {"ACTION", "(null)"}}, {}},
        TypeCase{"x = toggle('On', flip)", "toggle", {{"TITLE", "On"}, {"ACTION", "flip"}}, {}},
        TypeCase{"x = item(Open)", "item", {{"TITLE", "Open"}, {"ACTION", "(null)"}}, {}},
        TypeCase{"x = label(Menu)", "label", {{"TITLE", "Menu"}, {"ALIGNMENT", "ALEFT"}}, {}},
        TypeCase{"x = label(\"two\\nlines\")", "label", {{"TITLE", "two\nlines"}}, {}},
        TypeCase{"x = button[TITLE=Other](\"OK\")", "button", {{"TITLE", "Other"}}, {}},
        TypeCase{"x = hbox", "hbox", {{"ALIGNMENT", "ATOP"}}, {}},
        TypeCase{"x = zbox(fill, fill)", "zbox", {{"ALIGNMENT", "NE"}}, {"fill", "fill"}},
        TypeCase{"x = HBOX[GAP=4](label(a), fill, button(b))",
                 "hbox",
                 {{"ALIGNMENT", "ATOP"}, {"GAP", "4"}},
                 {"label", "fill", "button"}},
        TypeCase{"x = frame(label(L))", "frame", {}, {"label"}},
        TypeCase{"x = radio(vbox(toggle(A), toggle(B)))", "radio", {}, {"vbox"}},
        TypeCase{"x = dialog()", "dialog", {}, {}},
        TypeCase{"x = menu(item(A, a), separator, submenu(More, menu(item(B, b))))",
                 "menu",
                 {},
                 {"item", "separator", "submenu"}},
        TypeCase{"x = submenu(\"File\", menu)", "submenu", {{"TITLE", "File"}}, {"menu"}},
        TypeCase{"x = color(10, 20, 30)", "color", {{"255 0 0", "10"}, {"0 255 0", "20"}, {"0 0 255", "30"}}, {}},
        TypeCase{"x = image(3, 2, 0, 1, 2, 3, 4, 255)", "image", {{"WIDTH", "3"}, {"HEIGHT", "2"}}, {}}));

TEST_F(ZamLoadTest, ImagePixels) {
  ASSERT_EQ(load("x = image(2, 2, 0, 7, 255, 1)"), "");
  ZamElement *x = ZamGetHandle("x");
  ASSERT_TRUE(x);
  const unsigned char *data = (const unsigned char *)ZamGetData(x);
  ASSERT_TRUE(data);
  EXPECT_EQ(data[0], 0);
  EXPECT_EQ(data[1], 7);
  EXPECT_EQ(data[2], 255);
  EXPECT_EQ(data[3], 1);
}

TEST_F(ZamLoadTest, NamedNestedElementsAndReferences) {
  ASSERT_EQ(load("d = dialog(v = vbox(l = label(hi), row))\n"
                 "% never mind the order of definitions: row is defined below\n"),
            message_at(1, "unknown name row"));
  EXPECT_EQ(name_count(), 0);

  ASSERT_EQ(load("row = hbox(fill)\n"
                 "d = dialog(v = vbox(l = label(hi), row))\n"),
            "");
  ZamElement *d = ZamGetHandle("d");
  ZamElement *v = ZamGetHandle("v");
  ZamElement *l = ZamGetHandle("l");
  ZamElement *row = ZamGetHandle("row");
  ASSERT_TRUE(d && v && l && row);
  EXPECT_EQ(ZamGetParent(v), d);
  EXPECT_EQ(ZamGetParent(l), v);
  EXPECT_EQ(ZamGetParent(row), v);
  EXPECT_EQ(ZamNextSibling(l), row);
}

TEST_F(ZamLoadTest, ReferencesElementsOfTheProgramAndOfEarlierLoads) {
  ZamElement *logo = ZamLabel("logo");
  ZamSetHandle("logo", logo);
  ASSERT_EQ(load("box = vbox(logo)"), "");
  ASSERT_EQ(load("d = dialog(hbox(box, fill))"), "");
  ZamElement *box = ZamGetHandle("box");
  ASSERT_TRUE(box);
  EXPECT_EQ(ZamGetParent(logo), box);
  EXPECT_EQ(ZamGetParent(ZamGetParent(box)), ZamGetHandle("d"));
}

TEST_F(ZamLoadTest, DefinitionTakesOverAName) {
  ZamElement *old = ZamButton("old", nullptr);
  ZamSetHandle("ok", old);
  ASSERT_EQ(load("ok = button(new)"), "");
  ZamElement *now = ZamGetHandle("ok");
  ASSERT_TRUE(now);
  EXPECT_NE(now, old);
  EXPECT_EQ(attr(now, "TITLE"), "new");
  EXPECT_EQ(ZamGetName(old), nullptr);
  ZamDestroy(old);
}

struct ErrorCase {
  const char *source;
  int line;
  const char *message;
};

void PrintTo(const ErrorCase &c, std::ostream *os) { *os << c.source; }

class ZamLoadErrors : public ZamLoadTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ZamLoadErrors, MessageAndNothingLeft) {
  const ErrorCase &c = GetParam();
  EXPECT_EQ(load(c.source), message_at(c.line, c.message));
  // A failed load registers no name (and its elements are destroyed: the
  // leak checker sees any that are not).
  EXPECT_EQ(name_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZamLoadErrors,
    ::testing::Values(ErrorCase{"hbox", 1, "expected identifier but found type keyword"},
                      ErrorCase{"\"x\" = hbox", 1, "expected identifier but found string"},
                      ErrorCase{"x hbox", 1, "expected = but found type keyword"},
                      ErrorCase{"x = y", 1, "expected type keyword but found identifier"},
                      ErrorCase{"x = ", 1, "expected type keyword but found end of file"},
                      ErrorCase{"x = hbox(", 1, "expected type keyword but found end of file"},
                      ErrorCase{"x = hbox(fill", 1, "expected ) but found end of file"},
                      ErrorCase{"x = hbox(fill,)", 1, "expected type keyword but found )"},
                      ErrorCase{"x = dialog(\"text\")", 1, "expected type keyword but found string"},
                      ErrorCase{"x = button(fill(), b)", 1, "expected ) but found ("},
                      ErrorCase{"x = button(=)", 1, "expected string but found ="},
                      ErrorCase{"x = hbox[A=1", 1, "missing ']'"},
                      ErrorCase{"x = hbox(fill) ]", 1, "expected identifier but found ]"},
                      ErrorCase{"x = label(\x0e)", 1, "expected string but found control character"},
                      ErrorCase{"x = button(\"a\", \"b\", \"c\")", 1, "too many arguments for button"},
                      ErrorCase{"x = dialog(fill, fill)", 1, "too many arguments for dialog"},
                      ErrorCase{"x = fill(fill)", 1, "too many arguments for fill"},
                      ErrorCase{"x = hbox(nothing)", 1, "unknown name nothing"},
                      ErrorCase{"x = hbox\ny = vbox\nx = vbox", 3, "x is defined twice"},
                      ErrorCase{"x = hbox(x = fill)", 1, "x is defined twice"},
                      ErrorCase{"a = vbox(a = fill, a = fill)", 1, "a is defined twice"},
                      ErrorCase{"a = label(L)\nb = hbox(a)\nc = vbox(a)", 3, "a is already inside another element"},
                      ErrorCase{"a = label\nb = hbox(a, a)", 2, "a is already inside another element"},
                      ErrorCase{"b = hbox(a = label, a)", 1, "a is already inside another element"},
                      ErrorCase{"x = color(1, 2)", 1, "color needs three numbers from 0 to 255"},
                      ErrorCase{"x = color(1, 2, 256)", 1, "color needs three numbers from 0 to 255"},
                      ErrorCase{"x = color(1, 2, -3)", 1, "color needs three numbers from 0 to 255"},
                      ErrorCase{"x = color(1, 2, 3, 4)", 1, "too many arguments for color"},
                      ErrorCase{"x = image(2, 2, 1, 2, 3)", 1, "image of 2x2 needs 4 pixels"},
                      ErrorCase{"x = image(0, 2)", 1, "image needs a width and a height from 1 to 65535"},
                      ErrorCase{"x = image(1, 1, 256)", 1, "image pixels are numbers from 0 to 255"},
                      ErrorCase{"x = image(99999, 99999, 1)", 1, "image needs a width and a height from 1 to 65535"},
                      ErrorCase{"x = hotkeys()", 1, "hotkeys cannot be loaded from a file"},
                      ErrorCase{"\n\nx = vbox(\n  label(a),\n  label(b)\n  label(c))", 6,
                                "expected ) but found type keyword"},
                      // An error late in the file undoes the definitions before it.
                      ErrorCase{"a = label(A)\nb = vbox(a, hbox(button(B), fill))\nc = oops", 3,
                                "expected type keyword but found identifier"}));

// Blank and comment lines after the offending token do not move the line of
// the message.
INSTANTIATE_TEST_SUITE_P(
    Lines, ZamLoadErrors,
    ::testing::Values(ErrorCase{"x = color(1, 2, 256)\n\n# c\n\n\n\ny = fill", 1,
                                "color needs three numbers from 0 to 255"},
                      ErrorCase{"x = color(1,\n 2,\n 300)\n\n\n", 3, "color needs three numbers from 0 to 255"},
                      ErrorCase{"x = color(1,\n 2)\n\n\n", 1, "color needs three numbers from 0 to 255"},
                      ErrorCase{"x = vbox(\n  nothing\n\n% c\n\n)\n", 2, "unknown name nothing"},
                      ErrorCase{"x = image(0,\n\n 2)\n\n", 1, "image needs a width and a height from 1 to 65535"},
                      ErrorCase{"x = image(1,\n\n 0)\n\n", 3, "image needs a width and a height from 1 to 65535"},
                      ErrorCase{"x = image(2,\n 2,\n 0, 1, 2)\n\n\n", 1, "image of 2x2 needs 4 pixels"},
                      ErrorCase{"x = image(1, 1,\n 300\n\n)\n", 2, "image pixels are numbers from 0 to 255"},
                      ErrorCase{"a = label\nb = hbox(a,\n a\n\n)", 3, "a is already inside another element"},
                      ErrorCase{"x = hbox(\n  x = fill\n\n)", 2, "x is defined twice"},
                      ErrorCase{"x = vbox(\n  y = hbox(\n    y = fill\n  )\n)\n\n", 3, "y is defined twice"},
                      ErrorCase{"x = hbox(\n  y = fill,\n  y\n\n = fill)", 3, "y is defined twice"},
                      ErrorCase{"x = fill(\n\n  fill)\n\n", 3, "too many arguments for fill"},
                      ErrorCase{"x = hotkeys\n\n", 1, "hotkeys cannot be loaded from a file"}));

TEST_F(ZamLoadTest, DeepNestingIsRefused) {
  std::string deep = "x = ";
  for (int i = 0; i < 300; ++i) deep += "hbox(";
  EXPECT_EQ(load(deep), message_at(1, "elements nested more than 256 deep"));
  EXPECT_EQ(name_count(), 0);

  std::string ok = "x = ";
  for (int i = 0; i < 200; ++i) ok += "vbox(";
  ok += std::string(200, ')');
  EXPECT_EQ(load(ok), "");
}

TEST_F(ZamLoadTest, FailedLoadGivesBackElementsOfTheProgram) {
  ZamElement *logo = ZamLabel("logo");
  ZamSetHandle("logo", logo);
  ZamElement *old = ZamButton("old", nullptr);
  ZamSetHandle("ok", old);
  EXPECT_EQ(load("ok = button(new)\nbox = vbox(hbox(logo), fill)\nbad = vbox(unknown)"),
            message_at(3, "unknown name unknown"));
  // The program's elements are alive, free again and keep their names.
  EXPECT_EQ(ZamGetHandle("logo"), logo);
  EXPECT_EQ(ZamGetParent(logo), nullptr);
  EXPECT_EQ(attr(logo, "TITLE"), "logo");
  EXPECT_EQ(ZamGetHandle("ok"), old);
  EXPECT_EQ(ZamGetHandle("box"), nullptr);
  EXPECT_EQ(name_count(), 2);
}

TEST_F(ZamLoadTest, CannotOpen) {
  EXPECT_STREQ(ZamLoad("no_such_interface.zdl"),
               "zdl(no_such_interface.zdl): bad input at line 1 - cannot open file "
               "no_such_interface.zdl\n");
  EXPECT_STREQ(ZamLoad(nullptr), "zdl(): bad input at line 1 - cannot open file \n");
}

TEST_F(ZamLoadTest, ReadErrorsAreNoEndOfFile) {
  const char kDir[] = "zam_load_fixture_dir.zdl";
  std::filesystem::create_directory(kDir);
  std::vector<std::string> unreadable = {kDir};
#if defined(__linux__)
  // Readable by anyone, yet every read fails.
  unreadable.push_back("/proc/self/mem");
#endif
  for (const std::string &path : unreadable) {
    const char *message = ZamLoad(path.c_str());
    ASSERT_NE(message, nullptr) << path;
#ifdef _WIN32
    // Windows already refuses to open a directory as a file.
    const std::string failure = "cannot open file ";
#else
    const std::string failure = "cannot read file ";
#endif
    EXPECT_EQ(std::string(message), "zdl(" + path + "): bad input at line 1 - " + failure + path + "\n");
  }
  std::filesystem::remove(kDir);
  EXPECT_EQ(name_count(), 0);
}

TEST(ZamLoadClosed, RefusedBeforeOpenAndAfterClose) {
  FILE *f = std::fopen(kFile, "wb");
  ASSERT_TRUE(f);
  std::fputs("x = vbox(label(a), button(b, c))\n", f);
  std::fclose(f);
  for (int round = 0; round < 2; ++round) {
    const char *message = ZamLoad(kFile);
    ASSERT_NE(message, nullptr) << round;
    EXPECT_EQ(std::string(message), message_at(1, "the toolkit is not open")) << round;
    ASSERT_EQ(ZamOpen(), 0);
    EXPECT_EQ(ZamGetHandle("x"), nullptr);
    EXPECT_EQ(name_count(), 0);
    ZamClose();
  }
  std::remove(kFile);
}

TEST_F(ZamLoadTest, EmptyFileLoadsNothing) {
  EXPECT_EQ(load(""), "");
  EXPECT_EQ(load("% only a comment\n\n"), "");
  EXPECT_EQ(name_count(), 0);
}

TEST_F(ZamLoadTest, ExampleFileLoads) {
  // The example interface shipped with the sources, found next to this test.
  std::string path = __FILE__;
  size_t cut = path.rfind("tests");
  ASSERT_NE(cut, std::string::npos);
  path = path.substr(0, cut) + "examples/texture_window.zdl";
  FILE *probe = std::fopen(path.c_str(), "rb");
  if (!probe) GTEST_SKIP() << "example not reachable from here: " << path;
  std::fclose(probe);

  const char *message = ZamLoad(path.c_str());
  ASSERT_EQ(message, nullptr) << message;
  ZamElement *dialog = ZamGetHandle("main_dialog");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->type_name, type_dialog);
  EXPECT_EQ(attr(dialog, "TITLE"), "Texture warp");
  EXPECT_EQ(ZamGetAttributeHandle(dialog, "MENU"), ZamGetHandle("main_menu"));
  unsigned char r = 0, g = 0, b = 0;
  ZamGetRGB(dialog, "BGCOLOR", &r, &g, &b);
  EXPECT_EQ(r, 224);
  EXPECT_EQ(g, 224);
  EXPECT_EQ(b, 232);
  ZamElement *status = ZamGetHandle("status");
  ASSERT_TRUE(status);
  EXPECT_EQ(ZamDialogOf(status), dialog);
  EXPECT_EQ(attr(status, "TITLE"), "Linear  value1=0.00  value2=0.00");
  ZamElement *opengl = ZamGetHandle("opengl");
  ASSERT_TRUE(opengl);
  EXPECT_EQ(find_radio(opengl), ZamGetHandle("filters"));
  EXPECT_EQ(ZamDialogOf(ZamGetHandle("source")), dialog);
}

struct FormElement {
  const char *name;
  const char *type;
  std::vector<std::pair<const char *, const char *>> attributes;
};

// The sample program's form as a file: every element named, typed and with
// the attributes the program gives it (masks, items, the default buttons).
TEST_F(ZamLoadTest, SampleFormFileLoads) {
  std::string path = __FILE__;
  size_t cut = path.rfind("tests");
  ASSERT_NE(cut, std::string::npos);
  path = path.substr(0, cut) + "examples/sample_form.zdl";
  FILE *probe = std::fopen(path.c_str(), "rb");
  if (!probe) GTEST_SKIP() << "example not reachable from here: " << path;
  std::fclose(probe);

  const char *message = ZamLoad(path.c_str());
  ASSERT_EQ(message, nullptr) << message;
  ZamElement *dialog = ZamGetHandle("form_dialog");
  ASSERT_TRUE(dialog);
  const FormElement elements[] = {
      {"form_dialog",
       type_dialog,
       {{"TITLE", "Zam sample form"},
        {"DEFAULTENTER", "form_ok"},
        {"DEFAULTESC", "form_cancel"},
        {"MINBOX", "NO"},
        {"MAXBOX", "NO"},
        {"CLOSE_CB", "form_cancel_cb"}}},
      {"form_phone",
       type_text,
       {{"MASK", "(\\(3-3)#) \\(3-3)#-\\(4-4)#"}, {"MASK_CB", "form_refused_cb"}, {"EXPAND", "HORIZONTAL"}}},
      {"form_date", type_text, {{"MASK", "\\(2-2)#/\\(2-2)#/\\(4-4)#"}, {"VALUE", "14/12/2026"}}},
      {"form_code", type_text, {{"ACTION", "upper_case_cb"}, {"VALUE", "ZAM"}}},
      {"form_notes", type_multiline, {{"VALUE", "Ctrl+Tab leaves\nthese notes."}, {"SIZE", "x36"}}},
      {"form_colours", type_list, {{"1", "Red"}, {"3", "Blue"}, {"VALUE", "1"}}},
      {"form_styles", type_list, {{"2", "Italic"}, {"MULTIPLE", "YES"}, {"VALUE", "+-+"}}},
      {"form_fonts", type_list, {{"2", "Courier"}, {"EDITBOX", "YES"}, {"VALUE", "Times"}}},
      {"form_sizes", type_list, {{"3", "Large"}, {"DROPDOWN", "YES"}, {"VALUE", "2"}}},
      {"form_points", type_list, {{"1", "10"}, {"DROPDOWN", "YES"}, {"EDITBOX", "YES"}, {"VALUE", "11"}}},
      {"form_ok", type_button, {{"TITLE", "OK"}, {"ACTION", "form_ok_cb"}, {"SIZE", "40x"}}},
      {"form_cancel", type_button, {{"TITLE", "Cancel"}, {"ACTION", "form_cancel_cb"}}},
  };
  for (const FormElement &element : elements) {
    SCOPED_TRACE(element.name);
    ZamElement *e = ZamGetHandle(element.name);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type_name, element.type);
    EXPECT_EQ(ZamDialogOf(e), dialog);
    for (const auto &attribute : element.attributes)
      EXPECT_EQ(attr(e, attribute.first), attribute.second) << attribute.first;
  }
  // The default buttons are the named buttons of the form.
  EXPECT_EQ(ZamGetAttributeHandle(dialog, "DEFAULTENTER"), ZamGetHandle("form_ok"));
  EXPECT_EQ(ZamGetAttributeHandle(dialog, "DEFAULTESC"), ZamGetHandle("form_cancel"));
}

// ---- Registered classes -----------------------------------------------------

ZamElement *widget_create(ZamClass *, void **parameters) {
  ZamElement *e = ZamUser();
  if (!e || !parameters) return e;
  if (parameters[0]) {
    ZamStoreAttribute(e, "CAPTION", (const char *)parameters[0]);
    for (void **p = parameters + 1; *p; ++p) ZamAppend(e, (ZamElement *)*p);
  }
  return e;
}

ZamElement *lazy_create(ZamClass *, void **) { return ZamUser(); }

ZamElement *failing_create(ZamClass *, void **) { return nullptr; }

class ZamLoadClasses : public ZamLoadTest {
 protected:
  void SetUp() override {
    ZamLoadTest::SetUp();
    widget = ZamNewClass("widget", "sC");
    ASSERT_TRUE(widget);
    ZamSetClassMethod(widget, "CREATE", (ZamMethod)widget_create);
    ZamClass *lazy = ZamNewClass("lazy", "C");
    ASSERT_TRUE(lazy);
    ZamSetClassMethod(lazy, "CREATE", (ZamMethod)lazy_create);
    ZamClass *failing = ZamNewClass("failing", nullptr);
    ASSERT_TRUE(failing);
    ZamSetClassMethod(failing, "CREATE", (ZamMethod)failing_create);
    ZamClass *plain = ZamNewClass("plain", nullptr);
    ASSERT_TRUE(plain);
  }
  ZamClass *widget = nullptr;
};

TEST_F(ZamLoadClasses, CreatesThroughTheClass) {
  ASSERT_EQ(load("w = Widget[X=1](\"hello\", label(a), fill)\n"
                 "p = plain()\n"),
            "");
  ZamElement *w = ZamGetHandle("w");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->element_class, widget);
  EXPECT_STREQ(ZamGetClassName(w), "widget");
  EXPECT_EQ(attr(w, "CAPTION"), "hello");
  EXPECT_EQ(attr(w, "X"), "1");
  std::vector<ZamElement *> kids = children_of(w);
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_EQ(kids[0]->type_name, type_label);
  EXPECT_EQ(kids[1]->type_name, type_fill);

  // The default creation makes a canvas.
  ZamElement *p = ZamGetHandle("p");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->type_name, type_canvas);
  EXPECT_STREQ(ZamGetClassName(p), "plain");
}

TEST_F(ZamLoadClasses, ClassErrors) {
  const ErrorCase cases[] = {
      {"p = plain(x)", 1, "too many arguments for plain"},
      {"w = widget(\"a\", \"b\")", 1, "expected type keyword but found string"},
      {"f = failing", 1, "cannot create failing"},
      {"l = lazy(label(a), fill)", 1, "lazy did not take its child elements"},
      {"f = failing(\n\n)\n\n", 1, "cannot create failing"},
      {"l = lazy(\n  label(a),\n  fill\n)\n\n", 1, "lazy did not take its child elements"},
  };
  for (const ErrorCase &c : cases) {
    EXPECT_EQ(load(c.source), message_at(c.line, c.message)) << c.source;
    EXPECT_EQ(name_count(), 0) << c.source;
  }
}

// ---- Classes whose CREATE hands back elements the load does not own ----------

ZamElement *shared_element = nullptr;  // made on the first CREATE, then returned again

ZamElement *shared_create(ZamClass *, void **parameters) {
  if (!shared_element) shared_element = ZamUser();
  for (void **p = parameters; p && *p; ++p) ZamAppend(shared_element, (ZamElement *)*p);
  return shared_element;
}

// Returns its first child instead of a new element.
ZamElement *echo_create(ZamClass *, void **parameters) {
  return parameters && parameters[0] ? (ZamElement *)parameters[0] : ZamUser();
}

struct RollbackCase {
  const char *before;  // loaded first (succeeds), or null
  const char *source;  // fails
  int line;
  const char *message;
  bool shared_survives;  // the shared element was made by the earlier load
};

void PrintTo(const RollbackCase &c, std::ostream *os) { *os << c.source; }

class ZamLoadRollback : public ZamLoadTest, public ::testing::WithParamInterface<RollbackCase> {
 protected:
  void SetUp() override {
    ZamLoadTest::SetUp();
    shared_element = nullptr;
    ZamSetClassMethod(ZamNewClass("shared", "C"), "CREATE", (ZamMethod)shared_create);
    ZamSetClassMethod(ZamNewClass("echo", "C"), "CREATE", (ZamMethod)echo_create);
    logo = ZamLabel("logo");
    ZamSetHandle("logo", logo);
  }
  ZamElement *logo = nullptr;
};

// The rollback destroys what the load made, each element once (the address
// sanitizer sees a second destroy), and leaves the rest alive and in place.
TEST_P(ZamLoadRollback, DestroysOnlyWhatTheLoadOwns) {
  const RollbackCase &c = GetParam();
  if (c.before) {
    ASSERT_EQ(load(c.before), "");
  }
  EXPECT_EQ(load(c.source), message_at(c.line, c.message));
  EXPECT_EQ(ZamGetHandle("logo"), logo);
  EXPECT_EQ(ZamGetParent(logo), nullptr);
  EXPECT_EQ(attr(logo, "TITLE"), "logo");
  if (c.shared_survives) {
    ASSERT_TRUE(shared_element);
    EXPECT_EQ(ZamGetHandle("s"), shared_element);
    EXPECT_EQ(ZamGetParent(shared_element), nullptr);
    EXPECT_EQ(children_of(shared_element).size(), 0u);
    EXPECT_EQ(name_count(), 2);
  } else {
    EXPECT_EQ(name_count(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZamLoadRollback,
    ::testing::Values(
        RollbackCase{nullptr, "a = shared\nb = shared\nc = oops", 3, "expected type keyword but found identifier",
                     false},
        RollbackCase{nullptr, "a = hbox(shared)\nb = shared\nc = oops", 3, "expected type keyword but found identifier",
                     false},
        RollbackCase{nullptr, "a = hbox(shared, shared)", 1, "shared is already inside another element", false},
        RollbackCase{nullptr, "a = echo(label(x))", 1, "echo did not take its child elements", false},
        RollbackCase{nullptr, "a = echo(vbox(label(x)), fill)", 1, "echo did not take its child elements", false},
        RollbackCase{nullptr, "a = echo(logo)", 1, "echo did not take its child elements", false},
        RollbackCase{"s = shared", "t = hbox(shared, fill)\nc = oops", 2, "expected type keyword but found identifier",
                     true},
        RollbackCase{"s = shared", "t = shared(label(x), fill)\nc = oops", 2,
                     "expected type keyword but found identifier", true},
        RollbackCase{"s = shared", "t = vbox(hbox(shared), hbox(shared))", 1,
                     "shared is already inside another element", true}));

// ---- Classes that keep their children in a box of their own ---------------------

// Puts its children into an inner box, the element's only child.
ZamElement *boxed_create(ZamClass *, void **parameters) {
  ZamElement *e = ZamUser();
  ZamElement *inner = ZamHbox(nullptr);
  for (void **p = parameters; p && *p; ++p) ZamAppend(inner, (ZamElement *)*p);
  ZamAppend(e, inner);
  return e;
}

// Puts its children into the program's box "shelf", outside the element.
ZamElement *shelved_create(ZamClass *, void **parameters) {
  for (void **p = parameters; p && *p; ++p) ZamAppend(ZamGetHandle("shelf"), (ZamElement *)*p);
  return ZamUser();
}

struct BoxedCase {
  const char *source;
  const char *message;  // empty: the load succeeds
  int line;
  std::vector<const char *> inside;  // names that end up below x
};

void PrintTo(const BoxedCase &c, std::ostream *os) { *os << c.source; }

class ZamLoadBoxed : public ZamLoadTest, public ::testing::WithParamInterface<BoxedCase> {
 protected:
  void SetUp() override {
    ZamLoadTest::SetUp();
    ZamSetClassMethod(ZamNewClass("boxed", "C"), "CREATE", (ZamMethod)boxed_create);
    ZamSetClassMethod(ZamNewClass("shelved", "C"), "CREATE", (ZamMethod)shelved_create);
    logo = ZamLabel("logo");
    ZamSetHandle("logo", logo);
    shelf = ZamVbox(nullptr);
    ZamSetHandle("shelf", shelf);
  }
  ZamElement *logo = nullptr;
  ZamElement *shelf = nullptr;
};

bool strictly_below(ZamElement *element, ZamElement *root) {
  for (ZamElement *p = ZamGetParent(element); p; p = ZamGetParent(p))
    if (p == root) return true;
  return false;
}

// A child may end up anywhere below the element its class returned; one
// left outside refuses the load, and the rollback gives back the program's
// elements from wherever the class put them (the address sanitizer sees
// one destroyed with the new tree).
TEST_P(ZamLoadBoxed, ChildrenInsideTheReturnedTreeOnly) {
  const BoxedCase &c = GetParam();
  if (*c.message) {
    EXPECT_EQ(load(c.source), message_at(c.line, c.message));
    EXPECT_EQ(name_count(), 2);
    EXPECT_EQ(ZamGetParent(logo), nullptr);
    EXPECT_EQ(attr(logo, "TITLE"), "logo");
    EXPECT_EQ(children_of(shelf).size(), 0u);
    return;
  }
  ASSERT_EQ(load(c.source), "");
  ZamElement *x = ZamGetHandle("x");
  ASSERT_TRUE(x);
  EXPECT_EQ(ZamGetParent(x), nullptr);
  for (const char *name : c.inside) {
    ZamElement *e = ZamGetHandle(name);
    ASSERT_TRUE(e) << name;
    EXPECT_TRUE(strictly_below(e, x)) << name;
  }
  EXPECT_EQ(children_of(shelf).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZamLoadBoxed,
    ::testing::Values(
        BoxedCase{"x = boxed", "", 0, {}}, BoxedCase{"x = boxed()", "", 0, {}},
        BoxedCase{"x = boxed(a = label(A), b = button(B))", "", 0, {"a", "b"}},
        BoxedCase{"x = vbox(hbox(y = boxed(a = label(A)), fill))", "", 0, {"y", "a"}},
        BoxedCase{"x = boxed(y = boxed(a = label(A)), z = vbox(b = fill))", "", 0, {"y", "a", "z", "b"}},
        BoxedCase{"x = boxed(logo, a = fill)", "", 0, {"logo", "a"}},
        BoxedCase{"a = label(A)\nx = frame(boxed(a))", "", 0, {"a"}},
        BoxedCase{"x = shelved(label(a))", "shelved did not take its child elements", 1, {}},
        BoxedCase{"x = boxed(vbox(shelved(logo)))", "shelved did not take its child elements", 1, {}},
        BoxedCase{"x = boxed(fill, shelved(fill, logo))", "shelved did not take its child elements", 1, {}},
        BoxedCase{"x = boxed(logo)\ny = oops", "expected type keyword but found identifier", 2, {}},
        BoxedCase{
            "x = vbox(boxed(boxed(logo), label(a)))\ny = oops", "expected type keyword but found identifier", 2, {}}));

// ---- Loads started from inside a load ------------------------------------------

const char kInner[] = "zam_load_inner.zdl";
std::string inner_message;  // what the inner load returned

// Loads kInner while the outer file is being read.
ZamElement *nested_create(ZamClass *, void **) {
  const char *message = ZamLoad(kInner);
  inner_message = message ? message : "";
  return ZamUser();
}

// Loads the outer file again, without end; fails when its load fails.
ZamElement *recursive_create(ZamClass *, void **) {
  const char *message = ZamLoad(kFile);
  if (message) {
    if (inner_message.empty()) inner_message = message;  // the deepest one
    return nullptr;
  }
  return ZamUser();
}

// Loads kInner when its element is destroyed.
void loading_destroy(ZamElement *) {
  const char *message = ZamLoad(kInner);
  inner_message = message ? message : "";
}

class ZamLoadNested : public ZamLoadTest {
 protected:
  void SetUp() override {
    ZamLoadTest::SetUp();
    inner_message = "(not loaded)";
    ZamSetClassMethod(ZamNewClass("nested", nullptr), "CREATE", (ZamMethod)nested_create);
    ZamSetClassMethod(ZamNewClass("recursive", nullptr), "CREATE", (ZamMethod)recursive_create);
    ZamSetClassMethod(ZamNewClass("loading", nullptr), "DESTROY", (ZamMethod)loading_destroy);
  }
  void TearDown() override {
    std::remove(kInner);
    ZamLoadTest::TearDown();
  }
  void write_inner(const char *content) {
    FILE *f = std::fopen(kInner, "wb");
    ASSERT_TRUE(f);
    std::fputs(content, f);
    std::fclose(f);
  }
};

TEST_F(ZamLoadNested, OuterFileReadToTheEnd) {
  write_inner("% inner file\ninner = label(in)\n");
  ASSERT_EQ(load("a = nested\nb = vbox(\n  label(B)\n)\n"), "");
  EXPECT_EQ(inner_message, "");
  ASSERT_TRUE(ZamGetHandle("inner"));
  EXPECT_EQ(attr(ZamGetHandle("inner"), "TITLE"), "in");
  ASSERT_TRUE(ZamGetHandle("a"));
  EXPECT_STREQ(ZamGetClassName(ZamGetHandle("a")), "nested");
  ASSERT_TRUE(ZamGetHandle("b"));
  EXPECT_EQ(children_of(ZamGetHandle("b")).size(), 1u);
  EXPECT_EQ(name_count(), 3);
}

TEST_F(ZamLoadNested, ErrorsOfEitherFileAreReported) {
  // An error of the outer file after the inner load.
  write_inner("inner = label(in)\n");
  EXPECT_EQ(load("a = nested\n\nb = oops\n"), message_at(3, "expected type keyword but found identifier"));
  EXPECT_EQ(inner_message, "");
  EXPECT_EQ(ZamGetHandle("a"), nullptr);
  EXPECT_EQ(name_count(), 1);  // the inner load succeeded on its own

  // An error of the inner file, on its own line and file; the outer load goes on.
  ZamDestroy(ZamGetHandle("inner"));
  write_inner("\ninner = label(in)\nbad = (\n");
  EXPECT_EQ(load("a = nested\nb = label(B)\n"), "");
  EXPECT_EQ(inner_message,
            std::string("zdl(") + kInner + "): bad input at line 3 - expected type keyword but found (\n");
  EXPECT_EQ(ZamGetHandle("inner"), nullptr);
  EXPECT_TRUE(ZamGetHandle("a") && ZamGetHandle("b"));
  EXPECT_EQ(name_count(), 2);
}

TEST_F(ZamLoadNested, LoadDuringTheRollbackKeepsTheMessage) {
  write_inner("bad = (\n");
  EXPECT_EQ(load("a = loading\nb = oops\n"), message_at(2, "expected type keyword but found identifier"));
  EXPECT_EQ(inner_message,
            std::string("zdl(") + kInner + "): bad input at line 1 - expected type keyword but found (\n");
  EXPECT_EQ(name_count(), 0);
}

TEST_F(ZamLoadNested, EndlessNestingIsRefused) {
  inner_message.clear();
  EXPECT_EQ(load("x = recursive\n"), message_at(1, "cannot create recursive"));
  EXPECT_EQ(inner_message, message_at(1, "loads nested more than 8 deep"));
  EXPECT_EQ(name_count(), 0);
}

}  // namespace
