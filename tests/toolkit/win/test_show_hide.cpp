/* Showing, popping up and hiding dialogs under the real message loop:
 * placement by position codes, the count of visible dialogs, the dialogs a
 * popup disables and re-enables, and popups ended, nested or destroyed from
 * inside their loop. Hiding a shown window is slow without a window manager,
 * so each test shows as few dialogs as it can. */
#include <functional>
#include <string>
#include <vector>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

std::vector<std::string> events;
std::function<int(void)> on_timer;
std::function<int(void)> on_button;

int show_cb(ZamElement *, int state) {
  events.push_back("show " + std::to_string(state));
  return ZAM_DEFAULT;
}

int canvas_resizes = 0;
int resize_cb(ZamElement *, int, int) {
  ++canvas_resizes;
  return ZAM_DEFAULT;
}

int timer_cb(ZamElement *timer) {
  ZamSetAttribute(timer, "RUN", "NO");
  /* A copy: the callback may replace on_timer while it runs. */
  std::function<int(void)> callback = on_timer;
  return callback ? callback() : ZAM_DEFAULT;
}

int button_cb(ZamElement *) { return on_button ? on_button() : ZAM_DEFAULT; }

bool enabled(ZamElement *dialog) { return IsWindowEnabled(hwnd(dialog)) != 0; }
bool visible(ZamElement *dialog) { return IsWindowVisible(hwnd(dialog)) != 0; }

RECT screen_rect(void) {
  RECT screen;
  GetWindowRect(GetDesktopWindow(), &screen);
  return screen;
}

}  // namespace

class ShowHideTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    events.clear();
    on_timer = nullptr;
    on_button = nullptr;
  }
  void TearDown() override {
    if (timer) ZamDestroy(timer);
    DialogTest::TearDown();
  }
  /* A titled dialog of fixed client size holding one button. */
  ZamElement *new_dialog(const char *title, bool kept = true, ZamElement *below = nullptr) {
    ZamElement *button = ZamButton("OK", nullptr);
    ZamSetCallback(button, "ACTION", button_cb);
    ZamElement *dialog = ZamDialog(below ? ZamVbox(button, below, nullptr) : button);
    ZamSetAttribute(dialog, "TITLE", title);
    ZamSetAttribute(dialog, "RASTERSIZE", "200x100");
    if (kept) keep(dialog);
    ZamMap(dialog);
    return dialog;
  }
  /* Starts a one-shot timer whose callback is on_timer. */
  void start_timer(void) {
    if (!timer) {
      timer = ZamTimer();
      ZamSetAttribute(timer, "TIME", "10");
      ZamSetCallback(timer, "ACTION_CB", timer_cb);
    }
    ZamSetAttribute(timer, "RUN", "YES");
  }
  /* What a user's click on the dialog's button makes Windows send. */
  static void post_click(ZamElement *dialog) {
    HWND button = hwnd(dialog->first_child);
    PostMessageA(hwnd(dialog), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  }
  ZamElement *timer = nullptr;
};

TEST_F(ShowHideTest, NullElements) {
  EXPECT_EQ(1, ZamShowXY(nullptr, 0, 0));
  EXPECT_EQ(1, ZamShow(nullptr));
  EXPECT_EQ(1, ZamHide(nullptr));
  EXPECT_EQ(1, ZamPopup(nullptr, 0, 0));
  EXPECT_EQ(1, ZamPopup(ZamButton("not a dialog", nullptr), 0, 0));
}

/* One dialog, shown once and moved by each code while visible: the count
 * stays at one and every show raises "SHOW_CB". */
TEST_F(ShowHideTest, PositionCodesPlaceTheWholeWindow) {
  ZamElement *canvas = ZamCanvas(nullptr);
  ZamSetCallback(canvas, "RESIZE_CB", reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(resize_cb)));
  ZamElement *dialog = new_dialog("placed", true, canvas);
  canvas_resizes = 0;
  ZamSetCallback(dialog, "SHOW_CB", reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(show_cb)));
  const RECT screen = screen_rect();
  const int width = border_width(dialog) + 200;
  const int height = decoration_height(dialog) + 100;
  const int screen_width = screen.right - screen.left;
  const int screen_height = screen.bottom - screen.top;
  SetCursorPos(33, 44);
  POINT pointer;
  GetCursorPos(&pointer);
  struct Case {
    int x, y, left, top;
  } cases[] = {
      {ZAM_CENTER, ZAM_CENTER, (screen_width - width) / 2, (screen_height - height) / 2},
      {ZAM_RIGHT, ZAM_TOP, screen_width - width, 0},
      {ZAM_LEFT, ZAM_BOTTOM, 0, screen_height - height},
      {ZAM_CURRENT, ZAM_CURRENT, (screen_width - width) / 2, (screen_height - height) / 2},
      {ZAM_MOUSEPOS, ZAM_MOUSEPOS, pointer.x, pointer.y},
      {17, 29, 17, 29},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(0, ZamShowXY(dialog, c.x, c.y));
    RECT rect;
    GetWindowRect(hwnd(dialog), &rect);
    EXPECT_EQ(c.left, rect.left);
    EXPECT_EQ(c.top, rect.top);
    EXPECT_EQ(width, rect.right - rect.left);
    EXPECT_EQ(height, rect.bottom - rect.top);
    EXPECT_EQ(1, visible_dialog_count);
  }
  EXPECT_EQ(std::vector<std::string>(6, "show 0"), events);
  /* Each show gives the canvas its "RESIZE_CB" again. */
  EXPECT_EQ(6, canvas_resizes);

  /* "FULLSCREEN" leaves the geometry to itself. */
  ZamSetAttribute(dialog, "FULLSCREEN", "YES");
  ZamShowXY(dialog, ZAM_RIGHT, ZAM_BOTTOM);
  RECT rect;
  GetWindowRect(hwnd(dialog), &rect);
  EXPECT_EQ(screen.left, rect.left);
  EXPECT_EQ(screen.top, rect.top);
  EXPECT_EQ(screen.right, rect.right);
  ZamSetAttribute(dialog, "FULLSCREEN", "NO");
  GetWindowRect(hwnd(dialog), &rect);
  EXPECT_EQ(17, rect.left);
  EXPECT_EQ(29, rect.top);

  /* "PLACEMENT" is used once: the next show is normal again, restoring. */
  events.clear();
  ZamSetAttribute(dialog, "PLACEMENT", "MAXIMIZED");
  ZamShow(dialog);
  EXPECT_TRUE(IsZoomed(hwnd(dialog)));
  EXPECT_EQ("NORMAL", attribute(dialog, "PLACEMENT"));
  ZamShowXY(dialog, ZAM_CENTER, ZAM_CENTER);
  EXPECT_FALSE(IsZoomed(hwnd(dialog)));
  EXPECT_EQ((std::vector<std::string>{"show 0", "show 1"}), events);
  EXPECT_EQ(1, visible_dialog_count);

  /* "FULL": the client area starts at the screen's corner and spans its
   * width. Its height is cut by the largest window size the system allows
   * for a window with a caption, so it is not compared. */
  ZamSetAttribute(dialog, "PLACEMENT", "FULL");
  ZamShow(dialog);
  EXPECT_EQ("NORMAL", attribute(dialog, "PLACEMENT"));
  RECT client;
  GetClientRect(hwnd(dialog), &client);
  MapWindowPoints(hwnd(dialog), nullptr, reinterpret_cast<POINT *>(&client), 2);
  EXPECT_EQ(screen.left, client.left);
  EXPECT_EQ(screen.top, client.top);
  EXPECT_EQ(screen.right, client.right);

  /* "VISIBLE" goes through the hide: with no dialog left the loop ends. */
  ZamSetAttribute(dialog, "VISIBLE", "NO");
  EXPECT_FALSE(visible(dialog));
  EXPECT_EQ(0, visible_dialog_count);
  EXPECT_EQ(0, ZamMainLoop());
}

/* Every way of ending a popup leaves the owner enabled and the count and the
 * level as before. Inside the loop a timer looks at the state, then ends it. */
TEST_F(ShowHideTest, PopupEndedByEachWayReenablesTheOthers) {
  ZamElement *main_dialog = new_dialog("main");
  ZamElement *popup = new_dialog("popup");
  ZamShowXY(main_dialog, ZAM_LEFT, ZAM_TOP);
  struct Case {
    const char *name;
    std::function<void(void)> end;
  } cases[] = {
      {"button returning ZAM_CLOSE",
       [&] {
         on_button = [] { return ZAM_CLOSE; };
         post_click(popup);
       }},
      {"ZamHide from the timer", [&] { ZamHide(popup); }},
      {"close box without CLOSE_CB", [&] { PostMessageA(hwnd(popup), WM_CLOSE, 0, 0); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    on_timer = [&] {
      events.push_back(std::string("main ") + (enabled(main_dialog) ? "enabled" : "disabled"));
      events.push_back(std::string("popup ") + (enabled(popup) ? "enabled" : "disabled"));
      events.push_back("count " + std::to_string(visible_dialog_count));
      /* a dialog disabled by a popup keeps the level it was disabled at */
      events.push_back("main at " + attribute(main_dialog, "_ZAMWIN_POPUP_LEVEL"));
      /* A popup already running is only shown again. */
      events.push_back("again " + std::to_string(ZamPopup(popup, ZAM_CURRENT, ZAM_CURRENT)));
      c.end();
      return ZAM_DEFAULT;
    };
    start_timer();
    EXPECT_EQ(0, ZamPopup(popup, ZAM_CENTER, ZAM_CENTER));
    EXPECT_EQ((std::vector<std::string>{"main disabled", "popup enabled", "count 2", "main at 1", "again 1"}), events);
    EXPECT_TRUE(enabled(main_dialog));
    EXPECT_FALSE(visible(popup));
    EXPECT_EQ("(null)", attribute(popup, "_ZAMWIN_POPUP"));
    EXPECT_EQ(1, visible_dialog_count);
    EXPECT_EQ("(null)", attribute(main_dialog, "_ZAMWIN_POPUP_LEVEL"));
  }
}

TEST_F(ShowHideTest, NestedPopupsUnwindInOrder) {
  ZamElement *main_dialog = new_dialog("main");
  ZamElement *outer = new_dialog("outer");
  ZamElement *inner = new_dialog("inner");
  ZamShowXY(main_dialog, ZAM_LEFT, ZAM_TOP);
  auto state = [&](const char *when) {
    events.push_back(std::string(when) + (enabled(main_dialog) ? " main on" : " main off") +
                     (enabled(outer) ? " outer on" : " outer off") + " main at " +
                     attribute(main_dialog, "_ZAMWIN_POPUP_LEVEL") + " outer at " +
                     attribute(outer, "_ZAMWIN_POPUP_LEVEL") + " count " + std::to_string(visible_dialog_count));
  };
  on_button = [&] {
    state("inner");
    return ZAM_CLOSE;
  };
  on_timer = [&] {
    state("outer");
    post_click(inner);
    events.push_back("inner returns " + std::to_string(ZamPopup(inner, ZAM_RIGHT, ZAM_BOTTOM)));
    state("back");
    ZamHide(outer);
    return ZAM_DEFAULT;
  };
  start_timer();
  EXPECT_EQ(0, ZamPopup(outer, ZAM_CENTER, ZAM_CENTER));
  state("after");
  EXPECT_EQ((std::vector<std::string>{
                "outer main off outer on main at 1 outer at (null) count 2",
                "inner main off outer off main at 1 outer at 2 count 3",
                "inner returns 0",
                "back main off outer on main at 1 outer at (null) count 2",
                "after main on outer on main at (null) outer at (null) count 1",
            }),
            events);
}

/* An outer popup hidden while an inner one runs: both loops end, and the
 * outer dialog, disabled by the inner one, is enabled again. "LOCKLOOP"
 * keeps the outer loop from ending just because no dialog is left; should it
 * go on, the timer reports that and ends it. */
TEST_F(ShowHideTest, OuterPopupHiddenWhileInnerRuns) {
  ZamSetGlobal("LOCKLOOP", "YES");
  ZamElement *outer = new_dialog("outer");
  ZamElement *inner = new_dialog("inner");
  on_button = [&] {
    ZamHide(outer);
    return ZAM_DEFAULT;
  };
  on_timer = [&] {
    on_timer = [] {
      events.push_back("outer loop still running");
      return ZAM_CLOSE;
    };
    post_click(inner);
    events.push_back("inner returns " + std::to_string(ZamPopup(inner, ZAM_RIGHT, ZAM_BOTTOM)));
    start_timer();
    return ZAM_DEFAULT;
  };
  start_timer();
  EXPECT_EQ(0, ZamPopup(outer, ZAM_CENTER, ZAM_CENTER));
  EXPECT_EQ((std::vector<std::string>{"inner returns 0"}), events);
  EXPECT_FALSE(visible(outer));
  EXPECT_FALSE(visible(inner));
  EXPECT_TRUE(enabled(outer));
  EXPECT_EQ(0, visible_dialog_count);
}

/* The destruction ends the loop, which then leaves the freed dialog alone. */
TEST_F(ShowHideTest, DialogDestroyedInsideItsPopupLoop) {
  ZamElement *main_dialog = new_dialog("main");
  ZamElement *popup = new_dialog("doomed", false);
  ZamShowXY(main_dialog, ZAM_LEFT, ZAM_TOP);
  on_timer = [&] {
    on_timer = [] {
      events.push_back("popup loop still running");
      return ZAM_CLOSE;
    };
    ZamDestroy(popup);
    start_timer();
    return ZAM_DEFAULT;
  };
  start_timer();
  EXPECT_EQ(0, ZamPopup(popup, ZAM_CENTER, ZAM_CENTER));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(enabled(main_dialog));
  EXPECT_EQ(1, visible_dialog_count);
}
