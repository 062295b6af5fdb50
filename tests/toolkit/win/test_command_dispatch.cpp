/* Control notifications under the real message loop: what a user's clicks,
 * keys and focus changes make Windows send reaches the callbacks with the
 * right arguments and order. Buttons, toggles and lists are clicked with the
 * messages Windows gives them (BM_CLICK, mouse messages at an item), focus
 * moves with SetFocus, and Enter and Escape go through the dialog manager.
 * Callbacks that destroy what is being reported end the report there. */
#include <functional>
#include <string>
#include <vector>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

std::vector<std::string> events;
/* Runs inside a callback after it logged, when set (may destroy things). */
std::function<void(ZamElement *)> after_callback;
int callback_result = ZAM_DEFAULT;

/* The name a test gave the element ("NAME"), for the log. */
std::string name_of(ZamElement *element) { return attribute(element, "NAME"); }

int finish(ZamElement *element) {
  std::function<void(ZamElement *)> extra = after_callback;
  if (extra) extra(element);
  return callback_result;
}

int action_cb(ZamElement *element) {
  events.push_back(name_of(element));
  return finish(element);
}

int state_cb(ZamElement *element, int state) {
  events.push_back(name_of(element) + " " + std::to_string(state));
  return finish(element);
}

/* The callback may remove items first: the text it got must stay valid. */
int list_action_cb(ZamElement *list, char *text, int item, int state) {
  std::function<void(ZamElement *)> extra = after_callback;
  if (extra) extra(list);
  events.push_back(std::string(text ? text : "(null)") + "," + std::to_string(item) + "," + std::to_string(state));
  return callback_result;
}

int multiselect_cb(ZamElement *list, char *text) {
  events.push_back(std::string("multi ") + text);
  return finish(list);
}

int getfocus_cb(ZamElement *element) {
  events.push_back("get " + name_of(element));
  return ZAM_DEFAULT;
}

int killfocus_cb(ZamElement *element) {
  events.push_back("kill " + name_of(element));
  return ZAM_DEFAULT;
}

int mask_cb(ZamElement *text, int state) {
  events.push_back("mask " + name_of(text) + " " + std::to_string(state));
  return finish(text);
}

ZamElement *named(ZamElement *element, const char *name) {
  ZamSetAttribute(element, "NAME", name);
  ZamSetHandle(name, element);
  return element;
}

ZamElement *button(const char *name) {
  ZamElement *element = named(ZamButton(name, nullptr), name);
  ZamSetCallback(element, "ACTION", action_cb);
  return element;
}

ZamElement *toggle(const char *name) {
  ZamElement *element = named(ZamToggle(name, nullptr), name);
  ZamSetCallback(element, "ACTION", ZAM_CALLBACK(state_cb));
  return element;
}

/* A list of the given items, stored as copies so that removing one frees
 * its text. */
ZamElement *list(const char *name, std::vector<const char *> items) {
  ZamElement *element = named(ZamList(nullptr), name);
  for (size_t i = 0; i < items.size(); ++i) ZamStoreAttribute(element, std::to_string(i + 1).c_str(), items[i]);
  return element;
}

void with_focus_callbacks(ZamElement *element) {
  ZamSetCallback(element, "GETFOCUS_CB", getfocus_cb);
  ZamSetCallback(element, "KILLFOCUS_CB", killfocus_cb);
}

/* Handles every message queued (the loop ends its flush on an empty queue). */
int pump(void) { return ZamFlush(); }

/* What Windows sends a control's parent for a notification. */
void post_notification(ZamElement *control, int code) {
  HWND window = hwnd(control);
  PostMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), code), reinterpret_cast<LPARAM>(window));
}

/* A click as the button itself turns it into a notification. */
void click(ZamElement *control) {
  PostMessageA(hwnd(control), BM_CLICK, 0, 0);
  pump();
}

/* A left click (with the key state of keys) on a list box item, 0-based. */
void click_item(ZamElement *list_element, int index, WPARAM keys = 0) {
  HWND window = hwnd(list_element);
  RECT item;
  SendMessageA(window, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, point);
  PostMessageA(window, WM_LBUTTONUP, keys, point);
  pump();
}

/* A key pressed and released on the keyboard, for the window that has the
 * focus in the foreground dialog. */
void press_key(WORD key) {
  INPUT input[2] = {};
  input[0].type = INPUT_KEYBOARD;
  input[0].ki.wVk = key;
  input[1] = input[0];
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, input, sizeof(INPUT));
}

/* A left click of the mouse at the middle of the element's window. */
void mouse_click(ZamElement *element) {
  RECT rect;
  GetWindowRect(hwnd(element), &rect);
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  INPUT input[2] = {};
  input[0].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1] = input[0];
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
}

}  // namespace

class CommandTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    events.clear();
    after_callback = nullptr;
    callback_result = ZAM_DEFAULT;
  }
  void TearDown() override {
    after_callback = nullptr;
    DialogTest::TearDown();
  }
};

/* The toggle going off is reported before the one going on, and the tab
 * stop follows the toggle that is on. A click on the toggle already on
 * reports it on again. */
TEST_F(CommandTest, RadioReportsOffThenOnAndMovesTheTabStop) {
  ZamElement *first = toggle("first");
  ZamElement *second = toggle("second");
  ZamElement *third = toggle("third");
  ZamElement *radio = ZamRadio(ZamVbox(first, second, third, nullptr));
  dialog_of(radio);
  ASSERT_EQ("first", attribute(radio, "VALUE"));
  struct Case {
    ZamElement *clicked;
    std::vector<std::string> events;
    const char *on;
  } cases[] = {
      {second, {"first 0", "second 1"}, "second"},
      {second, {"second 1"}, "second"},
      {third, {"second 0", "third 1"}, "third"},
      {first, {"third 0", "first 1"}, "first"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(name_of(c.clicked));
    events.clear();
    click(c.clicked);
    EXPECT_EQ(c.events, events);
    EXPECT_EQ(c.on, attribute(radio, "VALUE"));
    EXPECT_EQ(c.on, attribute(radio, "_ZAMWIN_LASTTOGGLE"));
    for (ZamElement *t : {first, second, third}) {
      const bool on = name_of(t) == c.on;
      EXPECT_EQ(on, (style(t) & WS_TABSTOP) != 0) << name_of(t);
      EXPECT_EQ(on ? "ON" : "OFF", attribute(t, "VALUE")) << name_of(t);
    }
  }
  /* A click reported for a toggle that stayed off changes nothing. */
  events.clear();
  post_notification(third, BN_CLICKED);
  pump();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ("first", attribute(radio, "_ZAMWIN_LASTTOGGLE"));
}

/* A three-state toggle goes on, undecided (-1) and off. */
TEST_F(CommandTest, ThreeStateToggleReportsUndecidedAsMinusOne) {
  ZamElement *t = toggle("three");
  ZamSetAttribute(t, "3STATE", "YES");
  ZamElement *plain = toggle("plain");
  dialog_of(ZamVbox(t, plain, nullptr));
  for (int i = 0; i < 3; ++i) click(t);
  click(plain);
  click(plain);
  EXPECT_EQ((std::vector<std::string>{"three 1", "three -1", "three 0", "plain 1", "plain 0"}), events);
}

/* Each notification code of a button, as Windows sends it; ZAM_CLOSE from
 * "ACTION" ends the loop. */
TEST_F(CommandTest, ButtonNotifications) {
  ZamSetGlobal("LOCKLOOP", "YES");
  ZamElement *b = button("b");
  with_focus_callbacks(b);
  dialog_of(b);
  struct Case {
    int code;
    int result;
    const char *event;
    int flush;
  } cases[] = {
      {BN_CLICKED, ZAM_DEFAULT, "b", 0},        {BN_DOUBLECLICKED, ZAM_DEFAULT, "b", 0},
      {BN_CLICKED, ZAM_CLOSE, "b", 2},          {BN_SETFOCUS, ZAM_DEFAULT, "get b", 0},
      {BN_KILLFOCUS, ZAM_DEFAULT, "kill b", 0}, {BN_HILITE, ZAM_DEFAULT, nullptr, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    events.clear();
    callback_result = c.result;
    post_notification(b, c.code);
    EXPECT_EQ(c.flush, pump());
    EXPECT_EQ(c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{}, events);
  }
}

/* Real focus moves between controls of every kind: each reports gaining
 * and losing the focus through its own notification codes (list boxes and
 * combo boxes number them differently). */
TEST_F(CommandTest, FocusNotificationsOfEveryControl) {
  ZamElement *anchor = ZamText(nullptr);
  ZamElement *b = button("button");
  ZamElement *t = toggle("toggle");
  ZamElement *text = named(ZamText(nullptr), "text");
  ZamElement *multiline = named(ZamMultiLine(nullptr), "multiline");
  ZamElement *plain = list("plain", {"a", "b"});
  ZamElement *dropdown = list("dropdown", {"a", "b"});
  ZamSetAttribute(dropdown, "DROPDOWN", "YES");
  ZamElement *editbox = list("editbox", {"a", "b"});
  ZamSetAttribute(editbox, "EDITBOX", "YES");
  ZamElement *controls[] = {b, t, text, multiline, plain, dropdown, editbox};
  for (ZamElement *control : controls) with_focus_callbacks(control);
  dialog_of(ZamVbox(anchor, b, t, text, multiline, plain, dropdown, editbox, nullptr));
  for (ZamElement *control : controls) {
    SCOPED_TRACE(name_of(control));
    SetFocus(hwnd(anchor));
    pump();
    events.clear();
    SetFocus(hwnd(control));
    pump();
    SetFocus(hwnd(anchor));
    pump();
    EXPECT_EQ((std::vector<std::string>{"get " + name_of(control), "kill " + name_of(control)}), events);
  }
}

/* Selections made by clicking items: the item that lost the selection is
 * reported (0) before the one that gained it (1); the first change has no
 * earlier selection to report. */
TEST_F(CommandTest, PlainListReportsOldThenNewItem) {
  ZamElement *l = list("plain", {"one", "two", "three"});
  ZamSetCallback(l, "ACTION", ZAM_CALLBACK(list_action_cb));
  dialog_of(l);
  click_item(l, 0);
  EXPECT_EQ((std::vector<std::string>{"one,1,1"}), events);
  events.clear();
  click_item(l, 2);
  EXPECT_EQ((std::vector<std::string>{"one,1,0", "three,3,1"}), events);
  EXPECT_EQ("3", attribute(l, "_ZAMWIN_LISTSEL"));
  /* A double click on the selected item reports it twice. */
  events.clear();
  post_notification(l, LBN_DBLCLK);
  pump();
  EXPECT_EQ((std::vector<std::string>{"three,3,0", "three,3,1"}), events);
}

/* A multiple-selection list whose selection goes from the first item to the
 * first two: the changed marks, or one "ACTION" per changed item. */
TEST_F(CommandTest, MultipleSelectionListReportsTheChangedItems) {
  struct Case {
    bool multiselect;
    const char *before;
    std::vector<std::string> events;
  } cases[] = {
      {true, "+--", {"multi x+x"}},
      {false, "+--", {"two,2,1"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.multiselect);
    events.clear();
    ZamElement *l = list("multiple", {"one", "two", "three"});
    ZamSetAttribute(l, "MULTIPLE", "YES");
    ZamSetCallback(l, "ACTION", ZAM_CALLBACK(list_action_cb));
    if (c.multiselect) ZamSetCallback(l, "MULTISELECT_CB", ZAM_CALLBACK(multiselect_cb));
    dialog_of(l);
    ZamSetAttribute(l, "VALUE", c.before);
    click_item(l, 1, MK_CONTROL);
    EXPECT_EQ(c.events, events);
    EXPECT_EQ("++-", attribute(l, "_ZAMWIN_LISTSEL"));
  }
}

/* Combo boxes: the arrow keys move the selection of a drop-down list; a list
 * with an edit box reports item numbers, not the edited text. */
TEST_F(CommandTest, ComboBoxesReportItemNumbers) {
  ZamElement *dropdown = list("dropdown", {"one", "two", "three"});
  ZamSetAttribute(dropdown, "DROPDOWN", "YES");
  ZamElement *editbox = list("editbox", {"one", "two", "three"});
  ZamSetAttribute(editbox, "EDITBOX", "YES");
  for (ZamElement *l : {dropdown, editbox}) ZamSetCallback(l, "ACTION", ZAM_CALLBACK(list_action_cb));
  dialog_of(ZamVbox(dropdown, editbox, nullptr));
  /* The drop-down list starts on its first item. */
  ZamSetAttribute(dropdown, "VALUE", "1");
  PostMessageA(hwnd(dropdown), WM_KEYDOWN, VK_DOWN, 0);
  pump();
  EXPECT_EQ((std::vector<std::string>{"one,1,0", "two,2,1"}), events);
  events.clear();
  SendMessageA(hwnd(editbox), CB_SETCURSEL, 2, 0);
  post_notification(editbox, CBN_SELCHANGE);
  pump();
  EXPECT_EQ((std::vector<std::string>{"three,3,1"}), events);
  EXPECT_EQ("3", attribute(editbox, "_ZAMWIN_LISTSEL"));
}

/* Enter presses the focused button, else "DEFAULTENTER"; Escape presses
 * "DEFAULTESC" and nothing without it. The keys go through the dialog
 * manager of the loop, which turns them into IDOK and IDCANCEL. The shown
 * dialog is also clicked with the mouse. */
TEST_F(CommandTest, EnterAndEscapeThroughTheDialogManager) {
  ZamElement *first = button("first");
  ZamElement *second = button("second");
  ZamElement *text = named(ZamText(nullptr), "text");
  ZamElement *check = toggle("check");
  ZamElement *dialog = dialog_of(ZamVbox(first, second, text, check, nullptr));
  ZamShowXY(dialog, ZAM_CENTER, ZAM_CENTER);
  SetForegroundWindow(hwnd(dialog));
  struct Case {
    ZamElement *focus;
    int key;
    const char *default_enter;
    const char *default_esc;
    std::vector<std::string> events;
  } cases[] = {
      {first, VK_RETURN, "second", nullptr, {"first"}}, {text, VK_RETURN, "second", nullptr, {"second"}},
      {text, VK_RETURN, "text", nullptr, {}},           {text, VK_RETURN, nullptr, nullptr, {}},
      {first, VK_ESCAPE, nullptr, nullptr, {}},         {first, VK_ESCAPE, nullptr, "second", {"second"}},
      {text, VK_ESCAPE, "first", "nobody", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(name_of(c.focus) + " " + std::to_string(c.key));
    ZamSetAttribute(dialog, "DEFAULTENTER", c.default_enter);
    ZamSetAttribute(dialog, "DEFAULTESC", c.default_esc);
    SetFocus(hwnd(c.focus));
    pump();
    ASSERT_EQ(hwnd(c.focus), GetFocus());
    events.clear();
    press_key(static_cast<WORD>(c.key));
    pump();
    EXPECT_EQ(c.events, events);
  }
  /* The mouse on the same dialog: a button and a toggle. */
  events.clear();
  mouse_click(second);
  pump();
  mouse_click(check);
  pump();
  EXPECT_EQ((std::vector<std::string>{"second", "check 1"}), events);
}

/* Leaving a masked text whose text is unfinished asks "MASK_CB" (text, 1)
 * before "KILLFOCUS_CB"; a finished one, an unmasked text and a multiline
 * (which takes no mask) only report the focus loss. Typing is done with
 * the characters Windows would post. */
TEST_F(CommandTest, LeavingAnUnfinishedMaskedText) {
  struct Case {
    const char *type;
    const char *mask;
    const char *value;
    const char *typed; /* replaces the whole text when set */
    std::vector<std::string> events;
  } cases[] = {
      {"text", "\\(3-3)#", "12", nullptr, {"mask t 1", "kill t"}},
      {"text", "\\(3-3)#", "123", nullptr, {"kill t"}},
      {"text", "\\(3-3)#", "123", "4", {"mask t 1", "kill t"}},
      {"text", "(\\(3-3)#)", "(123", nullptr, {"kill t"}},
      {"text", nullptr, "12", nullptr, {"kill t"}},
      {"multiline", "\\(3-3)#", "12", nullptr, {"kill t"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + (c.mask ? c.mask : "no mask") + " " + c.value);
    ZamElement *t = named(std::string(c.type) == "text" ? ZamText(nullptr) : ZamMultiLine(nullptr), "t");
    ZamSetAttribute(t, "VALUE", c.value);
    ZamSetAttribute(t, "MASK", c.mask);
    ZamSetCallback(t, "MASK_CB", ZAM_CALLBACK(mask_cb));
    ZamSetCallback(t, "KILLFOCUS_CB", killfocus_cb);
    ZamElement *other = ZamText(nullptr);
    dialog_of(ZamVbox(t, other, nullptr));
    SetFocus(hwnd(t));
    if (c.typed) {
      SendMessageA(hwnd(t), EM_SETSEL, 0, -1);
      for (const char *p = c.typed; *p; ++p) PostMessageA(hwnd(t), WM_CHAR, static_cast<WPARAM>(*p), 1);
    }
    pump();
    events.clear();
    SetFocus(hwnd(other));
    pump();
    EXPECT_EQ(c.events, events);
  }
}

/* "MASK" completes the value with the pattern's fixed characters, replaces
 * a value it refuses with the fixed start, and then refuses such values
 * until it is removed. A mask set before mapping is applied by it. */
TEST_F(CommandTest, MaskCompletesAndRefusesValues) {
  struct Case {
    const char *mask;
    const char *value;
    const char *after_mask;
    const char *set_later;
    const char *after_set;
  } cases[] = {
      {"(\\(3-3)#)", "(123", "(123)", "x", "(123)"},
      {"(\\(3-3)#)", "x", "(", "(45", "(45"},
      {"(\\(3-3)#)", "", "(", "(1234", "("},
      {"[", "abc", "abc", "xyz", "xyz"},
  };
  for (bool before_mapping : {false, true}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.mask) + " " + c.value + (before_mapping ? " before mapping" : ""));
      ZamElement *t = ZamText(nullptr);
      ZamSetAttribute(t, "VALUE", c.value);
      if (before_mapping) ZamSetAttribute(t, "MASK", c.mask);
      dialog_of(t);
      if (!before_mapping) ZamSetAttribute(t, "MASK", c.mask);
      EXPECT_EQ(c.after_mask, text_of(t));
      ZamSetAttribute(t, "VALUE", c.set_later);
      EXPECT_EQ(c.after_set, text_of(t));
      ZamSetAttribute(t, "MASK", nullptr);
      EXPECT_EQ(nullptr, env_get_attribute(t, "_ZAMWIN_TXTINFO__"));
      ZamSetAttribute(t, "VALUE", "free text");
      EXPECT_EQ("free text", text_of(t));
    }
  }
}

/* ---- Callbacks that destroy what is being reported ----------------------- */

/* A button whose "ACTION" destroys its own dialog, clicked once or twice:
 * the dialog's window is gone and nothing more is reported. */
TEST_F(CommandTest, ButtonDestroyingItsOwnDialog) {
  for (int code : {BN_CLICKED, BN_DOUBLECLICKED}) {
    SCOPED_TRACE(code);
    events.clear();
    ZamElement *b = button("doomed");
    ZamElement *dialog = ZamDialog(b);
    ZamMap(dialog);
    HWND window = hwnd(dialog);
    after_callback = [dialog](ZamElement *) { ZamDestroy(dialog); };
    post_notification(b, code);
    pump();
    EXPECT_EQ((std::vector<std::string>{"doomed"}), events);
    EXPECT_FALSE(IsWindow(window));
  }
}

/* The toggle going off destroys the toggle being clicked: the report stops
 * after the first call. A new toggle put in its place (it may get the freed
 * address) must not be taken for it. */
TEST_F(CommandTest, RadioToggleDestroyedByTheOneGoingOff) {
  ZamElement *first = toggle("first");
  ZamElement *second = toggle("second");
  ZamElement *box = ZamVbox(first, second, nullptr);
  ZamElement *radio = ZamRadio(box);
  dialog_of(radio);
  HWND second_window = hwnd(second);
  after_callback = [second, box](ZamElement *element) {
    if (element == second) return;
    ZamDestroy(second);
    ZamAppend(box, toggle("newcomer"));
  };
  click(second);
  EXPECT_EQ((std::vector<std::string>{"first 0"}), events);
  EXPECT_FALSE(IsWindow(second_window));
  EXPECT_EQ("first", attribute(radio, "_ZAMWIN_LASTTOGGLE"));
}

/* A list whose "ACTION" removes the selected item: the text it was handed
 * stays readable, and the next change starts from what the list holds
 * then (no report of the removed item). */
TEST_F(CommandTest, ListActionRemovingItems) {
  ZamElement *l = list("plain", {"one", "two", "three"});
  ZamSetCallback(l, "ACTION", ZAM_CALLBACK(list_action_cb));
  dialog_of(l);
  after_callback = [](ZamElement *element) {
    if (ZamGetInt(element, "VALUE") == 3) ZamSetAttribute(element, "3", nullptr);
  };
  click_item(l, 2);
  after_callback = nullptr;
  EXPECT_EQ((std::vector<std::string>{"three,3,1"}), events);
  EXPECT_EQ(2, SendMessageA(hwnd(l), LB_GETCOUNT, 0, 0));
  events.clear();
  click_item(l, 0);
  EXPECT_EQ((std::vector<std::string>{"one,1,1"}), events);
}

/* A list whose "ACTION" or "MULTISELECT_CB" destroys the dialog: one call,
 * then nothing. */
TEST_F(CommandTest, ListCallbackDestroyingItsDialog) {
  struct Case {
    const char *multiple;
    bool multiselect;
    const char *before;
    int clicked;
    const char *event;
  } cases[] = {
      {"NO", false, "1", 2, "one,1,0"},
      {"YES", false, "+--", 2, "one,1,0"},
      {"YES", true, "+--", 2, "multi -x+"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.multiple) + (c.multiselect ? " multiselect" : ""));
    events.clear();
    ZamElement *l = list("doomed", {"one", "two", "three"});
    ZamSetAttribute(l, "MULTIPLE", c.multiple);
    ZamSetCallback(l, "ACTION", ZAM_CALLBACK(list_action_cb));
    if (c.multiselect) ZamSetCallback(l, "MULTISELECT_CB", ZAM_CALLBACK(multiselect_cb));
    ZamElement *dialog = ZamDialog(l);
    ZamMap(dialog);
    ZamSetAttribute(l, "VALUE", c.before);
    HWND window = hwnd(dialog);
    after_callback = [dialog](ZamElement *) { ZamDestroy(dialog); };
    /* A plain click moves the selection: two items change. */
    click_item(l, c.clicked);
    after_callback = nullptr;
    EXPECT_EQ((std::vector<std::string>{c.event}), events);
    EXPECT_FALSE(IsWindow(window));
  }
}

/* "MASK_CB" destroying its text: no focus-loss report afterwards, neither
 * for it nor for a new text put in its place. */
TEST_F(CommandTest, MaskCallbackDestroyingItsText) {
  ZamElement *t = named(ZamText(nullptr), "t");
  ZamSetAttribute(t, "VALUE", "1");
  ZamSetAttribute(t, "MASK", "\\(3-3)#");
  ZamSetCallback(t, "MASK_CB", ZAM_CALLBACK(mask_cb));
  ZamSetCallback(t, "KILLFOCUS_CB", killfocus_cb);
  ZamElement *other = button("other");
  dialog_of(ZamVbox(t, other, nullptr));
  HWND window = hwnd(t);
  SetFocus(window);
  pump();
  after_callback = [](ZamElement *element) {
    ZamElement *box = element->parent;
    ZamDestroy(element);
    /* It may get the freed address: must not be taken for the text. */
    ZamElement *newcomer = named(ZamText(nullptr), "newcomer");
    ZamSetCallback(newcomer, "KILLFOCUS_CB", killfocus_cb);
    ZamAppend(box, newcomer);
  };
  SetFocus(hwnd(other));
  pump();
  EXPECT_EQ((std::vector<std::string>{"mask t 1"}), events);
  EXPECT_FALSE(IsWindow(window));
}
