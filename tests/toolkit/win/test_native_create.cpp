/* Mapping element trees onto native windows: classes, styles, identifiers,
 * initial states, geometry after layout, and destruction. */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

// The buffer starts empty, so a failed call yields "". Names longer than 63 characters are
// truncated.
std::string class_of(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

LONG_PTR style_of(HWND window) { return GetWindowLongPtrA(window, GWL_STYLE); }
LONG_PTR ex_style_of(HWND window) { return GetWindowLongPtrA(window, GWL_EXSTYLE); }

/* The number after prefix in the window's class name ("ZAMDlg7" gives 7);
 * -1 unless the name is exactly prefix followed by decimal digits. */
int class_number(HWND window, const char *prefix) {
  // With prefix "ZAMDlg": "ZAMDlg7" gives 7; "ZAMDlg" alone, "ZAMDlg7a" and "ZAMCnv3" all give -1.
  std::string name = class_of(window);
  std::size_t length = std::strlen(prefix);
  if (name.compare(0, length, prefix) != 0 || name.size() == length) return -1;
  if (name.find_first_not_of("0123456789", length) != std::string::npos) return -1;
  return std::atoi(name.c_str() + length);
}

// numbered("ZAMCnv", 4) gives "ZAMCnv4".
std::string numbered(const char *prefix, int number) { return prefix + std::to_string(number); }

// Counts MAP_CB calls. Tests reset it to 0 before mapping.
int map_calls = 0;
int count_map(ZamElement *) {
  ++map_calls;
  return ZAM_DEFAULT;
}

}  // namespace

// Adds probes that map throwaway dialogs so a test can predict the next class number and the next
// control identifier taken from the library's counters.
class NativeCreateTest : public DialogTest {
 protected:
  /* The numbers the next dialog class and the next canvas class will carry
   * (either pointer may be null), read from the class names of a probe
   * dialog holding a canvas. */
  void next_class_numbers(int *dialog_number, int *canvas_number) {
    // The probe dialog uses up one dialog number and one canvas number, so whatever is created
    // next takes the probe's number + 1. The ASSERTs here return only from this void helper, so
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    ZamElement *canvas = ZamCanvas(nullptr);
    dialog_of(canvas);
    int dialog = class_number(hwnd(ZamDialogOf(canvas)), "ZAMDlg");
    int canvas_class = class_number(hwnd(canvas), "ZAMCnv");
    ASSERT_GE(dialog, 0) << class_of(hwnd(ZamDialogOf(canvas)));
    ASSERT_GE(canvas_class, 0) << class_of(hwnd(canvas));
    if (dialog_number) *dialog_number = dialog + 1;
    if (canvas_number) *canvas_number = canvas_class + 1;
  }
  /* The child-window identifier of a probe control. */
  int probe_identifier() {
    // The next control to be mapped is expected to take this identifier + 1.
    ZamElement *label = ZamLabel("probe");
    dialog_of(label);
    return GetDlgCtrlID(hwnd(label));
  }
};

// Mapping a null element fails with 1.
TEST_F(NativeCreateTest, NullElement) { EXPECT_EQ(1, ZamMap(nullptr)); }

TEST_F(NativeCreateTest, DialogWindowClassStyleAndClientSize) {
  ZamElement *button = ZamButton("Press", nullptr);
  ZamElement *dialog = keep(ZamDialog(button));
  ZamSetAttribute(dialog, "TITLE", "Sample");
  ZamSetCallback(dialog, "MAP_CB", count_map);
  map_calls = 0;
  int number = 0;
  // The probe must run just before ZamMap(dialog). Mapping any other dialog in between would shift
  // the number this dialog takes.
  ASSERT_NO_FATAL_FAILURE(next_class_numbers(&number, nullptr));
  ASSERT_EQ(0, ZamMap(dialog));
  HWND window = hwnd(dialog);
  ASSERT_NE(nullptr, window);
  char expected[32];
  std::snprintf(expected, sizeof expected, "ZAMDlg%d", number);
  EXPECT_EQ(expected, class_of(window));
  EXPECT_EQ("Sample", text_of(window));
  // A default dialog has a caption, every box, a sizing frame and both clipping styles, and is not
  // a popup.
  LONG_PTR style = style_of(window);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_TRUE(style & WS_CLIPCHILDREN);
  EXPECT_TRUE(style & WS_CLIPSIBLINGS);
  EXPECT_FALSE(style & WS_POPUP);
  EXPECT_EQ(dialog, element_of_window(window));
  EXPECT_EQ(1, map_calls);
  // The internal mapping marker is cleared once mapping finishes.
  EXPECT_EQ(nullptr, ZamGetAttribute(dialog, "_ZAMWIN_IS_MAPPING"));
  WNDCLASSA info;
  // Each dialog class is registered under the module instance with the button-face system colour
  // brush (colour index + 1) and CS_SAVEBITS.
  ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), expected, &info));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), info.hbrBackground);
  EXPECT_TRUE(info.style & CS_SAVEBITS);

  /* Layout sized the client area to the dialog's current size. */
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(ZamGetCurrentWidth(dialog), client.right);
  EXPECT_EQ(ZamGetCurrentHeight(dialog), client.bottom);
  EXPECT_GT(client.right, 0);

  /* Mapping again changes nothing and raises no second MAP_CB. */
  EXPECT_EQ(0, ZamMap(dialog));
  EXPECT_EQ(1, map_calls);
}

TEST_F(NativeCreateTest, DialogWithoutCaptionIsAPopup) {
  // With every box, resizing and the border off, no caption remains. The dialog is then created as
  // a frameless WS_POPUP.
  ZamElement *dialog = keep(ZamDialog(ZamLabel("x")));
  ZamSetAttributes(dialog, "MAXBOX=NO, MINBOX=NO, MENUBOX=NO, RESIZE=NO, BORDER=NO");
  ZamMap(dialog);
  LONG_PTR style = style_of(hwnd(dialog));
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & WS_CAPTION);
  EXPECT_FALSE(style & WS_BORDER);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_FALSE(style & WS_SYSMENU);
}

TEST_F(NativeCreateTest, ParentDialogIsMappedFirstAndOwnsTheDialog) {
  ZamElement *owner = keep(ZamDialog(ZamLabel("owner")));
  ZamSetHandle("test_owner", owner);
  ZamElement *dialog = keep(ZamDialog(ZamLabel("owned")));
  // PARENTDIALOG names a handle registered with ZamSetHandle. Mapping the owned dialog must create
  // the owner's window too, although the owner is never mapped directly, and it makes the owned
  // dialog a popup owned by it.
  ZamSetAttribute(dialog, "PARENTDIALOG", "test_owner");
  ZamMap(dialog);
  ASSERT_NE(nullptr, hwnd(owner));
  EXPECT_EQ(hwnd(owner), GetWindow(hwnd(dialog), GW_OWNER));
  EXPECT_TRUE(style_of(hwnd(dialog)) & WS_POPUP);
}

TEST_F(NativeCreateTest, ClassCountersOfDialogsAndCanvases) {
  int dialogs_before = 0;
  int canvases_before = 0;
  ASSERT_NO_FATAL_FAILURE(next_class_numbers(&dialogs_before, &canvases_before));
  /* Each dialog and each canvas takes the next number of its own counter:
   * the canvases in between do not move the dialogs' count, nor the
   * dialogs the canvases'. */
  ZamElement *first = keep(ZamDialog(ZamCanvas(nullptr)));
  ZamElement *second = keep(ZamDialog(ZamLabel("b")));
  ZamElement *third = keep(ZamDialog(ZamCanvas(nullptr)));
  // Mapping follows creation order here, so the numbers rise first, second, third.
  ZamMap(first);
  ZamMap(second);
  ZamMap(third);
  EXPECT_EQ(numbered("ZAMDlg", dialogs_before), class_of(hwnd(first)));
  EXPECT_EQ(numbered("ZAMDlg", dialogs_before + 1), class_of(hwnd(second)));
  EXPECT_EQ(numbered("ZAMDlg", dialogs_before + 2), class_of(hwnd(third)));
  // first_child of each dialog is its canvas.
  EXPECT_EQ(numbered("ZAMCnv", canvases_before), class_of(hwnd(first->first_child)));
  EXPECT_EQ(numbered("ZAMCnv", canvases_before + 1), class_of(hwnd(third->first_child)));
}

// Only the bits in style_mask are compared, against style_bits. Every bit in ex_style_bits must be
// set, and other extended bits are not checked.
struct ControlCase {
  const char *name;
  const char *attributes; /* applied to the control before mapping */
  const char *window_class;
  const char *text; /* null: not checked */
  LONG_PTR style_mask;
  LONG_PTR style_bits;
  LONG_PTR ex_style_bits;
};

// Any name not listed, including "canvas", falls back to a canvas.
ZamElement *make_control(const char *name) {
  if (std::strcmp(name, "button") == 0) return ZamButton("OK", nullptr);
  if (std::strcmp(name, "label") == 0) return ZamLabel("Words");
  if (std::strcmp(name, "toggle") == 0) return ZamToggle("Check", nullptr);
  if (std::strcmp(name, "text") == 0) return ZamText(nullptr);
  if (std::strcmp(name, "multiline") == 0) return ZamMultiLine(nullptr);
  if (std::strcmp(name, "list") == 0) return ZamList(nullptr);
  if (std::strcmp(name, "frame") == 0) return ZamFrame(ZamLabel("inside"));
  return ZamCanvas(nullptr);
}

class ControlStyleTest : public NativeCreateTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlStyleTest, ClassTextAndStyle) {
  const ControlCase &c = GetParam();
  ZamElement *control = make_control(c.name);
  // The attributes are set before the control has a parent or a window.
  if (c.attributes) ZamSetAttributes(control, c.attributes);
  ZamElement *dialog = keep(ZamDialog(ZamVbox(control, nullptr)));
  ZamMap(dialog);
  HWND window = hwnd(control);
  ASSERT_NE(nullptr, window);
  /* Canvas classes carry their number after the prefix. */
  std::string window_class = class_of(window);
  // Canvas classes are compared by their six-character prefix only, since the number after it
  // varies. lstrcmpiA ignores case.
  if (std::strcmp(c.window_class, "ZAMCnv") == 0) window_class = window_class.substr(0, 6);
  EXPECT_EQ(0, lstrcmpiA(c.window_class, window_class.c_str())) << class_of(window);
  if (c.text) {
    EXPECT_EQ(c.text, text_of(window));
  }
  LONG_PTR style = style_of(window);
  // The mask decides what must be clear. For example, the button's mask includes BS_TYPEMASK, so
  // the type field must be exactly BS_OWNERDRAW.
  EXPECT_EQ(c.style_bits, style & c.style_mask) << std::hex << style;
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_EQ(c.ex_style_bits, ex_style_of(window) & c.ex_style_bits);
  // The parent is the dialog's window even though the control sits inside a vbox.
  EXPECT_EQ(hwnd(dialog), GetParent(window));
  EXPECT_EQ(control, element_of_window(window));
}

// SS_TYPEMASK covers the whole static type field, so SS_LEFT (0) is checked as that field being
// zero.
const LONG_PTR kAlign = SS_TYPEMASK;
const LONG_PTR kButtonType = BS_TYPEMASK;

// Several masks hold bits the expected value leaves out, to assert they are clear. A default text
// is neither multiline nor read-only, a default list lacks extended selection, and a default
// canvas has no horizontal bar. 0xF masks the combo box kind (simple, drop-down or drop-down
// list).
INSTANTIATE_TEST_SUITE_P(
    Types, ControlStyleTest,
    ::testing::Values(
        ControlCase{"button", nullptr, "Button", "OK", kButtonType | WS_TABSTOP | BS_NOTIFY,
                    BS_OWNERDRAW | WS_TABSTOP | BS_NOTIFY, 0},
        ControlCase{"label", nullptr, "Static", "Words", kAlign, SS_LEFT, 0},
        ControlCase{"label", "ALIGNMENT=ACENTER", "Static", "Words", kAlign, SS_CENTER, 0},
        ControlCase{"label", "ALIGNMENT=ARIGHT", "Static", "Words", kAlign, SS_RIGHT, 0},
        ControlCase{"label", "SEPARATOR=HORIZONTAL", "Static", "", kAlign, SS_ETCHEDHORZ, 0},
        ControlCase{"label", "SEPARATOR=VERTICAL", "Static", "", kAlign, SS_ETCHEDVERT, 0},
        ControlCase{"toggle", nullptr, "Button", "Check", kButtonType | WS_TABSTOP | BS_NOTIFY,
                    BS_AUTOCHECKBOX | WS_TABSTOP | BS_NOTIFY, 0},
        ControlCase{"toggle", "3STATE=YES", "Button", "Check", kButtonType, BS_AUTO3STATE, 0},
        ControlCase{"text", nullptr, "Edit", "", WS_TABSTOP | ES_AUTOHSCROLL | ES_MULTILINE | ES_READONLY,
                    WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
        ControlCase{"text", "READONLY=YES, PASSWORD=YES, ALIGNMENT=ARIGHT", "Edit", nullptr,
                    ES_READONLY | ES_PASSWORD | ES_RIGHT, ES_READONLY | ES_PASSWORD | ES_RIGHT, 0},
        ControlCase{"multiline", nullptr, "Edit", "", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL,
                    ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE},
        /* The list box drops WS_VSCROLL while it has nothing to scroll. */
        ControlCase{"list", nullptr, "ListBox", nullptr,
                    WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL,
                    WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE},
        ControlCase{"list", "MULTIPLE=YES", "ListBox", nullptr, LBS_EXTENDEDSEL, LBS_EXTENDEDSEL, 0},
        ControlCase{"list", "DROPDOWN=YES", "ComboBox", nullptr, 0xF | CBS_NOINTEGRALHEIGHT,
                    CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT, 0},
        ControlCase{"list", "DROPDOWN=YES, EDITBOX=YES", "ComboBox", nullptr, 0xF | CBS_AUTOHSCROLL,
                    CBS_DROPDOWN | CBS_AUTOHSCROLL, 0},
        ControlCase{"list", "EDITBOX=YES", "ComboBox", nullptr, 0xF, CBS_SIMPLE, 0},
        ControlCase{"frame", "TITLE=Group", "Button", "Group", kButtonType, BS_GROUPBOX, 0},
        ControlCase{"frame", nullptr, "Static", "", kAlign, SS_ETCHEDFRAME, 0},
        ControlCase{"frame", "SUNKEN=YES", "Static", "", SS_SUNKEN, SS_SUNKEN, 0},
        ControlCase{"canvas", nullptr, "ZAMCnv", "canvas", WS_BORDER | WS_TABSTOP | WS_CLIPCHILDREN | WS_HSCROLL,
                    WS_BORDER | WS_TABSTOP | WS_CLIPCHILDREN, 0},
        ControlCase{"canvas", "BORDER=NO, CLIPCHILDREN=OFF, SBV=YES", "ZAMCnv", nullptr,
                    WS_BORDER | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, WS_VSCROLL, 0},
        ControlCase{"canvas", "SCROLLBAR=HORIZONTAL", "ZAMCnv", nullptr, WS_VSCROLL | WS_HSCROLL, WS_HSCROLL, 0}));

// A canvas class has exactly CS_CLASSDC | CS_DBLCLKS and no background brush.
TEST_F(NativeCreateTest, CanvasClassHasItsCounterNumber) {
  int number = 0;
  ASSERT_NO_FATAL_FAILURE(next_class_numbers(nullptr, &number));
  ZamElement *canvas = ZamCanvas(nullptr);
  keep(ZamDialog(canvas));
  ZamMap(ZamDialogOf(canvas));
  char expected[32];
  std::snprintf(expected, sizeof expected, "ZAMCnv%d", number);
  EXPECT_EQ(expected, class_of(hwnd(canvas)));
  WNDCLASSA info;
  ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), expected, &info));
  EXPECT_EQ(static_cast<UINT>(CS_CLASSDC | CS_DBLCLKS), info.style);
  EXPECT_EQ(nullptr, info.hbrBackground);
}

TEST_F(NativeCreateTest, ControlsGetIncreasingIdentifiersInCreationOrder) {
  ZamElement *a = ZamButton("a", nullptr);
  ZamElement *b = ZamLabel("b");
  ZamElement *c = ZamText(nullptr);
  keep(ZamDialog(ZamHbox(a, b, c, nullptr)));
  // The probe runs after the hbox is built but before mapping, so identifiers are assigned at
  // mapping. They are expected to lie above 50.
  int before = probe_identifier();
  EXPECT_GT(before, 50);
  ZamMap(ZamDialogOf(a));
  EXPECT_EQ(before + 1, GetDlgCtrlID(hwnd(a)));
  EXPECT_EQ(before + 2, GetDlgCtrlID(hwnd(b)));
  EXPECT_EQ(before + 3, GetDlgCtrlID(hwnd(c)));
  /* The window keeps it as its GWLP_ID too. */
  EXPECT_EQ(before + 2, GetWindowLongPtrA(hwnd(b), GWLP_ID));
  /* The three took three identifiers and no more: the counter is shared by
   * every dialog. */
  EXPECT_EQ(before + 4, probe_identifier());
}

TEST_F(NativeCreateTest, BoxesBorrowTheDialogWindow) {
  // The fill, the radio and the hbox get no windows of their own; each reports the dialog's
  // handle.
  ZamElement *fill = ZamFill();
  ZamElement *toggle = ZamToggle("t", nullptr);
  ZamElement *radio = ZamRadio(ZamVbox(toggle, nullptr));
  ZamElement *hbox = ZamHbox(fill, radio, nullptr);
  ZamElement *dialog = keep(ZamDialog(hbox));
  ZamMap(dialog);
  EXPECT_EQ(hwnd(dialog), hwnd(hbox));
  EXPECT_EQ(hwnd(dialog), hwnd(fill));
  EXPECT_EQ(hwnd(dialog), hwnd(radio));
  EXPECT_EQ(dialog, element_of_window(hwnd(dialog)));
}

TEST_F(NativeCreateTest, RadioStartsWithItsFirstToggleOn) {
  ZamElement *t1 = ZamToggle("One", nullptr);
  ZamElement *t2 = ZamToggle("Two", nullptr);
  ZamElement *t3 = ZamToggle("Three", nullptr);
  ZamElement *radio = ZamRadio(ZamVbox(t1, t2, t3, nullptr));
  keep(ZamDialog(radio));
  ZamMap(ZamDialogOf(radio));
  // Only the first toggle is checked and carries WS_GROUP. The later toggles have no WS_TABSTOP.
  EXPECT_EQ(BST_CHECKED, SendMessageA(hwnd(t1), BM_GETCHECK, 0, 0));
  EXPECT_EQ(BST_UNCHECKED, SendMessageA(hwnd(t2), BM_GETCHECK, 0, 0));
  EXPECT_EQ(BST_UNCHECKED, SendMessageA(hwnd(t3), BM_GETCHECK, 0, 0));
  EXPECT_EQ(BS_AUTORADIOBUTTON, style_of(hwnd(t1)) & BS_TYPEMASK);
  EXPECT_TRUE(style_of(hwnd(t1)) & WS_GROUP);
  EXPECT_FALSE(style_of(hwnd(t2)) & WS_GROUP);
  EXPECT_FALSE(style_of(hwnd(t2)) & WS_TABSTOP);
  EXPECT_FALSE(style_of(hwnd(t3)) & WS_TABSTOP);
  // _ZAMWIN_LASTTOGGLE holds a handle name that resolves, through ZamGetHandle, to the checked
  // toggle.
  EXPECT_EQ(t1, ZamGetHandle(ZamGetAttribute(radio, "_ZAMWIN_LASTTOGGLE")));
}

TEST_F(NativeCreateTest, ListItemsAndInitialSelection) {
  ZamElement *plain = ZamList(nullptr);
  // VALUE is 1-based for a plain list: "2" selects index 1, "Green". For MULTIPLE, each character
  // of "+-+" marks one item in turn, selecting items 0 and 2. A drop-down without VALUE starts on
  // its first item.
  ZamSetAttributes(plain, "1=Red, 2=Green, 3=Blue, VALUE=2");
  ZamElement *multiple = ZamList(nullptr);
  ZamSetAttributes(multiple, "1=a, 2=b, 3=c, MULTIPLE=YES, VALUE=+-+");
  ZamElement *dropdown = ZamList(nullptr);
  ZamSetAttributes(dropdown, "1=x, 2=y, DROPDOWN=YES");
  ZamElement *editbox = ZamList(nullptr);
  ZamSetAttributes(editbox, "1=p, EDITBOX=YES, DROPDOWN=YES, VALUE=typed, READONLY=YES");
  keep(ZamDialog(ZamVbox(plain, multiple, dropdown, editbox, nullptr)));
  ZamMap(ZamDialogOf(plain));

  EXPECT_EQ(3, SendMessageA(hwnd(plain), LB_GETCOUNT, 0, 0));
  EXPECT_EQ(1, SendMessageA(hwnd(plain), LB_GETCURSEL, 0, 0));
  char item[32] = "";
  SendMessageA(hwnd(plain), LB_GETTEXT, 2, reinterpret_cast<LPARAM>(item));
  EXPECT_STREQ("Blue", item);

  EXPECT_GT(SendMessageA(hwnd(multiple), LB_GETSEL, 0, 0), 0);
  EXPECT_EQ(0, SendMessageA(hwnd(multiple), LB_GETSEL, 1, 0));
  EXPECT_GT(SendMessageA(hwnd(multiple), LB_GETSEL, 2, 0), 0);

  EXPECT_EQ(2, SendMessageA(hwnd(dropdown), CB_GETCOUNT, 0, 0));
  EXPECT_EQ(0, SendMessageA(hwnd(dropdown), CB_GETCURSEL, 0, 0));

  // The combo box's edit window is kept under _ZAMWIN_EDITBOX. It maps back to the list element
  // and takes both VALUE and READONLY.
  HWND edit = reinterpret_cast<HWND>(win_kept(editbox, "_ZAMWIN_EDITBOX"));
  ASSERT_NE(nullptr, edit);
  EXPECT_EQ(editbox, element_of_window(edit));
  EXPECT_EQ("typed", text_of(edit));
  EXPECT_TRUE(style_of(edit) & ES_READONLY);
}

TEST_F(NativeCreateTest, MultilineTextShowsTwoLines) {
  ZamElement *text = ZamMultiLine(nullptr);
  // "\n" is turned into "\r\n" so the edit control shows two lines.
  ZamSetAttribute(text, "VALUE", "first\nsecond");
  keep(ZamDialog(text));
  ZamMap(ZamDialogOf(text));
  EXPECT_EQ("first\r\nsecond", text_of(hwnd(text)));
  EXPECT_EQ(2, SendMessageA(hwnd(text), EM_GETLINECOUNT, 0, 0));
}

TEST_F(NativeCreateTest, HiddenAndInactiveControls) {
  ZamElement *hidden = ZamButton("h", nullptr);
  // VISIBLE=NO clears WS_VISIBLE but leaves the button enabled. ACTIVE=no, lower case, disables it
  // but leaves it visible.
  ZamSetAttribute(hidden, "VISIBLE", "NO");
  ZamElement *inactive = ZamButton("i", nullptr);
  ZamSetAttribute(inactive, "ACTIVE", "no");
  keep(ZamDialog(ZamVbox(hidden, inactive, nullptr)));
  ZamMap(ZamDialogOf(hidden));
  EXPECT_FALSE(style_of(hwnd(hidden)) & WS_VISIBLE);
  EXPECT_TRUE(style_of(hwnd(inactive)) & WS_VISIBLE);
  EXPECT_FALSE(IsWindowEnabled(hwnd(inactive)));
  EXPECT_TRUE(IsWindowEnabled(hwnd(hidden)));
}

TEST_F(NativeCreateTest, ZboxShowsOnlyItsValueChild) {
  ZamElement *a = ZamLabel("a");
  ZamElement *b = ZamLabel("b");
  // The zbox's VALUE names a child through its handle. Only that child is shown, and the value is
  // recorded as the old value.
  ZamSetHandle("test_zbox_b", b);
  ZamElement *zbox = ZamZbox(a, b, nullptr);
  ZamSetAttribute(zbox, "VALUE", "test_zbox_b");
  keep(ZamDialog(zbox));
  ZamMap(ZamDialogOf(zbox));
  EXPECT_STREQ("test_zbox_b", ZamGetAttribute(zbox, "_ZAMWIN_ZBOX_OLDVALUE"));
  EXPECT_FALSE(style_of(hwnd(a)) & WS_VISIBLE);
  EXPECT_TRUE(style_of(hwnd(b)) & WS_VISIBLE);
}

TEST_F(NativeCreateTest, ZboxWithoutNameableChildMapsNothing) {
  // The only child has no handle name, so neither the zbox nor the child gets a native handle.
  ZamElement *a = ZamLabel("a");
  ZamElement *zbox = ZamZbox(a, nullptr);
  keep(ZamDialog(zbox));
  ZamMap(ZamDialogOf(zbox));
  EXPECT_EQ(nullptr, ZamGetNativeHandle(zbox));
  EXPECT_EQ(nullptr, ZamGetNativeHandle(a));
}

TEST_F(NativeCreateTest, CanvasScrollBarsFromItsAttributes) {
  ZamElement *canvas = ZamCanvas(nullptr);
  // Canvas units are scaled into the scroll bar's integer range. The expected nMax of 30000 for
  // XMAX=100 means 300 steps per unit, so DX=10 gives a page of 3000 and POSX=50 gives 15000. nMin
  // is expected to be 1.
  ZamSetAttributes(canvas, "SCROLLBAR=YES, XMAX=100, DX=10, POSX=50");
  keep(ZamDialog(canvas));
  ZamMap(ZamDialogOf(canvas));
  SCROLLINFO info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(hwnd(canvas), SB_HORZ, &info));
  EXPECT_EQ(1, info.nMin);
  EXPECT_EQ(30000, info.nMax);
  EXPECT_EQ(3000u, info.nPage);
  EXPECT_EQ(15000, info.nPos);
}

TEST_F(NativeCreateTest, ControlsSitWhereLayoutPutThem) {
  ZamElement *button = ZamButton("Button", nullptr);
  ZamElement *label = ZamLabel("A label");
  ZamElement *text = ZamText(nullptr);
  // "60x" sets only the width.
  ZamSetAttribute(text, "SIZE", "60x");
  ZamElement *frame = ZamFrame(ZamVbox(label, text, nullptr));
  ZamSetAttribute(frame, "TITLE", "Frame");
  ZamElement *box = ZamVbox(button, frame, nullptr);
  ZamSetAttributes(box, "MARGIN=5x5, GAP=4");
  ZamElement *dialog = keep(ZamDialog(box));
  ZamMap(dialog);
  // Each window's rectangle in its parent must equal the layout position and current size.
  for (ZamElement *e : {button, label, text, frame}) {
    RECT rect = rect_in_parent(hwnd(e));
    EXPECT_EQ(ZamGetX(e), rect.left) << ZamGetClassName(e);
    EXPECT_EQ(ZamGetY(e), rect.top) << ZamGetClassName(e);
    EXPECT_EQ(ZamGetCurrentWidth(e), rect.right - rect.left) << ZamGetClassName(e);
    EXPECT_EQ(ZamGetCurrentHeight(e), rect.bottom - rect.top) << ZamGetClassName(e);
    EXPECT_GT(ZamGetCurrentWidth(e), 0);
  }
  // MARGIN=5x5 puts the button at (5,5), and GAP=4 separates the button's bottom from the frame's
  // top.
  EXPECT_EQ(5, ZamGetX(button));
  EXPECT_EQ(5, ZamGetY(button));
  EXPECT_EQ(ZamGetY(button) + ZamGetCurrentHeight(button) + 4, ZamGetY(frame));
}

TEST_F(NativeCreateTest, ChildrenAppendedAfterMappingAreMappedByASecondMap) {
  // A child appended after mapping has no window until the dialog is mapped again.
  ZamElement *box = ZamVbox(ZamLabel("first"), nullptr);
  ZamElement *dialog = keep(ZamDialog(box));
  ZamMap(dialog);
  ZamElement *late = ZamButton("late", nullptr);
  ZamAppend(box, late);
  EXPECT_EQ(nullptr, ZamGetNativeHandle(late));
  ZamMap(dialog);
  ASSERT_NE(nullptr, hwnd(late));
  EXPECT_EQ(hwnd(dialog), GetParent(hwnd(late)));
}

TEST_F(NativeCreateTest, MdiFrameClientAndChild) {
  ZamElement *client = ZamCanvas(nullptr);
  // A canvas with MDICLIENT=YES becomes an MDIClient window with BORDER forced to "NO". The dialog
  // holding it becomes a frame whose class is numbered from the same counter as other dialogs.
  ZamSetAttribute(client, "MDICLIENT", "YES");
  ZamSetHandle("test_mdi_client", client);
  ZamElement *frame = keep(ZamDialog(client));
  ZamSetAttribute(frame, "MDIMENU", "test_no_menu");
  ZamSetAttribute(frame, "SIZE", "200x100");
  int number = 0;
  ASSERT_NO_FATAL_FAILURE(next_class_numbers(&number, nullptr));
  ZamMap(frame);
  char expected[32];
  std::snprintf(expected, sizeof expected, "ZAMFrameDlg%d", number);
  EXPECT_EQ(expected, class_of(hwnd(frame)));
  EXPECT_EQ(0, lstrcmpiA("MDIClient", class_of(hwnd(client)).c_str()));
  EXPECT_EQ(client, reinterpret_cast<ZamElement *>(win_kept(frame, "_ZAMWIN_MDICLIENT")));
  EXPECT_STREQ("NO", ZamGetAttribute(client, "BORDER"));

  // This child is not passed to keep; destroying the frame below removes it.
  ZamElement *child = ZamDialog(ZamLabel("inside"));
  ZamSetAttributes(child, "MDICHILD=YES, MDICLIENT=test_mdi_client, TITLE=Child");
  ZamMap(child);
  HWND window = hwnd(child);
  ASSERT_NE(nullptr, window);
  // The child class takes the number after the frame's, so frames and MDI children share the
  // dialog counter.
  std::snprintf(expected, sizeof expected, "ZAMChildDlg%d", number + 1);
  EXPECT_EQ(expected, class_of(window));
  /* MDI children are numbered from the client's first child identifier,
   * and registered under "mdichild" with the number counted from 0. */
  int identifier = GetDlgCtrlID(window);
  // For example, identifier 60003 would register the child as "mdichild2".
  EXPECT_GE(identifier, 60001);
  EXPECT_EQ(identifier, GetWindowLongPtrA(window, GWLP_ID));
  char name[32];
  std::snprintf(name, sizeof name, "mdichild%d", identifier - 60001);
  EXPECT_EQ(child, ZamGetHandle(name));
  EXPECT_EQ(hwnd(client), GetParent(window));
  EXPECT_TRUE(ex_style_of(window) & WS_EX_MDICHILD);
  // An MDI child is mapped hidden.
  EXPECT_FALSE(IsWindowVisible(window));

  /* The next MDI child takes the next identifier and name. */
  ZamElement *next_child = ZamDialog(ZamLabel("next"));
  ZamSetAttributes(next_child, "MDICHILD=YES, MDICLIENT=test_mdi_client, TITLE=Next");
  ZamMap(next_child);
  HWND next_window = hwnd(next_child);
  ASSERT_NE(nullptr, next_window);
  EXPECT_EQ(identifier + 1, GetDlgCtrlID(next_window));
  char next_name[32];
  std::snprintf(next_name, sizeof next_name, "mdichild%d", identifier + 1 - 60001);
  EXPECT_EQ(next_child, ZamGetHandle(next_name));
  EXPECT_EQ(child, ZamGetHandle(name));

  /* Destroying the frame destroys the MDI children inside its client. */
  dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), frame), dialogs.end());
  HWND frame_window = hwnd(frame);
  ZamDestroy(frame);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindow(next_window));
  EXPECT_FALSE(IsWindow(frame_window));
  EXPECT_EQ(nullptr, ZamGetHandle(name));
  EXPECT_EQ(nullptr, ZamGetHandle(next_name));
}

TEST_F(NativeCreateTest, FramesAreSubclassedUntilDestroyed) {
  ZamElement *label = ZamLabel("inside");
  ZamElement *frame = ZamFrame(label);
  ZamSetAttribute(frame, "TITLE", "Group");
  ZamElement *dialog = ZamDialog(frame);
  ZamMap(dialog);
  HWND window = hwnd(frame);
  // The frame's window procedure is replaced by frame_procedure, and the previous procedure is
  // kept under _ZAMWIN_FRAMEOLDPROC__.
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(&frame_procedure), GetWindowLongPtrA(window, GWLP_WNDPROC));
  EXPECT_NE(nullptr, win_kept(frame, "_ZAMWIN_FRAMEOLDPROC__"));
  /* The mouse goes through a frame to the dialog below. */
  EXPECT_EQ(HTTRANSPARENT, SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(5, 5)));

  /* Erasing paints the frame's background but not the (visible) label
   * inside it. */
  ShowWindow(hwnd(dialog), SW_SHOWNA);
  // A black 200×200 memory bitmap stands in as the target. Coordinates are in the frame's space:
  // one pixel inside the label must stay black, while a pixel near the frame's lower-left corner
  // must be button face.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(GetDC(nullptr), 200, 200);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all = {0, 0, 200, 200};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(1, SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
  int inside_x = ZamGetX(label) - ZamGetX(frame) + 1;
  int inside_y = ZamGetY(label) - ZamGetY(frame) + 1;
  EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, inside_x, inside_y));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetPixel(dc, 1, ZamGetCurrentHeight(frame) - 2));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  // This dialog is not kept, so the test destroys it and checks that the frame's window went with
  // it.
  ZamDestroy(dialog);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(NativeCreateTest, DestroyRemovesWindowsEntriesAndClasses) {
  ZamElement *button = ZamButton("b", nullptr);
  ZamElement *canvas = ZamCanvas(nullptr);
  ZamElement *dialog = ZamDialog(ZamHbox(button, canvas, nullptr));
  ZamMap(dialog);
  HWND dialog_window = hwnd(dialog);
  HWND button_window = hwnd(button);
  HWND canvas_window = hwnd(canvas);
  std::string dialog_class = class_of(dialog_window);
  std::string canvas_class = class_of(canvas_window);
  ShowWindow(dialog_window, SW_SHOW);
  // The count is set by hand to match the one shown dialog; destroying it must bring the count to
  // 0.
  visible_dialog_count = 1;
  ZamDestroy(dialog);
  EXPECT_FALSE(IsWindow(dialog_window));
  EXPECT_FALSE(IsWindow(button_window));
  EXPECT_FALSE(IsWindow(canvas_window));
  EXPECT_EQ(0, visible_dialog_count);
  EXPECT_EQ(nullptr, element_of_window(dialog_window));
  WNDCLASSA info;
  // Destroying the dialog must also unregister its dialog and canvas classes.
  EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), dialog_class.c_str(), &info));
  EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), canvas_class.c_str(), &info));
}

TEST_F(NativeCreateTest, ElementOfWindowAnswersOnlyForKnownWindows) {
  // Null, the desktop and the timer window are unknown. Removing and re-adding the entry shows the
  // answer comes from the native-handle table.
  EXPECT_EQ(nullptr, element_of_window(nullptr));
  EXPECT_EQ(nullptr, element_of_window(GetDesktopWindow()));
  EXPECT_EQ(nullptr, element_of_window(timer_window));
  ZamElement *label = ZamLabel("l");
  keep(ZamDialog(label));
  ZamMap(ZamDialogOf(label));
  HWND window = hwnd(label);
  native_handle_remove(window);
  EXPECT_EQ(nullptr, element_of_window(window));
  native_handle_add(window, label);
  EXPECT_EQ(label, element_of_window(window));
}

TEST_F(NativeCreateTest, HidingTheLastDialogEndsTheMainLoop) {
  ZamElement *dialog = keep(ZamDialog(ZamLabel("closing")));
  ZamMap(dialog);
  ShowWindow(hwnd(dialog), SW_SHOW);
  visible_dialog_count = 1;
  /* The close box hides the dialog; the loop then ends on an empty queue. */
  PostMessageA(hwnd(dialog), WM_CLOSE, 0, 0);
  EXPECT_EQ(0, ZamMainLoop());
  EXPECT_EQ(0, visible_dialog_count);
  EXPECT_FALSE(IsWindowVisible(hwnd(dialog)));
}

namespace {

int clicks = 0;
int click_and_close(ZamElement *) {
  ++clicks;
  return ZAM_CLOSE;
}

}  // namespace

TEST_F(NativeCreateTest, ButtonCallbackReturningCloseEndsTheMainLoop) {
  ZamElement *button = ZamButton("Quit", nullptr);
  // An ACTION that returns ZAM_CLOSE must end the loop. BM_CLICK is posted so the click is
  // processed inside the loop.
  ZamSetCallback(button, "ACTION", click_and_close);
  ZamElement *dialog = keep(ZamDialog(button));
  ZamMap(dialog);
  ShowWindow(hwnd(dialog), SW_SHOWNA);
  visible_dialog_count = 1;
  clicks = 0;
  PostMessageA(hwnd(button), BM_CLICK, 0, 0);
  EXPECT_EQ(0, ZamMainLoop());
  EXPECT_EQ(1, clicks);
  /* The dialog stays shown: only the loop ended. */
  EXPECT_TRUE(IsWindowVisible(hwnd(dialog)));
}

TEST_F(NativeCreateTest, DropDownListOpensToShowItsVisibleItems) {
  ZamElement *list = ZamList(nullptr);
  // VISIBLE_ITEMS=5 sets the open list's height, while the closed box stays at its layout
  // position.
  ZamSetAttributes(list, "1=a, 2=b, DROPDOWN=YES, VISIBLE_ITEMS=5");
  keep(ZamDialog(list));
  ZamMap(ZamDialogOf(list));
  RECT closed = rect_in_parent(hwnd(list));
  EXPECT_EQ(ZamGetX(list), closed.left);
  EXPECT_EQ(ZamGetY(list), closed.top);
  /* The open drop-down was sized for 5 + 2 rows (how much of that the
   * system counts as the list part differs between systems). */
  RECT dropped = {0, 0, 0, 0};
  SendMessageA(hwnd(list), CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  LRESULT item_height = SendMessageA(hwnd(list), CB_GETITEMHEIGHT, 0, 0);
  EXPECT_GE(dropped.bottom - dropped.top, 5 * item_height);
  EXPECT_EQ(ZamGetCurrentWidth(list), dropped.right - dropped.left);
}

TEST_F(NativeCreateTest, UserResizeLaysTheDialogOutAgain) {
  ZamElement *button = ZamButton("Wide", nullptr);
  ZamSetAttribute(button, "EXPAND", "YES");
  ZamElement *dialog = keep(ZamDialog(button));
  ZamSetAttribute(dialog, "SIZE", "100x50");
  ZamMap(dialog);
  HWND window = hwnd(dialog);
  // The window is resized to the border plus 300 by the decoration plus 200, giving a 300×200
  // client area if the metrics are right. RASTERSIZE must then report the client size, SIZE must
  // be cleared, and the expanded button must fill the client area.
  SetWindowPos(window, nullptr, 0, 0, driver_border_width(dialog) + 300, driver_decoration_height(dialog) + 200,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(window, &client);
  char expected[32];
  std::snprintf(expected, sizeof expected, "%ldx%ld", static_cast<long>(client.right),
                static_cast<long>(client.bottom));
  EXPECT_STREQ(expected, ZamGetAttribute(dialog, "RASTERSIZE"));
  EXPECT_EQ(nullptr, env_get_attribute(dialog, "SIZE"));
  EXPECT_EQ(client.right, ZamGetCurrentWidth(button));
  EXPECT_EQ(client.bottom, ZamGetCurrentHeight(button));
  RECT rect = rect_in_parent(hwnd(button));
  EXPECT_EQ(client.right, rect.right - rect.left);
}

namespace {

int close_result = ZAM_DEFAULT;
int close_calls = 0;
int close_callback(ZamElement *) {
  ++close_calls;
  return close_result;
}

}  // namespace

struct CloseBoxCase {
  int result;
  bool stays_visible;
  bool quits;
};

class CloseBoxTest : public NativeCreateTest, public ::testing::WithParamInterface<CloseBoxCase> {};

TEST_P(CloseBoxTest, CloseCallbackDecides) {
  ZamElement *dialog = keep(ZamDialog(ZamLabel("close me")));
  ZamSetCallback(dialog, "CLOSE_CB", close_callback);
  ZamMap(dialog);
  ShowWindow(hwnd(dialog), SW_SHOWNA);
  visible_dialog_count = 1;
  close_result = GetParam().result;
  close_calls = 0;
  // SC_CLOSE is sent synchronously and the callback runs once; the window is never destroyed.
  // ZAM_DEFAULT hides the dialog, ZAM_IGNORE keeps it shown, and ZAM_CLOSE hides it and posts
  // WM_QUIT.
  EXPECT_EQ(0, SendMessageA(hwnd(dialog), WM_SYSCOMMAND, SC_CLOSE, 0));
  EXPECT_EQ(1, close_calls);
  EXPECT_TRUE(IsWindow(hwnd(dialog)));
  EXPECT_EQ(GetParam().stays_visible, IsWindowVisible(hwnd(dialog)) != 0);
  EXPECT_EQ(GetParam().stays_visible ? 1 : 0, visible_dialog_count);
  MSG message;
  // PM_REMOVE takes any WM_QUIT out of the queue so it does not reach later tests.
  EXPECT_EQ(GetParam().quits, PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0);
}

INSTANTIATE_TEST_SUITE_P(Results, CloseBoxTest,
                         ::testing::Values(CloseBoxCase{ZAM_DEFAULT, false, false},
                                           CloseBoxCase{ZAM_IGNORE, true, false},
                                           CloseBoxCase{ZAM_CLOSE, false, true}));

namespace {

// Records callback calls as strings, in the order they arrive.
std::vector<std::string> canvas_events;

int canvas_map(ZamElement *) {
  canvas_events.push_back("map");
  return ZAM_DEFAULT;
}

int canvas_resize(ZamElement *, int width, int height) {
  canvas_events.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
  return ZAM_DEFAULT;
}

// HDC_WMPAINT is read as the address of an HDC. The record notes whether that HDC is non-null,
// along with x and y multiplied by 10 and truncated.
int canvas_action(ZamElement *canvas, float x, float y) {
  const char *location = ZamGetAttribute(canvas, "HDC_WMPAINT");
  bool has_dc = location && *reinterpret_cast<const HDC *>(location) != nullptr;
  canvas_events.push_back(std::string("action ") + std::to_string(static_cast<int>(x * 10)) + " " +
                          std::to_string(static_cast<int>(y * 10)) + (has_dc ? " dc" : " no-dc"));
  return ZAM_DEFAULT;
}

}  // namespace

TEST_F(NativeCreateTest, CanvasCallbacksOnMappingResizeAndPaint) {
  ZamElement *canvas = ZamCanvas(nullptr);
  // POSX=2.5 within XMAX=10 should reach ACTION as x = 2.5, recorded as "25".
  ZamSetAttributes(canvas, "RASTERSIZE=120x80, SBH=YES, XMAX=10, POSX=2.5");
  ZamSetCallback(canvas, "MAP_CB", canvas_map);
  ZamSetCallback(canvas, "RESIZE_CB", ZAM_CALLBACK(canvas_resize));
  ZamSetCallback(canvas, "ACTION", ZAM_CALLBACK(canvas_action));
  ZamElement *dialog = keep(ZamDialog(canvas));
  canvas_events.clear();
  ZamMap(dialog);
  RECT client;
  GetClientRect(hwnd(canvas), &client);
  std::string resize = "resize " + std::to_string(client.right) + "x" + std::to_string(client.bottom);
  // Mapping raises MAP_CB first and ends with a RESIZE_CB of the client size; other events may
  // come in between.
  ASSERT_GE(canvas_events.size(), 2u);
  EXPECT_EQ("map", canvas_events[0]);
  EXPECT_EQ(resize, canvas_events.back());

  /* Later sizes raise RESIZE_CB alone. */
  canvas_events.clear();
  // lParam carries 0×0, yet the expected size is still the window's client size, not the
  // message's.
  SendMessageA(hwnd(canvas), WM_SIZE, SIZE_RESTORED, 0);
  ASSERT_EQ(1u, canvas_events.size());
  EXPECT_EQ(resize, canvas_events[0]);

  /* Painting calls ACTION with the scroll position and the paint context. */
  canvas_events.clear();
  ShowWindow(hwnd(dialog), SW_SHOWNA);
  // UpdateWindow paints synchronously. HDC_WMPAINT holds the paint DC only during ACTION and is
  // null again afterwards.
  InvalidateRect(hwnd(canvas), nullptr, TRUE);
  UpdateWindow(hwnd(canvas));
  ASSERT_FALSE(canvas_events.empty());
  EXPECT_EQ("action 25 0 dc", canvas_events.back());
  EXPECT_EQ(nullptr, ZamGetAttribute(canvas, "HDC_WMPAINT"));
}
