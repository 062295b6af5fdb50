/* ZamDataEntry answered with real keys and mouse input: each field's final
 * text comes back as a new string, confirmed or cancelled; "NC" limits
 * what a field takes. */
#include <cstdlib>

#include "dialogs_test_fixture.h"

namespace {

// Each test gets the fixture's setup; no members of its own.
class DataEntryTest : public DialogTest {};

// A script step: the last step below returns false while the fields still hold their starting
// texts, and true once the typing shows.
typedef std::function<bool(void)> Step;

// One run of the dialog: the user steps come after the dialog is looked at, result 1 means Enter
// confirms and anything else means the cancel button is clicked, values are the expected final
// texts, and confirm and cancel are the button titles expected in that language.
struct EntryCase {
  const char *what;
  const char *language;
  std::vector<Step> user;
  int result;
  std::vector<std::string> values;
  const char *confirm, *cancel;
};

/* Two fields, "Ann" (10 characters at most) and "x" (3 at most), in a
 * dialog owned by the one the global "PARENTDIALOG" names. */
TEST_F(DataEntryTest, FinalTextsComeBackAsNewStrings) {
  // The owner is named "entry_owner" and that name is put in "PARENTDIALOG", so the check on the
  // owner window shows the dialog took it from the global.
  ZamElement *owner = dialog_of(ZamLabel("owner"));
  ZamSetHandle("entry_owner", owner);
  ZamSetGlobal("PARENTDIALOG", "entry_owner");
  // Moves the caret past the starting text so typing appends: "Ann" plus "ie" gives "Annie"; "x"
  // plus "yz12" is cut to "xyz" by the limit of 3.
  const Step to_end = input(key_press(VK_END));
  const EntryCase cases[] = {
      {"typed into both, Enter confirms",
       "PORTUGUESE",
       {to_end, input(typing("ie")), input(key_press(VK_TAB)), to_end, input(typing("yz12"))},
       1,
       {"Annie", "xyz"},
       "Confirma",
       "Cancela"},
      {"typed, the cancel button", "ENGLISH", {to_end, input(typing("a"))}, -1, {"Anna", "x"}, "OK", "Cancel"},
  };
  // Field by field: the most characters taken, the width in columns, and the label.
  const int max_chars[] = {10, 3};
  const int columns[] = {10, 4};
  const char *prompts[] = {"Name:", "Code:"};
  for (const EntryCase &c : cases) {
    SCOPED_TRACE(c.what);
    ZamSetLanguage(c.language);
    // The caller's own buffers; values[] is overwritten with the strings the dialog hands back.
    char first[] = "Ann", second[] = "x";
    char *values[] = {first, second};
    std::string title, confirm, cancel, typed;
    HWND owner_window = nullptr;
    // Starts all true so that, if the note never runs, the all-false check fails.
    FrameStyle frame = {true, true, true};
    std::vector<std::string> labels;
    std::vector<ZamElement *> fields;
    std::vector<Step> steps = {until_in_front("zamDataEntryOkButton"), note([&] {
                                 ZamElement *ok = ZamGetHandle("zamDataEntryOkButton");
                                 title = text_of(ZamDialogOf(ok));
                                 owner_window = GetWindow(hwnd(ZamDialogOf(ok)), GW_OWNER);
                                 frame = frame_style(hwnd(ZamDialogOf(ok)));
                                 confirm = text_of(ok);
                                 cancel = text_of(ZamGetHandle("zamDataEntryCancelButton"));
                                 /* dialog > outer box > frame > rows > row: label, fill, field */
                                 ZamElement *frame = ZamNextChild(ZamNextChild(ZamDialogOf(ok), nullptr), nullptr);
                                 ZamElement *rows = ZamNextChild(frame, nullptr);
                                 for (ZamElement *row = ZamNextChild(rows, nullptr); row;
                                      row = ZamNextChild(rows, row)) {
                                   ZamElement *label = ZamNextChild(row, nullptr);
                                   labels.push_back(text_of(label));
                                   // The field is the third child of a row: the one after the fill
                                   // that follows the label.
                                   fields.push_back(ZamNextChild(row, ZamNextChild(row, label)));
                                 }
                               })};
    steps.insert(steps.end(), c.user.begin(), c.user.end());
    /* The typing has arrived before the dialog is answered. */
    steps.push_back([&] {
      if (fields.size() != 2) return true;
      return attribute(fields[0], "VALUE") + "|" + attribute(fields[1], "VALUE") != std::string("Ann|x");
    });
    // Confirmed cases end with Enter, cancelled ones with a click on the cancel button.
    steps.push_back(c.result == 1 ? input(key_press(VK_RETURN)) : click_named("zamDataEntryCancelButton"));
    UserScript script(steps);
    // Cancelled still gives back the edited texts: the second case expects "Anna" with -1.
    EXPECT_EQ(c.result, ZamDataEntry(2, max_chars, columns, "Entry", prompts, values));
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.gave_up);
    EXPECT_EQ("Entry", title);
    EXPECT_EQ(hwnd(owner), owner_window);
    EXPECT_TRUE((FrameStyle{false, false, false}) == frame) << "not resizable, no boxes";
    EXPECT_EQ(c.confirm, confirm);
    EXPECT_EQ(c.cancel, cancel);
    EXPECT_EQ((std::vector<std::string>{"Name:", "Code:"}), labels);
    /* New strings, never the caller's own. */
    EXPECT_NE(first, values[0]);
    EXPECT_NE(second, values[1]);
    EXPECT_EQ(c.values, (std::vector<std::string>{values[0], values[1]}));
    EXPECT_EQ("Ann", std::string(first));
    // Only pointers that differ from the caller's buffers are freed.
    if (values[0] != first) std::free(values[0]);
    if (values[1] != second) std::free(values[1]);
    EXPECT_EQ(nullptr, ZamGetHandle("zamDataEntryOkButton"));
    EXPECT_EQ(nullptr, ZamGetHandle("zamDataEntryCancelButton"));
  }
  // Cleared so that later dialogs in the run are not owned by this one.
  ZamSetGlobal("PARENTDIALOG", nullptr);
}

TEST_F(DataEntryTest, NoFieldsShowNothing) {
  const int numbers[] = {5};
  const char *prompts[] = {"p"};
  char *values[] = {nullptr};
  // A count of 0 or a null values array gives -3, and values[0] is left as it was.
  EXPECT_EQ(-3, ZamDataEntry(0, numbers, numbers, "t", prompts, values));
  EXPECT_EQ(-3, ZamDataEntry(1, numbers, numbers, "t", prompts, nullptr));
  EXPECT_EQ(nullptr, values[0]);
}

}  // namespace
