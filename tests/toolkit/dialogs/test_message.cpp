/* ZamMessage and ZamMessageFormat on the system's message box, answered
 * from a helper thread. */
#include "dialogs_test_fixture.h"

namespace {

class MessageTest : public DialogTest {
 protected:
  void TearDown() override {
    ZamSetGlobal("PARENTDIALOG", nullptr);
    DialogTest::TearDown();
  }
};

/* Keeps the longest text among the box's controls (a stdcall function on
 * 32-bit Windows, so not a lambda). */
BOOL CALLBACK keep_longest_text(HWND child, LPARAM data) {
  auto *longest = reinterpret_cast<std::string *>(data);
  int length = GetWindowTextLengthA(child);
  std::string text(length + 1, '\0');
  GetWindowTextA(child, &text[0], length + 1);
  text.resize(std::strlen(text.c_str()));
  if (text.size() > longest->size()) *longest = text;
  return TRUE;
}

/* The longest text among the box's controls: its message. */
std::string box_message(HWND box) {
  std::string longest;
  EnumChildWindows(box, keep_longest_text, reinterpret_cast<LPARAM>(&longest));
  return longest;
}

struct MessageSeen {
  HWND owner = nullptr;
  std::string title, message;
};

/* Reads the next message box and presses its OK button. */
std::function<void(Answer &)> read_and_close(MessageSeen &seen) {
  return [&seen](Answer &self) {
    HWND box = self.wait_dialog();
    if (!box) return;
    seen.owner = GetWindow(box, GW_OWNER);
    seen.title = window_text(box);
    seen.message = box_message(box);
    press(box, IDOK);
  };
}

TEST_F(MessageTest, OwnedByTheParentDialogWhileItIsMapped) {
  ZamElement *owner = dialog_of(ZamLabel("owner"));
  ZamSetHandle("message_owner", owner);
  ZamSetGlobal("PARENTDIALOG", "message_owner");
  MessageSeen seen;
  {
    Answer answer(read_and_close(seen));
    ZamMessage("Note", "Saved.");
  }
  EXPECT_EQ(hwnd(owner), seen.owner);
  EXPECT_EQ("Note", seen.title);
  EXPECT_EQ("Saved.", seen.message);
}

TEST_F(MessageTest, FormattedTextIsShown) {
  MessageSeen seen;
  {
    Answer answer(read_and_close(seen));
    ZamMessageFormat("Sizes", "%d files, %.2f MB", 3, 2.5);
  }
  EXPECT_EQ("Sizes", seen.title);
  EXPECT_EQ("3 files, 2.50 MB", seen.message);
}

/* Text longer than the toolkit's buffer is cut, not written past it. This
 * Wine's message box does not give such a text back through its controls,
 * so only the box itself is checked. */
TEST_F(MessageTest, FormattedTextLongerThanTheBufferStillShowsTheBox) {
  std::string huge(40000, 'w');
  MessageSeen seen;
  {
    Answer answer(read_and_close(seen));
    ZamMessageFormat("Long", "%s%s", huge.c_str(), huge.c_str());
  }
  EXPECT_EQ("Long", seen.title);
}

}  // namespace
