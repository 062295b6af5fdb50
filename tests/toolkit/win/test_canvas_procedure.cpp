/* The canvas procedure under the real message loop: mouse buttons, motion
 * and the wheel from SendInput on a shown dialog; keys, scroll bars, paint
 * and erase, dropped files and wave output from the messages Windows would
 * send; and callbacks that destroy the canvas or its dialog while the
 * procedure is still at work. One shown dialog serves each test. */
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
/* Runs inside the next callback that calls it, once. */
std::function<int(ZamElement *)> inside;

int run_inside(ZamElement *element) {
  std::function<int(ZamElement *)> action = inside;
  inside = nullptr;
  return action ? action(element) : ZAM_DEFAULT;
}

int button_result = ZAM_DEFAULT;
int button_cb(ZamElement *canvas, int button, int pressed, int x, int y, char *status) {
  record_event(events, "button %c %d %d,%d '%s'", button, pressed, x, y, status);
  int result = run_inside(canvas);
  return result != ZAM_DEFAULT ? result : button_result;
}
int motion_cb(ZamElement *canvas, int x, int y, char *status) {
  record_event(events, "motion %d,%d '%s'", x, y, status);
  return run_inside(canvas);
}
int wheel_cb(ZamElement *, float delta, int, int, char *status) {
  record_event(events, "wheel %g '%s'", static_cast<double>(delta), status);
  return ZAM_DEFAULT;
}
int scroll_cb(ZamElement *canvas, int operation, float posx, float posy) {
  record_event(events, "scroll %d %.6f %.6f", operation, static_cast<double>(posx), static_cast<double>(posy));
  return run_inside(canvas);
}
int keypress_cb(ZamElement *, int code, int pressed) {
  record_event(events, "key %d %d", code, pressed);
  return ZAM_DEFAULT;
}
int action_cb(ZamElement *canvas, float posx, float posy) {
  record_event(events, "action %g %g hdc %s", static_cast<double>(posx), static_cast<double>(posy),
               env_get_attribute(canvas, "HDC_WMPAINT") ? "set" : "absent");
  return run_inside(canvas);
}
int resize_cb(ZamElement *, int width, int height) {
  record_event(events, "resize %dx%d", width, height);
  return ZAM_DEFAULT;
}
int focus_cb(ZamElement *, int gained) {
  record_event(events, "focus %d", gained);
  return ZAM_DEFAULT;
}
int getfocus_cb(ZamElement *) {
  record_event(events, "getfocus");
  return ZAM_DEFAULT;
}
int killfocus_cb(ZamElement *) {
  record_event(events, "killfocus");
  return ZAM_DEFAULT;
}
int enter_cb(ZamElement *) {
  record_event(events, "enter");
  return ZAM_DEFAULT;
}
int leave_cb(ZamElement *) {
  record_event(events, "leave");
  return ZAM_DEFAULT;
}
int drop_result = ZAM_DEFAULT;
int dropfiles_cb(ZamElement *element, char *name, int index, int x, int y) {
  record_event(events, "drop %s %d %d,%d", name, index, x, y);
  int result = run_inside(element);
  return result != ZAM_DEFAULT ? result : drop_result;
}
int wom_cb(ZamElement *, int state) {
  record_event(events, "wom %d", state);
  return ZAM_DEFAULT;
}

/* Handles what is queued until the condition holds; input from SendInput
 * reaches the queue through the X server, a little later. */

}  // namespace

class CanvasProcedureTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    events.clear();
    inside = nullptr;
    button_result = ZAM_DEFAULT;
    drop_result = ZAM_DEFAULT;
  }
  void TearDown() override {
    inside = nullptr;
    DialogTest::TearDown();
  }
  /* A canvas of 200 x 150 pixels alone in a dialog, mapped, not shown. */
  ZamElement *new_canvas(const char *attributes = nullptr, bool kept = true) {
    canvas = ZamCanvas(nullptr);
    ZamSetAttribute(canvas, "RASTERSIZE", "200x150");
    ZamSetAttribute(canvas, "BORDER", "NO");
    if (attributes) ZamSetAttributes(canvas, attributes);
    dialog = ZamDialog(canvas);
    ZamSetAttribute(dialog, "TITLE", "canvas");
    if (kept) keep(dialog);
    ZamMap(dialog);
    return canvas;
  }
  /* Shows the dialog in front, with the focus on the canvas and the
   * pointer in the canvas at (x, y). */
  void show_with_pointer_at(int x, int y) {
    ZamShowXY(dialog, 50, 50);
    SetForegroundWindow(hwnd(dialog));
    SetFocus(hwnd(canvas));
    move_pointer(x, y);
    settle();
    events.clear();
  }
  void move_pointer(int x, int y) {
    POINT point = {x, y};
    ClientToScreen(hwnd(canvas), &point);
    SetCursorPos(point.x, point.y);
  }
  ZamElement *canvas = nullptr;
  ZamElement *dialog = nullptr;
};

/* Presses and releases from real input: the button, the 7-character status
 * and the capture, each sequence on the same shown canvas. */
TEST_F(CanvasProcedureTest, ButtonsFromRealInput) {
  new_canvas();
  set_callback(canvas, "BUTTON_CB", button_cb);
  show_with_pointer_at(30, 40);
  struct Case {
    const char *name;
    std::vector<INPUT> inputs;
    std::vector<std::string> expected;
  } cases[] = {
      {"left click",
       {mouse_input(MOUSEEVENTF_LEFTDOWN), mouse_input(MOUSEEVENTF_LEFTUP)},
       {"button 1 1 30,40 '  1  '", "button 1 0 30,40 '  1  '"}},
      {"left double click",
       {mouse_input(MOUSEEVENTF_LEFTDOWN), mouse_input(MOUSEEVENTF_LEFTUP), mouse_input(MOUSEEVENTF_LEFTDOWN),
        mouse_input(MOUSEEVENTF_LEFTUP)},
       {"button 1 1 30,40 '  1  '", "button 1 0 30,40 '  1  '", "button 1 1 30,40 '  1  D'",
        "button 1 0 30,40 '  1  '"}},
      {"middle click",
       {mouse_input(MOUSEEVENTF_MIDDLEDOWN), mouse_input(MOUSEEVENTF_MIDDLEUP)},
       {"button 2 1 30,40 '   2 '", "button 2 0 30,40 '   2 '"}},
      {"right click with Shift",
       {key_input(VK_SHIFT, false), mouse_input(MOUSEEVENTF_RIGHTDOWN), mouse_input(MOUSEEVENTF_RIGHTUP),
        key_input(VK_SHIFT, true)},
       {"button 3 1 30,40 'S   3'", "button 3 0 30,40 'S   3'"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    /* No double click across cases. */
    Sleep(GetDoubleClickTime() + 50);
    events.clear();
    send(c.inputs);
    EXPECT_TRUE(pump_until([&] { return events.size() >= c.expected.size(); }));
    settle();
    EXPECT_EQ(c.expected, events);
    EXPECT_FALSE(mouse_captured());
    EXPECT_EQ(nullptr, GetCapture());
  }

  /* The capture is held from the press to the release. */
  Sleep(GetDoubleClickTime() + 50);
  bool captured_during_press = false;
  inside = [&](ZamElement *) {
    captured_during_press = GetCapture() == hwnd(canvas) && mouse_captured();
    return ZAM_DEFAULT;
  };
  send({mouse_input(MOUSEEVENTF_LEFTDOWN), mouse_input(MOUSEEVENTF_LEFTUP)});
  EXPECT_TRUE(pump_until([] { return events.size() >= 2; }));
  EXPECT_TRUE(captured_during_press);
  EXPECT_EQ(nullptr, GetCapture());
}

/* A press whose "BUTTON_CB" returns ZAM_CLOSE ends the main loop and leaves
 * no capture behind. */
TEST_F(CanvasProcedureTest, ButtonReturningCloseEndsTheLoopAndReleasesTheCapture) {
  new_canvas();
  set_callback(canvas, "BUTTON_CB", button_cb);
  show_with_pointer_at(10, 10);
  button_result = ZAM_CLOSE;
  send({mouse_input(MOUSEEVENTF_LEFTDOWN)});
  EXPECT_EQ(0, ZamMainLoop());
  EXPECT_EQ((std::vector<std::string>{"button 1 1 10,10 '  1  '"}), events);
  EXPECT_FALSE(mouse_captured());
  EXPECT_EQ(nullptr, GetCapture());
  EXPECT_TRUE(IsWindowVisible(hwnd(dialog)));
  button_result = ZAM_DEFAULT;
  send({mouse_input(MOUSEEVENTF_LEFTUP)});
  settle();
}

/* The capture taken on a press stays through the callback and after it
 * until a release, a motion with no button down or a menu taking over. */
TEST_F(CanvasProcedureTest, CaptureRules) {
  new_canvas();
  set_callback(canvas, "BUTTON_CB", button_cb);
  set_callback(canvas, "MOTION_CB", motion_cb);
  HWND window = hwnd(canvas);
  struct Case {
    const char *name;
    UINT message;
    WPARAM keys;
  } cases[] = {
      {"release", WM_MBUTTONUP, 0},
      {"motion with no button down", WM_MOUSEMOVE, 0},
      {"menu", WM_INITMENU, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    bool captured_inside = false;
    inside = [&](ZamElement *) {
      captured_inside = GetCapture() == window;
      return ZAM_DEFAULT;
    };
    PostMessageA(window, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(3, 4));
    settle();
    EXPECT_TRUE(captured_inside);
    EXPECT_EQ(window, GetCapture());
    EXPECT_TRUE(mouse_captured());
    /* A motion with the button still down keeps it. */
    PostMessageA(window, WM_MOUSEMOVE, MK_MBUTTON, MAKELPARAM(5, 6));
    settle();
    EXPECT_EQ(window, GetCapture());
    PostMessageA(window, c.message, c.keys, MAKELPARAM(5, 6));
    settle();
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_FALSE(mouse_captured());
  }
}

/* Motion: position and status, the pointer entering once per visit and
 * leaving when it goes out of the canvas. */
TEST_F(CanvasProcedureTest, MotionEnterAndLeaveFromRealInput) {
  new_canvas();
  set_callback(canvas, "MOTION_CB", motion_cb);
  set_callback(canvas, "ENTERWINDOW_CB", enter_cb);
  set_callback(canvas, "LEAVEWINDOW_CB", leave_cb);
  ZamShowXY(dialog, 50, 50);
  SetForegroundWindow(hwnd(dialog));
  /* Start outside the dialog. */
  SetCursorPos(5, 5);
  settle();
  events.clear();
  move_pointer(20, 30);
  EXPECT_TRUE(pump_until([] { return events.size() >= 2; }));
  move_pointer(21, 32);
  EXPECT_TRUE(pump_until([] { return events.size() >= 3; }));
  EXPECT_EQ((std::vector<std::string>{"enter", "motion 20,30 '     '", "motion 21,32 '     '"}), events);
  EXPECT_EQ("1", attribute(canvas, "_ZAMWIN_ENTERWIN"));
  SetCursorPos(5, 5);
  EXPECT_TRUE(pump_until([] { return !events.empty() && events.back() == "leave"; }));
  EXPECT_EQ("(null)", attribute(canvas, "_ZAMWIN_ENTERWIN"));
}

/* The wheel in notches: one notch toward the user is -1.0, two away 2.0. */
TEST_F(CanvasProcedureTest, WheelInNotchesFromRealInput) {
  new_canvas();
  set_callback(canvas, "WHEEL_CB", wheel_cb);
  show_with_pointer_at(50, 50);
  send({mouse_input(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-120))});
  EXPECT_TRUE(pump_until([] { return events.size() >= 1; }));
  send({mouse_input(MOUSEEVENTF_WHEEL, 240)});
  EXPECT_TRUE(pump_until([] { return events.size() >= 2; }));
  EXPECT_EQ((std::vector<std::string>{"wheel -1 '     '", "wheel 2 '     '"}), events);
}

/* Without "WHEEL_CB" the wheel scrolls vertically, a tenth of a page per
 * notch, reported as a thumb track. */
TEST_F(CanvasProcedureTest, WheelWithoutCallbackScrolls) {
  new_canvas("SCROLLBAR=VERTICAL, YMIN=0, YMAX=1, DY=0.1, POSY=0.5");
  set_callback(canvas, "SCROLL_CB", scroll_cb);
  show_with_pointer_at(50, 50);
  ASSERT_EQ(15000, GetScrollPos(hwnd(canvas), SB_VERT));
  struct Case {
    int delta;
    int position;
    const char *event;
  } cases[] = {
      {-120, 15300, "scroll 12 0.000000 0.510000"},
      {240, 14700, "scroll 12 0.000000 0.490000"},
      {-120 * 200, 27000, "scroll 12 0.000000 0.900000"},
      {120 * 200, 1, "scroll 12 0.000000 0.000033"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.delta);
    events.clear();
    PostMessageA(hwnd(canvas), WM_MOUSEWHEEL, MAKEWPARAM(0, c.delta), MAKELPARAM(100, 100));
    settle();
    EXPECT_EQ(c.position, GetScrollPos(hwnd(canvas), SB_VERT));
    EXPECT_EQ(std::vector<std::string>{c.event}, events);
  }
}

/* The horizontal thumb dragged over XMIN 0, XMAX 1, DX 0.1: a page of 3000,
 * positions 1 to 27000, values from 1/30000 to 0.9, "POSX" following. */
TEST_F(CanvasProcedureTest, HorizontalScrollRequests) {
  new_canvas("SCROLLBAR=HORIZONTAL, XMIN=0, XMAX=1, DX=0.1");
  set_callback(canvas, "SCROLL_CB", scroll_cb);
  ZamShowXY(dialog, 50, 50);
  HWND window = hwnd(canvas);
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window, SB_HORZ, &info);
  EXPECT_EQ(3000u, info.nPage);
  struct Case {
    int request, track;
    int position;
    const char *event;
    const char *posx;
  } cases[] = {
      {SB_THUMBTRACK, 1, 1, "scroll 11 0.000033 0.000000", "0.000033"},
      {SB_THUMBTRACK, 15000, 15000, "scroll 11 0.500000 0.000000", "0.500000"},
      {SB_THUMBTRACK, 27000, 27000, "scroll 11 0.900000 0.000000", "0.900000"},
      {SB_LINELEFT, 0, 26700, "scroll 8 0.890000 0.000000", "0.900000"},
      {SB_PAGELEFT, 0, 23700, "scroll 6 0.790000 0.000000", "0.900000"},
      {SB_ENDSCROLL, 0, 23700, "scroll 10 0.790000 0.000000", "0.790000"},
      {SB_PAGERIGHT, 0, 26700, "scroll 7 0.890000 0.000000", "0.790000"},
      {SB_LINERIGHT, 0, 27000, "scroll 9 0.900000 0.000000", "0.790000"},
      {SB_LINERIGHT, 0, 27000, "scroll 9 0.900000 0.000000", "0.790000"},
      {SB_THUMBTRACK, 2000, 2000, "scroll 11 0.066667 0.000000", "0.066667"},
      {SB_PAGELEFT, 0, 1, "scroll 6 0.000033 0.000000", "0.066667"},
      {SB_LINELEFT, 0, 1, "scroll 8 0.000033 0.000000", "0.066667"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.request) + " " + std::to_string(c.track));
    events.clear();
    PostMessageA(window, WM_HSCROLL, MAKEWPARAM(c.request, c.track), 0);
    settle();
    EXPECT_EQ(c.position, GetScrollPos(window, SB_HORZ));
    EXPECT_EQ(std::vector<std::string>{c.event}, events);
    EXPECT_EQ(c.posx, attribute(canvas, "POSX"));
  }
  /* Requests that do nothing. */
  events.clear();
  for (int request : {SB_THUMBPOSITION, SB_TOP, SB_BOTTOM}) {
    PostMessageA(window, WM_HSCROLL, MAKEWPARAM(request, 500), 0);
  }
  settle();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(1, GetScrollPos(window, SB_HORZ));
}

/* The vertical bar has codes of its own and reports posy second. */
TEST_F(CanvasProcedureTest, VerticalScrollCodes) {
  new_canvas("SCROLLBAR=VERTICAL, YMIN=-1, YMAX=1, DY=0.2, POSY=0");
  set_callback(canvas, "SCROLL_CB", scroll_cb);
  ZamShowXY(dialog, 50, 50);
  HWND window = hwnd(canvas);
  ASSERT_EQ(15000, GetScrollPos(window, SB_VERT));
  struct Case {
    int request, track;
    const char *event;
  } cases[] = {
      {SB_LINEUP, 0, "scroll 1 0.000000 -0.020000"},         {SB_LINEDOWN, 0, "scroll 2 0.000000 0.000000"},
      {SB_PAGEUP, 0, "scroll 3 0.000000 -0.200000"},         {SB_PAGEDOWN, 0, "scroll 4 0.000000 0.000000"},
      {SB_THUMBTRACK, 30000, "scroll 12 0.000000 0.800000"}, {SB_ENDSCROLL, 0, "scroll 5 0.000000 0.800000"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.request);
    events.clear();
    PostMessageA(window, WM_VSCROLL, MAKEWPARAM(c.request, c.track), 0);
    settle();
    EXPECT_EQ(std::vector<std::string>{c.event}, events);
  }
}

/* Without "SCROLL_CB" the thumb only moves and the canvas repaints. */
TEST_F(CanvasProcedureTest, ScrollWithoutCallbackRepaints) {
  new_canvas("SCROLLBAR=HORIZONTAL, XMIN=0, XMAX=1, DX=0.1");
  set_callback(canvas, "ACTION", action_cb);
  ZamShowXY(dialog, 50, 50);
  settle();
  events.clear();
  PostMessageA(hwnd(canvas), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 9000), 0);
  settle();
  EXPECT_EQ(9000, GetScrollPos(hwnd(canvas), SB_HORZ));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ("action 0 0 hdc set", events.back());
}

/* Paint passes "POSX" and "POSY" and the paint context; erase fills with
 * "BGCOLOR" only when there is no "ACTION". */
TEST_F(CanvasProcedureTest, PaintAndErase) {
  new_canvas("BGCOLOR=\"255 0 0\"");
  ZamShowXY(dialog, 50, 50);
  /* A canvas without scroll bars keeps what it is given. */
  ZamSetAttribute(canvas, "POSX", "0.5");
  ZamSetAttribute(canvas, "POSY", "0.25");
  settle();
  HWND window = hwnd(canvas);
  auto pixel_after_repaint = [&] {
    /* Something else first, so that an erase shows. */
    HDC dc = GetDC(window);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &client, blue);
    DeleteObject(blue);
    ReleaseDC(window, dc);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    settle();
    dc = GetDC(window);
    COLORREF colour = GetPixel(dc, 100, 75);
    ReleaseDC(window, dc);
    return colour;
  };
  EXPECT_EQ(RGB(255, 0, 0), pixel_after_repaint());
  EXPECT_TRUE(events.empty());

  set_callback(canvas, "ACTION", action_cb);
  events.clear();
  EXPECT_EQ(RGB(0, 0, 255), pixel_after_repaint());
  ASSERT_FALSE(events.empty());
  EXPECT_EQ("action 0.5 0.25 hdc set", events.back());
  EXPECT_EQ(nullptr, env_get_attribute(canvas, "HDC_WMPAINT"));
}

/* Keys through the one translation: letters, digits, space, arrows from
 * real input; Enter and Escape as the keyboard hook hands them to the
 * canvas before the dialog manager sees them. */
TEST_F(CanvasProcedureTest, KeysFromRealInput) {
  new_canvas();
  set_callback(canvas, "KEYPRESS_CB", keypress_cb);
  show_with_pointer_at(10, 10);
  ASSERT_EQ(hwnd(canvas), GetFocus());
  struct Case {
    std::vector<INPUT> inputs;
    std::vector<std::string> expected;
  } cases[] = {
      {{key_input('A', false), key_input('A', true)}, {"key 97 1", "key 97 0"}},
      {{key_input(VK_SHIFT, false), key_input('Z', false), key_input('Z', true), key_input(VK_SHIFT, true)},
       {"key 90 1", "key 90 0"}},
      {{key_input(VK_CONTROL, false), key_input('S', false), key_input('S', true), key_input(VK_CONTROL, true)},
       {"key 19 1", "key 19 0"}},
      {{key_input('5', false), key_input('5', true)}, {"key 53 1", "key 53 0"}},
      {{key_input(VK_SHIFT, false), key_input('2', false), key_input('2', true), key_input(VK_SHIFT, true)},
       {"key 64 1", "key 64 0"}},
      {{key_input(VK_SPACE, false), key_input(VK_SPACE, true)}, {"key 32 1", "key 32 0"}},
      {{key_input(VK_UP, false), key_input(VK_UP, true)}, {"key 328 1", "key 328 0"}},
      {{key_input(VK_LEFT, false), key_input(VK_LEFT, true)}, {"key 331 1", "key 331 0"}},
      {{key_input(VK_RIGHT, false), key_input(VK_RIGHT, true)}, {"key 333 1", "key 333 0"}},
      {{key_input(VK_DOWN, false), key_input(VK_DOWN, true)}, {"key 336 1", "key 336 0"}},
      {{key_input(VK_SHIFT, false), key_input(VK_DOWN, false), key_input(VK_DOWN, true), key_input(VK_SHIFT, true)},
       {"key 462 1", "key 462 0"}},
      {{key_input(VK_F1, false), key_input(VK_F1, true)}, {"key 315 1", "key 315 0"}},
      /* A key without a row: no code, no callback. */
      {{key_input(VK_F13, false), key_input(VK_F13, true)}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.expected.empty() ? "no code" : c.expected[0]);
    events.clear();
    send(c.inputs);
    pump_until([&] { return events.size() >= c.expected.size() && !c.expected.empty(); });
    settle();
    EXPECT_EQ(c.expected, events);
  }
  for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
    events.clear();
    SendMessageA(hwnd(canvas), WM_KEYDOWN, key, 1);
    SendMessageA(hwnd(canvas), WM_KEYUP, key, 1 | 0xC0000000);
    const int code = key == VK_RETURN ? 13 : 27;
    EXPECT_EQ((std::vector<std::string>{"key " + std::to_string(code) + " 1", "key " + std::to_string(code) + " 0"}),
              events);
  }
  EXPECT_EQ(DLGC_WANTARROWS | DLGC_WANTCHARS, SendMessageA(hwnd(canvas), WM_GETDLGCODE, 0, 0));
}

/* Focus from a click, then away with Tab: the canvas's focus callbacks and
 * its dialog's last focus. */
TEST_F(CanvasProcedureTest, FocusFromClickAndTab) {
  canvas = ZamCanvas(nullptr);
  ZamSetAttribute(canvas, "RASTERSIZE", "100x100");
  ZamElement *button = ZamButton("other", nullptr);
  dialog = keep(ZamDialog(ZamVbox(canvas, button, nullptr)));
  ZamMap(dialog);
  set_callback(canvas, "FOCUS_CB", focus_cb);
  set_callback(canvas, "GETFOCUS_CB", getfocus_cb);
  set_callback(canvas, "KILLFOCUS_CB", killfocus_cb);
  set_callback(canvas, "BUTTON_CB", button_cb);
  ZamShowXY(dialog, 50, 50);
  SetForegroundWindow(hwnd(dialog));
  SetFocus(hwnd(button));
  move_pointer(20, 20);
  settle();
  events.clear();
  send({mouse_input(MOUSEEVENTF_LEFTDOWN), mouse_input(MOUSEEVENTF_LEFTUP)});
  EXPECT_TRUE(pump_until([] { return events.size() >= 4; }));
  EXPECT_EQ((std::vector<std::string>{"getfocus", "focus 1", "button 1 1 20,20 '  1  '", "button 1 0 20,20 '  1  '"}),
            events);
  EXPECT_EQ(hwnd(canvas), GetFocus());
  EXPECT_EQ(reinterpret_cast<char *>(canvas), win_kept(dialog, "_ZAMWIN_LASTFOCUS"));
  events.clear();
  send({key_input(VK_TAB, false), key_input(VK_TAB, true)});
  EXPECT_TRUE(pump_until([] { return events.size() >= 2; }));
  EXPECT_EQ((std::vector<std::string>{"killfocus", "focus 0"}), events);
  EXPECT_EQ(hwnd(button), GetFocus());
}

/* Dropped files: one call per name, the last first; a result other than
 * ZAM_DEFAULT stops the list. */
TEST_F(CanvasProcedureTest, DroppedFilesAndWaveOutput) {
  new_canvas();
  set_callback(canvas, "DROPFILES_CB", dropfiles_cb);
  set_callback(canvas, "WOM_CB", wom_cb);
  ZamShowXY(dialog, 50, 50);
  PostMessageA(hwnd(canvas), WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({"a.txt", "b.bmp", "c"}, {7, 9})), 0);
  settle();
  EXPECT_EQ((std::vector<std::string>{"drop c 2 7,9", "drop b.bmp 1 7,9", "drop a.txt 0 7,9"}), events);
  events.clear();
  drop_result = ZAM_IGNORE;
  PostMessageA(hwnd(canvas), WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({"a", "b"}, {1, 2})), 0);
  settle();
  EXPECT_EQ((std::vector<std::string>{"drop b 1 1,2"}), events);

  events.clear();
  for (UINT message : {MM_WOM_OPEN, MM_WOM_CLOSE, MM_WOM_DONE}) PostMessageA(hwnd(canvas), message, 0, 0);
  settle();
  EXPECT_EQ((std::vector<std::string>{"wom 1", "wom -1", "wom 0"}), events);
}

/* "MAP_CB" before "RESIZE_CB" at the first mapping, "RESIZE_CB" alone
 * later. */
TEST_F(CanvasProcedureTest, MapThenResize) {
  canvas = ZamCanvas(nullptr);
  ZamSetAttribute(canvas, "RASTERSIZE", "120x80");
  ZamSetAttribute(canvas, "BORDER", "NO");
  set_callback(
      canvas, "MAP_CB", +[](ZamElement *) {
        record_event(events, "map");
        return ZAM_DEFAULT;
      });
  set_callback(canvas, "RESIZE_CB", resize_cb);
  dialog = keep(ZamDialog(canvas));
  ZamMap(dialog);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ("map", events[0]);
  EXPECT_EQ("resize 120x80", events.back());
  events.clear();
  ZamShowXY(dialog, 50, 50);
  EXPECT_EQ((std::vector<std::string>{"resize 120x80"}), events);
}

/* Callbacks that destroy the canvas's dialog while the procedure is still
 * at work: the procedure touches nothing of it afterwards and no capture
 * stays behind. The dialogs here are not kept: they do not outlive the
 * test's callbacks. */
TEST_F(CanvasProcedureTest, CallbacksDestroyingTheDialog) {
  auto destroy_dialog = [](ZamElement *element) {
    ZamDestroy(ZamDialogOf(element));
    return ZAM_DEFAULT;
  };
  struct Case {
    const char *name;
    const char *callback; /* the one that destroys */
    std::function<void(ZamElement *canvas)> send;
  } cases[] = {
      {"press", "BUTTON_CB",
       [](ZamElement *c) { PostMessageA(hwnd(c), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }},
      {"release", "BUTTON_CB", [](ZamElement *c) { PostMessageA(hwnd(c), WM_RBUTTONUP, 0, MAKELPARAM(5, 5)); }},
      {"motion", "MOTION_CB", [](ZamElement *c) { PostMessageA(hwnd(c), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)); }},
      {"paint", "ACTION", [](ZamElement *c) { InvalidateRect(hwnd(c), nullptr, TRUE); }},
      {"scroll", "SCROLL_CB",
       [](ZamElement *c) { PostMessageA(hwnd(c), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100), 0); }},
      {"drop", "DROPFILES_CB",
       [](ZamElement *c) {
         PostMessageA(hwnd(c), WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({"one", "two"}, {0, 0})), 0);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    new_canvas("SCROLLBAR=HORIZONTAL", false);
    set_callback(canvas, "BUTTON_CB", button_cb);
    set_callback(canvas, "MOTION_CB", motion_cb);
    set_callback(canvas, "SCROLL_CB", scroll_cb);
    set_callback(canvas, "DROPFILES_CB", dropfiles_cb);
    set_callback(canvas, "ACTION", action_cb);
    HWND window = hwnd(canvas);
    /* Only a shown canvas paints (and only that one needs the time a
     * shown dialog takes to hide). */
    if (std::string(c.callback) == "ACTION") ZamShowXY(dialog, 50, 50);
    settle();
    events.clear();
    inside = destroy_dialog;
    c.send(canvas);
    settle();
    EXPECT_EQ(1u, events.size());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(mouse_captured());
    EXPECT_EQ(nullptr, GetCapture());
  }
}
