/* The "filedlg" element on the real system dialogs: its input attributes
 * reach the dialog, its output attributes tell what the user chose. */
#include "dialogs_test_fixture.h"

namespace {

// Each test starts with a folder holding one.txt and two.txt and a new "filedlg" element pointed
// at that folder; TearDown destroys the element.
class FileDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    folder = test_folder();
    one = make_file(folder, "one.txt");
    two = make_file(folder, "two.txt");
    element = ZamFileDlg();
    ASSERT_NE(nullptr, element);
    ZamStoreAttribute(element, "DIRECTORY", folder.c_str());
  }
  void TearDown() override {
    ZamDestroy(element);
    DialogTest::TearDown();
  }
  std::string folder, one, two;
  ZamElement *element = nullptr;
};

TEST_F(FileDialogTest, SaveWithNewNameIsStatusOneOwnedAndPlaced) {
  std::string fresh = folder + "fresh.txt";
  // Removed first so the name is new, which is what makes STATUS "1" and FILEEXIST "NO".
  DeleteFileA(fresh.c_str());
  ZamSetAttribute(element, "DIALOGTYPE", "SAVE");
  ZamSetAttribute(element, "TITLE", "Save it");
  ZamElement *owner = dialog_of(ZamLabel("owner"));
  ZamSetHandle("file_owner", owner);
  ZamSetAttribute(element, "PARENTDIALOG", "file_owner");
  RECT rect = {};
  std::string title;
  HWND owner_seen = nullptr;
  // The answer acts on the system dialog while ZamPopup waits; if no dialog appears it does
  // nothing and the checks below fail.
  Answer answer([&](Answer &self) {
    HWND dialog = self.wait_dialog();
    if (!dialog) return;
    GetWindowRect(dialog, &rect);
    title = window_text(dialog);
    owner_seen = GetWindow(dialog, GW_OWNER);
    type_file_name(dialog, "fresh.txt");
    press(dialog, IDOK);
  });
  // The x and y given to ZamPopup become the dialog's top-left corner on the screen, 30 and 40
  // here.
  EXPECT_EQ(0, ZamPopup(element, 30, 40));
  answer.finish();
  EXPECT_EQ("Save it", title);
  EXPECT_EQ(hwnd(owner), owner_seen);
  EXPECT_EQ(30, rect.left);
  EXPECT_EQ(40, rect.top);
  EXPECT_EQ("1", attribute(element, "STATUS"));
  EXPECT_EQ("NO", attribute(element, "FILEEXIST"));
  EXPECT_EQ(fresh, attribute(element, "VALUE"));
}

// FILTERUSED counts from 1: "2" opens the list on index 1 ("All"), and picking index 2 is reported
// as "3".
TEST_F(FileDialogTest, ExtendedFilterStartsAtFilterUsedAndReportsTheLastOne) {
  ZamSetAttribute(element, "EXTFILTER", "Texts|*.txt|All|*.*|Pictures|*.bmp");
  ZamSetAttribute(element, "FILTERUSED", "2");
  int shown_index = -1;
  std::string shown_text;
  Answer answer([&](Answer &self) {
    HWND dialog = self.wait_dialog();
    if (!dialog) return;
    HWND filters = GetDlgItem(dialog, FILTER_COMBO);
    shown_index = static_cast<int>(SendMessageA(filters, CB_GETCURSEL, 0, 0));
    shown_text = window_text(filters);
    /* The user picks the third filter from the list: the selection changes
     * and the choice is confirmed as the list closes. */
    SendMessageA(filters, CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL sent by a program sends no notification, so the two notifications a user's pick
    // would cause are posted by hand.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(FILTER_COMBO, CBN_SELCHANGE), reinterpret_cast<LPARAM>(filters));
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(FILTER_COMBO, CBN_SELENDOK), reinterpret_cast<LPARAM>(filters));
    type_file_name(dialog, "one.txt");
    press(dialog, IDOK);
  });
  ZamPopup(element, ZAM_CENTER, ZAM_CENTER);
  answer.finish();
  EXPECT_EQ(1, shown_index);
  EXPECT_EQ("All", shown_text);
  EXPECT_EQ("3", attribute(element, "FILTERUSED"));
  EXPECT_EQ("0", attribute(element, "STATUS"));
  EXPECT_EQ("YES", attribute(element, "FILEEXIST"));
  EXPECT_EQ(one, attribute(element, "VALUE"));
}

/* Several files: the folder and each name, each followed by "|". */
TEST_F(FileDialogTest, MultipleFilesAreJoinedWithBars) {
  std::vector<std::string> long_names;
  // Names of 105 or 106 characters each; twelve of them joined with bars come to well over 1024
  // characters.
  for (int i = 0; i < 12; ++i) long_names.push_back(std::string(100, 'n') + std::to_string(i) + ".txt");
  struct Case {
    const char *what;
    std::vector<std::string> names;
  } cases[] = {{"two files", {"one.txt", "two.txt"}}, {"over 1024 characters", long_names}};
  ZamSetAttributes(element, "MULTIPLEFILES=YES");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Expected VALUE: the folder without its last separator, then each name, each followed by "|".
    std::string typed, expected = without_last_separator(folder) + "|";
    for (const std::string &name : c.names) {
      make_file(folder, name);
      // Each name goes in quotes, separated by spaces, in the file name box.
      typed += "\"" + name + "\" ";
      expected += name + "|";
    }
    Answer answer([&](Answer &self) {
      HWND dialog = self.wait_dialog();
      if (!dialog) return;
      type_file_name(dialog, typed);
      press(dialog, IDOK);
    });
    ZamPopup(element, ZAM_CENTER, ZAM_CENTER);
    answer.finish();
    EXPECT_EQ(expected, attribute(element, "VALUE"));
    EXPECT_EQ("0", attribute(element, "STATUS"));
  }
  EXPECT_GT(attribute(element, "VALUE").size(), 1024u);
}

std::vector<std::string> &file_calls(void) {
  static std::vector<std::string> calls;
  return calls;
}
// Atomic because the answering code polls it while the callback counts.
std::atomic<int> refused_count{0};

// Notes every call as "status file"; only "OK" is refused, with ZAM_IGNORE, and every other status
// gets ZAM_DEFAULT.
int refuse_ok(ZamElement *, const char *file, const char *status) {
  file_calls().push_back(std::string(status) + " " + (file ? file : "(null)"));
  if (std::strcmp(status, "OK") != 0) return ZAM_DEFAULT;
  ++refused_count;
  return ZAM_IGNORE;
}

TEST_F(FileDialogTest, FileCallbackRefusingOkKeepsTheDialogOpen) {
  file_calls().clear();
  refused_count = 0;
  // The callback is cast through a plain function pointer to the toolkit's callback type.
  ZamSetCallback(element, "FILE_CB", reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(refuse_ok)));
  bool open_after_refusal = false;
  Answer answer([&](Answer &self) {
    HWND dialog = self.wait_dialog();
    if (!dialog) return;
    type_file_name(dialog, "one.txt");
    press(dialog, IDOK);
    while (refused_count == 0 && IsWindow(dialog)) Sleep(10);
    /* Answered once the dialog has handled the press to its end. */
    SendMessageA(dialog, WM_NULL, 0, 0);
    open_after_refusal = IsWindow(dialog) && IsWindowVisible(dialog);
    press(dialog, IDCANCEL);
  });
  ZamPopup(element, ZAM_CENTER, ZAM_CENTER);
  answer.finish();
  EXPECT_TRUE(open_after_refusal);
  EXPECT_EQ(1, refused_count.load());
  // After the cancel, STATUS is -1 and VALUE and FILEEXIST are unset.
  EXPECT_EQ("-1", attribute(element, "STATUS"));
  EXPECT_EQ("(null)", attribute(element, "VALUE"));
  EXPECT_EQ("(null)", attribute(element, "FILEEXIST"));
  ASSERT_FALSE(file_calls().empty());
  // INIT comes first and FINISH last, both with no file; somewhere in between is the refused OK
  // with the full path of one.txt.
  EXPECT_EQ("INIT (null)", file_calls().front());
  EXPECT_EQ("FINISH (null)", file_calls().back());
  EXPECT_NE(file_calls().end(), std::find(file_calls().begin(), file_calls().end(), "OK " + one));
}

// What a single PAINT call saw: whether PREVIEWDC was set, and the preview size.
struct PreviewPaint {
  bool had_dc;
  int width, height;
};
std::vector<PreviewPaint> &preview_paints(void) {
  static std::vector<PreviewPaint> paints;
  return paints;
}

std::atomic<int> paint_count{0};

// Records only PAINT calls; every status gets ZAM_DEFAULT.
int record_paint(ZamElement *element, const char *, const char *status) {
  if (std::strcmp(status, "PAINT") == 0) {
    ++paint_count;
    preview_paints().push_back({ZamGetAttribute(element, "PREVIEWDC") != nullptr, ZamGetInt(element, "PREVIEWWIDTH"),
                                ZamGetInt(element, "PREVIEWHEIGHT")});
  }
  return ZAM_DEFAULT;
}

/* The test program carries "zamPreviewDlg": its area is painted through
 * "FILE_CB" and follows the dialog's width. */
TEST_F(FileDialogTest, PreviewIsPaintedAndFollowsTheWidth) {
  preview_paints().clear();
  ZamSetAttribute(element, "SHOWPREVIEW", "YES");
  ZamSetCallback(element, "FILE_CB", reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(record_paint)));
  paint_count = 0;
  int paints_before_resize = 0;
  int paints_after_resize = 0;
  Answer answer([&](Answer &self) {
    HWND dialog = self.wait_dialog();
    if (!dialog) return;
    /* Painting waits for an empty queue: the answer waits for it too. */
    auto wait_paint_beyond = [&](int count) {
      // Waits up to 500 rounds of 10 ms for the count to pass the given one, or until the dialog
      // closes.
      for (int round = 0; round < 500 && paint_count <= count && IsWindow(dialog); ++round) Sleep(10);
      return paint_count.load();
    };
    paints_before_resize = wait_paint_beyond(0);
    /* The user drags the right border 100 pixels further out. */
    RECT rect;
    GetWindowRect(dialog, &rect);
    SetWindowPos(dialog, nullptr, 0, 0, rect.right - rect.left + 100, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    paints_after_resize = wait_paint_beyond(paints_before_resize);
    press(dialog, IDCANCEL);
  });
  ZamPopup(element, ZAM_CENTER, ZAM_CENTER);
  answer.finish();
  EXPECT_EQ("-1", attribute(element, "STATUS"));
  ASSERT_FALSE(preview_paints().empty());
  const PreviewPaint &first = preview_paints().front();
  EXPECT_TRUE(first.had_dc);
  EXPECT_GT(first.width, 0);
  EXPECT_GT(first.height, 0);
  // The preview grows by the same 100 pixels the dialog was widened by.
  EXPECT_EQ(first.width + 100, ZamGetInt(element, "PREVIEWWIDTH"));
  // PREVIEWDC is set during a paint and unset once the dialog is gone.
  EXPECT_EQ("(null)", attribute(element, "PREVIEWDC"));
  EXPECT_GT(paints_before_resize, 0);
  EXPECT_GT(paints_after_resize, paints_before_resize);
}

// The folder browser starts on the Windows folder: OK returns it with STATUS "0", and a cancel
// gives "-1" and no VALUE.
TEST_F(FileDialogTest, FolderBrowserPreselectsDirectoryAndCancels) {
  char windows[MAX_PATH] = "";
  GetWindowsDirectoryA(windows, sizeof windows);
  ZamSetAttribute(element, "DIALOGTYPE", "DIR");
  ZamStoreAttribute(element, "DIRECTORY", windows);
  struct Case {
    const char *what;
    int button;
    const char *status;
    std::string value;
  } cases[] = {{"chosen", IDOK, "0", windows}, {"cancelled", IDCANCEL, "-1", "(null)"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    RECT rect = {};
    Answer answer([&](Answer &self) {
      HWND dialog = self.wait_dialog();
      if (!dialog) return;
      GetWindowRect(dialog, &rect);
      press(dialog, c.button);
    });
    // Placed like the file dialogs: top-left corner at 50 and 60.
    ZamPopup(element, 50, 60);
    answer.finish();
    EXPECT_EQ(50, rect.left);
    EXPECT_EQ(60, rect.top);
    EXPECT_EQ(c.status, attribute(element, "STATUS"));
    EXPECT_EQ(c.value, attribute(element, "VALUE"));
  }
}

}  // namespace
