/* The main dialog as main builds it: titles, attributes, handle names, menu
 * bar, toolbar, canvases and the status line at start; the empty frame that
 * both canvases show without a picture. */
#include "texwarp_test_fixture.h"

using namespace texwarp_test;

namespace {

/* The shared dialog goes when every test has run. */
class StopProgram : public ::testing::Environment {
 public:
  void TearDown() override {
    if (program_started) stopTexwarp();
    program_started = false;
  }
};
const ::testing::Environment *const stop_program = ::testing::AddGlobalTestEnvironment(new StopProgram);

std::string menu_text(HMENU menu, int position) {
  char text[64] = "";
  GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

}  // namespace

TEST_F(TexwarpTest, MainDialogHasItsTitlesNamesAndAttributes) {
  HWND dialog = window_of_element(texwarp.mainDialog);
  char title[64] = "";
  GetWindowTextA(dialog, title, sizeof title);
  EXPECT_STREQ("ZAMRUZeridez", title);
  /* The program's icon, not the system's default application icon. */
  HICON icon = reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0));
  EXPECT_NE(nullptr, icon);
  EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), icon);
  EXPECT_EQ(texwarp.mainDialog, ZamGetHandle("dialog"));
  EXPECT_STREQ("dialog", ZamGetGlobal("PARENTDIALOG"));
  EXPECT_STREQ("exit_cb", ZamGetAttribute(texwarp.mainDialog, "CLOSE_CB"));
  EXPECT_EQ("status", status_at_start);

  ZamElement *open = find_element(texwarp.mainDialog, "button", nullptr); /* the first, with no title */
  ASSERT_NE(nullptr, open);
  EXPECT_STREQ("ZAM_IMGBUT_OPEN", ZamGetAttribute(open, "IMAGE"));
  EXPECT_STREQ("Opens image file.", ZamGetAttribute(open, "TIP"));
  EXPECT_STREQ("open_cb", ZamGetAttribute(open, "ACTION"));
  ZamElement *exit = find_element(texwarp.mainDialog, "button", "exit");
  ASSERT_NE(nullptr, exit);
  EXPECT_STREQ("Exits the program.", ZamGetAttribute(exit, "TIP"));
  EXPECT_STREQ("exit_cb", ZamGetAttribute(exit, "ACTION"));
  EXPECT_NE(nullptr, find_element(texwarp.mainDialog, "frame", "Filter Type"));
  EXPECT_STREQ("user_val1_cb", ZamGetAttribute(slider(0), "MOUSEMOVE_CB"));
  EXPECT_STREQ("user_val2_cb", ZamGetAttribute(slider(1), "MOUSEMOVE_CB"));

  /* The toggles in their places, "Linear" on, each with its own action
   * name registered. */
  const char *titles[4] = {"Linear", "Bilinear", "EWA", "OpenGL"};
  const char *actions[4] = {"linear_cb", "bilinear_cb", "ewa_cb", "opengl_cb"};
  int left = -1;
  for (int i = 0; i < 4; ++i) {
    const char *toggle_title = titles[i];
    ZamElement *element = toggle(toggle_title);
    ASSERT_NE(nullptr, element) << toggle_title;
    EXPECT_STREQ(actions[i], ZamGetAttribute(element, "ACTION"));
    EXPECT_NE(nullptr, ZamGetFunction(actions[i])) << actions[i];
    RECT rect;
    GetWindowRect(window_of_element(element), &rect);
    EXPECT_GT(rect.left, left) << toggle_title << " lies right of the one before";
    left = rect.left;
  }
  EXPECT_EQ(BST_CHECKED, SendMessageA(window_of_element(toggle("Linear")), BM_GETCHECK, 0, 0));

  for (ZamElement *canvas : {texwarp.leftCanvas, texwarp.rightCanvas}) {
    RECT client;
    GetClientRect(window_of_element(canvas), &client);
    EXPECT_EQ(canvas_side, client.right);
    EXPECT_EQ(canvas_side, client.bottom);
    EXPECT_STREQ("DOUBLE", ZamGetAttribute(canvas, "BUFFER"));
    EXPECT_STREQ("resize_cb", ZamGetAttribute(canvas, "RESIZE_CB"));
  }
  EXPECT_STREQ("left_repaint_cb", ZamGetAttribute(texwarp.leftCanvas, "ACTION"));
  EXPECT_STREQ("right_repaint_cb", ZamGetAttribute(texwarp.rightCanvas, "ACTION"));
  /* The status font: the driver's name for COURIER_NORMAL_10. */
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(window_of_element(texwarp.statusLabel), WM_GETFONT, 0, 0));
  LOGFONTA face = {};
  ASSERT_NE(0, GetObjectA(font, sizeof face, &face));
  EXPECT_STREQ("Courier New", face.lfFaceName);
  /* The face the system gives for it has fixed pitch: every character as
   * wide as the next, so the status line's figures stay in place. */
  HDC dc = GetDC(window_of_element(texwarp.statusLabel));
  HGDIOBJ before = SelectObject(dc, font);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(dc, &metrics);
  SIZE narrow = {}, wide = {};
  GetTextExtentPoint32A(dc, "iiii", 4, &narrow);
  GetTextExtentPoint32A(dc, "WWWW", 4, &wide);
  char shown[LF_FACESIZE] = "";
  GetTextFaceA(dc, sizeof shown, shown);
  SelectObject(dc, before);
  ReleaseDC(window_of_element(texwarp.statusLabel), dc);
  EXPECT_EQ(0, metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) << "a proportional face: " << shown;
  EXPECT_EQ(narrow.cx, wide.cx) << shown;
}

TEST_F(TexwarpTest, MenuBarHasFileAndHelp) {
  HMENU bar = GetMenu(window_of_element(texwarp.mainDialog));
  ASSERT_NE(nullptr, bar);
  ASSERT_EQ(2, GetMenuItemCount(bar));
  EXPECT_EQ("File", menu_text(bar, 0));
  EXPECT_EQ("Help", menu_text(bar, 1));
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_EQ(4, GetMenuItemCount(file));
  EXPECT_EQ("Open", menu_text(file, 0));
  EXPECT_EQ("Save view...", menu_text(file, 1));
  EXPECT_EQ(static_cast<UINT>(MF_SEPARATOR), GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ("Exit", menu_text(file, 3));
  HMENU help = GetSubMenu(bar, 1);
  ASSERT_EQ(1, GetMenuItemCount(help));
  EXPECT_EQ("About...", menu_text(help, 0));
  /* The identifiers scripts send: Open 13, Exit 14, About 17 as they have
   * always been; Save view one of its own. */
  EXPECT_EQ(13u, GetMenuItemID(file, 0));
  EXPECT_EQ(18u, GetMenuItemID(file, 1));
  EXPECT_EQ(14u, GetMenuItemID(file, 3));
  EXPECT_EQ(17u, GetMenuItemID(help, 0));
  EXPECT_EQ(ZamGetHandle("menu"), ZamGetAttributeHandle(texwarp.mainDialog, "MENU"));
}

/* No picture: a yellow 256 x 256 square centred on black in both canvases,
 * whatever the sliders say. */
TEST_F(TexwarpTest, WithoutPictureBothCanvasesShowTheEmptyFrame) {
  texwarp.value1 = 0.5;
  texwarp.value2 = 0.75;
  for (ZamElement *canvas : {texwarp.leftCanvas, texwarp.rightCanvas}) {
    repaint(canvas);
    Shot shot = read_canvas(canvas);
    ImagePtr mask = outline_mask(256, 256, 0.0, 0.0);
    ImagePtr black = black_canvas();
    EXPECT_EQ(0, outline_mismatches(shot, mask.get(), "empty frame"));
    EXPECT_EQ(0, picture_mismatches(shot, black.get(), mask.get(), 0, "empty frame"));
    EXPECT_TRUE(shot.yellow(64 + 128, 64) || shot.yellow(64 + 128, 63)) << "bottom edge at oy = 64";
    EXPECT_TRUE(shot.yellow(64, 64 + 128) || shot.yellow(63, 64 + 128)) << "left edge at ox = 64";
  }
}
