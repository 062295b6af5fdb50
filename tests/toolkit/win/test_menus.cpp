/* Menus under the real message loop: the command identifiers of a menu bar
 * and their release, labels with their mnemonic, checked and greyed
 * entries, choices made through WM_COMMAND, the keyboard and popup menus,
 * the menu bar's notifications and its place in the dialog's height. */
#include <functional>
#include <string>
#include <vector>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

std::vector<std::string> events;
std::function<int(ZamElement *, int)> on_action;
std::function<int(void)> on_timer;

std::string title(ZamElement *element) {
  const char *value = ZamGetAttribute(element, "TITLE");
  return value ? value : "(untitled)";
}

int action_cb(ZamElement *item, int checked) {
  events.push_back("action " + title(item) + " " + std::to_string(checked));
  std::function<int(ZamElement *, int)> callback = on_action;
  return callback ? callback(item, checked) : ZAM_DEFAULT;
}

int open_cb(ZamElement *element) {
  events.push_back("open " + title(element));
  return ZAM_DEFAULT;
}

int menuclose_cb(ZamElement *element) {
  events.push_back("menuclose " + title(element));
  return ZAM_DEFAULT;
}

int highlight_cb(ZamElement *element) {
  events.push_back("highlight " + title(element));
  return ZAM_DEFAULT;
}

int highlight_close_cb(ZamElement *element) {
  events.push_back("highlight " + title(element));
  return ZAM_CLOSE;
}

int timer_cb(ZamElement *timer) {
  ZamSetAttribute(timer, "RUN", "NO");
  std::function<int(void)> callback = on_timer;
  return callback ? callback() : ZAM_DEFAULT;
}

ZamElement *item(const char *title) {
  ZamElement *element = ZamItem(title, nullptr);
  ZamSetCallback(element, "ACTION", ZAM_CALLBACK(action_cb));
  return element;
}

/* The menu bar of the examples: "File" holding "Open" and "Exit". */
struct FileMenu {
  ZamElement *bar, *file, *inner, *open, *exit;
};

FileMenu file_menu(void) {
  FileMenu menu;
  menu.open = item("Open");
  menu.exit = item("Exit");
  menu.inner = ZamMenu(menu.open, menu.exit, nullptr);
  menu.file = ZamSubmenu("File", menu.inner);
  menu.bar = ZamMenu(menu.file, nullptr);
  return menu;
}

/* Text of a native menu entry, by command identifier or by position. */
std::string entry_text(HMENU menu, UINT which, UINT by) {
  char buffer[128] = "";
  GetMenuStringA(menu, which, buffer, sizeof buffer, by);
  return buffer;
}

/* Presses and releases keys as the user would. */
void press(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT down;
    ZeroMemory(&down, sizeof down);
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(down);
    inputs.push_back(up);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

class MenuTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    events.clear();
    on_action = nullptr;
    on_timer = nullptr;
  }
  void TearDown() override {
    if (timer) ZamDestroy(timer);
    on_action = nullptr;
    on_timer = nullptr;
    DialogTest::TearDown();
  }
  /* A dialog showing the bar, of fixed client size; mapped, not shown. */
  ZamElement *dialog_with_bar(ZamElement *bar, const char *name, bool kept = true) {
    ZamSetHandle(name, bar);
    ZamElement *dialog = ZamDialog(ZamButton("OK", nullptr));
    ZamSetAttribute(dialog, "TITLE", "menus");
    ZamSetAttribute(dialog, "RASTERSIZE", "300x120");
    ZamStoreAttribute(dialog, "MENU", name);
    if (kept) keep(dialog);
    ZamMap(dialog);
    return dialog;
  }
  /* Starts a one-shot timer whose callback is on_timer. */
  void start_timer(int milliseconds) {
    if (!timer) {
      timer = ZamTimer();
      ZamSetCallback(timer, "ACTION_CB", timer_cb);
    }
    ZamSetAttribute(timer, "RUN", "NO");
    ZamStoreAttribute(timer, "TIME", std::to_string(milliseconds).c_str());
    ZamSetAttribute(timer, "RUN", "YES");
  }
  /* Ends the main loop, and any menu left open, if what a test waits for
   * never comes. */
  void start_watchdog(void) {
    on_timer = [] {
      events.push_back("watchdog");
      EndMenu();
      return ZAM_CLOSE;
    };
    start_timer(5000);
  }
  /* Closes a popup menu that the keys never reached. */
  void guard_popup(void) {
    on_timer = [] {
      events.push_back("watchdog");
      EndMenu();
      return ZAM_DEFAULT;
    };
    start_timer(5000);
  }
  /* Shows the dialog in front, where the keyboard reaches it. */
  static void show_in_front(ZamElement *dialog) {
    ZamShowXY(dialog, 50, 50);
    SetForegroundWindow(hwnd(dialog));
    SetFocus(hwnd(dialog));
    ZamFlush();
  }
  ZamElement *timer = nullptr;
};

TEST_F(MenuTest, FileMenuGetsIdentifiersTenToFourteenInTreeOrder) {
  FileMenu menu = file_menu();
  ZamElement *dialog = dialog_with_bar(menu.bar, "file_menu");
  EXPECT_EQ(10, menu.bar->id);
  EXPECT_EQ(11, menu.file->id);
  EXPECT_EQ(12, menu.inner->id);
  EXPECT_EQ(13, menu.open->id);
  EXPECT_EQ(14, menu.exit->id);
  HMENU bar = GetMenu(hwnd(dialog));
  ASSERT_NE(nullptr, bar);
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_NE(nullptr, file);
  EXPECT_EQ(13u, GetMenuItemID(file, 0));
  EXPECT_EQ(14u, GetMenuItemID(file, 1));
  EXPECT_EQ("File", entry_text(bar, 0, MF_BYPOSITION));
  EXPECT_EQ("Exit", entry_text(file, 14, MF_BYCOMMAND));
}

/* An item or separator may ask for its command identifier with
 * "COMMANDID": it gets it when it is free and leaves the lowest free ones to
 * the entries after it, so a new entry between old ones leaves theirs as
 * they were; a wish that is taken, out of range or not a number gets the
 * lowest free one. */
TEST_F(MenuTest, CommandIdWishKeepsTheOtherEntriesIdentifiers) {
  FileMenu menu;
  menu.open = item("Open");
  ZamElement *save = item("Save");
  ZamSetAttribute(save, "COMMANDID", "18");
  ZamElement *line = ZamSeparator();
  ZamSetAttribute(line, "COMMANDID", "19");
  menu.exit = item("Exit");
  menu.inner = ZamMenu(menu.open, save, line, menu.exit, nullptr);
  menu.file = ZamSubmenu("File", menu.inner);
  ZamElement *help_item = item("About");
  menu.bar = ZamMenu(menu.file, ZamSubmenu("Help", ZamMenu(help_item, nullptr)), nullptr);
  ZamElement *dialog = dialog_with_bar(menu.bar, "wished_bar");
  EXPECT_EQ(13, menu.open->id);
  EXPECT_EQ(18, save->id);
  EXPECT_EQ(19, line->id);
  EXPECT_EQ(14, menu.exit->id);
  EXPECT_EQ(17, help_item->id);
  HMENU file = GetSubMenu(GetMenu(hwnd(dialog)), 0);
  ASSERT_EQ(4, GetMenuItemCount(file));
  EXPECT_EQ(18u, GetMenuItemID(file, 1));
  EXPECT_EQ(14u, GetMenuItemID(file, 3));
  EXPECT_EQ("Save", entry_text(file, 18, MF_BYCOMMAND));
  SendMessageA(hwnd(dialog), WM_COMMAND, MAKEWPARAM(18, 0), 0);
  SendMessageA(hwnd(dialog), WM_COMMAND, MAKEWPARAM(14, 0), 0);
  EXPECT_EQ((std::vector<std::string>{"action Save 0", "action Exit 0"}), events);

  /* Wishes that cannot be granted: the lowest free identifier instead. */
  struct Case {
    const char *wish;
    int expected;
  };
  const Case cases[] = {{"18", 21}, {"13", 22}, {"9", 23}, {"60000", 24}, {"twenty", 25}, {"30x", 26}};
  std::vector<ZamElement *> refused;
  for (const Case &c : cases) {
    ZamElement *entry = item(c.wish);
    ZamSetAttribute(entry, "COMMANDID", c.wish);
    refused.push_back(entry);
  }
  ZamElement *other = ZamMenu(refused[0], refused[1], refused[2], refused[3], refused[4], refused[5], nullptr);
  dialog_with_bar(other, "refused_bar");
  EXPECT_EQ(20, other->id);
  for (size_t i = 0; i < refused.size(); ++i) {
    SCOPED_TRACE(cases[i].wish);
    EXPECT_EQ(cases[i].expected, refused[i]->id);
  }
}

/* Destroying the dialog gives back every identifier of its bar, the bar's
 * own included: a stale identifier reaches nothing, and the next bar starts
 * from 10 again. */
TEST_F(MenuTest, DestroyingTheDialogReleasesEveryIdentifier) {
  FileMenu first = file_menu();
  ZamElement *first_dialog = dialog_with_bar(first.bar, "first_bar", false);
  ZamElement *witness = ZamDialog(ZamButton("witness", nullptr));
  keep(witness);
  ZamMap(witness);
  ZamDestroy(first_dialog);
  EXPECT_EQ(nullptr, ZamGetHandle("first_bar"));

  /* Old identifiers of Open and Exit, sent as a menu choice. */
  for (UINT identifier : {10u, 11u, 12u, 13u, 14u}) {
    SendMessageA(hwnd(witness), WM_COMMAND, MAKEWPARAM(identifier, 0), 0);
  }
  EXPECT_TRUE(events.empty());

  FileMenu second = file_menu();
  ZamElement *second_dialog = dialog_with_bar(second.bar, "second_bar");
  EXPECT_EQ(10, second.bar->id);
  EXPECT_EQ(14, second.exit->id);
  EXPECT_EQ(14u, GetMenuItemID(GetSubMenu(GetMenu(hwnd(second_dialog)), 0), 1));
}

/* An entry destroyed on its own leaves its menu and its identifier; the
 * next element mapped takes the freed identifier. */
TEST_F(MenuTest, DestroyingAnItemRemovesItsEntryAndIdentifier) {
  FileMenu menu = file_menu();
  ZamElement *separator = ZamSeparator();
  ZamAppend(menu.inner, separator);
  ZamElement *dialog = dialog_with_bar(menu.bar, "item_bar");
  HMENU file = GetSubMenu(GetMenu(hwnd(dialog)), 0);
  ASSERT_EQ(3, GetMenuItemCount(file));
  EXPECT_EQ(15, separator->id);

  ZamDestroy(menu.open);
  ZamDestroy(separator);
  EXPECT_EQ(1, GetMenuItemCount(file));
  EXPECT_EQ(14u, GetMenuItemID(file, 0));
  SendMessageA(hwnd(dialog), WM_COMMAND, MAKEWPARAM(13, 0), 0);
  SendMessageA(hwnd(dialog), WM_COMMAND, MAKEWPARAM(14, 0), 0);
  EXPECT_EQ(std::vector<std::string>{"action Exit 0"}, events);

  /* The next menu mapped takes the lowest free identifiers: 13 and 15. */
  ZamElement *again = item("Again");
  ZamElement *next_bar = ZamMenu(again, nullptr);
  dialog_with_bar(next_bar, "next_bar");
  EXPECT_EQ(13, next_bar->id);
  EXPECT_EQ(15, again->id);
}

/* A bar destroyed on its own is first taken off its dialog's window, which
 * is then left without a menu rather than with a dead one. */
TEST_F(MenuTest, DestroyingTheBarTakesItOffTheDialog) {
  FileMenu menu = file_menu();
  ZamElement *dialog = dialog_with_bar(menu.bar, "lone_bar");
  HMENU bar = GetMenu(hwnd(dialog));
  ASSERT_NE(nullptr, bar);
  ZamDestroy(menu.bar);
  EXPECT_EQ(nullptr, GetMenu(hwnd(dialog)));
  EXPECT_FALSE(IsMenu(bar));
  SendMessageA(hwnd(dialog), WM_COMMAND, MAKEWPARAM(13, 0), 0);
  EXPECT_TRUE(events.empty());
  FileMenu next = file_menu();
  dialog_with_bar(next.bar, "after_lone_bar");
  EXPECT_EQ(10, next.bar->id);
}

TEST_F(MenuTest, LabelsMarkTheFirstOccurrenceOfTheKeyCharacter) {
  struct Case {
    const char *key, *title, *label;
  } cases[] = {
      {"K_O", "Open", "&Open"},        {"K_x", "Exit", "E&xit"},
      {"K_p", "Open up", "O&pen up"},  {"K_o", "Open", "Open"}, /* case-sensitive: no lower-case o */
      {"K_O", "Close", "Close"},                                /* the character is absent */
      {"K_F1", "F1 help", "F1 help"},                           /* no character for a special key */
      {"K_unknown", "Open", "Open"},                            /* not a key name */
      {nullptr, "Plain", "Plain"},                              /* no "KEY" */
      {"K_SP", "Save as", "Save& as"},                          /* the space */
      {"K_period", "v1.2", "v1&.2"},
  };
  ZamElement *inner = ZamMenu(nullptr);
  std::vector<ZamElement *> items;
  for (const Case &c : cases) {
    ZamElement *element = item(c.title);
    if (c.key) ZamSetAttribute(element, "KEY", c.key);
    ZamAppend(inner, element);
    items.push_back(element);
  }
  ZamElement *file = ZamSubmenu("File", inner);
  ZamSetAttribute(file, "KEY", "K_F");
  ZamElement *dialog = dialog_with_bar(ZamMenu(file, nullptr), "label_bar");
  HMENU bar = GetMenu(hwnd(dialog));
  HMENU popup = GetSubMenu(bar, 0);
  EXPECT_EQ("&File", entry_text(bar, 0, MF_BYPOSITION));
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(cases[i].title);
    EXPECT_EQ(cases[i].label, entry_text(popup, static_cast<UINT>(items[i]->id), MF_BYCOMMAND));
  }
  /* A new title keeps the mnemonic rule. */
  ZamSetAttribute(items[0], "TITLE", "Reopen Old");
  EXPECT_EQ("Reopen &Old", entry_text(popup, static_cast<UINT>(items[0]->id), MF_BYCOMMAND));
  ZamSetAttribute(items[1], "TITLE", nullptr);
  EXPECT_EQ("", entry_text(popup, static_cast<UINT>(items[1]->id), MF_BYCOMMAND));
}

TEST_F(MenuTest, ValueOnChecksAndActiveNoGreys) {
  struct Case {
    const char *value, *active;
    bool checked, greyed;
  } cases[] = {
      {"ON", nullptr, true, false},     {"on", nullptr, false, false},  {"OFF", nullptr, false, false},
      {nullptr, nullptr, false, false}, {nullptr, "NO", false, true},   {"ON", "NO", true, true},
      {nullptr, "off", false, true},    {nullptr, "YES", false, false},
  };
  ZamElement *inner = ZamMenu(nullptr);
  std::vector<ZamElement *> items;
  for (const Case &c : cases) {
    ZamElement *element = item("entry");
    if (c.value) ZamSetAttribute(element, "VALUE", c.value);
    if (c.active) ZamSetAttribute(element, "ACTIVE", c.active);
    ZamAppend(inner, element);
    items.push_back(element);
  }
  ZamElement *dialog = dialog_with_bar(ZamMenu(ZamSubmenu("Options", inner), nullptr), "state_bar");
  HMENU popup = GetSubMenu(GetMenu(hwnd(dialog)), 0);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(std::to_string(i));
    UINT state = GetMenuState(popup, static_cast<UINT>(items[i]->id), MF_BYCOMMAND);
    ASSERT_NE(static_cast<UINT>(-1), state);
    EXPECT_EQ(cases[i].checked, (state & MF_CHECKED) != 0);
    EXPECT_EQ(cases[i].greyed, (state & MF_GRAYED) != 0);
    EXPECT_EQ(cases[i].checked ? "ON" : "OFF", attribute(items[i], "VALUE"));
  }
  /* After mapping: "VALUE" in any case, "ACTIVE" NO and back. */
  ZamSetAttribute(items[2], "VALUE", "on");
  ZamSetAttribute(items[0], "VALUE", "OFF");
  ZamSetAttribute(items[3], "ACTIVE", "NO");
  ZamSetAttribute(items[4], "ACTIVE", "YES");
  EXPECT_NE(0u, GetMenuState(popup, static_cast<UINT>(items[2]->id), MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(0u, GetMenuState(popup, static_cast<UINT>(items[0]->id), MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_NE(0u, GetMenuState(popup, static_cast<UINT>(items[3]->id), MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(0u, GetMenuState(popup, static_cast<UINT>(items[4]->id), MF_BYCOMMAND) & MF_GRAYED);
}

/* A submenu's "ACTIVE" greys its popup entry in the menu that holds it,
 * at creation and afterwards. */
TEST_F(MenuTest, ActiveNoGreysASubmenuEntry) {
  FileMenu menu = file_menu();
  ZamElement *edit = ZamSubmenu("Edit", ZamMenu(item("Undo"), nullptr));
  ZamSetAttribute(edit, "ACTIVE", "NO");
  ZamAppend(menu.bar, edit);
  ZamElement *dialog = dialog_with_bar(menu.bar, "greyed_bar");
  HMENU bar = GetMenu(hwnd(dialog));
  EXPECT_EQ(0u, GetMenuState(bar, 0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_NE(0u, GetMenuState(bar, 1, MF_BYPOSITION) & MF_GRAYED);
  ZamSetAttribute(edit, "ACTIVE", "YES");
  ZamSetAttribute(menu.file, "ACTIVE", "NO");
  EXPECT_NE(0u, GetMenuState(bar, 0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_EQ(0u, GetMenuState(bar, 1, MF_BYPOSITION) & MF_GRAYED);
}

/* A choice from the bar arrives as WM_COMMAND through the real loop and
 * reaches "ACTION" with the checked state; ZAM_CLOSE ends the loop. */
TEST_F(MenuTest, MenuBarChoiceCallsActionWithCheckedState) {
  FileMenu menu = file_menu();
  ZamSetAttribute(menu.open, "VALUE", "ON");
  ZamElement *dialog = dialog_with_bar(menu.bar, "choice_bar");
  ZamShowXY(dialog, 50, 50);
  on_action = [](ZamElement *, int) { return ZAM_CLOSE; };
  for (ZamElement *chosen : {menu.open, menu.exit}) {
    PostMessageA(hwnd(dialog), WM_COMMAND, MAKEWPARAM(chosen->id, 0), 0);
    start_watchdog();
    ZamMainLoop();
  }
  EXPECT_EQ((std::vector<std::string>{"action Open 1", "action Exit 0"}), events);
}

/* Alt, then the mnemonics of "File" and "Open", typed to the shown dialog:
 * the popup opens ("OPEN_CB") and the item's "ACTION" runs. */
TEST_F(MenuTest, KeyboardMnemonicsChooseAnItem) {
  FileMenu menu = file_menu();
  ZamSetAttribute(menu.file, "KEY", "K_F");
  ZamSetAttribute(menu.open, "KEY", "K_O");
  ZamSetCallback(menu.file, "OPEN_CB", open_cb);
  ZamElement *dialog = dialog_with_bar(menu.bar, "keyboard_bar");
  show_in_front(dialog);
  on_action = [](ZamElement *, int) { return ZAM_CLOSE; };
  start_watchdog();
  press({VK_MENU, 'F', 'O'});
  ZamMainLoop();
  EXPECT_EQ((std::vector<std::string>{"open File", "action Open 0"}), events);
}

/* A popup menu runs its own modal loop: Down and Enter choose the first
 * entry, whose "ACTION" runs before ZamPopup returns 0; Escape chooses
 * nothing. */
TEST_F(MenuTest, PopupMenuChoiceAndDismissal) {
  ZamElement *dialog = keep(ZamDialog(ZamButton("OK", nullptr)));
  ZamSetAttribute(dialog, "TITLE", "owner");
  show_in_front(dialog);
  ZamElement *first = item("First");
  ZamElement *second = item("Second");
  ZamSetAttribute(first, "VALUE", "ON");
  ZamElement *popup = ZamMenu(first, second, nullptr);

  guard_popup();
  press({VK_DOWN, VK_RETURN});
  EXPECT_EQ(0, ZamPopup(popup, ZAM_MOUSEPOS, ZAM_MOUSEPOS));
  EXPECT_EQ(std::vector<std::string>{"action First 1"}, events);

  events.clear();
  guard_popup();
  press({VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_EQ(0, ZamPopup(popup, 100, 100));
  EXPECT_EQ(std::vector<std::string>{"action Second 0"}, events);

  events.clear();
  guard_popup();
  press({VK_ESCAPE});
  EXPECT_EQ(0, ZamPopup(popup, 100, 100));
  EXPECT_TRUE(events.empty());
  ZamDestroy(popup);
}

/* ZAM_CLOSE from the "ACTION" of a popup's item ends the main loop that the
 * popup was opened from. */
TEST_F(MenuTest, CloseFromPopupItemEndsTheMainLoop) {
  ZamElement *dialog = keep(ZamDialog(ZamButton("OK", nullptr)));
  ZamSetAttribute(dialog, "TITLE", "owner");
  show_in_front(dialog);
  ZamElement *popup = ZamMenu(item("Quit"), nullptr);
  on_action = [](ZamElement *, int) { return ZAM_CLOSE; };
  on_timer = [this, popup] {
    guard_popup();
    press({VK_DOWN, VK_RETURN});
    events.push_back("popup " + std::to_string(ZamPopup(popup, 100, 100)));
    start_watchdog();
    return ZAM_DEFAULT;
  };
  start_timer(10);
  ZamMainLoop();
  EXPECT_EQ((std::vector<std::string>{"action Quit 0", "popup 0"}), events);
  EXPECT_TRUE(IsWindowVisible(hwnd(dialog)));
  ZamDestroy(popup);
}

/* A bar cannot be shown as a popup, and an empty menu shows nothing: both
 * give 1 and call nothing. */
TEST_F(MenuTest, PopupOfABarOrAnEmptyMenuGivesOne) {
  FileMenu menu = file_menu();
  ZamElement *dialog = dialog_with_bar(menu.bar, "bar_popup");
  show_in_front(dialog);
  ZamElement *empty = ZamMenu(nullptr);
  guard_popup();
  EXPECT_EQ(1, ZamPopup(menu.bar, 10, 10));
  EXPECT_EQ(1, ZamPopup(empty, 10, 10));
  EXPECT_EQ(GetMenu(hwnd(dialog)), static_cast<HMENU>(menu.bar->native_handle));
  EXPECT_TRUE(events.empty());
  ZamDestroy(empty);
}

/* Without a window of the program to own it, a popup menu cannot be
 * shown. */
TEST_F(MenuTest, PopupWithoutOwnerWindowGivesOne) {
  ASSERT_EQ(nullptr, GetActiveWindow());
  ZamElement *popup = ZamMenu(item("Alone"), nullptr);
  EXPECT_EQ(1, ZamPopup(popup, 10, 10));
  EXPECT_TRUE(events.empty());
  ZamDestroy(popup);
}

/* The notifications of the bar, sent as Windows sends them with the real
 * native menus; menus outside the dialog's bar call nothing. */
TEST_F(MenuTest, BarNotificationsReachTheirElements) {
  FileMenu menu = file_menu();
  for (ZamElement *element : {menu.file, menu.open, menu.exit}) {
    ZamSetCallback(element, "OPEN_CB", open_cb);
    ZamSetCallback(element, "MENUCLOSE_CB", menuclose_cb);
    ZamSetCallback(element, "HIGHLIGHT_CB", highlight_cb);
  }
  ZamElement *dialog = dialog_with_bar(menu.bar, "notified_bar");
  HMENU bar = GetMenu(hwnd(dialog));
  HMENU file = GetSubMenu(bar, 0);
  HMENU stranger = CreatePopupMenu();
  AppendMenuA(stranger, MF_STRING, 13, "not in the bar");
  struct Case {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    const char *event; /* null: nothing */
  } cases[] = {
      {WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), MAKELPARAM(0, FALSE), "open File"},
      {WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0, "menuclose File"},
      {WM_MENUSELECT, MAKEWPARAM(13, MF_HILITE), reinterpret_cast<LPARAM>(file), "highlight Open"},
      {WM_MENUSELECT, MAKEWPARAM(14, MF_HILITE | MF_MOUSESELECT), reinterpret_cast<LPARAM>(file), "highlight Exit"},
      /* The popup entry "File" is found, but only items are highlighted. */
      {WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_HILITE), reinterpret_cast<LPARAM>(bar), nullptr},
      {WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(stranger), MAKELPARAM(0, FALSE), nullptr},
      {WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(stranger), 0, nullptr},
      {WM_MENUSELECT, MAKEWPARAM(0xFFFF, 0xFFFF), 0, nullptr}, /* the menu closes */
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.message) + " " + std::to_string(c.wparam));
    events.clear();
    EXPECT_EQ(0, SendMessageA(hwnd(dialog), c.message, c.wparam, c.lparam));
    EXPECT_EQ(c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{}, events);
  }
  DestroyMenu(stranger);

  /* ZAM_CLOSE from "HIGHLIGHT_CB" posts the exit request. */
  ZamSetCallback(menu.open, "HIGHLIGHT_CB", highlight_close_cb);
  SendMessageA(hwnd(dialog), WM_MENUSELECT, MAKEWPARAM(13, MF_HILITE), reinterpret_cast<LPARAM>(file));
  MSG quit;
  EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

/* The bar is part of the decoration: the client area keeps the size that
 * layout gave the dialog. */
TEST_F(MenuTest, MenuBarCountsInTheDecorationHeight) {
  FileMenu menu = file_menu();
  ZamElement *dialog = dialog_with_bar(menu.bar, "measured_bar");
  RECT client;
  GetClientRect(hwnd(dialog), &client);
  EXPECT_EQ(dialog->current_width, client.right - client.left);
  EXPECT_EQ(dialog->current_height, client.bottom - client.top);
  EXPECT_EQ(120, client.bottom - client.top);
}

/* "MENU" on a mapped dialog attaches the bar it names, replaces it, and
 * removes it when it names none; a bar taken off outlives the dialog. */
TEST_F(MenuTest, MenuAttributeAttachesReplacesAndRemovesTheBar) {
  FileMenu first = file_menu();
  FileMenu second = file_menu();
  ZamSetHandle("replaced_bar", first.bar);
  ZamSetHandle("new_bar", second.bar);
  ZamElement *dialog = ZamDialog(ZamButton("OK", nullptr));
  ZamSetAttribute(dialog, "TITLE", "menus");
  ZamMap(dialog);
  EXPECT_EQ(nullptr, GetMenu(hwnd(dialog)));

  ZamSetAttribute(dialog, "MENU", "replaced_bar");
  ASSERT_NE(nullptr, first.bar->native_handle);
  EXPECT_EQ(static_cast<HMENU>(first.bar->native_handle), GetMenu(hwnd(dialog)));
  EXPECT_EQ(10, first.bar->id);

  ZamSetAttribute(dialog, "MENU", "new_bar");
  EXPECT_EQ(static_cast<HMENU>(second.bar->native_handle), GetMenu(hwnd(dialog)));
  EXPECT_EQ(15, second.bar->id);

  ZamSetAttribute(dialog, "MENU", nullptr);
  EXPECT_EQ(nullptr, GetMenu(hwnd(dialog)));
  ZamSetAttribute(dialog, "MENU", "new_bar");
  EXPECT_EQ(static_cast<HMENU>(second.bar->native_handle), GetMenu(hwnd(dialog)));

  /* A menu already mapped as a popup is no bar: the dialog is left
   * without one. */
  ZamElement *popup = ZamMenu(item("Popup"), nullptr);
  ZamSetHandle("popup_not_bar", popup);
  EXPECT_EQ(1, ZamPopup(popup, 10, 10)); /* no owner window: mapped only */
  ASSERT_NE(nullptr, popup->native_handle);
  ZamSetAttribute(dialog, "MENU", "popup_not_bar");
  EXPECT_EQ(nullptr, GetMenu(hwnd(dialog)));
  ZamSetAttribute(dialog, "MENU", "new_bar");
  ZamDestroy(popup);

  /* The dialog takes its current bar with it; the replaced one stays
   * whole and can still be chosen from and destroyed. */
  ZamDestroy(dialog);
  EXPECT_EQ(nullptr, ZamGetHandle("new_bar"));
  ASSERT_EQ(first.bar, ZamGetHandle("replaced_bar"));
  EXPECT_TRUE(IsMenu(static_cast<HMENU>(first.bar->native_handle)));
  ZamDestroy(first.bar);
}

/* An "ACTION" that destroys the dialog owning the bar: nothing of the
 * dialog or its menu is used after the callback. */
TEST_F(MenuTest, ActionMayDestroyTheDialogOwningTheBar) {
  FileMenu menu = file_menu();
  ZamElement *dialog = dialog_with_bar(menu.bar, "doomed_bar", false);
  ZamElement *witness = keep(ZamDialog(ZamButton("witness", nullptr)));
  ZamMap(witness);
  ZamShowXY(dialog, 50, 50);
  on_action = [dialog](ZamElement *, int) {
    ZamDestroy(dialog);
    return ZAM_CLOSE;
  };
  PostMessageA(hwnd(dialog), WM_COMMAND, MAKEWPARAM(13, 0), 0);
  start_watchdog();
  ZamMainLoop();
  EXPECT_EQ(std::vector<std::string>{"action Open 0"}, events);
  EXPECT_EQ(nullptr, ZamGetHandle("doomed_bar"));
  /* Its identifiers are free: a choice sent with one of them finds nothing. */
  events.clear();
  SendMessageA(hwnd(witness), WM_COMMAND, MAKEWPARAM(13, 0), 0);
  EXPECT_TRUE(events.empty());
}

/* The same from a popup menu owned by the dialog that the choice
 * destroys. */
TEST_F(MenuTest, PopupActionMayDestroyItsOwnerDialog) {
  ZamElement *dialog = ZamDialog(ZamButton("OK", nullptr));
  ZamSetAttribute(dialog, "TITLE", "owner");
  show_in_front(dialog);
  ZamElement *popup = ZamMenu(item("Close owner"), nullptr);
  on_action = [dialog](ZamElement *, int) {
    ZamDestroy(dialog);
    return ZAM_DEFAULT;
  };
  guard_popup();
  press({VK_DOWN, VK_RETURN});
  EXPECT_EQ(0, ZamPopup(popup, 100, 100));
  EXPECT_EQ(std::vector<std::string>{"action Close owner 0"}, events);
  ZamDestroy(popup);
}
