/* Attributes of a dialog's top-level window: full screen entered and left,
 * topmost, translucency, hiding, bringing to the front, the icon and the
 * tray icon. Hiding a shown top-level window is slow without a window
 * manager, so each test shows at most one dialog. */
#include <string>

#include "attributes.h"
#include "win_test_fixture.h"

#include <shellapi.h>

namespace {

const LONG_PTR caption_bits = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

RECT screen_rect(void) {
  RECT screen;
  GetWindowRect(GetDesktopWindow(), &screen);
  return screen;
}

RECT window_rect(ZamElement *dialog) {
  RECT rect;
  GetWindowRect(hwnd(dialog), &rect);
  return rect;
}

bool same_rect(const RECT &a, const RECT &b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string describe(const RECT &r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}

LONG_PTR extended_style(ZamElement *dialog) { return GetWindowLongPtrA(hwnd(dialog), GWL_EXSTYLE); }

}  // namespace

class DialogWindowTest : public DialogTest {
 protected:
  ZamElement *new_dialog(const char *title) {
    ZamElement *dialog = keep(ZamDialog(ZamButton("OK", nullptr)));
    ZamSetAttribute(dialog, "TITLE", title);
    ZamSetAttribute(dialog, "RASTERSIZE", "200x100");
    ZamMap(dialog);
    return dialog;
  }
};

/* One shown dialog goes to full screen and back; a second "YES" saves
 * nothing again and a show while in full screen leaves the geometry. */
TEST_F(DialogWindowTest, FullScreenEnteredOnceAndRestored) {
  ZamElement *dialog = new_dialog("full");
  ZamShowXY(dialog, 17, 29);
  const RECT normal = window_rect(dialog);
  const LONG_PTR normal_style = style(dialog);
  ASSERT_TRUE(normal_style & WS_CAPTION);

  /* "NO" on a normal dialog does nothing. */
  ZamSetAttribute(dialog, "FULLSCREEN", "NO");
  EXPECT_EQ("NO", attribute(dialog, "FULLSCREEN"));
  EXPECT_TRUE(same_rect(normal, window_rect(dialog))) << describe(window_rect(dialog));
  EXPECT_EQ(normal_style, style(dialog));

  const RECT screen = screen_rect();
  for (const char *yes : {"YES", "yes"}) {
    SCOPED_TRACE(yes);
    ZamSetAttribute(dialog, "FULLSCREEN", yes);
    EXPECT_EQ("YES", attribute(dialog, "FULLSCREEN"));
    EXPECT_TRUE(same_rect(screen, window_rect(dialog))) << describe(window_rect(dialog));
    EXPECT_EQ(0, style(dialog) & caption_bits);
    EXPECT_TRUE(IsWindowVisible(hwnd(dialog)));
    EXPECT_EQ("(null)", attribute(dialog, "TITLE"));
    EXPECT_EQ("NO", attribute(dialog, "MAXBOX"));
    EXPECT_EQ("NO", attribute(dialog, "BORDER"));
    /* The client area is the whole screen. */
    EXPECT_EQ(describe(screen).substr(describe(screen).find(' ') + 1), attribute(dialog, "RASTERSIZE"));
  }
  /* The show keeps the full-screen geometry. */
  ZamShowXY(dialog, ZAM_RIGHT, ZAM_BOTTOM);
  EXPECT_TRUE(same_rect(screen, window_rect(dialog))) << describe(window_rect(dialog));
  EXPECT_EQ(1, visible_dialog_count);

  /* Disabled meanwhile (as by a popup), the dialog stays disabled when its
   * frame comes back. */
  EnableWindow(hwnd(dialog), FALSE);
  ZamSetAttribute(dialog, "FULLSCREEN", "NO");
  EXPECT_FALSE(IsWindowEnabled(hwnd(dialog)));
  EnableWindow(hwnd(dialog), TRUE);
  EXPECT_EQ("NO", attribute(dialog, "FULLSCREEN"));
  EXPECT_TRUE(same_rect(normal, window_rect(dialog))) << describe(window_rect(dialog));
  EXPECT_EQ(normal_style, style(dialog));
  EXPECT_EQ("200x100", attribute(dialog, "RASTERSIZE"));
  EXPECT_EQ("full", attribute(dialog, "TITLE"));
  EXPECT_EQ("full", text_of(dialog));
  EXPECT_EQ(nullptr, env_get_attribute(dialog, "MAXBOX"));
  EXPECT_EQ(nullptr, env_get_attribute(dialog, "BORDER"));
  EXPECT_TRUE(IsWindowVisible(hwnd(dialog)));
  EXPECT_EQ(nullptr, env_get_attribute(dialog, "_ZAMWIN_FS_X"));
  EXPECT_EQ(1, visible_dialog_count);
}

/* Set before mapping, full screen is entered when the dialog is mapped;
 * leaving it then gives the dialog its natural size. Never shown. */
TEST_F(DialogWindowTest, FullScreenSetBeforeMapping) {
  ZamElement *dialog = keep(ZamDialog(ZamButton("OK", nullptr)));
  ZamSetAttribute(dialog, "TITLE", "early");
  ZamSetAttribute(dialog, "FULLSCREEN", "YES");
  EXPECT_EQ(nullptr, hwnd(dialog));
  ZamMap(dialog);
  EXPECT_EQ("YES", attribute(dialog, "FULLSCREEN"));
  EXPECT_TRUE(same_rect(screen_rect(), window_rect(dialog))) << describe(window_rect(dialog));
  EXPECT_EQ(0, style(dialog) & caption_bits);

  ZamSetAttribute(dialog, "FULLSCREEN", "NO");
  EXPECT_EQ("NO", attribute(dialog, "FULLSCREEN"));
  EXPECT_TRUE(style(dialog) & WS_CAPTION);
  EXPECT_EQ("early", attribute(dialog, "TITLE"));
  RECT client;
  GetClientRect(hwnd(dialog), &client);
  EXPECT_EQ(dialog->natural_width, client.right);
  EXPECT_EQ(dialog->natural_height, client.bottom);
}

/* "TOPMOST" follows the dialog's own attribute, not the value handed to the
 * handler (as when an inherited value is passed down). */
TEST_F(DialogWindowTest, TopmostFollowsTheDialogsOwnAttribute) {
  ZamElement *dialog = new_dialog("topmost");
  ZamSetAttribute(dialog, "TOPMOST", "YES");
  EXPECT_TRUE(extended_style(dialog) & WS_EX_TOPMOST);
  ZamSetAttribute(dialog, "TOPMOST", "NO");
  EXPECT_FALSE(extended_style(dialog) & WS_EX_TOPMOST);
  ZamSetAttribute(dialog, "TOPMOST", "on");
  EXPECT_TRUE(extended_style(dialog) & WS_EX_TOPMOST);
  env_set_attribute(dialog, "TOPMOST", "NO");
  driver_set_attribute(dialog, "TOPMOST", "YES");
  EXPECT_FALSE(extended_style(dialog) & WS_EX_TOPMOST);
}

TEST_F(DialogWindowTest, LayeredAndItsAlpha) {
  ZamElement *dialog = new_dialog("layered");
  EXPECT_FALSE(extended_style(dialog) & WS_EX_LAYERED);
  ZamSetAttribute(dialog, "LAYERED", "YES");
  EXPECT_TRUE(extended_style(dialog) & WS_EX_LAYERED);
  struct Case {
    const char *value;
    BYTE alpha;
  } cases[] = {{"128", 128}, {"77 percent", 77}, {"none", 0}, {"255", 255}, {"1000", 255}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    ZamSetAttribute(dialog, "LAYERALPHA", c.value);
    BYTE alpha = 1;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(hwnd(dialog), nullptr, &alpha, &flags));
    EXPECT_EQ(c.alpha, alpha);
    EXPECT_TRUE(flags & LWA_ALPHA);
  }
  /* Without "LAYERED" "YES" the alpha is left alone. */
  ZamSetAttribute(dialog, "LAYERALPHA", "90");
  env_set_attribute(dialog, "LAYERED", "NO");
  ZamSetAttribute(dialog, "LAYERALPHA", "50");
  BYTE alpha = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(hwnd(dialog), nullptr, &alpha, nullptr));
  EXPECT_EQ(90, alpha);

  ZamSetAttribute(dialog, "LAYERED", "NO");
  EXPECT_FALSE(extended_style(dialog) & WS_EX_LAYERED);
}

/* Stored before mapping, the window attributes are applied at creation. */
TEST_F(DialogWindowTest, StoredWindowAttributesAppliedWhenMapped) {
  ZamElement *dialog = keep(ZamDialog(ZamLabel("early")));
  ZamSetAttributes(dialog, "TOPMOST=YES, LAYERED=YES, LAYERALPHA=60, ICON=NO_SUCH_ICON");
  ZamMap(dialog);
  EXPECT_TRUE(extended_style(dialog) & WS_EX_TOPMOST);
  EXPECT_TRUE(extended_style(dialog) & WS_EX_LAYERED);
  BYTE alpha = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(hwnd(dialog), nullptr, &alpha, nullptr));
  EXPECT_EQ(60, alpha);
  EXPECT_NE(0, SendMessageA(hwnd(dialog), WM_GETICON, ICON_BIG, 0));
}

/* A name without an icon resource gives the system's application icon; no
 * name takes the icon away. */
TEST_F(DialogWindowTest, IconByNameElseTheApplicationIcon) {
  ZamElement *dialog = new_dialog("icon");
  EXPECT_EQ(0, SendMessageA(hwnd(dialog), WM_GETICON, ICON_BIG, 0));
  ZamSetAttribute(dialog, "ICON", "NO_SUCH_ICON");
  EXPECT_EQ(reinterpret_cast<LRESULT>(LoadIcon(nullptr, IDI_APPLICATION)),
            SendMessageA(hwnd(dialog), WM_GETICON, ICON_BIG, 0));
  ZamSetAttribute(dialog, "ICON", nullptr);
  EXPECT_EQ(0, SendMessageA(hwnd(dialog), WM_GETICON, ICON_BIG, 0));
}

/* "HIDETASKBAR" hides and shows the window itself, without touching the
 * count of shown dialogs; "BRINGFRONT" makes it the foreground window. */
TEST_F(DialogWindowTest, HideTaskbarAndBringFront) {
  ZamElement *dialog = new_dialog("hidden");
  ZamSetAttribute(dialog, "HIDETASKBAR", "NO");
  EXPECT_TRUE(IsWindowVisible(hwnd(dialog)));
  /* Shown without being activated. */
  ASSERT_NE(hwnd(dialog), GetForegroundWindow());
  ZamSetAttribute(dialog, "BRINGFRONT", "no");
  EXPECT_NE(hwnd(dialog), GetForegroundWindow());
  ZamSetAttribute(dialog, "BRINGFRONT", "yes");
  EXPECT_EQ(hwnd(dialog), GetForegroundWindow());
  ZamSetAttribute(dialog, "HIDETASKBAR", "YES");
  EXPECT_FALSE(IsWindowVisible(hwnd(dialog)));
  EXPECT_EQ(0, visible_dialog_count);
}

/* The tray icon: added, changed and removed, as the tray itself answers a
 * change request for the dialog's icon (the driver checks no results). */
TEST_F(DialogWindowTest, TrayIconAddedChangedAndRemoved) {
  ZamElement *dialog = new_dialog("tray");
  auto icon_exists = [&] {
    NOTIFYICONDATAA data;
    ZeroMemory(&data, sizeof data);
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = hwnd(dialog);
    data.uID = 1000;
    return Shell_NotifyIconA(NIM_MODIFY, &data) != 0;
  };
  EXPECT_FALSE(icon_exists());
  ZamSetAttribute(dialog, "TRAY", "yes");
  if (!icon_exists()) GTEST_SKIP() << "no notification area on this display";
  /* A tip longer than the request holds is cut, not written past it. */
  std::string tip(100, 't');
  ZamStoreAttribute(dialog, "TRAYTIP", tip.c_str());
  ZamSetAttribute(dialog, "TRAYIMAGE", "NO_SUCH_ICON");
  ZamSetAttribute(dialog, "TRAYTIP", nullptr);
  EXPECT_TRUE(icon_exists());
  ZamSetAttribute(dialog, "TRAY", "NO");
  EXPECT_FALSE(icon_exists());
}
