/* The dialog procedure under the real message loop: minimising, restoring,
 * maximising and user resizes, the close box and "CLOSE_CB" (also running a
 * popup), focus and the menu loop, help, the tray icon, wave output,
 * dropped files, MDI activation and control colours, all from the messages
 * Windows sends. */
#include <shlobj.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

std::vector<std::string> events;
std::function<int(ZamElement *)> inside;

/* The element's "NAME" (a test's own attribute) names it in the events. */
std::string name_of(ZamElement *element) {
  const char *name = env_get_attribute(element, "NAME");
  return name ? name : "?";
}

int show_cb(ZamElement *, int state) {
  record_event(events, "show %d", state);
  return ZAM_DEFAULT;
}
int resize_cb(ZamElement *, int width, int height) {
  record_event(events, "resize %dx%d", width, height);
  return ZAM_DEFAULT;
}
int close_result = ZAM_DEFAULT;
int close_cb(ZamElement *dialog) {
  record_event(events, "close %s", name_of(dialog).c_str());
  std::function<int(ZamElement *)> action = inside;
  inside = nullptr;
  int result = action ? action(dialog) : ZAM_DEFAULT;
  return result != ZAM_DEFAULT ? result : close_result;
}
int getfocus_cb(ZamElement *element) {
  record_event(events, "getfocus %s", name_of(element).c_str());
  return ZAM_DEFAULT;
}
int killfocus_cb(ZamElement *element) {
  record_event(events, "killfocus %s", name_of(element).c_str());
  return ZAM_DEFAULT;
}
int help_result = ZAM_DEFAULT;
int help_cb(ZamElement *element) {
  record_event(events, "help %s", name_of(element).c_str());
  return help_result;
}
int tray_cb(ZamElement *, int button, int pressed, int double_click) {
  record_event(events, "tray %d %d %d", button, pressed, double_click);
  return ZAM_DEFAULT;
}
int wom_cb(ZamElement *, int state) {
  record_event(events, "wom %d", state);
  return ZAM_DEFAULT;
}
int mdiactivate_cb(ZamElement *element) {
  record_event(events, "mdiactivate %s", name_of(element).c_str());
  return ZAM_DEFAULT;
}
int dropfiles_cb(ZamElement *element, char *name, int index, int x, int y) {
  record_event(events, "drop %s %d %d,%d", name, index, x, y);
  std::function<int(ZamElement *)> action = inside;
  inside = nullptr;
  return action ? action(element) : ZAM_DEFAULT;
}
int timer_cb(ZamElement *timer) {
  ZamSetAttribute(timer, "RUN", "NO");
  std::function<int(ZamElement *)> action = inside;
  inside = nullptr;
  return action ? action(timer) : ZAM_DEFAULT;
}

/* The value kept in the element's environment ("RASTERSIZE" read through
 * the getter is the live client size instead); "(null)" when absent. */
std::string stored(ZamElement *element, const char *name) {
  const char *value = env_get_attribute(element, name);
  return value ? value : "(null)";
}

bool quit_pending(void) {
  MSG message;
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

}  // namespace

class DialogProcedureTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    events.clear();
    inside = nullptr;
    close_result = ZAM_DEFAULT;
    help_result = ZAM_DEFAULT;
  }
  void TearDown() override {
    inside = nullptr;
    if (timer) ZamDestroy(timer);
    DialogTest::TearDown();
  }
  /* A titled dialog around child (a canvas of 200 x 100 when null), named
   * for the events, mapped. */
  ZamElement *new_dialog(const char *name, ZamElement *child = nullptr, bool kept = true) {
    if (!child) {
      child = ZamCanvas(nullptr);
      ZamSetAttribute(child, "RASTERSIZE", "200x100");
      ZamSetAttribute(child, "BORDER", "NO");
    }
    ZamElement *dialog = ZamDialog(child);
    ZamSetAttribute(dialog, "TITLE", name);
    ZamSetAttribute(dialog, "NAME", name);
    if (kept) keep(dialog);
    ZamMap(dialog);
    return dialog;
  }
  void start_timer(std::function<int(ZamElement *)> action) {
    if (!timer) {
      timer = ZamTimer();
      ZamSetAttribute(timer, "TIME", "10");
      ZamSetCallback(timer, "ACTION_CB", timer_cb);
    }
    inside = std::move(action);
    ZamSetAttribute(timer, "RUN", "YES");
  }
  ZamElement *timer = nullptr;
};

/* Minimising and restoring report "SHOW_CB" 2 then 1 and leave the size;
 * maximising from the minimised state reports 1 and lays out again. */
TEST_F(DialogProcedureTest, MinimiseRestoreMaximise) {
  ZamElement *dialog = new_dialog("main");
  ZamElement *canvas = dialog->first_child;
  set_callback(dialog, "SHOW_CB", show_cb);
  set_callback(canvas, "RESIZE_CB", resize_cb);
  ZamShowXY(dialog, 40, 40);
  settle();
  /* The show's own WM_SIZE stored the client size. */
  const std::string size = stored(dialog, "RASTERSIZE");
  ASSERT_EQ("200x100", size);
  struct Step {
    WPARAM command;
    std::vector<std::string> expected;
    const char *state;
  } steps[] = {
      {SC_MINIMIZE, {"show 2"}, "YES"},
      {SC_RESTORE, {"show 1"}, "(null)"},
      {SC_MINIMIZE, {"show 2"}, "YES"},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.expected[0]);
    events.clear();
    PostMessageA(hwnd(dialog), WM_SYSCOMMAND, step.command, 0);
    settle();
    EXPECT_EQ(step.expected, events);
    EXPECT_EQ(step.state, attribute(dialog, "_ZAMWIN_MINIMIZE_STATE"));
    EXPECT_EQ(size, stored(dialog, "RASTERSIZE"));
  }
  events.clear();
  PostMessageA(hwnd(dialog), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  settle();
  ASSERT_TRUE(IsZoomed(hwnd(dialog)));
  RECT client;
  GetClientRect(hwnd(dialog), &client);
  char maximised[32];
  std::snprintf(maximised, sizeof maximised, "%ldx%ld", client.right, client.bottom);
  EXPECT_EQ(maximised, stored(dialog, "RASTERSIZE"));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ("show 1", events[0]);
  /* The canvas was laid out into the larger client area. */
  EXPECT_EQ(std::string("resize ") + maximised, events.back());
  EXPECT_EQ("(null)", attribute(dialog, "_ZAMWIN_MINIMIZE_STATE"));
}

/* A user resize: the client size becomes "RASTERSIZE", "SIZE" goes, and
 * the contents follow. */
TEST_F(DialogProcedureTest, UserResizeLaysOutAgain) {
  ZamElement *dialog = new_dialog("main");
  ZamElement *canvas = dialog->first_child;
  set_callback(canvas, "RESIZE_CB", resize_cb);
  ZamShowXY(dialog, 40, 40);
  env_set_attribute(dialog, "SIZE", "QUARTERxQUARTER");
  settle();
  events.clear();
  SetWindowPos(hwnd(dialog), nullptr, 0, 0, 500 + border_width(dialog), 300 + decoration_height(dialog),
               SWP_NOMOVE | SWP_NOZORDER);
  settle();
  RECT client;
  GetClientRect(hwnd(dialog), &client);
  ASSERT_EQ(500, client.right);
  ASSERT_EQ(300, client.bottom);
  EXPECT_EQ("500x300", stored(dialog, "RASTERSIZE"));
  EXPECT_EQ("(null)", stored(dialog, "SIZE"));
  EXPECT_EQ((std::vector<std::string>{"resize 500x300"}), events);
  GetClientRect(hwnd(canvas), &client);
  EXPECT_EQ(500, client.right);
  EXPECT_EQ(300, client.bottom);

  /* Layout's own resizes are not the user's. */
  events.clear();
  env_set_attribute(dialog, "_ZAMWIN_NOT_WM_SIZE", "YES");
  SetWindowPos(hwnd(dialog), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  env_set_attribute(dialog, "_ZAMWIN_NOT_WM_SIZE", nullptr);
  EXPECT_EQ("500x300", stored(dialog, "RASTERSIZE"));
  EXPECT_TRUE(events.empty());
}

/* The close box: "CLOSE_CB" ZAM_IGNORE keeps the dialog, ZAM_CLOSE hides it
 * and ends the main loop, ZAM_DEFAULT (or none) hides it. */
TEST_F(DialogProcedureTest, CloseBox) {
  ZamElement *dialog = new_dialog("main");
  set_callback(dialog, "CLOSE_CB", close_cb);
  struct Case {
    int result;
    bool visible;
  } cases[] = {
      {ZAM_IGNORE, true},
      {ZAM_CLOSE, false},
      {ZAM_DEFAULT, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.result);
    if (!IsWindowVisible(hwnd(dialog))) ZamShowXY(dialog, 40, 40);
    events.clear();
    close_result = c.result;
    PostMessageA(hwnd(dialog), WM_SYSCOMMAND, SC_CLOSE, 0);
    if (c.visible) {
      settle();
      EXPECT_FALSE(quit_pending());
    } else if (c.result == ZAM_CLOSE) {
      /* With "LOCKLOOP" only the quit message ends the loop. */
      ZamSetGlobal("LOCKLOOP", "YES");
      EXPECT_EQ(0, ZamMainLoop());
      ZamSetGlobal("LOCKLOOP", nullptr);
    } else {
      EXPECT_EQ(0, ZamMainLoop());
      EXPECT_FALSE(quit_pending());
    }
    EXPECT_EQ((std::vector<std::string>{"close main"}), events);
    EXPECT_EQ(c.visible, IsWindowVisible(hwnd(dialog)) != 0);
    EXPECT_EQ(c.visible ? 1 : 0, visible_dialog_count);
    EXPECT_TRUE(IsWindow(hwnd(dialog)));
  }
}

/* A "CLOSE_CB" that asks through a popup: the popup disables the dialog
 * while it runs, and afterwards the dialog is enabled and counted again as
 * the callback decides. A popup that destroys the closing dialog leaves the
 * procedure nothing to touch. */
TEST_F(DialogProcedureTest, CloseCallbackRunningAPopup) {
  ZamElement *main_dialog = new_dialog("main");
  ZamElement *question = new_dialog("question");
  set_callback(main_dialog, "CLOSE_CB", close_cb);
  ZamShowXY(main_dialog, 40, 40);
  auto ask = [&](std::function<void(void)> in_popup) {
    return [&, in_popup](ZamElement *) {
      start_timer([&, in_popup](ZamElement *) {
        record_event(events, "in popup: main %s, count %d", IsWindowEnabled(hwnd(main_dialog)) ? "enabled" : "disabled",
                     visible_dialog_count);
        in_popup();
        return ZAM_DEFAULT;
      });
      record_event(events, "popup %d", ZamPopup(question, ZAM_CENTER, ZAM_CENTER));
      return ZAM_DEFAULT;
    };
  };
  close_result = ZAM_IGNORE;
  inside = ask([&] { ZamHide(question); });
  PostMessageA(hwnd(main_dialog), WM_SYSCOMMAND, SC_CLOSE, 0);
  settle();
  EXPECT_EQ((std::vector<std::string>{"close main", "in popup: main disabled, count 2", "popup 0"}), events);
  EXPECT_TRUE(IsWindowVisible(hwnd(main_dialog)));
  EXPECT_TRUE(IsWindowEnabled(hwnd(main_dialog)));
  EXPECT_EQ(1, visible_dialog_count);
  EXPECT_EQ("(null)", attribute(main_dialog, "_ZAMWIN_POPUP_LEVEL"));

  /* Now the popup destroys the dialog whose close box was pressed. */
  ZamElement *doomed = new_dialog("doomed", nullptr, false);
  set_callback(doomed, "CLOSE_CB", close_cb);
  ZamShowXY(doomed, 60, 60);
  ASSERT_EQ(2, visible_dialog_count);
  events.clear();
  close_result = ZAM_DEFAULT;
  HWND doomed_window = hwnd(doomed);
  inside = ask([&] {
    ZamDestroy(doomed);
    ZamHide(question);
  });
  PostMessageA(doomed_window, WM_SYSCOMMAND, SC_CLOSE, 0);
  settle();
  EXPECT_EQ((std::vector<std::string>{"close doomed", "in popup: main disabled, count 3", "popup 0"}), events);
  EXPECT_FALSE(IsWindow(doomed_window));
  EXPECT_TRUE(IsWindowEnabled(hwnd(main_dialog)));
  EXPECT_EQ(1, visible_dialog_count);
}

/* The dialog's focus goes on to the element that had it last; the menu
 * loop takes it away and gives it back; an element destroyed meanwhile is
 * forgotten. */
TEST_F(DialogProcedureTest, FocusAndMenuLoop) {
  ZamElement *canvas = ZamCanvas(nullptr);
  ZamSetAttribute(canvas, "RASTERSIZE", "100x100");
  ZamSetAttribute(canvas, "NAME", "canvas");
  /* Canvases report their own focus (controls do it through their own
   * procedures). */
  ZamElement *other = ZamCanvas(nullptr);
  ZamSetAttribute(other, "RASTERSIZE", "50x50");
  ZamElement *dialog = new_dialog("main", ZamVbox(canvas, other, nullptr));
  for (ZamElement *element : {dialog, canvas}) {
    set_callback(element, "GETFOCUS_CB", getfocus_cb);
    set_callback(element, "KILLFOCUS_CB", killfocus_cb);
  }
  ZamShowXY(dialog, 40, 40);
  SetForegroundWindow(hwnd(dialog));
  SetFocus(hwnd(canvas));
  settle();
  ASSERT_EQ(reinterpret_cast<char *>(canvas), win_kept(dialog, "_ZAMWIN_LASTFOCUS"));
  events.clear();
  SetFocus(hwnd(dialog));
  EXPECT_EQ(hwnd(canvas), GetFocus());
  EXPECT_EQ((std::vector<std::string>{"killfocus canvas", "getfocus main", "killfocus main", "getfocus canvas"}),
            events);

  events.clear();
  SendMessageA(hwnd(dialog), WM_ENTERMENULOOP, FALSE, 0);
  SendMessageA(hwnd(dialog), WM_EXITMENULOOP, FALSE, 0);
  EXPECT_EQ((std::vector<std::string>{"killfocus canvas", "getfocus canvas"}), events);

  SetFocus(hwnd(other));
  ASSERT_EQ(reinterpret_cast<char *>(other), win_kept(dialog, "_ZAMWIN_LASTFOCUS"));
  ZamDestroy(other);
  events.clear();
  SetFocus(hwnd(dialog));
  SendMessageA(hwnd(dialog), WM_ENTERMENULOOP, FALSE, 0);
  EXPECT_EQ(nullptr, win_kept(dialog, "_ZAMWIN_LASTFOCUS"));
  EXPECT_EQ(hwnd(dialog), GetFocus());
}

/* Help for a control window; ZAM_CLOSE from it asks the loop to end. */
TEST_F(DialogProcedureTest, Help) {
  ZamElement *button = ZamButton("button", nullptr);
  ZamSetAttribute(button, "NAME", "button");
  ZamElement *dialog = new_dialog("main", button);
  set_callback(button, "HELP_CB", help_cb);
  set_callback(dialog, "HELP_CB", help_cb);
  HELPINFO info = {};
  info.cbSize = sizeof info;
  info.iContextType = HELPINFO_WINDOW;
  info.hItemHandle = hwnd(button);
  EXPECT_EQ(0, SendMessageA(hwnd(dialog), WM_HELP, 0, reinterpret_cast<LPARAM>(&info)));
  info.hItemHandle = hwnd(dialog);
  help_result = ZAM_CLOSE;
  SendMessageA(hwnd(dialog), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_TRUE(quit_pending());
  /* A menu item that is no element's: nobody is asked. */
  info.iContextType = HELPINFO_MENUITEM;
  info.iCtrlId = 59999;
  info.hItemHandle = nullptr;
  SendMessageA(hwnd(dialog), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ((std::vector<std::string>{"help button", "help main"}), events);
}

/* Notifications of the tray icon, wave output and MDI activation. */
TEST_F(DialogProcedureTest, TrayWaveOutputAndMdiActivation) {
  ZamElement *dialog = new_dialog("main");
  set_callback(dialog, "TRAYCLICK_CB", tray_cb);
  set_callback(dialog, "WOM_CB", wom_cb);
  set_callback(dialog, "MDIACTIVATE_CB", mdiactivate_cb);
  struct Case {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    const char *expected; /* null: no callback */
  } cases[] = {
      {WM_USER + 102, 1000, WM_LBUTTONDOWN, "tray 1 1 0"},
      {WM_USER + 102, 1000, WM_LBUTTONUP, "tray 1 0 0"},
      {WM_USER + 102, 1000, WM_LBUTTONDBLCLK, "tray 1 0 1"},
      {WM_USER + 102, 1000, WM_MBUTTONDOWN, "tray 2 1 0"},
      {WM_USER + 102, 1000, WM_MBUTTONUP, "tray 2 0 0"},
      {WM_USER + 102, 1000, WM_MBUTTONDBLCLK, "tray 2 0 1"},
      {WM_USER + 102, 1000, WM_RBUTTONDOWN, "tray 3 1 0"},
      {WM_USER + 102, 1000, WM_RBUTTONUP, "tray 3 0 0"},
      {WM_USER + 102, 1000, WM_RBUTTONDBLCLK, "tray 3 0 1"},
      {WM_USER + 102, 1000, WM_MOUSEMOVE, nullptr},
      {MM_WOM_OPEN, 0, 0, "wom 1"},
      {MM_WOM_CLOSE, 0, 0, "wom -1"},
      {MM_WOM_DONE, 0, 0, "wom 0"},
      {WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(hwnd(dialog)), "mdiactivate main"},
      {WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwnd(dialog)), 0, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.message) + " " + std::to_string(c.lparam));
    events.clear();
    PostMessageA(hwnd(dialog), c.message, c.wparam, c.lparam);
    settle();
    EXPECT_EQ(c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{}, events);
  }
}

/* Files dropped on the dialog, the last first; a callback that destroys
 * the dialog ends the list. */
TEST_F(DialogProcedureTest, DroppedFiles) {
  ZamElement *dialog = new_dialog("main");
  set_callback(dialog, "DROPFILES_CB", dropfiles_cb);
  PostMessageA(hwnd(dialog), WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({"x.bmp", "y.bmp"}, {3, 4})), 0);
  settle();
  EXPECT_EQ((std::vector<std::string>{"drop y.bmp 1 3,4", "drop x.bmp 0 3,4"}), events);

  ZamElement *doomed = new_dialog("doomed", nullptr, false);
  set_callback(doomed, "DROPFILES_CB", dropfiles_cb);
  HWND window = hwnd(doomed);
  events.clear();
  inside = [](ZamElement *element) {
    ZamDestroy(element);
    return ZAM_DEFAULT;
  };
  PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({"1", "2", "3"}, {0, 0})), 0);
  settle();
  EXPECT_EQ((std::vector<std::string>{"drop 3 2 0,0"}), events);
  EXPECT_FALSE(IsWindow(window));
}

/* Control colours from the control's "FGCOLOR" and "BGCOLOR", asked of a
 * dialog or of a canvas: the brush is the cached one of that colour, its
 * origin the parent's client corner on the screen. */
TEST_F(DialogProcedureTest, ControlColours) {
  ZamElement *label = ZamLabel("label");
  ZamSetAttribute(label, "FGCOLOR", "10 20 30");
  ZamSetAttribute(label, "BGCOLOR", "200 100 50");
  ZamElement *other = ZamLabel("other");
  ZamSetAttribute(other, "BGCOLOR", "200 100 50");
  ZamElement *canvas = ZamCanvas(nullptr);
  ZamElement *dialog = new_dialog("main", ZamVbox(label, other, canvas, nullptr));
  ZamShowXY(dialog, 40, 40);
  HDC dc = CreateCompatibleDC(nullptr);
  for (HWND parent : {hwnd(dialog), hwnd(canvas)}) {
    POINT corner = {0, 0};
    ClientToScreen(parent, &corner);
    for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN, WM_CTLCOLORSTATIC}) {
      SCOPED_TRACE(message);
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkColor(dc, RGB(255, 255, 255));
      SetBrushOrgEx(dc, 0, 0, nullptr);
      auto brush = reinterpret_cast<HBRUSH>(
          SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd(label))));
      LOGBRUSH logical = {};
      ASSERT_EQ(static_cast<int>(sizeof logical), GetObjectA(brush, sizeof logical, &logical));
      EXPECT_EQ(RGB(200, 100, 50), logical.lbColor);
      EXPECT_EQ(RGB(10, 20, 30), GetTextColor(dc));
      EXPECT_EQ(RGB(200, 100, 50), GetBkColor(dc));
      POINT origin;
      GetBrushOrgEx(dc, &origin);
      EXPECT_EQ(corner.x, origin.x);
      EXPECT_EQ(corner.y, origin.y);
      /* One brush per colour. */
      EXPECT_EQ(brush, reinterpret_cast<HBRUSH>(SendMessageA(parent, message, reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(hwnd(other)))));
    }
  }
  DeleteDC(dc);
}

/* The brush cache: one brush per colour, the first slot's shared once all
 * are taken, every brush deleted by ZamClose. */
TEST_F(DialogProcedureTest, BrushCache) {
  HBRUSH first = brush_of_color("1 2 3");
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, brush_of_rgb(RGB(1, 2, 3)));
  EXPECT_EQ(nullptr, brush_of_color("not a colour"));
  std::vector<HBRUSH> brushes = {first};
  for (int i = 1; i < 256; ++i) brushes.push_back(brush_of_rgb(RGB(i, 0, 200)));
  for (HBRUSH brush : brushes) EXPECT_NE(nullptr, brush);
  EXPECT_EQ(first, brush_of_rgb(RGB(0, 255, 0)));
  ZamClose();
  for (HBRUSH brush : brushes) EXPECT_EQ(0u, GetObjectType(brush));
  ASSERT_EQ(0, ZamOpen());
  EXPECT_NE(nullptr, brush_of_rgb(RGB(0, 255, 0)));
}
