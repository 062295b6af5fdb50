/* Shows the extra controls and pictures: a horizontal and a vertical value
 * slider whose values are printed in a label, an image button, a row of
 * owner-drawn buttons in their looks (plain, flat, inactive, a picture, a
 * picture with its pressed picture), and a second dialog, "Stock
 * pictures...", with all 59 stock pictures enlarged three times beside their
 * names. It closes by itself after the number of seconds given as the first
 * argument (default 5). A second argument chooses the scene: "stock" shows
 * the pictures' dialog alone, "drag" drags the horizontal slider a second
 * after it appears (a press and moves posted to it), "press" holds the
 * picture button down, "split" drags the split box's handle 60 pixels to
 * the right, "spin" holds the spin box's up arrow down.
 * tools/screenshot.sh photographs it. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <windows.h>

#include "zam.h"
#include "zam_controls.h"
#include "zam_images.h"
#include "zam_win.h"

namespace {

/* The stock pictures in the library's order (the one docs/images.md lists). */
const char *const stock_names[] = {
    "ZAM_IMGBUT_TEXT",        "ZAM_IMGBUT_OPEN",        "ZAM_IMGBUT_SAVE",         "ZAM_IMGBUT_CASCADE",
    "ZAM_IMGBUT_TILE",        "ZAM_IMGBUT_NEWSPRITE",   "ZAM_IMGBUT_PASTE",        "ZAM_IMGBUT_CLOSEALL",
    "ZAM_IMGBUT_COPY",        "ZAM_IMGBUT_CUT",         "ZAM_IMGBUT_HELP",         "ZAM_IMGBUT_NEW",
    "ZAM_IMGBUT_PREVIEW",     "ZAM_IMGBUT_PRINT",       "ZAM_IMGBUT_REDO",         "ZAM_IMGBUT_SEARCH",
    "ZAM_IMGBUT_UNDO",        "ZAM_IMGBUT_GREENUP",     "ZAM_IMGBUT_GREENRIGHT",   "ZAM_IMGBUT_GREENLEFT",
    "ZAM_IMGBUT_GREENDOWN",   "ZAM_IMGBUT_CLOSE",       "ZAM_IMGBUT_PLAY",         "ZAM_IMGBUT_STOP",
    "ZAM_IMGBUT_PAUSE",       "ZAM_IMGBUT_NEXT",        "ZAM_IMGBUT_PLAYBACKWARD", "ZAM_IMGBUT_PREVIOUS",
    "ZAM_IMGBUT_REWIND",      "ZAM_IMGBUT_FOWARD",      "ZAM_IMGBUT_TENRIGHT",     "ZAM_IMGBUT_ONELEFT",
    "ZAM_IMGBUT_TENLEFT",     "ZAM_IMGBUT_ONERIGHT",    "ZAM_IMGBUT_AXIS",         "ZAM_IMGBUT_FIT",
    "ZAM_IMGBUT_CUBE",        "ZAM_IMGBUT_XY",          "ZAM_IMGBUT_XZ",           "ZAM_IMGBUT_YZ",
    "ZAM_IMGBUT_ZOOM",        "ZAM_IMGBUT_ZOOMOUT",     "ZAM_IMGBUT_ZOOMIN",       "ZAM_IMGBUT_NOZOOM",
    "ZAM_IMGBUT_CONFIGURE",   "ZAM_IMGBUT_VIDEO",       "ZAM_IMGSML_SINGLELEFT",   "ZAM_IMGSML_DOUBLELEFT",
    "ZAM_IMGSML_SINGLERIGHT", "ZAM_IMGSML_DOUBLERIGHT", "ZAM_IMGSML_DOWN",         "ZAM_IMGSML_LEFT",
    "ZAM_IMGSML_RIGHT",       "ZAM_IMGSML_UP",          "ZAM_IMGLBL_ZAM",          "ZAM_IMGLBL_WARP",
    "ZAM_IMGLBL_TOOLKIT",     "ZAM_IMGLBL_TEXWARP",     "ZAM_IMGLBL_QV",
};
const int zoom = 3;

ZamElement *main_dialog = nullptr;
ZamElement *stock_dialog = nullptr;
ZamElement *horizontal = nullptr;
ZamElement *vertical = nullptr;
ZamElement *values_label = nullptr;
ZamElement *picture_button = nullptr;
const char *scene = "";
std::vector<ZamElement *> enlarged;

int close_loop(ZamElement *) { return ZAM_CLOSE; }

int show_values(ZamElement *, double) {
  ZamSetAttributeFormat(values_label, "TITLE", "horizontal %.3f   vertical %.3f", ZamGetFloat(horizontal, "VALUE"),
                        ZamGetFloat(vertical, "VALUE"));
  return ZAM_DEFAULT;
}

void watch_slider(ZamElement *slider) {
  ZamSetCallback(slider, "BUTTON_PRESS_CB", ZAM_CALLBACK(show_values));
  ZamSetCallback(slider, "MOUSEMOVE_CB", ZAM_CALLBACK(show_values));
  ZamSetCallback(slider, "BUTTON_RELEASE_CB", ZAM_CALLBACK(show_values));
}

/* ---- Spin box ------------------------------------------------------------
 * A text field holding a number that the arrows beside it change; typing
 * another number into it is fine too. */
ZamElement *spin_text = nullptr;
ZamElement *spin_box = nullptr;

int spin_number(ZamElement *, int increment) {
  const char *text = ZamGetAttribute(spin_text, "VALUE");
  ZamSetAttributeFormat(spin_text, "VALUE", "%d", (text ? std::atoi(text) : 0) + increment);
  return ZAM_DEFAULT;
}

/* The spin box in a frame, with a line saying what the keys do. */
ZamElement *make_spin_frame(void) {
  spin_text = ZamText(nullptr);
  ZamSetAttributes(spin_text, "VALUE=0, SIZE=50x");
  spin_box = ZamSpinbox(spin_text);
  ZamSetCallback(spin_box, "SPIN_CB", ZAM_CALLBACK(spin_number));
  ZamElement *row = ZamHbox(spin_box, ZamLabel("1, Shift 2, Ctrl 10, both 100 a step"), nullptr);
  ZamSetAttributes(row, "GAP=8, MARGIN=6x6, ALIGNMENT=ACENTER");
  ZamElement *frame = ZamFrame(row);
  ZamSetAttribute(frame, "TITLE", "Spin box");
  return frame;
}

/* The up arrow held down, as the "spin" scene asks. */
void hold_spin_up(void) {
  ZamElement *up = ZamNextChild(ZamNextChild(spin_box, spin_text), nullptr);
  HWND window = static_cast<HWND>(ZamGetNativeHandle(up));
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
}
/* ---- End of the spin box ------------------------------------------------ */

/* A new image element: the picture registered under name, each pixel made a
 * factor x factor square, with the same palette. There is no scaling in the
 * library: the copy is built from the picture's pixels (ZamGetData) and its
 * palette attributes. Null when name holds no image. */
ZamElement *enlarged_copy(const char *name, int factor) {
  ZamElement *source = ZamGetHandle(name);
  if (!source) return nullptr;
  const int width = ZamGetInt(source, "WIDTH"), height = ZamGetInt(source, "HEIGHT");
  const unsigned char *pixels = static_cast<const unsigned char *>(ZamGetData(source));
  if (!pixels || width <= 0 || height <= 0) return nullptr;
  std::vector<unsigned char> big(static_cast<size_t>(width) * factor * height * factor);
  for (int y = 0; y < height * factor; ++y) {
    for (int x = 0; x < width * factor; ++x) {
      big[static_cast<size_t>(y) * width * factor + x] = pixels[(y / factor) * width + x / factor];
    }
  }
  ZamElement *copy =
      ZamImage(static_cast<unsigned>(width * factor), static_cast<unsigned>(height * factor), big.data());
  if (!copy) return nullptr;
  for (int index = 0; index < 256; ++index) {
    char index_name[8];
    std::snprintf(index_name, sizeof index_name, "%d", index);
    const char *colour = ZamGetAttribute(source, index_name);
    if (!colour) break; /* the stock palettes are numbered without gaps */
    ZamStoreAttribute(copy, index_name, colour);
  }
  return copy;
}

/* One picture of the stock page: the enlarged copy over its name; *width
 * is about the wider of the two, for packing the rows. */
ZamElement *stock_cell(const char *name, int *width) {
  ZamElement *copy = enlarged_copy(name, zoom);
  if (!copy) return nullptr;
  char handle[64];
  std::snprintf(handle, sizeof handle, "sample_x%d_%s", zoom, name);
  ZamSetHandle(handle, copy);
  enlarged.push_back(copy);
  ZamElement *picture = ZamLabel(nullptr);
  /* handle is gone on return: the label keeps its own copy. */
  ZamStoreAttribute(picture, "IMAGE", handle);
  ZamElement *title = ZamLabel(name);
  ZamElement *cell = ZamVbox(picture, title, nullptr);
  ZamSetAttributes(cell, "ALIGNMENT=ACENTER, GAP=2, MARGIN=0x0");
  const int name_width = 8 * static_cast<int>(std::strlen(name)); /* the dialog font: under 8 pixels a letter */
  *width = ZamGetInt(copy, "WIDTH") > name_width ? ZamGetInt(copy, "WIDTH") : name_width;
  return cell;
}

/* The stock page: button pictures, arrows and labels each starting a row,
 * the rows no wider than the screen allows. */
ZamElement *make_stock_dialog(void) {
  const int row_width = 1270, gap = 8;
  ZamElement *rows = ZamVbox(nullptr);
  ZamSetAttributes(rows, "MARGIN=10x8, GAP=8");
  ZamElement *row = nullptr;
  int used = 0;
  const char *group = "";
  for (const char *name : stock_names) {
    int width = 0;
    ZamElement *cell = stock_cell(name, &width);
    if (!cell) continue;
    /* "ZAM_IMGBUT_", "ZAM_IMGSML_", "ZAM_IMGLBL_": the group is the prefix. */
    const bool new_group = std::strncmp(name, group, 11) != 0;
    if (!row || new_group || used + width > row_width) {
      row = ZamHbox(nullptr);
      ZamSetAttributes(row, "GAP=8, MARGIN=0x0, ALIGNMENT=ABOTTOM");
      ZamAppend(rows, row);
      used = 0;
      group = name;
    }
    ZamAppend(row, cell);
    used += width + gap;
  }
  ZamElement *dialog = ZamDialog(rows);
  ZamSetAttributes(dialog, "TITLE=\"Zam stock pictures (3x)\", MINBOX=NO, MAXBOX=NO, BGCOLOR=\"255 255 255\"");
  ZamSetCallback(dialog, "CLOSE_CB", close_loop);
  return dialog;
}

int open_stock(ZamElement *) {
  ZamPopup(stock_dialog, ZAM_CENTER, ZAM_CENTER);
  return ZAM_DEFAULT;
}

/* The closing timer ends a running popup first, then the main loop. */
int close_all(ZamElement *) {
  if (ZamGetInt(stock_dialog, "VISIBLE")) ZamHide(stock_dialog);
  return ZAM_CLOSE;
}

/* ---- Absolute-position box and split box -------------------------------- */

ZamElement *split_box = nullptr;
ZamElement *split_text = nullptr;

/* Three buttons at fixed places in a 200 x 80 box, beside a multiline in a
 * split box whose handle is on its right. */
ZamElement *make_boxes_frame(void) {
  ZamElement *first = ZamButton("At 10,8", nullptr);
  ZamSetAttributes(first, "CX=10, CY=8");
  ZamElement *second = ZamButton("At 70,44", nullptr);
  ZamSetAttributes(second, "CX=70, CY=44");
  ZamElement *third = ZamButton("At 130,12", nullptr);
  ZamSetAttributes(third, "CX=130, CY=12");
  ZamElement *cbox = ZamCbox(first, second, third, nullptr);
  ZamSetAttribute(cbox, "RASTERSIZE", "200x80");

  split_text = ZamMultiLine(nullptr);
  ZamSetAttributes(split_text, "RASTERSIZE=110x80, EXPAND=YES");
  ZamSetAttribute(split_text, "VALUE", "Drag the grey handle\non its right to see\nall of this text.");
  split_box = ZamSbox(split_text);

  ZamElement *row = ZamHbox(cbox, split_box, nullptr);
  ZamSetAttributes(row, "GAP=12, MARGIN=6x6");
  ZamElement *frame = ZamFrame(row);
  ZamSetAttribute(frame, "TITLE", "Buttons at fixed places, a split box");
  return frame;
}

/* The "split" scene: the handle pressed at its middle and the pointer
 * moved 60 pixels right, as the mouse would (the drag follows the pointer's
 * screen position). */
void drag_split_handle(void) {
  ZamElement *handle = ZamNextSibling(ZamGetParent(split_text));
  HWND window = static_cast<HWND>(ZamGetNativeHandle(handle));
  if (!window) return;
  RECT rect;
  GetClientRect(window, &rect);
  POINT point = {rect.right / 2, rect.bottom / 2};
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.right / 2, rect.bottom / 2));
  SetCursorPos(point.x + 60, point.y);
  POINT moved = {point.x + 60, point.y};
  ScreenToClient(window, &moved);
  SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(moved.x, moved.y));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(moved.x, moved.y));
}

/* ---- End of the absolute-position box and split box ----------------------- */

/* What the scene asks for, a second after the dialog appears: the messages
 * Windows sends for a press on the horizontal slider at a quarter of its
 * length and a drag to three quarters, or a press held on the picture
 * button. */
int demonstrate(ZamElement *timer) {
  ZamSetAttribute(timer, "RUN", "NO");
  if (std::strcmp(scene, "drag") == 0) {
    HWND window = static_cast<HWND>(ZamGetNativeHandle(horizontal));
    RECT rect;
    GetClientRect(window, &rect);
    const int y = rect.bottom / 2;
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.right / 4, y));
    for (int step = 1; step <= 10; ++step) {
      PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rect.right / 4 + step * rect.right / 20, y));
    }
  } else if (std::strcmp(scene, "split") == 0) {
    drag_split_handle();
  } else if (std::strcmp(scene, "spin") == 0) { /* spin box */
    hold_spin_up();
  } else if (std::strcmp(scene, "press") == 0) {
    HWND window = static_cast<HWND>(ZamGetNativeHandle(picture_button));
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  }
  return ZAM_DEFAULT;
}

ZamElement *make_main_dialog(void) {
  horizontal = ZamVal("HORIZONTAL");
  ZamSetAttributes(horizontal, "MIN=0, MAX=100, VALUE=25, SHOWTICKS=11");
  vertical = ZamVal("VERTICAL");
  ZamSetAttributes(vertical, "MIN=-1, MAX=1, VALUE=0.5");
  watch_slider(horizontal);
  watch_slider(vertical);
  values_label = ZamLabel(nullptr);
  ZamSetAttribute(values_label, "EXPAND", "HORIZONTAL");
  show_values(nullptr, 0);

  ZamElement *open_button = ZamButton(nullptr, nullptr);
  ZamSetAttribute(open_button, "IMAGE", "ZAM_IMGBUT_OPEN");
  ZamElement *open_row = ZamHbox(open_button, ZamLabel("an image button: ZAM_IMGBUT_OPEN"), nullptr);
  ZamSetAttributes(open_row, "GAP=6, MARGIN=0x0, ALIGNMENT=ACENTER");

  ZamElement *left = ZamVbox(horizontal, values_label, open_row, nullptr);
  ZamSetAttributes(left, "GAP=8, MARGIN=0x0");
  ZamElement *sliders = ZamHbox(left, vertical, nullptr);
  ZamSetAttributes(sliders, "GAP=12, MARGIN=0x0");
  ZamElement *sliders_frame = ZamFrame(sliders);
  ZamSetAttribute(sliders_frame, "TITLE", "Value sliders");

  ZamElement *plain = ZamButton("Plain", nullptr);
  ZamElement *flat = ZamButton("Flat", nullptr);
  ZamSetAttribute(flat, "FLAT", "YES");
  ZamElement *inactive = ZamButton("Inactive", nullptr);
  ZamSetAttribute(inactive, "ACTIVE", "NO");
  ZamElement *picture = ZamButton(nullptr, nullptr);
  ZamSetAttribute(picture, "IMAGE", "ZAM_IMGBUT_SAVE");
  picture_button = ZamButton(nullptr, nullptr);
  ZamSetAttributes(picture_button, "IMAGE=ZAM_IMGBUT_PLAY, IMPRESS=ZAM_IMGBUT_PAUSE");
  ZamElement *flat_picture = ZamButton(nullptr, nullptr);
  ZamSetAttributes(flat_picture, "IMAGE=ZAM_IMGBUT_CUT, FLAT=YES");
  ZamElement *inactive_picture = ZamButton(nullptr, nullptr);
  ZamSetAttributes(inactive_picture, "IMAGE=ZAM_IMGBUT_PRINT, ACTIVE=NO");
  ZamElement *looks = ZamHbox(plain, flat, inactive, picture, picture_button, flat_picture, inactive_picture, nullptr);
  ZamSetAttributes(looks, "GAP=6, MARGIN=6x6, ALIGNMENT=ACENTER");
  ZamElement *looks_frame = ZamFrame(looks);
  ZamSetAttribute(looks_frame, "TITLE", "Owner-drawn buttons");

  ZamElement *stock = ZamButton("Stock pictures...", nullptr);
  ZamSetCallback(stock, "ACTION", open_stock);
  ZamElement *close = ZamButton("Close", nullptr);
  ZamSetCallback(close, "ACTION", close_loop);
  ZamSetAttribute(close, "SIZE", "40x");
  ZamElement *buttons = ZamHbox(stock, ZamFill(), close, nullptr);
  ZamSetAttributes(buttons, "GAP=6, MARGIN=0x0");

  ZamElement *spin_frame = make_spin_frame(); /* spin box */
  ZamElement *content = ZamVbox(sliders_frame, looks_frame, spin_frame, make_boxes_frame(), buttons, nullptr);
  ZamSetAttributes(content, "MARGIN=8x8, GAP=8");
  ZamElement *dialog = ZamDialog(content);
  ZamSetHandle("sample_controls", dialog);
  ZamSetAttribute(dialog, "TITLE", "Zam sample controls");
  /* Wider than its contents: room for the split box to grow into, since a
   * shown dialog keeps its size. */
  ZamSetAttribute(dialog, "RASTERSIZE", "460x");
  ZamSetCallback(dialog, "CLOSE_CB", close_loop);
  return dialog;
}

/* Shows a dialog at (at, at) on the screen. Through the toolkit's show, so
 * that the size the window gets on showing is not taken for the user's:
 * the main dialog grows when its split box is dragged wider. */
void show_at(ZamElement *dialog, int at) {
  ZamShowXY(dialog, at, at);
  HWND window = static_cast<HWND>(ZamGetNativeHandle(dialog));
  if (window) UpdateWindow(window);
}

}  // namespace

int main(int argc, char **argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
  if (seconds <= 0) seconds = 5;
  if (argc > 2) scene = argv[2];
  ZamOpen();
  ZamControlsOpen();
  ZamImageLibOpen();

  main_dialog = make_main_dialog();
  stock_dialog = make_stock_dialog();

  ZamElement *timer = ZamTimer();
  ZamSetAttributeFormat(timer, "TIME", "%d", seconds * 1000);
  ZamSetCallback(timer, "ACTION_CB", close_all);
  ZamSetAttribute(timer, "RUN", "YES");
  ZamElement *demo_timer = ZamTimer();
  ZamSetAttribute(demo_timer, "TIME", "1000");
  ZamSetCallback(demo_timer, "ACTION_CB", demonstrate);
  ZamSetAttribute(demo_timer, "RUN", "YES");

  /* The stock page is nearly as tall as the screen: it goes to the corner. */
  if (std::strcmp(scene, "stock") == 0) {
    show_at(stock_dialog, 0);
  } else {
    show_at(main_dialog, 20);
  }
  ZamMainLoop();

  ZamDestroy(demo_timer);
  ZamDestroy(timer);
  /* The dialogs show the pictures: they go first, then the pictures. */
  ZamDestroy(stock_dialog);
  ZamDestroy(main_dialog);
  for (ZamElement *copy : enlarged) ZamDestroy(copy);
  ZamImageLibClose();
  ZamControlsClose();
  ZamClose();
  return 0;
}
