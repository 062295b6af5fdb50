/* Image elements as Windows pictures: the palette and its transparent
 * entry, the pictures of toggles and labels read back pixel by pixel, the
 * greyed inactive variant, icons and cursors made from images, named
 * cursors, menu check marks, and images that are malformed or destroyed
 * while still shown. */
#include <cstring>
#include <string>
#include <vector>

#include "attributes.h"
#include "win_test_fixture.h"

/* After windows.h, which it needs. */
#include <commctrl.h>

namespace {

/* The pixels of a bitmap as Windows colours, rows top-down. */
std::vector<COLORREF> pixels_of(HBITMAP bitmap, int *width = nullptr, int *height = nullptr) {
  // Empty on a null or unreadable bitmap or a short read. Width and height are written only on
  // success.
  std::vector<COLORREF> result;
  BITMAP description;
  if (!bitmap || !GetObjectA(bitmap, sizeof description, &description)) return result;
  BITMAPINFO info;
  std::memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = description.bmWidth;
  // A negative height asks GetDIBits for top-down rows, so index y * width + x is row y from the
  // top.
  info.bmiHeader.biHeight = -description.bmHeight;
  info.bmiHeader.biPlanes = 1;
  // A 32-bit BI_RGB request gives one RGBQUAD per pixel whatever the bitmap's own depth, with no
  // row padding to skip.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<RGBQUAD> quads(static_cast<size_t>(description.bmWidth) * description.bmHeight);
  HDC screen = GetDC(nullptr);
  int rows = GetDIBits(screen, bitmap, 0, description.bmHeight, quads.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (rows != description.bmHeight) return result;
  // RGBQUAD stores blue, green, red, so each pixel is rebuilt with RGB() to compare with COLORREF
  // constants.
  for (const RGBQUAD &q : quads) result.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
  if (width) *width = description.bmWidth;
  if (height) *height = description.bmHeight;
  return result;
}

/* A memory device context holding a bitmap of the given size. */
struct MemoryCanvas {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
  // A bitmap compatible with the screen, selected into its own DC and filled with one colour. Any
  // pixel a drawing leaves untouched reads back as that fill.
  MemoryCanvas(int width, int height, COLORREF fill) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    previous = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(fill);
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  ~MemoryCanvas() {
    // The old selection goes back first, because GDI does not delete a bitmap still selected into
    // a DC.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
};

const COLORREF dark = RGB(20, 40, 60);
const COLORREF red = RGB(255, 0, 0);
const COLORREF white = RGB(255, 255, 255);
// Close to green but not equal, so in the normal picture it stays distinct from the transparent
// background.
const COLORREF near_green = RGB(12, 203, 33);
const COLORREF default_dark_blue = RGB(0, 0, 128);
// The background the tests give their controls through "BGCOLOR" "10 200 30", and so the colour
// transparent pixels take.
const COLORREF green = RGB(10, 200, 30); /* the controls' background */
// Half of each component of green: the colour the greyed variant gives to dark pixels.
const COLORREF half_green = RGB(5, 100, 15);

/* The picture of the examples, 5 x 2, registered under name: entry 1 is
 * transparent, entry 4 takes the default palette. */
ZamElement *sample_image(const char *name) {
  // Indices 0 to 4 on the first row and the same mirrored on the second.
  const unsigned char pixels[] = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0};
  ZamElement *image = ZamImage(5, 2, pixels);
  ZamSetAttribute(image, "0", "20 40 60");
  ZamSetAttribute(image, "1", "BGCOLOR");
  // Entry 4 is never set, so it falls back to the default palette, which gives RGB(0, 0, 128).
  ZamSetAttribute(image, "2", "255 255 255");
  ZamSetAttribute(image, "3", "12 203 33");
  // Registered under the name so "IMAGE", "ICON" and "CURSOR" attributes can refer to it.
  ZamSetHandle(name, image);
  return image;
}

// The sample mapped pixel by pixel on a green background. Index 1 is transparent, so pixels 1 and
// 8 are green.
const std::vector<COLORREF> sample_on_green = {
    dark, green, white, near_green, default_dark_blue, default_dark_blue, near_green, white, green, dark};
/* Greyed against green: white and near-green pixels become the background,
 * the others half of it. */
const std::vector<COLORREF> sample_greyed_on_green = {half_green, green, green, green, half_green,
                                                      half_green, green, green, green, half_green};

// The bitmap handle kept on the image under name, by default the normal picture.
HBITMAP cached_bitmap(ZamElement *image, const char *name = "_ZAMWIN_HBITMAP") {
  return static_cast<HBITMAP>(win_kept(image, name));
}

/* The bitmap a picture toggle shows, by whichever means it was given. */
HBITMAP toggle_bitmap(ZamElement *toggle) {
  // Without visual styles the toggle holds a plain bitmap. With them it holds an image list whose
  // first image's bitmap is returned. That bitmap may be wider than one picture, hence corner_of.
  if (!visual_styles_flag) return reinterpret_cast<HBITMAP>(SendMessageA(hwnd(toggle), BM_GETIMAGE, IMAGE_BITMAP, 0));
  BUTTON_IMAGELIST request;
  std::memset(&request, 0, sizeof request);
  if (!SendMessageA(hwnd(toggle), BCM_GETIMAGELIST, 0, reinterpret_cast<LPARAM>(&request)) || !request.himl)
    return nullptr;
  IMAGEINFO info;
  if (!ImageList_GetImageInfo(request.himl, 0, &info)) return nullptr;
  return info.hbmImage;
}

/* The first width x height pixels of a bitmap that may be wider. */
std::vector<COLORREF> corner_of(HBITMAP bitmap, int width, int height) {
  int full_width = 0, full_height = 0;
  std::vector<COLORREF> all = pixels_of(bitmap, &full_width, &full_height);
  std::vector<COLORREF> corner;
  // Too small a bitmap gives an empty vector, so the comparison fails instead of reading past the
  // pixels.
  if (full_width < width || full_height < height) return corner;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) corner.push_back(all[static_cast<size_t>(y) * full_width + x]);
  return corner;
}

class ImageTest : public DialogTest {};

TEST_F(ImageTest, PaletteEntriesDefaultsAndTransparentIndex) {
  /* One pixel per index 0 ... 17. */
  unsigned char pixels[18];
  // Pixel i has index i, so pixels_read[i] is the colour drawn for palette entry i.
  for (int i = 0; i < 18; ++i) pixels[i] = static_cast<unsigned char>(i);
  struct Case {
    const char *extra_name; /* an entry set besides "0" to "3" */
    const char *extra_value;
    int index;
    COLORREF expected;
  };
  // The image has no "BGCOLOR" of its own and sits in no dialog, so its transparent entry takes
  // the button face colour.
  const COLORREF background = GetSysColor(COLOR_BTNFACE);
  // Entries 0 to 3 are set out of order, 3 before 2, and each must still land at its own index.
  // Index 16 past a 16-entry palette draws as entry 0's 1 2 3. Setting "16" extends the palette to
  // 17 entries, so index 17 still draws as entry 0.
  const Case cases[] = {
      /* Entries 0 to 3 given, 4 to 15 the default palette. */
      {nullptr, nullptr, 0, RGB(1, 2, 3)},
      {nullptr, nullptr, 3, RGB(7, 8, 9)},
      {nullptr, nullptr, 4, RGB(0, 0, 128)},
      {nullptr, nullptr, 7, RGB(192, 192, 192)},
      {nullptr, nullptr, 9, RGB(255, 0, 0)},
      {nullptr, nullptr, 14, RGB(0, 255, 255)},
      {nullptr, nullptr, 15, RGB(255, 255, 255)},
      /* 16 colours only: indices past the palette are drawn as entry 0. */
      {nullptr, nullptr, 16, RGB(1, 2, 3)},
      {"17", "50 60 70", 17, RGB(1, 2, 3)},
      /* "16" raises the palette; a "BGCOLOR" word there is no colour. */
      {"16", "50 60 70", 16, RGB(50, 60, 70)},
      {"16", "BGCOLOR", 16, RGB(0, 0, 0)},
      {"16", "50 60 70", 17, RGB(1, 2, 3)},
      /* An entry that is no colour takes the default. */
      {"5", "purple", 5, RGB(128, 0, 128)},
      {"6", "COLOR_HIGHLIGHT", 6, GetSysColor(COLOR_HIGHLIGHT)},
      /* The transparent entry in the image's own background. */
      {"2", "BGCOLOR", 2, background},
  };
  for (const Case &c : cases) {
    ZamElement *image = ZamImage(18, 1, pixels);
    ZamSetAttribute(image, "0", "1 2 3");
    ZamSetAttribute(image, "1", "4 5 6");
    ZamSetAttribute(image, "3", "7 8 9");
    ZamSetAttribute(image, "2", "10 11 12");
    if (c.extra_name) ZamSetAttribute(image, c.extra_name, c.extra_value);
    HDC screen = GetDC(nullptr);
    // A fresh bitmap drawn with the screen DC. The test deletes it after reading.
    HBITMAP bitmap = image_bitmap(image, screen, nullptr);
    ReleaseDC(nullptr, screen);
    std::vector<COLORREF> pixels_read = pixels_of(bitmap);
    ASSERT_EQ(18u, pixels_read.size());
    EXPECT_EQ(c.expected, pixels_read[c.index]) << (c.extra_name ? c.extra_name : "-") << " index " << c.index;
    // "_ZAMWIN_TRANSP_INDEX" is "2" only when entry 2 is "BGCOLOR". It stays "-1" otherwise, even
    // for "BGCOLOR" in entry 16, which is read as no colour.
    EXPECT_EQ(std::string(c.extra_value && std::string(c.extra_value) == "BGCOLOR" && c.index == 2 ? "2" : "-1"),
              attribute(image, "_ZAMWIN_TRANSP_INDEX"));
    DeleteObject(bitmap);
    ZamDestroy(image);
  }
}

TEST_F(ImageTest, ToggleShowsItsPictureOnItsBackgroundAndGreyedWhenInactive) {
  ZamElement *image = sample_image("sample");
  // All index 2, which this image never sets, so each pixel takes default entry 2, RGB(0, 128, 0).
  unsigned char pressed_pixels[10] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  ZamElement *pressed = ZamImage(5, 2, pressed_pixels);
  ZamSetHandle("sample_pressed", pressed);
  ZamElement *toggle = ZamToggle(nullptr, nullptr);
  ZamSetAttribute(toggle, "IMAGE", "sample");
  ZamSetAttribute(toggle, "IMPRESS", "sample_pressed");
  ZamSetAttribute(toggle, "BGCOLOR", "10 200 30");
  dialog_of(ZamVbox(toggle, nullptr));
  // Mapping the toggle mapped the sample, recording entry 1 as its transparent index.
  EXPECT_EQ("1", attribute(image, "_ZAMWIN_TRANSP_INDEX"));

  HBITMAP shown = toggle_bitmap(toggle);
  ASSERT_NE(nullptr, shown);
  // The handle is compared with the cache only without visual styles. With them, the image list
  // holds its own bitmap.
  if (!visual_styles_flag) {
    EXPECT_EQ(cached_bitmap(image), shown);
  }
  EXPECT_EQ(sample_on_green, corner_of(shown, 5, 2));

  /* Pressed: the pressed picture. */
  ZamSetAttribute(toggle, "VALUE", "ON");
  EXPECT_EQ(std::vector<COLORREF>(10, RGB(0, 128, 0)), corner_of(toggle_bitmap(toggle), 5, 2));
  ZamSetAttribute(toggle, "VALUE", "OFF");

  /* Inactive without "IMINACTIVE": the picture greyed against green. */
  ZamSetAttribute(toggle, "ACTIVE", "NO");
  shown = toggle_bitmap(toggle);
  if (!visual_styles_flag) {
    EXPECT_EQ(cached_bitmap(image, "_ZAMWIN_HBITMAP_INACTIVE"), shown);
  }
  EXPECT_EQ(sample_greyed_on_green, corner_of(shown, 5, 2));
  // The greyed variant leaves no "_ZAMWIN_MAKE_INACTIVE" entry on the image.
  EXPECT_EQ(nullptr, env_get_attribute(image, "_ZAMWIN_MAKE_INACTIVE"));
  /* The picture itself is not changed by its greyed variant. */
  ZamSetAttribute(toggle, "ACTIVE", "YES");
  EXPECT_EQ(sample_on_green, corner_of(toggle_bitmap(toggle), 5, 2));
}

TEST_F(ImageTest, PictureLabelDrawsItsPictureOnItsBackground) {
  sample_image("label_sample");
  ZamElement *label = ZamLabel(nullptr);
  ZamSetAttribute(label, "IMAGE", "label_sample");
  ZamSetAttribute(label, "BGCOLOR", "10 200 30");
  ZamSetAttribute(label, "RASTERSIZE", "12x6");
  dialog_of(ZamVbox(label, nullptr));
  // A picture makes the label owner-drawn, so the toolkit paints it itself.
  EXPECT_EQ(SS_OWNERDRAW, style(label) & SS_TYPEMASK);
  RECT client;
  GetClientRect(hwnd(label), &client);
  ASSERT_GE(client.right, 5);
  ASSERT_GE(client.bottom, 2);

  struct Case {
    const char *alignment;
    const char *active;
    int x, y; /* the picture's top-left corner */
    const std::vector<COLORREF> *expected;
  };
  // Picture corners for a 5 x 2 picture: ARIGHT sits at the bottom-right, ACENTER at the halved
  // spare room rounded down. For a 12 x 6 client that is (12 - 5) / 2 = 3 and (6 - 2) / 2 = 2.
  const Case cases[] = {
      {"ALEFT", "YES", 0, 0, &sample_on_green},
      {"ARIGHT", "YES", client.right - 5, client.bottom - 2, &sample_on_green},
      {"ACENTER", "YES", (client.right - 5) / 2, (client.bottom - 2) / 2, &sample_on_green},
      {"ALEFT", "NO", 0, 0, &sample_greyed_on_green},
  };
  for (const Case &c : cases) {
    ZamSetAttribute(label, "ALIGNMENT", c.alignment);
    ZamSetAttribute(label, "ACTIVE", c.active);
    // Filled black, so a pixel the label does not paint reads black and fails the green checks.
    MemoryCanvas memory(client.right, client.bottom, RGB(0, 0, 0));
    SendMessageA(hwnd(label), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.dc), PRF_CLIENT);
    std::vector<COLORREF> picture;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 5; ++x) picture.push_back(GetPixel(memory.dc, c.x + x, c.y + y));
    EXPECT_EQ(*c.expected, picture) << c.alignment << " " << c.active;
    /* Around the picture, the label's background. */
    int outside_x = c.x == 0 ? client.right - 1 : 0;
    int outside_y = c.y == 0 ? client.bottom - 1 : 0;
    EXPECT_EQ(green, GetPixel(memory.dc, outside_x, outside_y)) << c.alignment;
  }
}

TEST_F(ImageTest, LabelGivenAPictureOnceMappedShowsIt) {
  sample_image("late_sample");
  ZamElement *label = ZamLabel("Text");
  ZamSetAttribute(label, "BGCOLOR", "10 200 30");
  ZamSetAttribute(label, "RASTERSIZE", "12x6");
  ZamElement *separator = ZamLabel(nullptr);
  ZamSetAttribute(separator, "SEPARATOR", "HORIZONTAL");
  dialog_of(ZamVbox(label, separator, nullptr));
  // Created with text, the label is a plain SS_LEFT static until a picture arrives.
  EXPECT_EQ(SS_LEFT, style(label) & SS_TYPEMASK);
  ZamSetAttribute(label, "IMAGE", "late_sample");
  ZamSetAttribute(separator, "IMAGE", "late_sample");
  EXPECT_EQ(SS_OWNERDRAW, style(label) & SS_TYPEMASK);
  // A separator keeps its etched style, ignoring "IMAGE".
  EXPECT_EQ(SS_ETCHEDHORZ, style(separator) & SS_TYPEMASK);
  RECT client;
  GetClientRect(hwnd(label), &client);
  MemoryCanvas memory(client.right, client.bottom, RGB(0, 0, 0));
  SendMessageA(hwnd(label), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.dc), PRF_CLIENT);
  // Default alignment puts the picture at 0,0: index 0 is dark, and the transparent index 1 shows
  // the green background.
  EXPECT_EQ(dark, GetPixel(memory.dc, 0, 0));
  EXPECT_EQ(green, GetPixel(memory.dc, 1, 0));
}

TEST_F(ImageTest, ButtonPictureForItsStates) {
  sample_image("button_sample");
  unsigned char other[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  ZamSetHandle("button_pressed", ZamImage(5, 2, other));
  ZamElement *button = ZamButton(nullptr, nullptr);
  ZamSetAttribute(button, "IMAGE", "button_sample");
  ZamSetAttribute(button, "IMPRESS", "button_pressed");
  ZamSetAttribute(button, "BGCOLOR", "10 200 30");
  dialog_of(ZamVbox(button, nullptr));
  HDC dc = GetDC(hwnd(button));
  // The last argument selects the pressed picture. Each call returns a new bitmap that is deleted
  // below.
  HBITMAP normal = button_picture(button, dc, 0);
  HBITMAP pressed = button_picture(button, dc, 1);
  ZamSetAttribute(button, "ACTIVE", "NO");
  HBITMAP inactive = button_picture(button, dc, 0);
  ReleaseDC(hwnd(button), dc);
  EXPECT_EQ(sample_on_green, pixels_of(normal));
  // Index 9 is unset in the pressed image, so it takes default entry 9, red.
  EXPECT_EQ(std::vector<COLORREF>(10, RGB(255, 0, 0)), pixels_of(pressed));
  EXPECT_EQ(sample_greyed_on_green, pixels_of(inactive));
  DeleteObject(normal);
  DeleteObject(pressed);
  DeleteObject(inactive);
}

/* Draws an icon or cursor on a black square; its pixels. */
std::vector<COLORREF> drawn(HICON icon, int width, int height) {
  // Black below the icon, so transparent pixels read 0.
  MemoryCanvas memory(width, height, RGB(0, 0, 0));
  DrawIconEx(memory.dc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  std::vector<COLORREF> result;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) result.push_back(GetPixel(memory.dc, x, y));
  return result;
}

TEST_F(ImageTest, IconsAndCursorsFromImages) {
  ZamElement *image = sample_image("icon_sample");
  HICON icon = icon_for("icon_sample", nullptr, "ICON");
  ASSERT_NE(nullptr, icon);
  // A null kind returns the same cached icon as "ICON".
  EXPECT_EQ(icon, icon_for("icon_sample", nullptr, nullptr));
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_TRUE(info.fIcon);
  // GetIconInfo hands back copies of the colour and mask bitmaps, which the caller deletes.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  /* The transparent pixels leave the black below as it is. */
  const std::vector<COLORREF> on_black = {dark,       0,     white, near_green, default_dark_blue, default_dark_blue,
                                          near_green, white, 0,     dark};
  EXPECT_EQ(on_black, drawn(icon, 5, 2));

  /* A cursor: index 0 transparent when no entry is "BGCOLOR". */
  const unsigned char pixels[] = {0, 9, 9, 0, 9, 9};
  ZamElement *cursor_image = ZamImage(3, 2, pixels);
  ZamSetAttribute(cursor_image, "0", "255 255 255");
  ZamSetAttribute(cursor_image, "HOTSPOT", "2:1");
  ZamSetHandle("cursor_sample", cursor_image);
  HICON cursor = icon_for("cursor_sample", nullptr, "CURSOR");
  ASSERT_NE(nullptr, cursor);
  // The same image cached as a cursor and as an icon gives two different handles.
  EXPECT_NE(cursor, icon_for("cursor_sample", nullptr, "ICON"));
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(2u, info.xHotspot);
  EXPECT_EQ(1u, info.yHotspot);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  EXPECT_EQ("0", attribute(cursor_image, "_ZAMWIN_TRANSP_INDEX"));

  EXPECT_EQ(nullptr, icon_for(nullptr, nullptr, "ICON"));
  EXPECT_EQ(nullptr, icon_for("no_such_picture", nullptr, "ICON"));

  /* A dialog's "ICON" naming the image. */
  ZamElement *dialog = dialog_of(ZamVbox(nullptr));
  ZamSetAttribute(dialog, "ICON", "icon_sample");
  // The dialog's big icon is the very handle icon_for returned earlier.
  EXPECT_EQ(icon, reinterpret_cast<HICON>(SendMessageA(hwnd(dialog), WM_GETICON, ICON_BIG, 0)));
  (void)image;
}

TEST_F(ImageTest, CanvasCursorsByName) {
  ZamElement *canvas = ZamCanvas(nullptr);
  dialog_of(ZamVbox(canvas, nullptr));
  HWND window = hwnd(canvas);
  // The cursor stored on the canvas's window class, as distinct from the one currently shown.
  auto class_cursor = [&] { return reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR)); };
  struct Case {
    const char *name;
    LPCTSTR standard;
  };
  const Case cases[] = {
      {"ARROW", IDC_ARROW},        {"TEXT", IDC_IBEAM},
      {"BUSY", IDC_WAIT},          {"CROSS", IDC_CROSS},
      {"RESIZE_S", IDC_SIZENS},    {"RESIZE_N", IDC_SIZENS},
      {"RESIZE_W", IDC_SIZEWE},    {"RESIZE_E", IDC_SIZEWE},
      {"RESIZE_NW", IDC_SIZENWSE}, {"RESIZE_SE", IDC_SIZENWSE},
      {"RESIZE_NE", IDC_SIZENESW}, {"RESIZE_SW", IDC_SIZENESW},
      {"MOVE", IDC_SIZEALL},       {"APPSTARTING", IDC_APPSTARTING},
      {"HELP", IDC_HELP},          {"NO", IDC_NO},
      {"UPARROW", IDC_UPARROW},    {"HAND", IDC_HAND},
  };
  for (const Case &c : cases) {
    ZamSetAttribute(canvas, "CURSOR", c.name);
    // LoadCursor with a null instance returns the shared system cursor, so the handles compare
    // equal.
    HCURSOR expected = LoadCursor(nullptr, c.standard);
    EXPECT_EQ(expected, class_cursor()) << c.name;
    EXPECT_EQ(expected, GetCursor()) << c.name;
  }
  /* "NONE" and "NULL" hide the pointer over the canvas. */
  ZamSetAttribute(canvas, "CURSOR", "NONE");
  EXPECT_EQ(nullptr, class_cursor());
  EXPECT_EQ(nullptr, GetCursor());
  ZamSetAttribute(canvas, "CURSOR", "BUSY");
  ZamSetAttribute(canvas, "CURSOR", "NULL");
  EXPECT_EQ(nullptr, class_cursor());

  /* Names that are no cursor keep the one there is. */
  ZamSetAttribute(canvas, "CURSOR", "CROSS");
  // Names match only exactly and in upper case: "busy", an unknown name and "" all leave CROSS in
  // place.
  for (const char *name : {"busy", "no_such_cursor", ""}) {
    ZamSetAttribute(canvas, "CURSOR", name);
    EXPECT_EQ(LoadCursor(nullptr, IDC_CROSS), class_cursor()) << name;
  }

  /* An image's cursor. */
  const unsigned char pixels[] = {1, 1, 1, 1};
  ZamElement *image = ZamImage(2, 2, pixels);
  ZamSetAttribute(image, "HOTSPOT", "1:1");
  ZamSetHandle("canvas_cursor", image);
  ZamSetAttribute(canvas, "CURSOR", "canvas_cursor");
  // A registered image name gives the same cursor handle icon_for creates for the canvas's window.
  EXPECT_EQ(icon_for("canvas_cursor", window, "CURSOR"), class_cursor());
  EXPECT_NE(nullptr, class_cursor());

  /* "CURCURSOR" sets the cursor for now only. */
  ZamSetAttribute(canvas, "CURSOR", "ARROW");
  // "CURCURSOR" changes only the cursor shown now. The class cursor that later WM_SETCURSOR
  // replies use stays ARROW.
  ZamSetAttribute(canvas, "CURCURSOR", "HELP");
  EXPECT_EQ(LoadCursor(nullptr, IDC_HELP), GetCursor());
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), class_cursor());

  /* The stored "CURSOR" is applied when a canvas is created. */
  ZamElement *second = ZamCanvas(nullptr);
  // Set before the canvas has a window, and applied to its class when it is created.
  ZamSetAttribute(second, "CURSOR", "MOVE");
  dialog_of(ZamVbox(second, nullptr));
  EXPECT_EQ(LoadCursor(nullptr, IDC_SIZEALL), reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd(second), GCLP_HCURSOR)));
}

/* One shown dialog: the pointer moved over the canvas takes the canvas's
 * cursor (the system asks with WM_SETCURSOR), over the other canvas its
 * own. */
TEST_F(ImageTest, PointerOverShownCanvasTakesItsCursor) {
  ZamElement *busy = ZamCanvas(nullptr);
  ZamSetAttribute(busy, "RASTERSIZE", "60x40");
  ZamSetAttribute(busy, "CURSOR", "BUSY");
  ZamElement *none = ZamCanvas(nullptr);
  ZamSetAttribute(none, "RASTERSIZE", "60x40");
  ZamElement *dialog = dialog_of(ZamHbox(busy, none, nullptr));
  // Set after mapping, while the dialog is not shown yet.
  ZamSetAttribute(none, "CURSOR", "NONE");
  ZamShowXY(dialog, 50, 50);
  SetForegroundWindow(hwnd(dialog));
  auto pointer_over = [](ZamElement *canvas, HCURSOR expected) {
    POINT point = {30, 20};
    ClientToScreen(hwnd(canvas), &point);
    SetCursorPos(point.x, point.y);
    // Up to 200 rounds of 10 ms: each ZamFlush lets the WM_SETCURSOR sent for the move arrive.
    for (int round = 0; round < 200; ++round) {
      ZamFlush();
      if (GetCursor() == expected) return true;
      Sleep(10);
    }
    return false;
  };
  EXPECT_TRUE(pointer_over(busy, LoadCursor(nullptr, IDC_WAIT)));
  EXPECT_TRUE(pointer_over(none, nullptr));
  EXPECT_TRUE(pointer_over(busy, LoadCursor(nullptr, IDC_WAIT)));
  // Changed while the pointer is elsewhere. It takes effect on the next visit.
  ZamSetAttribute(busy, "CURSOR", "CROSS");
  EXPECT_TRUE(pointer_over(none, nullptr));
  EXPECT_TRUE(pointer_over(busy, LoadCursor(nullptr, IDC_CROSS)));
}

TEST_F(ImageTest, MenuItemsShowTheirPicturesAsCheckMarks) {
  ZamElement *image = sample_image("menu_sample");
  // The image's own "BGCOLOR" gives the transparent entry green in the check-mark bitmaps.
  ZamSetAttribute(image, "BGCOLOR", "10 200 30");
  unsigned char other[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  ZamElement *pressed = ZamImage(5, 2, other);
  ZamSetHandle("menu_pressed", pressed);
  ZamElement *pictured = ZamItem("Pictured", nullptr);
  ZamSetAttribute(pictured, "IMAGE", "menu_sample");
  ZamSetAttribute(pictured, "IMPRESS", "menu_pressed");
  ZamElement *plain = ZamItem("Plain", nullptr);
  ZamElement *bar = ZamMenu(pictured, plain, nullptr);
  ZamSetHandle("pictures_menu", bar);
  ZamElement *dialog = keep(ZamDialog(ZamVbox(nullptr)));
  ZamSetAttribute(dialog, "MENU", "pictures_menu");
  ZamMap(dialog);
  HMENU menu = GetMenu(hwnd(dialog));
  ASSERT_NE(nullptr, menu);
  MENUITEMINFOA info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  // Reads back only the checked and unchecked bitmaps of the entry, found by the item's id.
  info.fMask = MIIM_CHECKMARKS;
  ASSERT_TRUE(GetMenuItemInfoA(menu, static_cast<UINT>(pictured->id), FALSE, &info));
  // The normal picture shows unchecked and the "IMPRESS" picture checked, both the images' cached
  // bitmaps.
  EXPECT_EQ(cached_bitmap(image), info.hbmpUnchecked);
  EXPECT_EQ(cached_bitmap(pressed), info.hbmpChecked);
  EXPECT_EQ(sample_on_green, pixels_of(info.hbmpUnchecked));
  EXPECT_EQ(std::vector<COLORREF>(10, RGB(255, 0, 0)), pixels_of(info.hbmpChecked));
  ASSERT_TRUE(GetMenuItemInfoA(menu, static_cast<UINT>(plain->id), FALSE, &info));
  EXPECT_EQ(nullptr, info.hbmpUnchecked);

  /* Destroying the picture takes it out of the entry first. */
  ZamDestroy(image);
  // Only the destroyed image's bitmap is removed from the entry. The pressed one stays.
  ASSERT_TRUE(GetMenuItemInfoA(menu, static_cast<UINT>(pictured->id), FALSE, &info));
  EXPECT_EQ(nullptr, info.hbmpUnchecked);
  EXPECT_EQ(cached_bitmap(pressed), info.hbmpChecked);
}

TEST_F(ImageTest, DestroyedImageLeavesNothingBehindInItsUsers) {
  ZamElement *image = sample_image("doomed");
  // A hotspot so the image can also serve as the canvas's cursor.
  ZamSetAttribute(image, "HOTSPOT", "0:0");
  ZamElement *toggle = ZamToggle(nullptr, nullptr);
  ZamSetAttribute(toggle, "IMAGE", "doomed");
  ZamElement *label = ZamLabel(nullptr);
  ZamSetAttribute(label, "IMAGE", "doomed");
  ZamSetAttribute(label, "BGCOLOR", "10 200 30");
  ZamElement *canvas = ZamCanvas(nullptr);
  ZamElement *dialog = dialog_of(ZamVbox(toggle, label, canvas, nullptr));
  ZamSetAttribute(canvas, "CURSOR", "doomed");
  ZamSetAttribute(dialog, "ICON", "doomed");
  ASSERT_NE(nullptr, toggle_bitmap(toggle));
  ASSERT_NE(nullptr, reinterpret_cast<HICON>(SendMessageA(hwnd(dialog), WM_GETICON, ICON_BIG, 0)));
  HCURSOR image_cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd(canvas), GCLP_HCURSOR));
  ASSERT_EQ(icon_for("doomed", nullptr, "CURSOR"), image_cursor);

  ZamDestroy(image);
  if (!visual_styles_flag) {
    // Without visual styles the toggle's bitmap must be gone. With them, the image list it holds
    // is not checked.
    EXPECT_EQ(nullptr, toggle_bitmap(toggle));
  }
  EXPECT_EQ(nullptr, reinterpret_cast<HICON>(SendMessageA(hwnd(dialog), WM_GETICON, ICON_BIG, 0)));
  // The canvas falls back to the arrow cursor.
  EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd(canvas), GCLP_HCURSOR)));
  /* Painting after it is gone: the label is its background alone. */
  RECT client;
  GetClientRect(hwnd(label), &client);
  MemoryCanvas memory(client.right, client.bottom, RGB(0, 0, 0));
  SendMessageA(hwnd(label), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.dc), PRF_CLIENT);
  EXPECT_EQ(green, GetPixel(memory.dc, 0, 0));
  // Repainting everything and toggling the value run the drawing paths with the picture gone.
  RedrawWindow(hwnd(dialog), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ZamSetAttribute(toggle, "VALUE", "ON");
  // The name is no longer registered.
  EXPECT_EQ(nullptr, ZamGetHandle("doomed"));
}

TEST_F(ImageTest, MalformedImagesGiveNoPicture) {
  const unsigned char pixels[] = {1, 2, 3, 4};
  struct Case {
    const char *width;
    const char *height;
  };
  // The sides are rewritten after creation, so they no longer match the 2 x 2, 4-byte buffer.
  // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits. -2 * -2 is 4, matching the buffer in count
  // alone.
  const Case cases[] = {
      {"3", "2"},           /* more pixels than the buffer holds */
      {"2", "3"},           /* taller than the buffer */
      {"1", "2"},           /* fewer: still not what the buffer holds */
      {"100000", "100000"}, /* too large for any picture */
      {"65536", "65536"},   /* whose pixel count wraps around 32 bits to 0 */
      {"-2", "-2"},         /* negative sides with a matching product */
      {"0", "0"},
  };
  ZamElement *label = ZamLabel(nullptr);
  ZamSetAttribute(label, "IMAGE", "bad_picture");
  ZamSetAttribute(label, "BGCOLOR", "10 200 30");
  ZamSetAttribute(label, "RASTERSIZE", "8x8");
  ZamElement *toggle = ZamToggle(nullptr, nullptr);
  ZamSetAttribute(toggle, "IMAGE", "bad_picture");
  ZamElement *vbox = ZamVbox(label, toggle, nullptr);
  dialog_of(vbox);
  for (const Case &c : cases) {
    ZamElement *image = ZamImage(2, 2, pixels);
    ZamSetAttribute(image, "WIDTH", c.width);
    ZamSetAttribute(image, "HEIGHT", c.height);
    ZamSetHandle("bad_picture", image);
    // map_image returns 0 for the inconsistent sizes and 1 for a good image.
    EXPECT_EQ(0, map_image(image)) << c.width << "x" << c.height;
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(nullptr, image_bitmap(image, screen, nullptr)) << c.width << "x" << c.height;
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(nullptr, icon_for("bad_picture", nullptr, "ICON"));
    // Set again so the toggle looks up the newly registered image.
    ZamSetAttribute(toggle, "IMAGE", "bad_picture");
    RECT client;
    GetClientRect(hwnd(label), &client);
    MemoryCanvas memory(client.right, client.bottom, RGB(0, 0, 0));
    SendMessageA(hwnd(label), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.dc), PRF_CLIENT);
    // The label finds no usable picture and paints only its background.
    EXPECT_EQ(green, GetPixel(memory.dc, 0, 0)) << c.width << "x" << c.height;
    ZamDestroy(image);
  }
  /* The size it was made with works. */
  ZamElement *image = ZamImage(2, 2, pixels);
  EXPECT_EQ(1, map_image(image));
  ZamDestroy(image);
}

}  // namespace
