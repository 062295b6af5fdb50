/* MDI frames: the active child and the walk over the others, arranging,
 * activating and closing the children, the frame's close box, and MDI
 * children placed by position codes inside their client. Children are
 * child windows (cheap to hide); each test shows at most its frame. */
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "attributes.h"
#include "win_test_fixture.h"

namespace {

/* What each child's "CLOSE_CB" does, by child; the names of the children
 * asked, in order. */
std::map<ZamElement *, std::function<int(void)>> on_close;
std::vector<std::string> closes;

int close_cb(ZamElement *child) {
  closes.push_back(ZamGetName(child));
  auto found = on_close.find(child);
  if (found == on_close.end()) return ZAM_DEFAULT;
  std::function<int(void)> callback = found->second;
  return callback();
}

bool alive(HWND window) { return IsWindow(window) != 0; }

bool quit_pending(void) {
  MSG message;
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

}  // namespace

class MdiTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    on_close.clear();
    closes.clear();
    build();
  }
  void TearDown() override {
    on_close.clear();
    children.clear();
    DialogTest::TearDown();
  }
  /* A mapped frame (not shown) whose client holds three mapped children. */
  void build(void) {
    children.clear();
    client = ZamCanvas(nullptr);
    ZamSetAttribute(client, "MDICLIENT", "YES");
    ZamSetHandle("test_mdi_client", client);
    inner = ZamVbox(client, nullptr);
    frame = keep(ZamDialog(inner));
    ZamSetAttributes(frame, "TITLE=frame, RASTERSIZE=400x300, MDIMENU=test_mdi_window_menu");
    ZamMap(frame);
    for (int i = 0; i < 3; ++i) children.push_back(new_child(i));
  }
  /* A mapped MDI child of the client; its handle name is given out by the
   * driver. Destroyed with the frame. */
  ZamElement *new_child(int number) {
    ZamElement *child = ZamDialog(ZamLabel("child"));
    std::string title = "child " + std::to_string(number);
    ZamStoreAttribute(child, "TITLE", title.c_str());
    ZamSetAttributes(child, "MDICHILD=YES, MDICLIENT=test_mdi_client, RASTERSIZE=120x60");
    ZamSetCallback(child, "CLOSE_CB", close_cb);
    ZamMap(child);
    return child;
  }
  /* Shows the children in order at distinct places, so the last one shown
   * is on top. */
  void show_children(void) {
    for (size_t i = 0; i < children.size(); ++i) ZamShowXY(children[i], 10 + 30 * static_cast<int>(i), 10);
  }

 public: /* the cases of a table reach the frame through the fixture */
  std::string name(ZamElement *child) { return ZamGetName(child); }
  std::string active(ZamElement *element) { return attribute(element, "MDIACTIVE"); }
  std::string next(ZamElement *element) { return attribute(element, "MDINEXT"); }
  /* Whether the client activates a child at all: that is the work of the
   * children's default procedure (DefMDIChildProcA). Asked of the system
   * directly, so the driver's own commands are not what is checked. */
  bool client_activates(void) {
    HWND window = hwnd(children[0]);
    SendMessageA(hwnd(client), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    return reinterpret_cast<HWND>(SendMessageA(hwnd(client), WM_MDIGETACTIVE, 0, 0)) == window;
  }
  /* The frame is destroyed by the test itself. */
  void forget_frame(void) { dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), frame), dialogs.end()); }

  ZamElement *client = nullptr;
  ZamElement *inner = nullptr;
  ZamElement *frame = nullptr;
  std::vector<ZamElement *> children;
};

/* Before any "MDIACTIVE" there is no walk; elements outside an MDI frame
 * answer nothing and their commands reach no child. */
TEST_F(MdiTest, NoWalkYetAndElementsWithoutAClient) {
  show_children();
  EXPECT_EQ("(null)", next(frame));
  ZamElement *plain = dialog_of(ZamLabel("plain"));
  EXPECT_EQ("(null)", active(plain));
  EXPECT_EQ("(null)", next(plain));
  ZamSetAttribute(plain, "MDICLOSEALL", "YES");
  EXPECT_TRUE(closes.empty());
  EXPECT_EQ(3, visible_dialog_count);
}

TEST_F(MdiTest, ActiveChildAndTheWalkOverTheOthers) {
  show_children();
  if (!client_activates()) GTEST_SKIP() << "MDI children without their default procedure are never active";
  ZamSetAttribute(frame, "MDIACTIVATE", ZamGetName(children[1]));
  EXPECT_EQ(name(children[1]), active(frame));
  std::set<std::string> others;
  others.insert(next(frame));
  /* Any element of the frame answers for it. */
  others.insert(next(client));
  EXPECT_EQ((std::set<std::string>{name(children[0]), name(children[2])}), others);
  EXPECT_EQ("(null)", next(frame));
  EXPECT_EQ("(null)", next(frame));
  /* Reading the active child starts a new walk. */
  EXPECT_EQ(name(children[1]), active(inner));
  EXPECT_NE("(null)", next(frame));
}

/* "NEXT" steps to the previous child in the system's order, any other value
 * to the next one, so the two undo each other; set on the frame, the step is
 * made once, not again for each element inside it. */
TEST_F(MdiTest, ActivateStepsOnceEachWay) {
  show_children();
  if (!client_activates()) GTEST_SKIP() << "MDI children without their default procedure are never active";
  ZamSetAttribute(frame, "MDIACTIVATE", ZamGetName(children[2]));
  ASSERT_EQ(name(children[2]), active(frame));
  std::set<std::string> seen = {active(frame)};
  ZamSetAttribute(frame, "MDIACTIVATE", "ANY");
  seen.insert(active(frame));
  ZamSetAttribute(frame, "MDIACTIVATE", "ANY");
  seen.insert(active(frame));
  /* Three steps of one each visit all three children. */
  EXPECT_EQ(3u, seen.size());
  const std::string after_two = active(frame);
  ZamSetAttribute(frame, "MDIACTIVATE", "NEXT");
  ZamSetAttribute(frame, "MDIACTIVATE", "NEXT");
  EXPECT_EQ(name(children[2]), active(frame));
  EXPECT_NE(after_two, active(frame));
}

TEST_F(MdiTest, CloseAllStopsWhereAChildRefuses) {
  show_children();
  on_close[children[1]] = [] { return ZAM_IGNORE; };
  HWND windows[3] = {hwnd(children[0]), hwnd(children[1]), hwnd(children[2])};
  const std::string names[3] = {name(children[0]), name(children[1]), name(children[2])};
  /* Shown last, the third child is on top and asked first; the refusal is
   * asked once, not again for each element inside the frame. */
  ZamSetAttribute(frame, "MDICLOSEALL", "YES");
  EXPECT_EQ((std::vector<std::string>{names[2], names[1]}), closes);
  EXPECT_TRUE(alive(windows[1]));
  EXPECT_FALSE(alive(windows[2]));
  EXPECT_TRUE(alive(windows[0]));
  EXPECT_EQ(2, visible_dialog_count);

  closes.clear();
  on_close.clear();
  ZamSetAttribute(frame, "MDICLOSEALL", "YES");
  EXPECT_EQ(2u, closes.size());
  EXPECT_FALSE(alive(windows[0]));
  EXPECT_FALSE(alive(windows[1]));
  EXPECT_EQ(0, visible_dialog_count);
  EXPECT_EQ("(null)", active(frame));
  EXPECT_FALSE(quit_pending());
}

/* One shown frame for every arrangement and placement. */
TEST_F(MdiTest, ArrangeAndPlaceChildrenInTheClient) {
  ZamShowXY(frame, ZAM_LEFT, ZAM_TOP);
  show_children();

  /* Position codes place a child in its client's client area. */
  ZamElement *child = children[0];
  const int width = border_width(child) + 120;
  const int height = decoration_height(child) + 60;
  POINT pointer = {0, 0};
  SetCursorPos(200, 220);
  GetCursorPos(&pointer);
  ScreenToClient(hwnd(client), &pointer);
  struct Case {
    int x, y;
    std::function<POINT(const RECT &)> expected;
  } cases[] = {
      {ZAM_CENTER, ZAM_CENTER,
       [&](const RECT &a) {
         return POINT{(a.right - width) / 2, (a.bottom - height) / 2};
       }},
      {ZAM_RIGHT, ZAM_BOTTOM,
       [&](const RECT &a) {
         return POINT{a.right - width, a.bottom - height};
       }},
      {ZAM_LEFT, ZAM_TOP,
       [&](const RECT &) {
         return POINT{0, 0};
       }},
      {17, 29,
       [&](const RECT &) {
         return POINT{17, 29};
       }},
      /* Not moved. */
      {ZAM_CURRENT, ZAM_CURRENT,
       [&](const RECT &) {
         return POINT{17, 29};
       }},
      {ZAM_MOUSEPOS, ZAM_MOUSEPOS, [&](const RECT &) { return pointer; }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    RECT area;
    GetClientRect(hwnd(client), &area);
    const POINT expected = c.expected(area);
    ZamShowXY(child, c.x, c.y);
    RECT rect = rect_in_parent(hwnd(child));
    EXPECT_EQ(expected.x, rect.left);
    EXPECT_EQ(expected.y, rect.top);
    EXPECT_EQ(width, rect.right - rect.left);
    EXPECT_EQ(height, rect.bottom - rect.top);
  }
  auto places = [&] {
    std::vector<RECT> rects;
    for (ZamElement *each : children) rects.push_back(rect_in_parent(hwnd(each)));
    return rects;
  };
  const std::vector<RECT> shown = places();

  /* Written in lower case, "cascade" arranges icons only: no window moves. */
  ZamSetAttribute(frame, "MDIARRANGE", "cascade");
  std::vector<RECT> after = places();
  for (size_t i = 0; i < children.size(); ++i) {
    EXPECT_EQ(shown[i].left, after[i].left);
    EXPECT_EQ(shown[i].top, after[i].top);
  }

  /* Cascaded, the windows step down the diagonal from the corner. Set on an
   * element inside the frame, the command reaches the same client. */
  ZamSetAttribute(inner, "MDIARRANGE", "CASCADE");
  after = places();
  std::set<LONG> lefts;
  for (const RECT &rect : after) {
    EXPECT_EQ(rect.left, rect.top);
    lefts.insert(rect.left);
  }
  EXPECT_EQ(3u, lefts.size());

  /* Tiled either way, no two windows overlap and all stay in the client. */
  for (const char *tile : {"TILEVERTICAL", "TILEHORIZONTAL"}) {
    SCOPED_TRACE(tile);
    ZamSetAttribute(frame, "MDIARRANGE", "CASCADE");
    ZamSetAttribute(frame, "MDIARRANGE", tile);
    after = places();
    RECT area;
    GetClientRect(hwnd(client), &area);
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_GE(after[i].left, area.left);
      EXPECT_GE(after[i].top, area.top);
      EXPECT_LE(after[i].right, area.right);
      EXPECT_LE(after[i].bottom, area.bottom);
      for (size_t j = i + 1; j < after.size(); ++j) {
        RECT overlap;
        EXPECT_FALSE(IntersectRect(&overlap, &after[i], &after[j])) << i << " and " << j;
      }
    }
  }

  /* The frame and three children, each counted once. */
  EXPECT_EQ(4, visible_dialog_count);
}

/* The frame's close box asks the children first; one refusing keeps the
 * frame open, else the frame is hidden once they are gone. */
TEST_F(MdiTest, FrameCloseBoxClosesTheChildrenFirst) {
  ZamShowXY(frame, ZAM_LEFT, ZAM_TOP);
  show_children();
  HWND windows[3] = {hwnd(children[0]), hwnd(children[1]), hwnd(children[2])};
  const std::string names[3] = {name(children[0]), name(children[1]), name(children[2])};
  std::vector<bool> frame_shown_when_asked;
  for (ZamElement *child : children) {
    on_close[child] = [&] {
      frame_shown_when_asked.push_back(IsWindowVisible(hwnd(frame)) != 0);
      return ZAM_DEFAULT;
    };
  }
  on_close[children[1]] = [] { return ZAM_IGNORE; };
  PostMessageA(hwnd(frame), WM_SYSCOMMAND, SC_CLOSE, 0);
  ZamFlush();
  EXPECT_EQ((std::vector<std::string>{names[2], names[1]}), closes);
  EXPECT_TRUE(IsWindowVisible(hwnd(frame)));
  EXPECT_TRUE(alive(windows[0]));
  EXPECT_TRUE(alive(windows[1]));
  EXPECT_FALSE(alive(windows[2]));

  closes.clear();
  on_close.erase(children[1]);
  PostMessageA(hwnd(frame), WM_SYSCOMMAND, SC_CLOSE, 0);
  ZamFlush();
  EXPECT_EQ(2u, closes.size());
  EXPECT_FALSE(alive(windows[0]));
  EXPECT_FALSE(alive(windows[1]));
  EXPECT_EQ((std::vector<bool>{true, true}), frame_shown_when_asked);
  EXPECT_FALSE(IsWindowVisible(hwnd(frame)));
  EXPECT_EQ(0, visible_dialog_count);
}

/* Callbacks that destroy other children, the frame, or the element the
 * command was set on: the walk finds out and nothing is asked twice. */
TEST_F(MdiTest, ClosingSurvivesCallbacksThatDestroy) {
  struct Case {
    const char *name;
    std::function<void(MdiTest *)> arrange; /* sets up the top child's callback */
    std::function<void(MdiTest *)> start;
    size_t asked;
    bool frame_left;
    bool quit;
  } cases[] = {
      {"top child destroys the others",
       [](MdiTest *t) {
         on_close[t->children[2]] = [t] {
           ZamDestroy(t->children[0]);
           ZamDestroy(t->children[1]);
           return ZAM_DEFAULT;
         };
       },
       [](MdiTest *t) { ZamSetAttribute(t->frame, "MDICLOSEALL", "YES"); }, 1, true, false},
      {"top child destroys itself",
       [](MdiTest *t) {
         on_close[t->children[2]] = [t] {
           ZamDestroy(t->children[2]);
           return ZAM_DEFAULT;
         };
       },
       [](MdiTest *t) { ZamSetAttribute(t->frame, "MDICLOSEALL", "YES"); }, 3, true, false},
      {"top child destroys the frame",
       [](MdiTest *t) {
         t->forget_frame();
         on_close[t->children[2]] = [t] {
           ZamDestroy(t->frame);
           return ZAM_DEFAULT;
         };
       },
       [](MdiTest *t) { ZamSetAttribute(t->frame, "MDICLOSEALL", "YES"); }, 1, false, false},
      {"top child destroys the frame from its close box",
       [](MdiTest *t) {
         t->forget_frame();
         on_close[t->children[2]] = [t] {
           ZamDestroy(t->frame);
           return ZAM_DEFAULT;
         };
       },
       [](MdiTest *t) {
         PostMessageA(hwnd(t->frame), WM_SYSCOMMAND, SC_CLOSE, 0);
         ZamFlush();
       },
       1, false, false},
      {"set on a child, which goes too", [](MdiTest *) {},
       [](MdiTest *t) { ZamSetAttribute(t->children[0], "MDICLOSEALL", "YES"); }, 3, true, false},
      {"ZAM_CLOSE asks for the exit and goes on",
       [](MdiTest *t) { on_close[t->children[1]] = [] { return ZAM_CLOSE; }; },
       [](MdiTest *t) { ZamSetAttribute(t->frame, "MDICLOSEALL", "YES"); }, 3, true, true},
  };
  bool first = true;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) build();
    first = false;
    on_close.clear();
    closes.clear();
    show_children();
    HWND frame_window = hwnd(frame);
    HWND windows[3] = {hwnd(children[0]), hwnd(children[1]), hwnd(children[2])};
    const std::string top = name(children[2]);
    c.arrange(this);
    c.start(this);
    EXPECT_EQ(c.asked, closes.size());
    if (!closes.empty()) {
      EXPECT_EQ(top, closes.front());
    }
    for (HWND window : windows) EXPECT_FALSE(alive(window));
    EXPECT_EQ(c.frame_left, alive(frame_window));
    EXPECT_EQ(0, visible_dialog_count);
    EXPECT_EQ(c.quit, quit_pending());
  }
}
