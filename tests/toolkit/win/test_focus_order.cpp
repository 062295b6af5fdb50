/* The focus order: what can take the focus, the walk forwards with
 * wrap-around, radios contributing their checked toggle, the walk
 * backwards, and a shown dialog's first focus without "STARTFOCUS". */
#include "win_test_fixture.h"

/* Only shown elements can take the focus: each walk runs on a shown
 * dialog. */
class FocusOrderTest : public DialogTest {
 protected:
  ZamElement *shown_dialog_of(ZamElement *child) {
    ZamElement *dialog = dialog_of(child, false);
    ZamShowXY(dialog, 40, 40);
    ZamFlush();
    return dialog;
  }
};

TEST_F(FocusOrderTest, DisabledAndHiddenAreSkippedAndTheWalkWraps) {
  ZamElement *first = ZamButton("1", nullptr);
  ZamElement *second = ZamButton("2", nullptr);
  ZamElement *disabled = ZamText(nullptr);
  ZamElement *hidden = ZamButton("h", nullptr);
  ZamElement *dialog = shown_dialog_of(ZamHbox(first, second, disabled, ZamLabel("l"), ZamFill(), hidden, nullptr));
  ZamSetAttribute(disabled, "ACTIVE", "NO");
  ZamSetAttribute(hidden, "VISIBLE", "NO");
  EXPECT_EQ(first, first_focusable(dialog));
  EXPECT_EQ(second, next_focusable(first));
  EXPECT_EQ(first, next_focusable(second));
  EXPECT_EQ(second, ZamFocusPrevious(first));
  EXPECT_EQ(hwnd(second), GetFocus());
  EXPECT_EQ(first, ZamFocusPrevious(second));
  EXPECT_EQ(second, ZamFocusNext(first));
  EXPECT_EQ(hwnd(second), GetFocus());
}

TEST_F(FocusOrderTest, RadioContributesItsCheckedToggle) {
  ZamElement *before = ZamButton("b", nullptr);
  ZamElement *toggles[3] = {ZamToggle("t1", nullptr), ZamToggle("t2", nullptr), ZamToggle("t3", nullptr)};
  ZamElement *after = ZamButton("a", nullptr);
  ZamElement *radio = ZamRadio(ZamVbox(toggles[0], toggles[1], toggles[2], nullptr));
  ZamElement *dialog = shown_dialog_of(ZamVbox(before, ZamFrame(radio), after, nullptr));
  ZamSetAttribute(toggles[1], "VALUE", "ON");
  ASSERT_STREQ("ON", ZamGetAttribute(toggles[1], "VALUE"));
  EXPECT_EQ(toggles[1], next_focusable(before));
  EXPECT_EQ(after, next_focusable(toggles[1]));
  EXPECT_EQ(before, next_focusable(after));
  EXPECT_EQ(toggles[1], ZamFocusPrevious(after));
  EXPECT_EQ(before, first_focusable(dialog));
}

TEST_F(FocusOrderTest, NothingFocusable) {
  ZamElement *label = ZamLabel("only a label");
  ZamElement *dialog = dialog_of(ZamVbox(label, nullptr));
  EXPECT_EQ(nullptr, first_focusable(dialog));
  EXPECT_EQ(nullptr, next_focusable(label));
  EXPECT_EQ(nullptr, ZamFocusNext(label));
  EXPECT_EQ(nullptr, ZamFocusPrevious(label));
  EXPECT_EQ(nullptr, ZamFocusNext(nullptr));
}

/* Without "STARTFOCUS" a shown dialog gives the focus to its first
 * focusable element. */
TEST_F(FocusOrderTest, ShownDialogFocusesTheFirstInOrder) {
  ZamElement *label = ZamLabel("name");
  ZamElement *text = ZamText(nullptr);
  ZamElement *button = ZamButton("ok", nullptr);
  shown_dialog_of(ZamVbox(label, text, button, nullptr));
  EXPECT_EQ(hwnd(text), GetFocus());
}
