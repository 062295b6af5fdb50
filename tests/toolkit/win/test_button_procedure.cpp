/* The button procedure under real mouse input on a shown dialog: presses,
 * releases and double clicks reported through "BUTTON_CB" with the status
 * text, the pointer entering and leaving a flat picture button (its face
 * read back in pixels while the pointer is over it), labels taking the
 * mouse, and callbacks that destroy the button meanwhile. Also the toggle
 * procedure of inactive picture toggles and the frame's hit test. */
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

std::vector<std::string> events;
std::function<void(ZamElement *)> inside;

void run_inside(ZamElement *element) {
  std::function<void(ZamElement *)> action = inside;
  inside = nullptr;
  if (action) action(element);
}

int button_cb(ZamElement *element, int button, int pressed, int x, int y, char *status) {
  events.push_back(std::string("button ") + static_cast<char>(button) + " " + std::to_string(pressed) + " " +
                   std::to_string(x) + "," + std::to_string(y) + " '" + status + "'");
  run_inside(element);
  return ZAM_DEFAULT;
}
int action_cb(ZamElement *) {
  events.push_back("action");
  return ZAM_DEFAULT;
}
int toggle_cb(ZamElement *, int state) {
  events.push_back("toggle " + std::to_string(state));
  return ZAM_DEFAULT;
}
int enter_cb(ZamElement *element) {
  events.push_back("enter " + attribute(element, "NAME"));
  run_inside(element);
  return ZAM_DEFAULT;
}
int leave_cb(ZamElement *element) {
  events.push_back("leave " + attribute(element, "NAME"));
  return ZAM_DEFAULT;
}

/* The pointer moved onto a point of the element's client area, as the
 * mouse moves it (a small real motion after the jump). */
void point_at(ZamElement *element, int x, int y) {
  POINT point = {x - 1, y};
  ClientToScreen(hwnd(element), &point);
  SetCursorPos(point.x, point.y);
  INPUT move = mouse_input(MOUSEEVENTF_MOVE);
  move.mi.dx = 1;
  send({move});
}

/* 5 x 2 pixels of dark blue (default palette entry 4). */
ZamElement *picture(const char *name) {
  unsigned char pixels[10];
  std::memset(pixels, 4, sizeof pixels);
  ZamElement *image = ZamImage(5, 2, pixels);
  ZamSetHandle(name, image);
  return image;
}

/* The button's top-left pixel as it paints itself now. */
COLORREF corner_pixel(ZamElement *button) {
  RECT client;
  GetClientRect(hwnd(button), &client);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SendMessageA(hwnd(button), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  COLORREF pixel = GetPixel(dc, 0, 0);
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixel;
}

std::vector<std::string> sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

ZamElement *named(ZamElement *element, const char *name) {
  ZamSetAttribute(element, "NAME", name);
  return element;
}

}  // namespace

class ButtonProcedureTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    events.clear();
    inside = nullptr;
  }
  void TearDown() override {
    inside = nullptr;
    DialogTest::TearDown();
  }
  ZamElement *show(ZamElement *content) {
    dialog = dialog_of(content);
    ZamSetAttribute(dialog, "TITLE", "buttons");
    show_in_front(dialog, 40, 40);
    return dialog;
  }
  ZamElement *dialog = nullptr;
};

/* Presses, releases and double clicks with their status texts; a press
 * gives the button the focus; the click still reaches "ACTION". */
TEST_F(ButtonProcedureTest, MouseButtonsFromRealInput) {
  ZamElement *button = ZamButton("press", nullptr);
  ZamSetAttribute(button, "RASTERSIZE", "80x30");
  ZamSetCallback(button, "BUTTON_CB", ZAM_CALLBACK(button_cb));
  ZamSetCallback(button, "ACTION", action_cb);
  ZamElement *text = ZamText(nullptr);
  show(ZamVbox(text, button, nullptr));
  point_at(button, 40, 15);
  settle();
  struct Case {
    const char *name;
    std::vector<INPUT> inputs;
    std::vector<std::string> events;
  } cases[] = {
      {"left click",
       {mouse_input(MOUSEEVENTF_LEFTDOWN), mouse_input(MOUSEEVENTF_LEFTUP)},
       {"button 1 1 40,15 '  1  '", "button 1 0 40,15 '  1  '", "action"}},
      {"right click with shift",
       {key_input(VK_SHIFT, false), mouse_input(MOUSEEVENTF_RIGHTDOWN), mouse_input(MOUSEEVENTF_RIGHTUP),
        key_input(VK_SHIFT, true)},
       {"button 3 1 40,15 'S   3'", "button 3 0 40,15 'S   3'"}},
      {"middle press with control",
       {key_input(VK_CONTROL, false), mouse_input(MOUSEEVENTF_MIDDLEDOWN), mouse_input(MOUSEEVENTF_MIDDLEUP),
        key_input(VK_CONTROL, true)},
       {"button 2 1 40,15 ' C 2 '", "button 2 0 40,15 ' C 2 '"}},
      {"double click",
       {mouse_input(MOUSEEVENTF_LEFTDOWN), mouse_input(MOUSEEVENTF_LEFTUP), mouse_input(MOUSEEVENTF_LEFTDOWN),
        mouse_input(MOUSEEVENTF_LEFTUP)},
       /* The button reports the double click as it is pressed. */
       {"button 1 1 40,15 '  1  '", "button 1 0 40,15 '  1  '", "action", "button 1 1 40,15 '  1  D'", "action",
        "button 1 0 40,15 '  1  '"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetFocus(hwnd(text));
    settle();
    events.clear();
    send(c.inputs);
    pump_until([&] { return events.size() >= c.events.size(); });
    settle();
    EXPECT_EQ(c.events, events);
    EXPECT_EQ(hwnd(button), GetFocus());
    EXPECT_EQ(nullptr, GetCapture());
  }
}

/* A flat picture button shows its face only while the pointer is over it;
 * entering and leaving are reported once each. A label takes the mouse
 * too. */
TEST_F(ButtonProcedureTest, MouseOverLookOfAFlatButton) {
  picture("over_picture");
  ZamElement *button = named(ZamButton(nullptr, nullptr), "flat");
  ZamSetAttributes(button, "IMAGE=over_picture, FLAT=YES, BGCOLOR=\"10 200 30\", RASTERSIZE=40x30");
  ZamSetCallback(button, "ENTERWINDOW_CB", enter_cb);
  ZamSetCallback(button, "LEAVEWINDOW_CB", leave_cb);
  ZamElement *label = named(ZamLabel("a label"), "label");
  ZamSetAttribute(label, "RASTERSIZE", "80x30");
  ZamSetCallback(label, "ENTERWINDOW_CB", enter_cb);
  ZamSetCallback(label, "LEAVEWINDOW_CB", leave_cb);
  show(ZamVbox(label, button, nullptr));
  const COLORREF green = RGB(10, 200, 30);
  point_at(label, 40, 15);
  pump_until([] { return !events.empty(); });
  settle();
  ASSERT_EQ(green, corner_pixel(button));
  events.clear();

  point_at(button, 20, 15);
  pump_until([] { return events.size() >= 2; });
  settle();
  /* Windows reports the leave a little later: either order. */
  EXPECT_EQ((std::vector<std::string>{"enter flat", "leave label"}), sorted(events));
  EXPECT_EQ("YES", attribute(button, "_ZAMWIN_MOUSEOVER"));
  /* The raised face's light edge in the corner. */
  EXPECT_NE(green, corner_pixel(button));
  point_at(button, 25, 20);
  settle();
  EXPECT_EQ(2u, events.size());

  events.clear();
  point_at(label, 40, 15);
  pump_until([] { return events.size() >= 2; });
  settle();
  EXPECT_EQ((std::vector<std::string>{"enter label", "leave flat"}), sorted(events));
  EXPECT_EQ("(null)", attribute(button, "_ZAMWIN_MOUSEOVER"));
  EXPECT_EQ(green, corner_pixel(button));
}

/* A button whose mouse callback, or whose entering callback, destroys it:
 * one call, the window gone, the dialog still there. */
TEST_F(ButtonProcedureTest, CallbacksDestroyingTheButton) {
  ZamElement *pressed = named(ZamButton("doomed", nullptr), "pressed");
  ZamElement *entered = named(ZamButton("doomed", nullptr), "entered");
  ZamSetAttribute(pressed, "RASTERSIZE", "80x30");
  ZamSetAttribute(entered, "RASTERSIZE", "80x30");
  ZamSetCallback(pressed, "BUTTON_CB", ZAM_CALLBACK(button_cb));
  ZamSetCallback(entered, "ENTERWINDOW_CB", enter_cb);
  show(ZamVbox(ZamLabel("buttons"), pressed, entered, nullptr));
  HWND pressed_window = hwnd(pressed);
  HWND entered_window = hwnd(entered);

  point_at(pressed, 10, 10);
  settle();
  events.clear();
  inside = [](ZamElement *doomed) { ZamDestroy(doomed); };
  send({mouse_input(MOUSEEVENTF_LEFTDOWN), mouse_input(MOUSEEVENTF_LEFTUP)});
  pump_until([] { return !events.empty(); });
  settle();
  EXPECT_EQ((std::vector<std::string>{"button 1 1 10,10 '  1  '"}), events);
  EXPECT_FALSE(IsWindow(pressed_window));
  EXPECT_EQ(nullptr, GetCapture());

  events.clear();
  inside = [](ZamElement *doomed) { ZamDestroy(doomed); };
  point_at(entered, 10, 10);
  pump_until([] { return !events.empty(); });
  settle();
  EXPECT_EQ((std::vector<std::string>{"enter entered"}), events);
  EXPECT_FALSE(IsWindow(entered_window));
  EXPECT_TRUE(IsWindow(hwnd(dialog)));
}

/* A picture toggle made inactive (drawn greyed, its window still enabled
 * without visual styles) ignores clicks and the space bar; active again,
 * it toggles. */
TEST_F(ButtonProcedureTest, InactivePictureToggleIgnoresInput) {
  /* As on a system without visual styles, where such toggles are drawn
   * from a bitmap and stay enabled. */
  struct ClassicLook {
    int saved = visual_styles_flag;
    ClassicLook() { visual_styles_flag = 0; }
    ~ClassicLook() { visual_styles_flag = saved; }
  } classic;
  picture("toggle_picture");
  ZamElement *toggle = ZamToggle(nullptr, nullptr);
  ZamSetAttributes(toggle, "IMAGE=toggle_picture, RASTERSIZE=40x30");
  ZamSetCallback(toggle, "ACTION", ZAM_CALLBACK(toggle_cb));
  ZamElement *text = ZamText(nullptr);
  show(ZamVbox(text, toggle, nullptr));
  ASSERT_NE(nullptr, win_kept(toggle, "_ZAMWIN_TOGGLEOLDPROC__"));
  point_at(toggle, 20, 15);
  for (const char *active : {"NO", "YES"}) {
    SCOPED_TRACE(active);
    ZamSetAttribute(toggle, "ACTIVE", active);
    ZamSetAttribute(toggle, "VALUE", "OFF");
    SetFocus(hwnd(text));
    settle();
    events.clear();
    send({mouse_input(MOUSEEVENTF_LEFTDOWN), mouse_input(MOUSEEVENTF_LEFTUP)});
    const bool active_toggle = std::strcmp(active, "YES") == 0;
    pump_until([&] { return events.size() >= (active_toggle ? 1u : 0u); });
    settle();
    EXPECT_EQ(active_toggle ? std::vector<std::string>{"toggle 1"} : std::vector<std::string>{}, events);
    EXPECT_EQ(active_toggle ? "ON" : "OFF", attribute(toggle, "VALUE"));
    /* The space bar on it. */
    SetFocus(hwnd(toggle));
    settle();
    events.clear();
    send({key_input(VK_SPACE, false), key_input(VK_SPACE, true)});
    pump_until([&] { return events.size() >= (active_toggle ? 1u : 0u); });
    settle();
    EXPECT_EQ(active_toggle ? std::vector<std::string>{"toggle 0"} : std::vector<std::string>{}, events);
  }
}

/* The mouse passes through a frame to the dialog; with the mouse hook on,
 * the frame's border and its title's band take it. Asked as Windows asks,
 * with screen coordinates. */
TEST_F(ButtonProcedureTest, FrameHitTest) {
  ZamElement *plain = ZamFrame(ZamLabel("inside"));
  ZamSetAttribute(plain, "RASTERSIZE", "100x60");
  ZamElement *titled = ZamFrame(ZamLabel("inside"));
  ZamSetAttributes(titled, "TITLE=Titled, RASTERSIZE=100x60");
  dialog_of(ZamVbox(plain, titled, nullptr));
  auto hit = [](ZamElement *frame, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(hwnd(frame), &point);
    return SendMessageA(hwnd(frame), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
  };
  struct Case {
    ZamElement *frame;
    int x, y;
    LRESULT without_hook, with_hook;
  } cases[] = {
      {plain, 50, 30, HTTRANSPARENT, HTTRANSPARENT},  {plain, 1, 30, HTTRANSPARENT, HTCLIENT},
      {plain, 50, 5, HTTRANSPARENT, HTTRANSPARENT},   {titled, 50, 5, HTTRANSPARENT, HTCLIENT},
      {titled, 50, 30, HTTRANSPARENT, HTTRANSPARENT}, {titled, 98, 30, HTTRANSPARENT, HTCLIENT},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(c.without_hook, hit(c.frame, c.x, c.y));
    int previous = mouse_hook_flag(1);
    EXPECT_EQ(c.with_hook, hit(c.frame, c.x, c.y));
    mouse_hook_flag(previous);
  }
}
