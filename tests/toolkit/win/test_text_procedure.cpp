/* The text procedure under real keys: typing into a shown, foreground
 * dialog through SendInput, seen by "ACTION" (or a list's "EDIT_CB") with
 * the text before and after; masks refusing and completing while typing
 * and pasting; Tab, Ctrl+Tab, Enter and Escape moving the focus and
 * pressing the default buttons once per key; callbacks that destroy their
 * element while its key is being handled. Each test shares one shown
 * dialog across its table. */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

std::vector<std::string> events;
/* What the editing callback answers: a fixed result, or when upper is set
 * the upper-case letter of a typed lower-case one. */
int edit_result = ZAM_DEFAULT;
bool upper = false;
/* Runs inside the next callback that calls it, once. */
std::function<void(ZamElement *)> inside;

void run_inside(ZamElement *element) {
  std::function<void(ZamElement *)> action = inside;
  inside = nullptr;
  if (action) action(element);
}

/* "ACTION"/"EDIT_CB": the key, "VALUE" and "CARET" as read during the
 * call (the state before the change) and the new text. */
int edit_cb(ZamElement *element, int c, char *new_text) {
  const char *value = ZamGetAttribute(element, "VALUE");
  const char *caret = ZamGetAttribute(element, "CARET");
  char line[256];
  std::snprintf(line, sizeof line, "%d '%s' %s '%.40s'", c, value ? value : "(null)", caret ? caret : "(null)",
                new_text);
  events.push_back(line);
  run_inside(element);
  if (upper && c >= 'a' && c <= 'z') return c - 'a' + 'A';
  return edit_result;
}

int mask_cb(ZamElement *element, int state) {
  events.push_back("mask " + std::to_string(state));
  run_inside(element);
  return ZAM_DEFAULT;
}

int caret_cb(ZamElement *element, int row, int column) {
  events.push_back("caret " + std::to_string(row) + "," + std::to_string(column));
  run_inside(element);
  return ZAM_DEFAULT;
}

int key_cb(ZamElement *element, int code) {
  events.push_back("key " + std::to_string(code));
  run_inside(element);
  return ZAM_DEFAULT;
}

int button_cb(ZamElement *element) {
  events.push_back("pressed " + attribute(element, "TITLE"));
  return ZAM_DEFAULT;
}

/* Handles what is queued until the condition holds; input from SendInput
 * reaches the queue through the X server, a little later. */

/* A key pressed and released, with modifiers held around it. */
std::vector<INPUT> stroke(WORD virtual_key, std::vector<WORD> modifiers = {}) {
  std::vector<INPUT> inputs;
  for (WORD modifier : modifiers) inputs.push_back(key_input(modifier, false));
  inputs.push_back(key_input(virtual_key, false));
  inputs.push_back(key_input(virtual_key, true));
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) inputs.push_back(key_input(*m, true));
  return inputs;
}
/* The key strokes that type text on the keyboard. */
std::vector<INPUT> typing(const char *text) {
  std::vector<INPUT> inputs;
  for (const char *p = text; *p; ++p) {
    SHORT scan = VkKeyScanA(*p);
    std::vector<WORD> modifiers;
    if (scan & 0x100) modifiers.push_back(VK_SHIFT);
    std::vector<INPUT> one = stroke(static_cast<WORD>(scan & 0xFF), modifiers);
    inputs.insert(inputs.end(), one.begin(), one.end());
  }
  return inputs;
}

/* Sends the input and handles it until count events came, then a little
 * longer so that any extra one shows. */
void send_and_wait(const std::vector<INPUT> &inputs, size_t count) {
  send(inputs);
  pump_until([count] { return events.size() >= count; });
  settle();
}

void put_on_clipboard(const std::string &text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
}

}  // namespace

class TextProcedureTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    events.clear();
    edit_result = ZAM_DEFAULT;
    upper = false;
    inside = nullptr;
  }
  void TearDown() override {
    inside = nullptr;
    DialogTest::TearDown();
  }
  /* Shows the dialog around content in front of everything. */
  ZamElement *show(ZamElement *content) {
    dialog = dialog_of(content);
    ZamSetAttribute(dialog, "TITLE", "typing");
    show_in_front(dialog, 40, 40);
    return dialog;
  }
  /* The focus on element, with its text and caret set, nothing recorded. */
  void start(ZamElement *element, const char *value, const char *caret) {
    ZamSetAttribute(element, "VALUE", value);
    SetFocus(hwnd(element));
    ZamSetAttribute(element, "CARET", caret);
    settle();
    events.clear();
  }
  ZamElement *dialog = nullptr;
};

/* "ACTION" sees every change with the text before it ("VALUE" and "CARET"
 * read during the call) and the text after it; its answer lets the change
 * pass, refuses it or types another character. */
TEST_F(TextProcedureTest, TypingThroughAction) {
  ZamElement *text = ZamText(nullptr);
  ZamSetAttribute(text, "EXPAND", "HORIZONTAL");
  ZamSetCallback(text, "ACTION", ZAM_CALLBACK(edit_cb));
  show(ZamVbox(text, nullptr));
  struct Case {
    const char *name;
    const char *value;
    const char *caret;
    int result;
    bool upper;
    std::vector<INPUT> inputs;
    std::vector<std::string> events;
    const char *text_after;
    const char *caret_after;
  } cases[] = {
      {"passes", "", "1", ZAM_DEFAULT, false, typing("ab"), {"97 '' 1 'a'", "98 'a' 2 'ab'"}, "ab", "3"},
      {"ignored", "xy", "3", ZAM_IGNORE, false, typing("ab"), {"97 'xy' 3 'xya'", "98 'xy' 3 'xyb'"}, "xy", "3"},
      {"ignored in the middle", "xy", "2", ZAM_IGNORE, false, typing("a"), {"97 'xy' 2 'xay'"}, "xy", "2"},
      {"upper case", "", "1", ZAM_DEFAULT, true, typing("aB"), {"97 '' 1 'a'", "66 'A' 2 'AB'"}, "AB", "3"},
      {"backspace", "abc", "4", ZAM_DEFAULT, false, stroke(VK_BACK), {"8 'abc' 4 'ab'"}, "ab", "3"},
      {"delete refused", "abc", "1", ZAM_IGNORE, false, stroke(VK_DELETE), {"339 'abc' 1 'bc'"}, "abc", "1"},
      {"enter", "abc", "2", ZAM_DEFAULT, false, stroke(VK_RETURN), {"13 'abc' 2 'abc'"}, "abc", "2"},
      {"shift left", "abc", "3", ZAM_DEFAULT, false, stroke(VK_LEFT, {VK_SHIFT}), {"459 'abc' 3 'abc'"}, "abc", "2"},
      {"ctrl end", "abc", "1", ZAM_DEFAULT, false, stroke(VK_END, {VK_CONTROL}), {"373 'abc' 1 'abc'"}, "abc", "4"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    edit_result = c.result;
    upper = c.upper;
    start(text, c.value, c.caret);
    send_and_wait(c.inputs, c.events.size());
    EXPECT_EQ(c.events, events);
    EXPECT_EQ(c.text_after, attribute(text, "VALUE"));
    EXPECT_EQ(c.caret_after, attribute(text, "CARET"));
    /* The state before the change is read from the control again. */
    EXPECT_EQ(nullptr, env_get_attribute(text, "_ZAMWIN_IGNORE_EDITTEXT"));
  }
}

/* A list's edit box calls "EDIT_CB" (its "ACTION" is the selection's);
 * a multiline its "ACTION", with Enter typing a new line. */
TEST_F(TextProcedureTest, EditBoxListAndMultilineTyping) {
  ZamElement *list = ZamList(nullptr);
  ZamSetAttributes(list, "1=one, 2=two, EDITBOX=YES, EXPAND=HORIZONTAL");
  ZamSetCallback(list, "EDIT_CB", ZAM_CALLBACK(edit_cb));
  ZamElement *multiline = ZamMultiLine(nullptr);
  ZamSetAttributes(multiline, "SIZE=100x40");
  ZamSetCallback(multiline, "ACTION", ZAM_CALLBACK(edit_cb));
  show(ZamVbox(list, multiline, nullptr));

  start(list, "ab", "3");
  upper = true;
  send_and_wait(typing("c"), 1);
  EXPECT_EQ((std::vector<std::string>{"99 'ab' 3 'abc'"}), events);
  EXPECT_EQ("abC", attribute(list, "VALUE"));

  upper = false;
  edit_result = ZAM_IGNORE;
  start(list, "ab", "1");
  send_and_wait(typing("x"), 1);
  EXPECT_EQ("ab", attribute(list, "VALUE"));

  edit_result = ZAM_DEFAULT;
  start(multiline, "ab", "1,3");
  send_and_wait(stroke(VK_RETURN), 1);
  send_and_wait(typing("c"), 2);
  EXPECT_EQ((std::vector<std::string>{"13 'ab' 1,3 'ab\n'", "99 'ab\n' 2,1 'ab\nc'"}), events);
  EXPECT_EQ("ab\nc", attribute(multiline, "VALUE"));
  EXPECT_EQ("2,2", attribute(multiline, "CARET"));
}

/* A mask refuses what it cannot match while typing (the text and caret
 * come back, "MASK_CB" (text, 0)), adds the fixed characters that must
 * follow, and holds with an "ACTION" that lets the change pass. */
TEST_F(TextProcedureTest, MasksWhileTyping) {
  ZamElement *text = ZamText(nullptr);
  ZamSetAttribute(text, "EXPAND", "HORIZONTAL");
  ZamSetCallback(text, "MASK_CB", ZAM_CALLBACK(mask_cb));
  show(ZamVbox(text, nullptr));
  struct Case {
    const char *mask;
    bool with_action;
    const char *value;
    const char *caret;
    const char *typed;
    std::vector<std::string> masks;
    const char *text_after;
    const char *caret_after;
  } cases[] = {
      {"\\(3-3)#", false, "", "1", "12a", {"mask 0"}, "12", "3"},
      {"\\(3-3)#", false, "12", "2", "x", {"mask 0"}, "12", "2"},
      {"\\(3-3)#", false, "123", "4", "4", {"mask 0"}, "123", "4"},
      {"(\\(3-3)#)", false, "(", "2", "123", {}, "(123)", "6"},
      {"(\\(3-3)#)", false, "(", "2", "1a", {"mask 0"}, "(1", "3"},
      {"@@-##", false, "", "1", "ab1", {}, "ab-1", "5"},
      {"\\(3-3)#", true, "", "1", "1a2", {"mask 0"}, "12", "3"},
      {"$(\\(3-3)#)", false, "(", "2", "123", {}, "(123", "5"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " '" + c.value + "' + '" + c.typed + "'");
    ZamSetAttribute(text, "MASK", c.mask);
    ZamSetCallback(text, "ACTION", c.with_action ? ZAM_CALLBACK(edit_cb) : nullptr);
    start(text, c.value, c.caret);
    send(typing(c.typed));
    pump_until([&] { return attribute(text, "VALUE") == c.text_after && events.size() >= c.masks.size(); });
    settle();
    std::vector<std::string> masks;
    for (const std::string &event : events)
      if (event.compare(0, 5, "mask ") == 0) masks.push_back(event);
    EXPECT_EQ(c.masks, masks);
    EXPECT_EQ(c.text_after, attribute(text, "VALUE"));
    EXPECT_EQ(c.caret_after, attribute(text, "CARET"));
  }
}

/* Pasting is held to the mask as typing is, and shown to "ACTION" once as
 * Ctrl+V (22). A megabyte pasted into a masked text is refused at once or
 * taken whole, as the mask says; either way the loop goes on. */
TEST_F(TextProcedureTest, PastingIntoMaskedText) {
  ZamElement *text = ZamText(nullptr);
  ZamSetAttribute(text, "EXPAND", "HORIZONTAL");
  ZamSetCallback(text, "MASK_CB", ZAM_CALLBACK(mask_cb));
  show(ZamVbox(text, nullptr));
  const std::string megabyte(1 << 20, '7');
  /* What the control itself can hold of it. */
  const size_t limit = static_cast<size_t>(SendMessageA(hwnd(text), EM_GETLIMITTEXT, 0, 0));
  struct Case {
    const char *mask;
    bool with_action;
    std::string pasted;
    std::vector<std::string> events;
    size_t length_after;
  } cases[] = {
      {"\\(3-3)#", false, "123", {}, 3},
      {"\\(3-3)#", false, "12a", {"mask 0"}, 0},
      {"\\(3-3)#", true, "123", {"22 '' 1 '123'"}, 3},
      /* Refused before the control or "ACTION" sees it. */
      {"\\(3-3)#", false, megabyte, {"mask 0"}, 0},
      {"\\(3-3)#", true, megabyte, {"mask 0"}, 0},
      {"\\(0-9999999)#", false, megabyte, {}, std::min(megabyte.size(), limit)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " " + std::to_string(c.pasted.size()) + (c.with_action ? " action" : ""));
    ZamSetAttribute(text, "MASK", c.mask);
    ZamSetCallback(text, "ACTION", c.with_action ? ZAM_CALLBACK(edit_cb) : nullptr);
    start(text, "", "1");
    put_on_clipboard(c.pasted);
    send(stroke('V', {VK_CONTROL}));
    pump_until([&] {
      return GetWindowTextLengthA(hwnd(text)) == static_cast<int>(c.length_after) && events.size() >= c.events.size();
    });
    settle();
    EXPECT_EQ(c.events, events);
    EXPECT_EQ(static_cast<int>(c.length_after), GetWindowTextLengthA(hwnd(text)));
  }
}

/* The keys that leave a text or press a default button, in one dialog:
 * Tab walks the focus order (a list's edit box moves it itself), Ctrl+Tab
 * leaves a multiline by one step, Enter and Escape press "DEFAULTENTER" and
 * "DEFAULTESC" once; a letter typed into a text is the text's even when a
 * button's title marks it as its mnemonic. */
TEST_F(TextProcedureTest, FocusAndDefaultKeys) {
  ZamElement *text = ZamText(nullptr);
  ZamElement *multiline = ZamMultiLine(nullptr);
  ZamSetAttribute(multiline, "SIZE", "100x40");
  ZamElement *list = ZamList(nullptr);
  ZamSetAttributes(list, "1=one, 2=two, EDITBOX=YES");
  ZamElement *ok = ZamButton("OK", nullptr);
  ZamElement *cancel = ZamButton("&Open", nullptr);
  ZamSetCallback(ok, "ACTION", button_cb);
  ZamSetCallback(cancel, "ACTION", button_cb);
  ZamSetHandle("typing_ok", ok);
  ZamSetHandle("typing_cancel", cancel);
  show(ZamVbox(text, multiline, list, ok, cancel, nullptr));
  ZamSetAttribute(dialog, "DEFAULTENTER", "typing_ok");
  ZamSetAttribute(dialog, "DEFAULTESC", "typing_cancel");
  HWND list_edit = reinterpret_cast<HWND>(win_kept(list, "_ZAMWIN_EDITBOX"));
  ASSERT_NE(nullptr, list_edit);

  struct Case {
    const char *name;
    ZamElement *from;
    std::vector<INPUT> inputs;
    HWND focus_after;
    std::vector<std::string> events;
  } cases[] = {
      {"tab in a text", text, stroke(VK_TAB), hwnd(multiline), {}},
      {"ctrl+tab in a multiline", multiline, stroke(VK_TAB, {VK_CONTROL}), list_edit, {}},
      {"ctrl+shift+tab in a multiline", multiline, stroke(VK_TAB, {VK_CONTROL, VK_SHIFT}), hwnd(text), {}},
      {"tab in a list's edit box", list, stroke(VK_TAB), hwnd(ok), {}},
      {"shift+tab in a list's edit box", list, stroke(VK_TAB, {VK_SHIFT}), hwnd(multiline), {}},
      {"enter in a text", text, stroke(VK_RETURN), hwnd(text), {"pressed OK"}},
      {"escape in a text", text, stroke(VK_ESCAPE), hwnd(text), {"pressed &Open"}},
      {"escape in a multiline", multiline, stroke(VK_ESCAPE), hwnd(multiline), {"pressed &Open"}},
      {"enter in a list's edit box", list, stroke(VK_RETURN), list_edit, {"pressed OK"}},
      {"escape in a list's edit box", list, stroke(VK_ESCAPE), list_edit, {"pressed &Open"}},
      {"a mnemonic letter in a text", text, typing("o"), hwnd(text), {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    start(c.from, "", nullptr);
    const bool typed = c.focus_after == hwnd(c.from) && c.events.empty();
    send(c.inputs);
    pump_until([&] {
      return events.size() >= c.events.size() && GetFocus() == c.focus_after &&
             (!typed || attribute(text, "VALUE") == "o");
    });
    settle();
    EXPECT_EQ(c.events, events);
    EXPECT_EQ(c.focus_after, GetFocus());
  }
  /* Nothing was typed by the keys that moved or pressed. */
  EXPECT_EQ("o", attribute(text, "VALUE"));
  EXPECT_EQ("", attribute(multiline, "VALUE"));
  EXPECT_EQ("", attribute(list, "VALUE"));
}

/* Callbacks that destroy their element while its key or character is being
 * handled: one call, the window gone, the loop going on. A new text takes
 * the place of each one in the same shown dialog. */
TEST_F(TextProcedureTest, CallbacksDestroyingTheirElement) {
  ZamElement *box = ZamVbox(ZamLabel("typing"), nullptr);
  show(box);
  struct Case {
    const char *name;
    const char *type;
    const char *callback;
    const char *mask;
    std::vector<INPUT> inputs;
    std::string event;
  } cases[] = {
      {"ACTION on a character", "text", "ACTION", nullptr, typing("a"), "97 '' 1 'a'"},
      {"ACTION on Enter", "text", "ACTION", nullptr, stroke(VK_RETURN), "13 '' 1 ''"},
      {"ACTION on Delete", "text", "ACTION", nullptr, stroke(VK_DELETE), "339 '' 1 ''"},
      {"ACTION of a multiline", "multiline", "ACTION", nullptr, typing("a"), "97 '' 1,1 'a'"},
      {"EDIT_CB of a list", "list", "EDIT_CB", nullptr, typing("a"), "97 '' 1 'a'"},
      {"MASK_CB", "text", "MASK_CB", "\\(3-3)#", typing("a"), "mask 0"},
      {"CARET_CB", "text", "CARET_CB", nullptr, typing("a"), "caret 1,2"},
      {"K_ANY", "text", "K_ANY", nullptr, typing("a"), "key 97"},
      {"K_ANY on Enter", "text", "K_ANY", nullptr, stroke(VK_RETURN), "key 13"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ZamElement *element;
    if (std::strcmp(c.type, "list") == 0) {
      element = ZamList(nullptr);
      ZamSetAttribute(element, "EDITBOX", "YES");
    } else {
      element = std::strcmp(c.type, "text") == 0 ? ZamText(nullptr) : ZamMultiLine(nullptr);
    }
    ZamSetAttribute(element, "MASK", c.mask);
    ZamAppend(box, element);
    ZamMap(dialog);
    if (std::strcmp(c.callback, "MASK_CB") == 0) {
      ZamSetCallback(element, c.callback, ZAM_CALLBACK(mask_cb));
    } else if (std::strcmp(c.callback, "CARET_CB") == 0) {
      ZamSetCallback(element, c.callback, ZAM_CALLBACK(caret_cb));
      env_set_attribute(element, "_ZAMWIN_CARETROW", "1");
      env_set_attribute(element, "_ZAMWIN_CARETCOL", "1");
    } else if (std::strcmp(c.callback, "K_ANY") == 0) {
      ZamSetCallback(element, c.callback, ZAM_CALLBACK(key_cb));
    } else {
      ZamSetCallback(element, c.callback, ZAM_CALLBACK(edit_cb));
    }
    HWND window = hwnd(element);
    HWND edit = std::strcmp(c.type, "list") == 0 ? reinterpret_cast<HWND>(win_kept(element, "_ZAMWIN_EDITBOX"))
                                                 : window;
    SetFocus(edit);
    settle();
    events.clear();
    inside = [](ZamElement *doomed) { ZamDestroy(doomed); };
    send_and_wait(c.inputs, 1);
    EXPECT_EQ((std::vector<std::string>{c.event}), events);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(IsWindow(hwnd(dialog)));
  }
}
