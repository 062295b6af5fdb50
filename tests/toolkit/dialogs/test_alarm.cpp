/* ZamAlarm: lines, buttons and results, answered through the real alarm
 * window from a timer that runs inside the alarm's own loop. */
#include <functional>

#include "dialogs_test_fixture.h"

namespace {

class AlarmTest : public DialogTest {};

std::function<void(void)> &timer_action(void) {
  static std::function<void(void)> action;
  return action;
}

void CALLBACK run_timer_action(HWND, UINT, UINT_PTR identifier, DWORD) {
  KillTimer(nullptr, identifier);
  std::function<void(void)> action = timer_action();
  timer_action() = nullptr;
  if (action) action();
}

/* Runs the action on the toolkit's thread once the alarm's loop runs. */
void when_shown(std::function<void(void)> action) {
  timer_action() = std::move(action);
  SetTimer(nullptr, 0, 50, run_timer_action);
}

std::vector<ZamElement *> children(ZamElement *parent) {
  std::vector<ZamElement *> list;
  for (ZamElement *child = ZamNextChild(parent, nullptr); child; child = ZamNextChild(parent, child))
    list.push_back(child);
  return list;
}

/* The lines of the alarm: each a horizontal box of a fill, a label and a
 * fill, in the second child of the content box. */
std::vector<std::string> alarm_lines(ZamElement *dialog) {
  std::vector<std::string> lines;
  std::vector<ZamElement *> content = children(ZamNextChild(dialog, nullptr));
  if (content.size() != 4) return lines;
  for (ZamElement *line : children(content[1])) {
    std::vector<ZamElement *> parts = children(line);
    lines.push_back(parts.size() == 3 ? attribute(parts[1], "TITLE") : "(not a centred line)");
  }
  return lines;
}

int window_width(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect.right - rect.left;
}

/* What the user does in the alarm, on its real window. */
enum class Press { RightButton, Escape, Enter, CloseBox };

void do_press(Press press, HWND dialog, HWND right_button) {
  switch (press) {
    case Press::RightButton:
      PostMessageA(GetParent(right_button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(right_button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(right_button));
      break;
    case Press::Escape:
    case Press::Enter: {
      HWND focus = GetFocus();
      WPARAM key = press == Press::Escape ? VK_ESCAPE : VK_RETURN;
      PostMessageA(focus ? focus : dialog, WM_KEYDOWN, key, 1);
      break;
    }
    case Press::CloseBox: PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); break;
  }
}

struct AlarmCase {
  const char *what;
  const char *message;
  Press press;
  int result;
  std::vector<std::string> lines;
};

/* Button 1 and button 3 only: two buttons of one width; the right-hand one
 * is button 3, which is also Escape's; Enter is button 1's. */
TEST_F(AlarmTest, ButtonsLinesAndResults) {
  const AlarmCase cases[] = {
      {"right-hand button", "a\n\nb", Press::RightButton, 3, {"a", "", "b"}},
      {"escape", "one line\n", Press::Escape, 3, {"one line"}},
      {"enter", "", Press::Enter, 1, {}},
      {"close box", "x\ny", Press::CloseBox, 0, {"x", "y"}},
  };
  for (const AlarmCase &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines;
    size_t button_count = 0;
    int width1 = -1, width3 = -2;
    bool has_button2 = true;
    std::string title;
    when_shown([&] {
      ZamElement *button1 = ZamGetHandle("ZamAlarmButton1");
      ZamElement *button3 = ZamGetHandle("ZamAlarmButton3");
      if (!button1 || !button3) return;
      has_button2 = ZamGetHandle("ZamAlarmButton2") != nullptr;
      ZamElement *dialog = ZamDialogOf(button1);
      title = text_of(dialog);
      lines = alarm_lines(dialog);
      for (ZamElement *child : children(ZamGetParent(button1))) {
        if (std::strcmp(ZamGetClassName(child), "button") == 0) ++button_count;
      }
      width1 = window_width(hwnd(button1));
      width3 = window_width(hwnd(button3));
      do_press(c.press, hwnd(dialog), hwnd(button3));
    });
    EXPECT_EQ(c.result, ZamAlarm("Question", c.message, "Go", nullptr, "Cancel everything now"));
    EXPECT_EQ("Question", title);
    EXPECT_EQ(c.lines, lines);
    EXPECT_EQ(2u, button_count);
    EXPECT_FALSE(has_button2);
    EXPECT_EQ(width3, width1);
    EXPECT_EQ(nullptr, ZamGetHandle("ZamAlarmButton1"));
    EXPECT_EQ(nullptr, ZamGetHandle("ZamAlarmButton3"));
  }
}

TEST_F(AlarmTest, NoFirstButtonShowsNothing) {
  EXPECT_EQ(0, ZamAlarm("t", "m", nullptr, "b2", "b3"));
  EXPECT_EQ(nullptr, ZamGetHandle("ZamAlarmButton2"));
}

}  // namespace
