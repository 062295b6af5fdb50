/* ZamListDialog answered with real keys and mouse input: the item chosen,
 * the start selection, double clicks, the marks of a multiple-selection
 * list (rewritten also after a cancel), the button titles of each
 * language, and the handle names gone after the call. */
#include "attributes.h"
#include "dialogs_test_fixture.h"

namespace {

class ListDialogTest : public DialogTest {};

typedef std::function<bool(void)> Step;

ZamElement *shown_list(void) {
  ZamElement *outer = ZamNextChild(ZamDialogOf(ZamGetHandle("ZamListOkButton")), nullptr);
  return ZamNextChild(outer, nullptr);
}

/* The centre of a 1-based item of the shown list, on the screen. */
POINT item_point(int item) {
  HWND list = hwnd(shown_list());
  RECT rect = {0, 0, 0, 0};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(item - 1), reinterpret_cast<LPARAM>(&rect));
  POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ClientToScreen(list, &point);
  return point;
}

/* Clicks (count each) on the items, one after the other at once. */
Step click_items(std::vector<int> items, int count, bool with_control = false) {
  return [items, count, with_control] {
    std::vector<INPUT> inputs;
    if (with_control) inputs.push_back(key_input(VK_CONTROL, false));
    for (int item : items) {
      for (const INPUT &input : clicks_at(item_point(item), count)) inputs.push_back(input);
    }
    if (with_control) inputs.push_back(key_input(VK_CONTROL, true));
    send(inputs);
    return true;
  };
}

Step until_current(int item) {
  return [item] { return SendMessageA(hwnd(shown_list()), LB_GETCURSEL, 0, 0) == item - 1; };
}

Step until_marked(int item) {
  return [item] { return SendMessageA(hwnd(shown_list()), LB_GETSEL, static_cast<WPARAM>(item - 1), 0) > 0; };
}

std::vector<std::string> numbered_items(int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) items.push_back("item " + std::to_string(i));
  return items;
}

struct Seen {
  std::string title, confirm, cancel, size;
  int count = -1;
  std::vector<int> selected;
  FrameStyle frame = {true, true, true};
};

/* What the shown list dialog looks like: its title, buttons, visible size,
 * item count and selected items (1-based). */
Step look(Seen &seen) {
  return note([&seen] {
    ZamElement *list = shown_list();
    seen.title = text_of(ZamDialogOf(list));
    seen.frame = frame_style(hwnd(ZamDialogOf(list)));
    seen.confirm = text_of(ZamGetHandle("ZamListOkButton"));
    seen.cancel = text_of(ZamGetHandle("ZamListCancelButton"));
    /* As the dialog set it: reading "SIZE" back gives the laid-out size. */
    const char *size = env_get_attribute(list, "SIZE");
    seen.size = size ? size : "(null)";
    seen.count = static_cast<int>(SendMessageA(hwnd(list), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < seen.count; ++i) {
      if (SendMessageA(hwnd(list), LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) seen.selected.push_back(i + 1);
    }
  });
}

Step in_front(void) { return until_in_front("ZamListOkButton"); }

struct PickCase {
  const char *what;
  const char *language;
  int count;
  int initial;
  int columns, lines;
  std::vector<Step> user; /* after the look at the dialog */
  int result;
  std::string size;
  int shown_count;
  int start_item;
  const char *confirm, *cancel;
};

/* Type 1: one item chosen by Enter, a click on the confirm button or a
 * double click; Escape cancels; two single clicks on different items leave
 * it open. */
TEST_F(ListDialogTest, PickOneItem) {
  const PickCase cases[] = {
      {"initial 0 starts on the first item, Enter confirms it",
       "PORTUGUESE",
       4,
       0,
       10,
       1,
       {input(key_press(VK_RETURN))},
       0,
       "50x16",
       4,
       1,
       "Confirma",
       "Cancela"},
      {"Escape cancels", "ENGLISH", 4, 3, 12, 4, {input(key_press(VK_ESCAPE))}, -1, "60x40", 4, 3, "OK", "Cancel"},
      {"999 items at most, initial past them is the first, a clicked item confirmed with the button",
       "ENGLISH",
       1001,
       1000,
       8,
       6,
       {click_items({2}, 1), until_current(2), click_named("ZamListOkButton")},
       1,
       "40x58",
       999,
       1,
       "OK",
       "Cancel"},
      {"a double click chooses the item and closes",
       "PORTUGUESE",
       4,
       2,
       10,
       4,
       {click_items({3}, 2)},
       2,
       "50x40",
       4,
       2,
       "Confirma",
       "Cancela"},
      {"single clicks on two items in a row do not close",
       "PORTUGUESE",
       4,
       1,
       10,
       4,
       {click_items({2, 4}, 1), until_current(4), input(key_press(VK_RETURN))},
       3,
       "50x40",
       4,
       1,
       "Confirma",
       "Cancela"},
  };
  for (const PickCase &c : cases) {
    SCOPED_TRACE(c.what);
    ZamSetLanguage(c.language);
    const std::vector<std::string> texts = numbered_items(c.count);
    std::vector<const char *> items;
    for (const std::string &text : texts) items.push_back(text.c_str());
    Seen seen;
    std::vector<Step> steps = {in_front(), look(seen)};
    steps.insert(steps.end(), c.user.begin(), c.user.end());
    UserScript script(steps);
    EXPECT_EQ(c.result, ZamListDialog(1, "Pick", c.count, items.data(), c.initial, c.columns, c.lines, nullptr));
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.gave_up);
    EXPECT_EQ("Pick", seen.title);
    EXPECT_EQ(c.confirm, seen.confirm);
    EXPECT_EQ(c.cancel, seen.cancel);
    EXPECT_EQ(c.size, seen.size);
    EXPECT_EQ(c.shown_count, seen.count);
    EXPECT_EQ(std::vector<int>{c.start_item}, seen.selected);
    EXPECT_TRUE((FrameStyle{false, false, false}) == seen.frame) << "not resizable, no boxes";
    EXPECT_EQ(nullptr, ZamGetHandle("ZamListOkButton"));
    EXPECT_EQ(nullptr, ZamGetHandle("ZamListCancelButton"));
  }
}

struct MarksCase {
  const char *what;
  std::vector<Step> user;
  int result;
  std::vector<int> marks;
};

/* Type 2: marks 1, 0, 1 start selected; whatever the user leaves selected
 * comes back in marks, also when the dialog is cancelled. */
TEST_F(ListDialogTest, PickSeveralItems) {
  const MarksCase cases[] = {
      {"Ctrl+click adds the second item, Escape cancels",
       {click_items({2}, 1, true), until_marked(2), input(key_press(VK_ESCAPE))},
       -1,
       {1, 1, 1}},
      {"a plain click keeps only the second item, the confirm button",
       {click_items({2}, 1), until_current(2), click_named("ZamListOkButton")},
       1,
       {0, 1, 0}},
  };
  const char *items[] = {"Bold", "Italic", "Underline"};
  for (const MarksCase &c : cases) {
    SCOPED_TRACE(c.what);
    int marks[3] = {1, 0, 1};
    Seen seen;
    std::vector<Step> steps = {in_front(), look(seen)};
    steps.insert(steps.end(), c.user.begin(), c.user.end());
    UserScript script(steps);
    EXPECT_EQ(c.result, ZamListDialog(2, "Styles", 3, items, 1, 10, 3, marks));
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.gave_up);
    EXPECT_EQ((std::vector<int>{1, 3}), seen.selected);
    EXPECT_EQ(c.marks, std::vector<int>(marks, marks + 3));
    EXPECT_EQ(nullptr, ZamGetHandle("ZamListOkButton"));
  }
}

TEST_F(ListDialogTest, NothingToListShowsNothing) {
  const char *items[] = {"a"};
  EXPECT_EQ(-1, ZamListDialog(1, "t", 1, nullptr, 1, 5, 1, nullptr));
  EXPECT_EQ(-1, ZamListDialog(1, "t", 0, items, 1, 5, 1, nullptr));
  EXPECT_EQ(-1, ZamListDialog(3, "t", 1, items, 1, 5, 1, nullptr));
}

}  // namespace
