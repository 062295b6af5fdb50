/* How attributes reach native windows: the tables, propagation to
 * children, and the common handlers and live getters. */
#include <cstdio>
#include <cstring>
#include <string>

#include "attributes.h"
#include "win_test_fixture.h"

#include <commctrl.h>

namespace {

// Adds nothing to DialogTest; the tests below use its helpers dialog_of, hwnd, style,
// has_visible_style, text_of and attribute, and its globals such as visible_dialog_count.
class Attributes : public DialogTest {};

// Reads the per-type default table without mapping anything. A null expectation covers both a real
// attribute with no default (TITLE) and an unknown name. Lower-case nc and expand still find their
// defaults.
TEST_F(Attributes, DefaultsByNameAndType) {
  const struct {
    const char *type;
    const char *name;
    const char *expected;
  } cases[] = {
      {"button", "ACTIVE", "YES"},   {"button", "nc", "32767"},     {"canvas", "CURSOR", "ARROW"},
      {"canvas", "EXPAND", "YES"},   {"button", "EXPAND", "NO"},    {"vbox", "expand", "YES"},
      {"fill", "EXPAND", "YES"},     {"radio", "EXPAND", "YES"},    {"label", "EXPAND", "NO"},
      {"list", "MULTIPLE", "NO"},    {"canvas", "DX", "0.1"},       {"canvas", "XMAX", "1.0"},
      {"button", "BORDER", "YES"},   {"canvas", "SCROLLBAR", "NO"}, {"button", "TITLE", nullptr},
      {"button", "NOSUCH", nullptr}, {"button", "POSX", "0.0"},
  };
  for (const auto &c : cases) {
    ZamElement *element = ZamCreateNoArgs(c.type);
    ASSERT_NE(element, nullptr) << c.type;
    // get_default_attribute consults only the default table, so nothing stored on the element can
    // change the answer.
    const char *value = get_default_attribute(element, c.name);
    if (c.expected) {
      EXPECT_STREQ(value, c.expected) << c.type << " " << c.name;
    } else {
      EXPECT_EQ(value, nullptr) << c.type << " " << c.name;
    }
    // No dialog owns these elements, so each one is destroyed here in the loop.
    ZamDestroy(element);
  }
  // A null element yields null rather than a lookup.
  EXPECT_EQ(get_default_attribute(nullptr, "ACTIVE"), nullptr);
}

// An unmapped element has no native window, so the native getter answers null for X, RASTERSIZE
// and VISIBLE. ZamGetAttribute then falls back to the stored value (X is 17) or to the default
// (ACTIVE is YES).
TEST_F(Attributes, UnmappedElementsAnswerFromTheEnvironment) {
  ZamElement *button = ZamButton("b", nullptr);
  // false leaves the dialog unmapped.
  dialog_of(button, false);
  ZamSetAttribute(button, "X", "17");
  EXPECT_EQ(get_native_attribute(button, "X"), nullptr);
  EXPECT_EQ(attribute(button, "X"), "17");
  EXPECT_EQ(get_native_attribute(button, "RASTERSIZE"), nullptr);
  EXPECT_EQ(attribute(button, "ACTIVE"), "YES");
  EXPECT_EQ(get_native_attribute(button, "VISIBLE"), nullptr);
}

// own gets its ACTIVE before the box does. Only plain, which has none of its own, follows the box
// into the disabled state, and it reads back NO through inheritance.
TEST_F(Attributes, ActivePropagatesToChildrenWithoutTheirOwn) {
  ZamElement *plain = ZamButton("plain", nullptr);
  ZamElement *own = ZamButton("own", nullptr);
  ZamElement *box = ZamHbox(plain, own, nullptr);
  dialog_of(box);
  ZamSetAttribute(own, "ACTIVE", "YES");
  ZamSetAttribute(box, "ACTIVE", "NO");
  EXPECT_FALSE(IsWindowEnabled(hwnd(plain)));
  EXPECT_TRUE(IsWindowEnabled(hwnd(own)));
  EXPECT_EQ(attribute(plain, "ACTIVE"), "NO");
  /* Any word but NO or OFF enables. */
  ZamSetAttribute(box, "ACTIVE", "maybe");
  // The box's new value reaches plain again, because plain still has no value of its own.
  EXPECT_TRUE(IsWindowEnabled(hwnd(plain)));
  // Lower-case off disables as well, so the value is compared without regard to case.
  ZamSetAttribute(plain, "ACTIVE", "off");
  EXPECT_FALSE(IsWindowEnabled(hwnd(plain)));
}

// Unlike the hbox case, the radio's NO reaches b even though b has its own YES.
TEST_F(Attributes, ActiveOfARadioReachesEveryToggle) {
  ZamElement *a = ZamToggle("a", nullptr);
  ZamElement *b = ZamToggle("b", nullptr);
  ZamElement *radio = ZamRadio(ZamVbox(a, b, nullptr));
  dialog_of(radio);
  ZamSetAttribute(b, "ACTIVE", "YES");
  ZamSetAttribute(radio, "ACTIVE", "NO");
  EXPECT_FALSE(IsWindowEnabled(hwnd(a)));
  EXPECT_FALSE(IsWindowEnabled(hwnd(b)));
}

// Hiding a box hides its children's windows. The box's state is recorded under _ZAMWIN_VISIBLE on
// the box and is not copied into the children. c, hidden on its own, stays hidden when the box is
// shown again.
TEST_F(Attributes, VisibilityOfABoxIsNotInherited) {
  ZamElement *a = ZamButton("a", nullptr);
  ZamElement *b = ZamButton("b", nullptr);
  ZamElement *c = ZamButton("c", nullptr);
  ZamElement *box = ZamVbox(a, b, c, nullptr);
  ZamElement *dialog = dialog_of(box);
  // The dialog is shown first, so that WS_VISIBLE of each control follows the attributes.
  ZamSetAttribute(dialog, "VISIBLE", "YES");
  ASSERT_TRUE(IsWindowVisible(hwnd(dialog)));
  ZamSetAttribute(c, "VISIBLE", "NO");
  EXPECT_FALSE(has_visible_style(c));

  ZamSetAttribute(box, "VISIBLE", "NO");
  EXPECT_STREQ(env_get_attribute(box, "_ZAMWIN_VISIBLE"), "NO");
  EXPECT_FALSE(has_visible_style(a));
  EXPECT_FALSE(has_visible_style(b));
  // a has no VISIBLE of its own, yet its getter below answers YES from the live window.
  EXPECT_EQ(env_get_attribute(a, "VISIBLE"), nullptr);

  ZamSetAttribute(box, "VISIBLE", "YES");
  EXPECT_TRUE(has_visible_style(a));
  EXPECT_TRUE(has_visible_style(b));
  EXPECT_FALSE(has_visible_style(c));
  EXPECT_EQ(attribute(a, "VISIBLE"), "YES");
  EXPECT_EQ(attribute(c, "VISIBLE"), "NO");
}

// While the box is marked hidden, a child asking to be shown keeps its WS_VISIBLE off.
TEST_F(Attributes, ShowingInsideAHiddenBoxDoesNothing) {
  ZamElement *a = ZamButton("a", nullptr);
  ZamElement *box = ZamVbox(a, nullptr);
  ZamElement *dialog = dialog_of(box);
  ZamSetAttribute(dialog, "VISIBLE", "YES");
  ZamSetAttribute(box, "VISIBLE", "NO");
  ZamSetAttribute(a, "VISIBLE", "YES");
  EXPECT_FALSE(has_visible_style(a));
}

// The name VISIBLE is matched with case here: lower-case visible leaves the window shown.
TEST_F(Attributes, LowerCaseVisibleIsIgnored) {
  ZamElement *a = ZamButton("a", nullptr);
  ZamElement *dialog = dialog_of(a);
  ZamSetAttribute(dialog, "VISIBLE", "YES");
  ZamSetAttribute(a, "visible", "NO");
  EXPECT_TRUE(has_visible_style(a));
}

// The dialog starts unmapped. Setting VISIBLE YES gives it a window, and the count is checked
// against its own earlier value, so the starting count does not matter.
TEST_F(Attributes, ShowingAndHidingADialog) {
  ZamElement *dialog = dialog_of(ZamLabel("x"), false);
  int before = visible_dialog_count;
  ZamSetAttribute(dialog, "VISIBLE", "YES");
  ASSERT_NE(hwnd(dialog), nullptr);
  EXPECT_TRUE(IsWindowVisible(hwnd(dialog)));
  EXPECT_EQ(visible_dialog_count, before + 1);
  EXPECT_EQ(attribute(dialog, "VISIBLE"), "YES");
  ZamSetAttribute(dialog, "VISIBLE", "NO");
  EXPECT_FALSE(IsWindowVisible(hwnd(dialog)));
  EXPECT_EQ(visible_dialog_count, before);
}

// TITLE becomes the window text of the button and the label, and the caption of the dialog.
TEST_F(Attributes, TitleReachesTheWindow) {
  ZamElement *button = ZamButton("old", nullptr);
  ZamElement *label = ZamLabel("old");
  ZamElement *dialog = dialog_of(ZamHbox(button, label, nullptr));
  ZamSetAttribute(button, "TITLE", "new button");
  ZamSetAttribute(label, "TITLE", "new label");
  ZamSetAttribute(dialog, "TITLE", "new dialog");
  EXPECT_EQ(text_of(button), "new button");
  EXPECT_EQ(text_of(label), "new label");
  EXPECT_EQ(text_of(dialog), "new dialog");
}

// SIZE and RASTERSIZE exclude each other in the stored attributes, so whichever is set last clears
// the other. A dialog's RASTERSIZE becomes its client area.
TEST_F(Attributes, LastOfSizeAndRastersizeWins) {
  ZamElement *dialog = dialog_of(ZamLabel("x"));
  ZamSetAttribute(dialog, "SIZE", "100x50");
  ZamSetAttribute(dialog, "RASTERSIZE", "300x200");
  EXPECT_EQ(env_get_attribute(dialog, "SIZE"), nullptr);
  EXPECT_STREQ(env_get_attribute(dialog, "RASTERSIZE"), "300x200");
  RECT client;
  GetClientRect(hwnd(dialog), &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
  EXPECT_EQ(attribute(dialog, "RASTERSIZE"), "300x200");
  ZamSetAttribute(dialog, "SIZE", "100x50");
  EXPECT_EQ(env_get_attribute(dialog, "RASTERSIZE"), nullptr);
}

// Live getters of a mapped control come from its window. RASTERSIZE is the window rectangle; SIZE
// is in character units of 4 per character width and 8 per character height. For example, 75x23
// pixels with a 7x16 cell gives 42x11. X and Y are the rectangle's screen corner. CONID prints the
// HWND with %p, and WID is the handle itself.
TEST_F(Attributes, SizeGettersOfAMappedControl) {
  ZamElement *button = ZamButton("size", nullptr);
  dialog_of(button);
  RECT rect;
  GetWindowRect(hwnd(button), &rect);
  int w = rect.right - rect.left, h = rect.bottom - rect.top;
  char expected[64];
  snprintf(expected, sizeof expected, "%dx%d", w, h);
  EXPECT_EQ(attribute(button, "RASTERSIZE"), expected);
  int cw = 0, ch = 0;
  char_size(button, &cw, &ch);
  // The integer division truncates, matching the getter's rounding down.
  snprintf(expected, sizeof expected, "%dx%d", w * 4 / cw, h * 8 / ch);
  EXPECT_EQ(attribute(button, "SIZE"), expected);
  snprintf(expected, sizeof expected, "%d", static_cast<int>(rect.left));
  EXPECT_EQ(attribute(button, "X"), expected);
  snprintf(expected, sizeof expected, "%d", static_cast<int>(rect.top));
  EXPECT_EQ(attribute(button, "Y"), expected);
  snprintf(expected, sizeof expected, "%p", static_cast<void *>(hwnd(button)));
  EXPECT_EQ(attribute(button, "CONID"), expected);
  EXPECT_EQ(reinterpret_cast<HWND>(ZamGetAttribute(button, "WID")), hwnd(button));
  EXPECT_EQ(get_native_attribute(button, "DRAWSIZE"), nullptr);
}

// With BORDER NO, the client area equals RASTERSIZE, so DRAWSIZE reads back the same 120x80.
TEST_F(Attributes, DrawsizeOfACanvasIsItsClientArea) {
  ZamElement *canvas = ZamCanvas(nullptr);
  ZamSetAttribute(canvas, "RASTERSIZE", "120x80");
  ZamSetAttribute(canvas, "BORDER", "NO");
  dialog_of(canvas);
  EXPECT_EQ(attribute(canvas, "DRAWSIZE"), "120x80");
}

// While _ZAMWIN_IS_MAPPING is set, the size getters answer null even though the window exists.
// Removing the mark with a null value restores them.
TEST_F(Attributes, SizeAnswersNothingWhileMapping) {
  ZamElement *button = ZamButton("b", nullptr);
  dialog_of(button);
  env_set_attribute(button, "_ZAMWIN_IS_MAPPING", "YES");
  EXPECT_EQ(get_native_attribute(button, "RASTERSIZE"), nullptr);
  EXPECT_EQ(get_native_attribute(button, "SIZE"), nullptr);
  env_set_attribute(button, "_ZAMWIN_IS_MAPPING", nullptr);
  EXPECT_NE(get_native_attribute(button, "RASTERSIZE"), nullptr);
}

// BORDER changes WS_BORDER of the live canvas window in both directions without clearing
// WS_VISIBLE.
TEST_F(Attributes, BorderStyleOfACanvas) {
  ZamElement *canvas = ZamCanvas(nullptr);
  dialog_of(canvas);
  ASSERT_TRUE(style(canvas) & WS_BORDER);
  ZamSetAttribute(canvas, "BORDER", "NO");
  EXPECT_FALSE(style(canvas) & WS_BORDER);
  EXPECT_TRUE(style(canvas) & WS_VISIBLE);
  ZamSetAttribute(canvas, "BORDER", "YES");
  EXPECT_TRUE(style(canvas) & WS_BORDER);
}

// SEPARATOR derives stored sizes: HORIZONTAL gives a height of 2 ("x2") and VERTICAL a width of 2
// ("2x"), each with the matching EXPAND. The value is matched with case, so lower-case horizontal
// clears both.
TEST_F(Attributes, SeparatorSetsSizeAndExpansion) {
  ZamElement *label = ZamLabel(nullptr);
  ZamSetAttribute(label, "SEPARATOR", "HORIZONTAL");
  EXPECT_STREQ(env_get_attribute(label, "RASTERSIZE"), "x2");
  EXPECT_STREQ(env_get_attribute(label, "EXPAND"), "HORIZONTAL");
  ZamSetAttribute(label, "SEPARATOR", "VERTICAL");
  EXPECT_STREQ(env_get_attribute(label, "RASTERSIZE"), "2x");
  EXPECT_STREQ(env_get_attribute(label, "EXPAND"), "VERTICAL");
  ZamSetAttribute(label, "SEPARATOR", "horizontal");
  EXPECT_EQ(env_get_attribute(label, "RASTERSIZE"), nullptr);
  EXPECT_EQ(env_get_attribute(label, "EXPAND"), nullptr);
  // The label was never put in a dialog, so it is destroyed here.
  ZamDestroy(label);
}

// NC takes the leading number of "12abc", so the edit's limit becomes 12. A null TABSIZE removes
// the stored value.
TEST_F(Attributes, TextLimitAndTabStops) {
  ZamElement *text = ZamText(nullptr);
  ZamElement *multi = ZamMultiLine(nullptr);
  dialog_of(ZamVbox(text, multi, nullptr));
  ZamSetAttribute(text, "NC", "12abc");
  EXPECT_EQ(SendMessageA(hwnd(text), EM_GETLIMITTEXT, 0, 0), 12);
  ZamSetAttribute(multi, "TABSIZE", "8");
  ZamSetAttribute(multi, "TABSIZE", nullptr);
  EXPECT_EQ(env_get_attribute(multi, "TABSIZE"), nullptr);
}

// The first TIP creates one tooltip window with a single tool and a maximum tip width of 3000.
// Clearing TIP hides that window.
TEST_F(Attributes, TooltipWindowIsMadeOnFirstUse) {
  ZamElement *button = ZamButton("tip", nullptr);
  dialog_of(button);
  ZamSetAttribute(button, "TIP", "first line\nsecond line");
  // A null parent makes the search look among top-level windows, so the process id check makes
  // sure the tooltip found belongs to this test.
  HWND tip = FindWindowExA(nullptr, nullptr, "tooltips_class32", nullptr);
  ASSERT_NE(tip, nullptr);
  DWORD process = 0;
  GetWindowThreadProcessId(tip, &process);
  EXPECT_EQ(GetCurrentProcessId(), process);
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessageA(tip, TTM_GETMAXTIPWIDTH, 0, 0), 3000);
  ZamSetAttribute(button, "TIP", nullptr);
  EXPECT_FALSE(IsWindowVisible(tip));
}

// ZORDER moves a to either end of its sibling list. The value is accepted in lower case too, as
// "top" shows.
TEST_F(Attributes, StackingOrder) {
  ZamElement *a = ZamButton("a", nullptr);
  ZamElement *b = ZamButton("b", nullptr);
  dialog_of(ZamHbox(a, b, nullptr));
  ZamSetAttribute(a, "ZORDER", "BOTTOM");
  EXPECT_EQ(GetWindow(hwnd(b), GW_HWNDLAST), hwnd(a));
  ZamSetAttribute(a, "ZORDER", "top");
  EXPECT_EQ(GetWindow(hwnd(b), GW_HWNDFIRST), hwnd(a));
}

/* ---- Values of controls ------------------------------------------------------ */

int item_count(ZamElement *list) { return static_cast<int>(SendMessageA(window_of(list), LB_GETCOUNT, 0, 0)); }

// The 256-byte buffer is enough for the short item texts these tests use.
std::string item_text(ZamElement *list, int index) {
  char buffer[256] = "";
  SendMessageA(window_of(list), LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

// Numbered names address list items from 1. An existing number replaces that item's text. A number
// past the end pads the gap with items holding a single space. A null at number n cuts the list to
// the n-1 items before it, so 5 items become 2. A label ignores numbered names.
TEST_F(Attributes, NumberedNamesReplaceAddAndCutListItems) {
  ZamElement *list = ZamList(nullptr);
  ZamElement *label = ZamLabel("label");
  // The items are set before mapping and appear in the native list when the dialog is mapped.
  ZamSetAttributes(list, "1=one, 2=two");
  dialog_of(ZamVbox(list, label, nullptr));
  ASSERT_EQ(item_count(list), 2);
  ZamSetAttribute(list, "2", "TWO");
  EXPECT_EQ(item_text(list, 1), "TWO");
  ZamSetAttribute(list, "5", "five");
  ASSERT_EQ(item_count(list), 5);
  EXPECT_EQ(item_text(list, 2), " ");
  EXPECT_EQ(item_text(list, 3), " ");
  EXPECT_EQ(item_text(list, 4), "five");
  ZamSetAttribute(list, "3", nullptr);
  EXPECT_EQ(item_count(list), 2);
  ZamSetAttribute(label, "2", "x");
  EXPECT_EQ(text_of(label), "label");
}

// A numbered name set on a box fills only the lists that have no items of their own.
TEST_F(Attributes, NumberedNamesPropagateToListsWithoutTheirOwn) {
  ZamElement *plain = ZamList(nullptr);
  ZamElement *own = ZamList(nullptr);
  ZamSetAttributes(own, "1=mine");
  ZamElement *box = ZamVbox(plain, own, nullptr);
  dialog_of(box);
  ASSERT_EQ(item_count(plain), 0);
  ZamSetAttribute(box, "1", "first");
  ASSERT_EQ(item_count(plain), 1);
  EXPECT_EQ(item_text(plain, 0), "first");
  ASSERT_EQ(item_count(own), 1);
  EXPECT_EQ(item_text(own, 0), "mine");
}

// A single-selection VALUE is the 1-based selected index, 0 when nothing is selected, so VALUE 2
// is LB_GETCURSEL 1. A multiple-selection VALUE has one + or - per item; a shorter string is
// padded with -, so "+-" reads "+---". That string is also kept under _ZAMWIN_LISTSEL.
TEST_F(Attributes, ListValues) {
  ZamElement *single = ZamList(nullptr);
  ZamElement *multiple = ZamList(nullptr);
  ZamSetAttributes(single, "1=a, 2=b, 3=c");
  ZamSetAttributes(multiple, "1=a, 2=b, 3=c, 4=d, MULTIPLE=YES");
  dialog_of(ZamHbox(single, multiple, nullptr));
  EXPECT_EQ(attribute(single, "VALUE"), "0");
  ZamSetAttribute(single, "VALUE", "2");
  EXPECT_EQ(SendMessageA(hwnd(single), LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(attribute(single, "VALUE"), "2");
  ZamSetAttribute(multiple, "VALUE", "+-");
  EXPECT_EQ(attribute(multiple, "VALUE"), "+---");
  EXPECT_STREQ(env_get_attribute(multiple, "_ZAMWIN_LISTSEL"), "+---");
}

// The multi-line control holds CR LF line breaks, and VALUE reads them back as bare LF. A null
// VALUE reads back as empty. APPEND to an empty multi-line still puts a line break first, giving
// "\nx".
TEST_F(Attributes, TextValuesReadBackWithoutCarriageReturns) {
  ZamElement *text = ZamText(nullptr);
  ZamElement *multi = ZamMultiLine(nullptr);
  dialog_of(ZamVbox(text, multi, nullptr));
  ZamSetAttribute(multi, "VALUE", "first\nsecond");
  EXPECT_EQ(text_of(multi), "first\r\nsecond");
  EXPECT_EQ(attribute(multi, "VALUE"), "first\nsecond");
  ZamSetAttribute(text, "VALUE", "plain");
  EXPECT_EQ(attribute(text, "VALUE"), "plain");
  ZamSetAttribute(text, "VALUE", nullptr);
  EXPECT_EQ(attribute(text, "VALUE"), "");
  ZamSetAttribute(multi, "VALUE", "");
  ZamSetAttribute(multi, "APPEND", "x");
  EXPECT_EQ(attribute(multi, "VALUE"), "\nx");
}

// Setting VALUE "on" on b checks b, unchecks a, and moves WS_TABSTOP to b. The radio's VALUE
// answers the handle name of the checked toggle. The handle is removed at the end so that the name
// does not outlive the test.
TEST_F(Attributes, ToggleInARadioSwitchesTheOtherOffAndMovesTheTabStop) {
  ZamElement *a = ZamToggle("a", nullptr);
  ZamElement *b = ZamToggle("b", nullptr);
  ZamElement *c = ZamToggle("c", nullptr);
  ZamElement *radio = ZamRadio(ZamVbox(a, b, c, nullptr));
  ZamSetHandle("attr_toggle_b", b);
  dialog_of(radio);
  // On mapping, the first toggle is checked.
  ASSERT_EQ(SendMessageA(hwnd(a), BM_GETCHECK, 0, 0), BST_CHECKED);
  ZamSetAttribute(b, "VALUE", "on");
  EXPECT_EQ(SendMessageA(hwnd(a), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(hwnd(b), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_FALSE(style(a) & WS_TABSTOP);
  EXPECT_TRUE(style(b) & WS_TABSTOP);
  EXPECT_EQ(attribute(a, "VALUE"), "OFF");
  EXPECT_EQ(attribute(radio, "VALUE"), "attr_toggle_b");
  ZamSetAttribute(radio, "VALUE", ZamGetName(a) ? ZamGetName(a) : "none");
  EXPECT_EQ(SendMessageA(hwnd(a), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(hwnd(b), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  ZamSetHandle("attr_toggle_b", nullptr);
}

// BM_SETCHECK changes the checks behind the toolkit's back. Showing the radio with every toggle
// off checks the first one; with one on, showing leaves the checks alone.
TEST_F(Attributes, ShowingARadioWithNoToggleOnSwitchesTheFirstOn) {
  ZamElement *a = ZamToggle("a", nullptr);
  ZamElement *b = ZamToggle("b", nullptr);
  ZamElement *radio = ZamRadio(ZamVbox(a, b, nullptr));
  ZamElement *dialog = dialog_of(radio);
  ZamSetAttribute(dialog, "VISIBLE", "YES");
  SendMessageA(hwnd(a), BM_SETCHECK, BST_UNCHECKED, 0);
  ZamSetAttribute(radio, "VISIBLE", "NO");
  ZamSetAttribute(radio, "VISIBLE", "YES");
  EXPECT_EQ(SendMessageA(hwnd(a), BM_GETCHECK, 0, 0), BST_CHECKED);
  /* With one toggle on, showing changes nothing. */
  SendMessageA(hwnd(a), BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessageA(hwnd(b), BM_SETCHECK, BST_CHECKED, 0);
  ZamSetAttribute(radio, "VISIBLE", "NO");
  ZamSetAttribute(radio, "VISIBLE", "YES");
  EXPECT_EQ(SendMessageA(hwnd(a), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(hwnd(b), BM_GETCHECK, 0, 0), BST_CHECKED);
}

// With 3STATE, NOTDEF reads back as set, and a word the toggle does not know reads back as OFF.
TEST_F(Attributes, ThreeStateToggle) {
  ZamElement *toggle = ZamToggle("t", nullptr);
  ZamSetAttribute(toggle, "3STATE", "YES");
  dialog_of(toggle);
  ZamSetAttribute(toggle, "VALUE", "NOTDEF");
  EXPECT_EQ(attribute(toggle, "VALUE"), "NOTDEF");
  ZamSetAttribute(toggle, "VALUE", "whatever");
  EXPECT_EQ(attribute(toggle, "VALUE"), "OFF");
}

TEST_F(Attributes, CaretOfAMultilineIsLineAndColumn) {
  ZamElement *multi = ZamMultiLine(nullptr);
  ZamSetAttribute(multi, "VALUE", "one\ntwo\nthree");
  dialog_of(multi);
  const struct {
    const char *set;
    const char *read;
  } cases[] = {
      {"2,2", "2,2"}, {"3,100", "3,6"}, {"99,1", "3,6"}, {"1,1", "1,1"}, {"2", "1,1"}, {"2,4", "2,4"},
  };
  for (const auto &c : cases) {
    ZamSetAttribute(multi, "CARET", c.set);
    EXPECT_EQ(attribute(multi, "CARET"), c.read) << c.set;
  }
}

// Single-line SELECTION is start:end from 1 with the end excluded, so "2:4" covers "bc" and leaves
// the caret at 2. INSERT replaces the selection, giving "aXYdef". Multi-line positions are
// line,column pairs, and a start of column 0 is ignored just like start 0.
TEST_F(Attributes, SelectionOfTexts) {
  ZamElement *text = ZamText(nullptr);
  ZamElement *multi = ZamMultiLine(nullptr);
  ZamSetAttribute(text, "VALUE", "abcdef");
  ZamSetAttribute(multi, "VALUE", "one\ntwo");
  dialog_of(ZamVbox(text, multi, nullptr));
  ZamSetAttribute(text, "SELECTION", "2:4");
  EXPECT_EQ(attribute(text, "SELECTION"), "2:4");
  EXPECT_EQ(attribute(text, "SELECTEDTEXT"), "bc");
  EXPECT_EQ(attribute(text, "CARET"), "2");
  /* A start of 0 does nothing. */
  ZamSetAttribute(text, "SELECTION", "0:3");
  EXPECT_EQ(attribute(text, "SELECTION"), "2:4");
  ZamSetAttribute(text, "INSERT", "XY");
  EXPECT_EQ(attribute(text, "VALUE"), "aXYdef");

  ZamSetAttribute(multi, "SELECTION", "1,2:2,3");
  EXPECT_EQ(attribute(multi, "SELECTION"), "1,2:2,3");
  EXPECT_EQ(attribute(multi, "SELECTEDTEXT"), "ne\ntw");
  ZamSetAttribute(multi, "SELECTION", "1,0:2,3");
  EXPECT_EQ(attribute(multi, "SELECTION"), "1,2:2,3");
}

// Defaults are printed as "R G B" from system colours: a button takes the button face, a text the
// window colour, and the dialog and the label the index kept in _ZAMWIN_DLGBGCOLOR. A box has no
// BGCOLOR, but FGCOLOR set on a box reaches the button, while the label keeps its own.
TEST_F(Attributes, ColourDefaultsByType) {
  auto colour = [](int index) {
    COLORREF c = GetSysColor(index);
    char text[32];
    snprintf(text, sizeof text, "%d %d %d", GetRValue(c), GetGValue(c), GetBValue(c));
    return std::string(text);
  };
  ZamElement *button = ZamButton("b", nullptr);
  ZamElement *label = ZamLabel("l");
  ZamElement *text = ZamText(nullptr);
  ZamElement *box = ZamHbox(button, label, text, nullptr);
  ZamElement *dialog = dialog_of(box, false);
  EXPECT_EQ(attribute(button, "BGCOLOR"), colour(COLOR_BTNFACE));
  EXPECT_EQ(attribute(text, "BGCOLOR"), colour(COLOR_WINDOW));
  int index = 0;
  // The global holds a decimal system colour index.
  ASSERT_EQ(sscanf(ZamGetGlobal("_ZAMWIN_DLGBGCOLOR"), "%d", &index), 1);
  EXPECT_EQ(attribute(dialog, "BGCOLOR"), colour(index));
  EXPECT_EQ(attribute(label, "BGCOLOR"), colour(index));
  EXPECT_EQ(ZamGetAttribute(box, "BGCOLOR"), nullptr);
  EXPECT_EQ(attribute(button, "FGCOLOR"), colour(COLOR_BTNTEXT));
  EXPECT_EQ(attribute(label, "FGCOLOR"), colour(COLOR_WINDOWTEXT));
  EXPECT_EQ(attribute(box, "FGCOLOR"), colour(COLOR_WINDOWTEXT));
  ZamSetAttribute(box, "FGCOLOR", "255 0 0");
  ZamSetAttribute(label, "FGCOLOR", "0 0 255");
  EXPECT_EQ(attribute(button, "FGCOLOR"), "255 0 0");
  EXPECT_EQ(attribute(label, "FGCOLOR"), "0 0 255");
}

// A zbox's VALUE is the handle name of its one shown child; the first child is shown at first.
// Setting VALUE swaps WS_VISIBLE between the children.
TEST_F(Attributes, ZboxValueShowsTheNamedChild) {
  ZamElement *first = ZamLabel("first");
  ZamElement *second = ZamLabel("second");
  ZamSetHandle("attr_zbox_first", first);
  ZamSetHandle("attr_zbox_second", second);
  ZamElement *zbox = ZamZbox(first, second, nullptr);
  ZamElement *dialog = dialog_of(zbox);
  ZamSetAttribute(dialog, "VISIBLE", "YES");
  EXPECT_EQ(attribute(zbox, "VALUE"), "attr_zbox_first");
  EXPECT_TRUE(has_visible_style(first));
  EXPECT_FALSE(has_visible_style(second));
  ZamSetAttribute(zbox, "VALUE", "attr_zbox_second");
  EXPECT_FALSE(has_visible_style(first));
  EXPECT_TRUE(has_visible_style(second));
  EXPECT_EQ(attribute(zbox, "VALUE"), "attr_zbox_second");
  ZamSetHandle("attr_zbox_first", nullptr);
  ZamSetHandle("attr_zbox_second", nullptr);
}

// Hiding a list stores its selection as the 1-based VALUE ("3" for index 2). Showing it again
// restores that selection even after the native one was cleared.
TEST_F(Attributes, HiddenListKeepsItsSelection) {
  ZamElement *list = ZamList(nullptr);
  ZamSetAttributes(list, "1=a, 2=b, 3=c");
  ZamElement *dialog = dialog_of(list);
  ZamSetAttribute(dialog, "VISIBLE", "YES");
  SendMessageA(hwnd(list), LB_SETCURSEL, 2, 0);
  ZamSetAttribute(list, "VISIBLE", "NO");
  EXPECT_STREQ(env_get_attribute(list, "VALUE"), "3");
  SendMessageA(hwnd(list), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  ZamSetAttribute(list, "VISIBLE", "YES");
  EXPECT_TRUE(has_visible_style(list));
  EXPECT_EQ(SendMessageA(hwnd(list), LB_GETCURSEL, 0, 0), 2);
}

}  // namespace
