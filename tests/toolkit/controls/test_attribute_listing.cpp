/* ZamListAttributes over every element type of the toolkit and its
 * extensions, mapped and shown, after the driver and the extensions have
 * set up all they keep on them (image caches, image lists, input masks, old
 * window procedures, menus, MDI, GL contexts, slider records, split boxes,
 * spin links and the held spin arrow): the listing holds only text. */
#include <algorithm>
#include <cctype>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

#include "controls_test_fixture.h"
#include "spin.h"
#include "zam_gl.h"

namespace {

/* Names that held the toolkit's private pointers once: none may show. */
const char *const private_pointer_names[] = {
    "_ZAMGL_DATA",       "_ZAMVAL_DATA",          "_ZAMSBOX_DATA",           "__cbox_box",
    "_ZAMSPIN_BOX",      "_ZAMSPIN_SELF",         "_ZAMSPIN_WINDOW",         "_QV_CANVAS",
    "_ZAMWIN_DIALOG",    "_ZAMWIN_EDITBOX",       "_ZAMWIN_COMBOBOX",        "_ZAMWIN_HIMAGELIST",
    "_ZAMWIN_LASTFOCUS", "_ZAMWIN_MDICLIENT",     "_ZAMWIN_MENUPARENT",      "_ZAMWIN_TXTINFO__",
    "_ZAMWIN_HBITMAP",   "_ZAMWIN_HBITMAP_INACTIVE", "_ZAMWIN_HICON_ICON",   "_ZAMWIN_HICON_CURSOR",
    "_ZAMWIN_BUTTONOLDPROC__", "_ZAMWIN_TOGGLEOLDPROC__", "_ZAMWIN_TEXTOLDPROC__", "_ZAMWIN_FRAMEOLDPROC__",
    "_ZAMWIN_COMBOLISTOLDPROC__"};

/* Native objects that the listing shows as an address. */
const char *const address_names[] = {"CONID", "WID", "HFONT", "NATIVEPARENT", "PREVIEWDC", "HINSTANCE",
                                     "IUNKNOWN", "HDC_WMPAINT", "_ZAMVOR_STATE_CONTEXT"};

bool one_of(const std::string &name, const char *const *list, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (name == list[i]) return true;
  return false;
}

/* Splits a listing into NAME="value" entries; "" when it is all text, else
 * what is wrong with it. Values are printable; an address is hex digits. */
std::string fault_in_listing(const char *listing) {
  if (!listing) return "no listing";
  const std::string text = listing;
  size_t at = 0;
  while (at < text.size()) {
    size_t equals = text.find("=\"", at);
    if (equals == std::string::npos) return "no NAME=\"value\" at " + text.substr(at);
    std::string name = text.substr(at, equals - at);
    /* The values given here never hold a quote followed by a comma. */
    size_t end = text.find("\",", equals + 2);
    if (end == std::string::npos) end = text.size() - 1;
    if (text[end] != '"') return "unterminated value of " + name;
    std::string value = text.substr(equals + 2, end - equals - 2);
    if (one_of(name, private_pointer_names, std::size(private_pointer_names))) return "private pointer " + name;
    for (unsigned char c : value) {
      if (c < 0x20 || c > 0x7e) return "a byte that is no text in " + name;
    }
    if (one_of(name, address_names, std::size(address_names))) {
      for (char c : value) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != 'x') return name + " is no address: " + value;
      }
    }
    at = end + 2;
  }
  return "";
}

/* Every element below root, root included. */
void collect(ZamElement *root, std::vector<ZamElement *> *out) {
  if (!root) return;
  out->push_back(root);
  for (ZamElement *child = ZamNextChild(root, nullptr); child; child = ZamNextSibling(child)) collect(child, out);
}

unsigned char picture[4 * 4] = {0, 1, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0};

int spin_cb(ZamElement *, int) { return ZAM_DEFAULT; }

}  // namespace

class AttributeListingTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ZamGLCanvasOpen();
  }
};

TEST_F(AttributeListingTest, EveryElementTypeListsOnlyText) {
  ZamElement *image = ZamImage(4, 4, picture);
  ZamStoreAttribute(image, "0", "255 0 0");
  ZamStoreAttribute(image, "1", "0 0 255");
  ZamSetHandle("listing_picture", image);
  ZamElement *colour = ZamColor(10, 20, 30);

  ZamElement *picture_button = ZamButton("", nullptr);
  ZamSetAttributes(picture_button, "IMAGE=listing_picture, IMINACTIVE=listing_picture");
  ZamElement *picture_toggle = ZamToggle("", nullptr);
  ZamSetAttribute(picture_toggle, "IMAGE", "listing_picture");
  ZamElement *picture_label = ZamLabel("");
  ZamSetAttribute(picture_label, "IMAGE", "listing_picture");
  ZamElement *masked = ZamText(nullptr);
  ZamSetAttribute(masked, "MASK", "/d+");
  ZamElement *dropdown = ZamList(nullptr);
  ZamSetAttributes(dropdown, "1=one, 2=two, DROPDOWN=YES, EDITBOX=YES");
  ZamElement *plain_list = ZamList(nullptr);
  ZamSetAttributes(plain_list, "1=one, 2=two");
  ZamElement *radio = ZamRadio(ZamVbox(ZamToggle("a", nullptr), ZamToggle("b", nullptr), nullptr));
  ZamElement *zbox = ZamZbox(ZamLabel("first"), ZamLabel("second"), nullptr);
  ZamElement *gl = ZamGLCanvas(nullptr);
  ZamSetAttribute(gl, "RASTERSIZE", "40x30");
  ZamElement *spinbox = ZamSpinbox(ZamText(nullptr));
  set_callback(spinbox, "SPIN_CB", spin_cb);
  ZamElement *content = ZamVbox(
      ZamHbox(picture_button, picture_toggle, picture_label, ZamFill(), ZamButton("text button", nullptr), nullptr),
      ZamFrame(ZamHbox(masked, dropdown, plain_list, ZamMultiLine(nullptr), nullptr)),
      ZamHbox(radio, zbox, ZamCanvas(nullptr), ZamUser(), gl, nullptr),
      ZamHbox(ZamVal("HORIZONTAL"), ZamVal("VERTICAL"), ZamCbox(ZamLabel("placed"), nullptr),
              ZamSbox(ZamLabel("split")), ZamSpin(), spinbox, nullptr),
      nullptr);
  ZamElement *menu = ZamMenu(ZamItem("item", nullptr), ZamSeparator(),
                             ZamSubmenu("more", ZamMenu(ZamItem("inner", nullptr), nullptr)), nullptr);
  ZamSetHandle("listing_menu", menu);
  /* An MDI client in the dialog with one child. */
  ZamElement *client = ZamCanvas(nullptr);
  ZamSetAttribute(client, "MDICLIENT", "YES");
  ZamSetHandle("listing_client", client);
  ZamAppend(content, client);
  ZamElement *dialog = dialog_of(content, false);
  ZamSetAttributes(dialog, "TITLE=listing, MENU=listing_menu, ICON=listing_picture, CURSOR=listing_picture");
  ZamShowXY(dialog, 20, 20);
  /* Destroyed with the frame. */
  ZamElement *mdi_child = ZamDialog(ZamLabel("child"));
  ZamSetAttributes(mdi_child, "MDICHILD=YES, MDICLIENT=listing_client, RASTERSIZE=80x40");
  ZamShowXY(mdi_child, 5, 5);
  ZamElement *timer = ZamTimer();
  ZamSetAttributes(timer, "TIME=1000, RUN=YES");
  ZamElement *user = ZamUser();

  /* What the extensions and the driver keep while in use: a focused text
   * (the dialog's last focus), a current GL context and a held spin arrow. */
  SetForegroundWindow(hwnd(dialog));
  SetFocus(hwnd(masked));
  ZamGLMakeCurrent(gl);
  ZamElement *up_arrow = ZamNextChild(ZamNextSibling(ZamNextChild(spinbox, nullptr)), nullptr);
  ASSERT_NE(nullptr, up_arrow);
  spin_hold(spin_shared_timer(), up_arrow, ZamGetNativeHandle(up_arrow));
  ZamFlush();

  std::vector<ZamElement *> elements;
  for (ZamElement *root : {dialog, mdi_child, menu, image, colour, timer, user, spin_shared_timer()})
    collect(root, &elements);
  std::vector<std::string> types_seen;
  for (ZamElement *element : elements) {
    std::string type = ZamGetClassName(element);
    if (std::find(types_seen.begin(), types_seen.end(), type) == types_seen.end()) types_seen.push_back(type);
    SCOPED_TRACE(type);
    const char *listing = ZamListAttributes(element);
    EXPECT_EQ("", fault_in_listing(listing)) << listing;
  }
  /* Every type of the toolkit and its extensions was among them. */
  for (const char *type : {"dialog", "button", "toggle", "label", "fill", "frame", "text", "list", "multiline",
                           "radio", "zbox", "hbox", "vbox", "canvas", "user", "glcanvas", "val", "cbox", "sbox",
                           "menu", "item", "separator", "submenu", "image", "color", "timer"})
    EXPECT_NE(types_seen.end(), std::find(types_seen.begin(), types_seen.end(), std::string(type))) << type;

  ZamSetAttribute(timer, "RUN", "NO");
  spin_hold(spin_shared_timer(), nullptr, nullptr);
  ZamDestroy(timer);
  ZamDestroy(user);
  ZamSetAttribute(dialog, "MENU", nullptr);
  ZamDestroy(menu);
  ZamDestroy(colour);
}
