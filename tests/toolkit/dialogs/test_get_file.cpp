/* ZamGetFileSized and ZamGetFile on the real system dialog: the chosen path
 * is written back only when it fits the caller's buffer. */
#include "dialogs_test_fixture.h"

namespace {

class GetFileTest : public DialogTest {};

const char CANARY[] = "canary-canary-!";

/* How the user answers: the text typed and confirmed, or a cancel (null). */
struct GetFileCase {
  const char *what;
  std::string typed; /* empty: cancel */
  bool confirm_new;  /* the system asks before a new file is named */
  size_t size;       /* the buffer's size given to ZamGetFileSized */
  int status;
  bool written; /* the buffer holds the typed path afterwards */
};

TEST_F(GetFileTest, ChosenPathIsWrittenOnlyWhenItFits) {
  std::string folder = test_folder();
  std::string existing = make_file(folder, "one.txt");
  std::string fresh = folder + "not_there.txt";
  DeleteFileA(fresh.c_str());
  /* A path of 200 characters or so: the system dialog of this Wine hangs
   * on typed paths beyond MAX_PATH, so the size rule is shown here with a
   * path just longer than the buffer. */
  std::string long_folder = folder + std::string(150, 'd') + "\\";
  CreateDirectoryA(long_folder.c_str(), nullptr);
  std::string long_path = make_file(long_folder, "long.txt");
  ASSERT_GT(long_path.size(), 180u);

  const GetFileCase cases[] = {
      {"existing file", existing, false, 1024, 0, true},
      {"new file", fresh, true, 1024, 1, true},
      {"cancelled", "", false, 1024, -1, false},
      {"path one byte too long", long_path, false, long_path.size(), -4, false},
      {"path that just fits", long_path, false, long_path.size() + 1, 0, true},
  };
  char current_before[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof current_before, current_before);
  for (const GetFileCase &c : cases) {
    SCOPED_TRACE(c.what);
    std::string pattern = folder + "*.txt";
    std::vector<char> buffer(c.size + sizeof CANARY, 'x');
    std::snprintf(buffer.data(), c.size, "%s", pattern.c_str());
    std::memcpy(buffer.data() + c.size, CANARY, sizeof CANARY);
    std::vector<char> before = buffer;

    std::string shown_folder, shown_filter;
    Answer answer([&](Answer &self) {
      HWND dialog = self.wait_dialog();
      if (!dialog) return;
      char path[MAX_PATH] = "";
      SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof path, reinterpret_cast<LPARAM>(path));
      shown_folder = path;
      shown_filter = window_text(GetDlgItem(dialog, FILTER_COMBO));
      if (c.typed.empty()) {
        press(dialog, IDCANCEL);
        return;
      }
      type_file_name(dialog, c.typed);
      press(dialog, IDOK);
      if (c.confirm_new) {
        HWND question = self.wait_dialog(dialog);
        if (question) press(question, IDYES);
      }
    });
    int status = ZamGetFileSized(buffer.data(), c.size);
    answer.finish();

    EXPECT_EQ(c.status, status);
    EXPECT_EQ(without_last_separator(folder), shown_folder);
    EXPECT_EQ("*.txt", shown_filter);
    if (c.written) {
      EXPECT_STREQ(c.typed.c_str(), buffer.data());
    } else {
      EXPECT_TRUE(std::equal(before.begin(), before.begin() + c.size, buffer.begin())) << "buffer changed";
    }
    EXPECT_EQ(0, std::memcmp(buffer.data() + c.size, CANARY, sizeof CANARY)) << "written past the buffer";
  }
  char current_after[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof current_after, current_after);
  EXPECT_STREQ(current_before, current_after);
}

TEST_F(GetFileTest, RefusesNullAndEmptyBuffers) {
  char buffer[8] = "a\\*.*";
  EXPECT_EQ(-3, ZamGetFile(nullptr));
  EXPECT_EQ(-3, ZamGetFileSized(buffer, 0));
  EXPECT_STREQ("a\\*.*", buffer);
}

}  // namespace
