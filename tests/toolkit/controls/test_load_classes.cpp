/* Every class of the toolkit and of the extra-controls library loads from a
 * description file, alone, with children where it takes them and nested
 * inside other boxes, and its dialog maps with every child's window inside
 * the dialog's; a class that takes no children refuses them, and a file
 * that fails leaves nothing behind and gives the program's elements back. */
#include "controls_test_fixture.h"

#include "zam_gl.h"
#include "../core/named_trees.h"

namespace {

const char kFile[] = "load_classes_fixture.zdl";

std::string load(const std::string &content) {
  std::FILE *f = std::fopen(kFile, "wb");
  if (!f) return "cannot write fixture";
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
  const char *message = ZamLoad(kFile);
  std::remove(kFile);
  return message ? message : "";
}

std::string message_at(int line, const std::string &text) {
  return std::string("zdl(") + kFile + "): bad input at line " + std::to_string(line) + " - " + text + "\n";
}

bool strictly_below(ZamElement *element, ZamElement *root) {
  for (ZamElement *p = ZamGetParent(element); p; p = ZamGetParent(p))
    if (p == root) return true;
  return false;
}

struct LoadedClass {
  const char *name;
  const char *argument;  // the creation text, or empty
  bool children;         // takes child elements
  bool maps_children;    // gives them windows (a placeholder keeps them unmapped)
};

const LoadedClass classes[] = {
    {"timer", "", false, false},       {"filedlg", "", false, false},        {"glcanvas", "draw_cb", false, false},
    {"val", "VERTICAL", false, false}, {"dial", "HORIZONTAL", false, false}, {"gauge", "", false, false},
    {"tabs", "", true, false},         {"colorbrowser", "", false, false},   {"matrix", "matrix_cb", false, false},
    {"tree", "", false, false},        {"colorbar", "", false, false},       {"sbox", "", true, true},
    {"cbox", "", true, true},          {"cells", "", false, false},
};

class LoadClassesTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ZamGLCanvasOpen();
  }
  void TearDown() override {
    destroyNamedTrees();
    ControlsTest::TearDown();
  }
};

TEST_F(LoadClassesTest, EveryClassLoadsAloneWithChildrenAndInsideBoxes) {
  for (const LoadedClass &c : classes) {
    SCOPED_TRACE(c.name);
    const std::string call = std::string(c.name) + (*c.argument ? std::string("(") + c.argument + ")" : "");

    ASSERT_EQ("", load("x = " + call));
    ZamElement *x = ZamGetHandle("x");
    ASSERT_NE(nullptr, x);
    EXPECT_STREQ(c.name, ZamGetClassName(x));
    ZamDestroy(x);

    /* Nested in boxes of a dialog, with a child of its own where it takes
     * children; the named child's window lies inside the dialog's. */
    std::string inner = call;
    if (c.children) inner = std::string(c.name) + "(a = button(A), vbox(b = label(B)))";
    ASSERT_EQ("", load("d = dialog(vbox(hbox(x = " + inner + ", fill), z = label(Z)))"));
    ZamElement *dialog = ZamGetHandle("d");
    ASSERT_NE(nullptr, dialog);
    x = ZamGetHandle("x");
    ASSERT_NE(nullptr, x);
    EXPECT_STREQ(c.name, ZamGetClassName(x));
    EXPECT_EQ(dialog, ZamDialogOf(x));
    ZamMap(dialog);
    ASSERT_NE(nullptr, hwnd(dialog));
    EXPECT_TRUE(IsChild(hwnd(dialog), hwnd(ZamGetHandle("z"))));
    if (c.children) {
      for (const char *name : {"a", "b"}) {
        ZamElement *child = ZamGetHandle(name);
        ASSERT_NE(nullptr, child) << name;
        EXPECT_TRUE(strictly_below(child, x)) << name;
        if (c.maps_children) EXPECT_TRUE(IsChild(hwnd(dialog), hwnd(child))) << name;
      }
    }
    ZamDestroy(dialog);

    /* Children where none are taken, and a file that fails after placing
     * the program's element: nothing is left, the element is given back. */
    ZamElement *logo = ZamLabel("logo");
    ZamSetHandle("logo", logo);
    const std::string name = c.name;
    if (c.children) {
      EXPECT_EQ(message_at(2, "expected type keyword but found identifier"),
                load("x = vbox(" + name + "(fill, logo))\ny = oops"));
    } else {
      EXPECT_EQ(message_at(1, "too many arguments for " + name),
                load("x = " + name + "(" + (*c.argument ? std::string(c.argument) + ", " : "") + "logo)"));
    }
    EXPECT_EQ(nullptr, ZamGetHandle("x"));
    EXPECT_EQ(logo, ZamGetHandle("logo"));
    EXPECT_EQ(nullptr, ZamGetParent(logo));
    EXPECT_EQ("logo", attribute(logo, "TITLE"));
    ZamDestroy(logo);
  }
}

}  // namespace
