/* Image elements as Windows pictures: the native form (a paletted DIB and
 * a transparency mask) made when the image is mapped, device bitmaps for
 * the controls that show it (optionally greyed), icons and cursors, and
 * the release of all of them with the image. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "attributes.h"
#include "element.h"
#include "text.h"
#include "win_attributes.h"

#include <commctrl.h>

namespace {

/* Sides beyond this are refused: no control shows such a picture, and the
 * buffer sizes below then stay far from overflowing. */
const int largest_side = 16384;

/* The native form of an image, kept in its native_handle. */
struct ImageNative {
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD palette[256];
  } info;
  unsigned char *bits; /* indices, rows bottom-up, rows padded to 4 bytes */
  unsigned char *mask; /* 1 bit per pixel, rows top-down, padded to 2 bytes */
  int width;
  int height;
  int colours;
  int transparent; /* palette index, or -1 */
};

const RGBQUAD default_palette[16] = {{0, 0, 0, 0},       {0, 0, 128, 0},   {0, 128, 0, 0},   {0, 128, 128, 0},
                                     {128, 0, 0, 0},     {128, 0, 128, 0}, {128, 128, 0, 0}, {192, 192, 192, 0},
                                     {128, 128, 128, 0}, {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
                                     {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0}};

RGBQUAD quad_of(COLORREF colour) {
  RGBQUAD quad;
  quad.rgbRed = GetRValue(colour);
  quad.rgbGreen = GetGValue(colour);
  quad.rgbBlue = GetBValue(colour);
  quad.rgbReserved = 0;
  return quad;
}

ImageNative *native_of(ZamElement *image) {
  if (!image || image->type_name != type_image) return nullptr;
  return static_cast<ImageNative *>(image->native_handle);
}

const char *palette_entry(ZamElement *image, int index) {
  char name[8];
  std::snprintf(name, sizeof name, "%d", index);
  return ZamGetAttribute(image, name);
}

/* Entry i of the palette; sets *transparent at the first "BGCOLOR" entry
 * among the first 16. */
RGBQUAD palette_colour(ZamElement *image, int index, int *transparent) {
  const char *text = palette_entry(image, index);
  COLORREF colour = 0;
  if (index < 16 && text && std::strcmp(text, "BGCOLOR") == 0) {
    if (*transparent < 0) *transparent = index;
    colour_of(image, "BGCOLOR", &colour);
    return quad_of(colour);
  }
  if (text && colour_of_text(text, &colour)) return quad_of(colour);
  return index < 16 ? default_palette[index] : quad_of(0);
}

/* The image's size when it matches its pixel buffer; 0 otherwise. */
int checked_size(ZamElement *image, int *width, int *height) {
  *width = ZamGetInt(image, "WIDTH");
  *height = ZamGetInt(image, "HEIGHT");
  if (*width <= 0 || *height <= 0 || *width > largest_side || *height > largest_side) return 0;
  const char *pixels = env_get_attribute(image, "_ZAMIMAGE_PIXELS");
  unsigned long long count = 0;
  if (!pixels || std::sscanf(pixels, "%llu", &count) != 1) return 0;
  /* "WIDTH" or "HEIGHT" set to something else than the buffer holds. */
  if (count != static_cast<unsigned long long>(*width) * static_cast<unsigned long long>(*height)) return 0;
  return image->data != nullptr;
}

void free_native(ImageNative *native) {
  if (!native) return;
  std::free(native->bits);
  std::free(native->mask);
  std::free(native);
}

/* Every object cached in the image's environment, by name. */
const char *const cached_bitmaps[] = {"_ZAMWIN_HBITMAP", "_ZAMWIN_HBITMAP_INACTIVE"};
const char *const cached_icons[] = {"_ZAMWIN_HICON_ICON", "_ZAMWIN_HICON_CURSOR"};

void *cached_object(ZamElement *image, const char *name) { return win_kept(image, name); }

/* Menu entries that show an image's cached bitmap as their check marks. */
struct MenuPicture {
  HMENU menu;
  UINT command;
  ZamElement *image;
};
std::vector<MenuPicture> menu_pictures;

/* Controls and windows of this thread still showing an object of the image
 * that is about to be deleted let go of it first. */
struct DyingObjects {
  HBITMAP bitmaps[2];
  HICON icons[2];
};

void forget_in_window(HWND window, const DyingObjects &dying) {
  char class_name[16] = "";
  GetClassNameA(window, class_name, sizeof class_name);
  if (text_equal_nocase(class_name, "Button")) {
    HANDLE shown = reinterpret_cast<HANDLE>(SendMessageA(window, BM_GETIMAGE, IMAGE_BITMAP, 0));
    for (HBITMAP bitmap : dying.bitmaps) {
      if (bitmap && shown == bitmap) SendMessageA(window, BM_SETIMAGE, IMAGE_BITMAP, 0);
    }
  }
  HCURSOR cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(window, GCLP_HCURSOR));
  for (HICON icon : dying.icons) {
    if (!icon) continue;
    if (cursor == icon)
      SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(LoadCursor(nullptr, IDC_ARROW)));
    for (WPARAM size : {ICON_BIG, ICON_SMALL}) {
      if (reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, size, 0)) == icon)
        SendMessageA(window, WM_SETICON, size, 0);
    }
  }
  if (GetCursor() && (GetCursor() == dying.icons[0] || GetCursor() == dying.icons[1]))
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

BOOL CALLBACK forget_in_child(HWND window, LPARAM dying) {
  forget_in_window(window, *reinterpret_cast<const DyingObjects *>(dying));
  return TRUE;
}

BOOL CALLBACK forget_in_top(HWND window, LPARAM dying) {
  forget_in_window(window, *reinterpret_cast<const DyingObjects *>(dying));
  EnumChildWindows(window, forget_in_child, dying);
  return TRUE;
}

void forget_in_menus(ZamElement *image, const DyingObjects &dying) {
  std::vector<MenuPicture> kept;
  for (const MenuPicture &entry : menu_pictures) {
    if (entry.image != image) {
      if (IsMenu(entry.menu)) kept.push_back(entry);
      continue;
    }
    if (!IsMenu(entry.menu)) continue;
    MENUITEMINFOA info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = MIIM_CHECKMARKS;
    if (!GetMenuItemInfoA(entry.menu, entry.command, FALSE, &info)) continue;
    for (HBITMAP bitmap : dying.bitmaps) {
      if (!bitmap) continue;
      if (info.hbmpChecked == bitmap) info.hbmpChecked = nullptr;
      if (info.hbmpUnchecked == bitmap) info.hbmpUnchecked = nullptr;
    }
    SetMenuItemInfoA(entry.menu, entry.command, FALSE, &info);
  }
  menu_pictures.swap(kept);
}

/* A device bitmap of the native form with the transparent entry drawn as
 * transparent_colour, greyed against it when asked. */
HBITMAP make_bitmap(ImageNative *native, HDC dc, COLORREF background, COLORREF transparent_colour, bool inactive) {
  HBITMAP bitmap = CreateCompatibleBitmap(dc, native->width, native->height);
  if (!bitmap) return nullptr;
  /* A copy of the header and palette: the native form is never changed. */
  auto info = native->info;
  RGBQUAD *palette = info.palette;
  if (native->transparent >= 0) palette[native->transparent] = quad_of(transparent_colour);
  if (inactive) {
    RGBQUAD bg = quad_of(background);
    RGBQUAD half = bg;
    half.rgbRed /= 2;
    half.rgbGreen /= 2;
    half.rgbBlue /= 2;
    for (int i = 0; i < native->colours; ++i) {
      RGBQUAD &entry = palette[i];
      int average = (entry.rgbRed + entry.rgbGreen + entry.rgbBlue) / 3;
      int distance = std::abs(entry.rgbRed - bg.rgbRed) + std::abs(entry.rgbGreen - bg.rgbGreen) +
                     std::abs(entry.rgbBlue - bg.rgbBlue);
      entry = (average > 250 || distance < 9) ? bg : half;
    }
  }
  SetDIBits(dc, bitmap, 0, native->height, native->bits, reinterpret_cast<BITMAPINFO *>(&info), DIB_RGB_COLORS);
  return bitmap;
}

COLORREF background_of(ZamElement *element) {
  COLORREF colour = GetSysColor(COLOR_BTNFACE);
  colour_of(element, "BGCOLOR", &colour);
  return colour;
}

bool making_inactive(ZamElement *image) {
  const char *flag = env_get_attribute(image, "_ZAMWIN_MAKE_INACTIVE");
  return flag && std::atoi(flag) != 0;
}

}  // namespace

/* ---- Native form --------------------------------------------------------------------- */

int map_image(ZamElement *image) {
  if (!image || image->type_name != type_image) return 0;
  if (image->native_handle) return 1;
  int width, height;
  if (!checked_size(image, &width, &height)) return 0;

  /* Palette: 16 colours, more while the entries "16", "17", ... follow on. */
  int colours = 16;
  while (colours < 256 && palette_entry(image, colours)) ++colours;
  const int depth = colours == 16 ? 4 : 8;
  const size_t row_bytes = ((static_cast<size_t>(width) * depth + 31) / 32) * 4;
  const size_t mask_row_bytes = ((static_cast<size_t>(width) + 15) / 16) * 2;

  auto *native = static_cast<ImageNative *>(std::calloc(1, sizeof(ImageNative)));
  if (!native) return 0;
  native->bits = static_cast<unsigned char *>(std::calloc(row_bytes, static_cast<size_t>(height)));
  native->mask = static_cast<unsigned char *>(std::calloc(mask_row_bytes, static_cast<size_t>(height)));
  if (!native->bits || !native->mask) {
    free_native(native);
    return 0;
  }
  native->width = width;
  native->height = height;
  native->colours = colours;
  native->transparent = -1;
  BITMAPINFOHEADER &header = native->info.header;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = static_cast<WORD>(depth);
  header.biCompression = BI_RGB;
  header.biClrUsed = static_cast<DWORD>(colours);
  for (int i = 0; i < colours; ++i) native->info.palette[i] = palette_colour(image, i, &native->transparent);
  /* A cursor's picture without a transparent entry shows index 0 as
   * nothing. */
  if (native->transparent < 0 && ZamGetAttribute(image, "HOTSPOT")) {
    native->transparent = 0;
    native->info.palette[0] = quad_of(0);
  }
  char text[8];
  std::snprintf(text, sizeof text, "%d", native->transparent);
  env_store_attribute(image, "_ZAMWIN_TRANSP_INDEX", text);

  const unsigned char *source = static_cast<const unsigned char *>(image->data);
  for (int y = 0; y < height; ++y) {
    const unsigned char *row = source + static_cast<size_t>(y) * width;
    unsigned char *bits = native->bits + static_cast<size_t>(height - 1 - y) * row_bytes;
    unsigned char *mask = native->mask + static_cast<size_t>(y) * mask_row_bytes;
    for (int x = 0; x < width; ++x) {
      /* An index past the palette would reach into the next pixel's nibble
       * or past the colour table: it is drawn with entry 0. */
      int index = row[x] < colours ? row[x] : 0;
      if (depth == 4) {
        bits[x / 2] |= static_cast<unsigned char>((x % 2 == 0) ? index << 4 : index);
      } else {
        bits[x] = static_cast<unsigned char>(index);
      }
      if (index == native->transparent) mask[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
  }
  image->native_handle = native;
  return 1;
}

void image_release(ZamElement *image) {
  if (!image || image->type_name != type_image) return;
  DyingObjects dying;
  for (int i = 0; i < 2; ++i) {
    dying.bitmaps[i] = static_cast<HBITMAP>(cached_object(image, cached_bitmaps[i]));
    dying.icons[i] = static_cast<HICON>(cached_object(image, cached_icons[i]));
  }
  if (dying.bitmaps[0] || dying.bitmaps[1] || dying.icons[0] || dying.icons[1]) {
    EnumThreadWindows(GetCurrentThreadId(), forget_in_top, reinterpret_cast<LPARAM>(&dying));
    forget_in_menus(image, dying);
  }
  for (int i = 0; i < 2; ++i) {
    if (dying.bitmaps[i]) DeleteObject(dying.bitmaps[i]);
    if (dying.icons[i]) DestroyIcon(dying.icons[i]);
    win_keep(image, cached_bitmaps[i], nullptr);
    win_keep(image, cached_icons[i], nullptr);
  }
  free_native(native_of(image));
  image->native_handle = nullptr;
}

int image_size(ZamElement *image, int *width, int *height) {
  ImageNative *native = native_of(image);
  if (!native) return 0;
  if (width) *width = native->width;
  if (height) *height = native->height;
  return 1;
}

/* ---- Device bitmaps ------------------------------------------------------------------ */

HBITMAP image_bitmap(ZamElement *image, HDC dc, ZamElement *owner) {
  if (!dc || !map_image(image)) return nullptr;
  COLORREF background = background_of(owner ? owner : image);
  return make_bitmap(native_of(image), dc, background, background, making_inactive(image));
}

HBITMAP image_bitmap_cached(ZamElement *image, ZamElement *owner) {
  if (!map_image(image)) return nullptr;
  const char *name = making_inactive(image) ? "_ZAMWIN_HBITMAP_INACTIVE" : "_ZAMWIN_HBITMAP";
  HBITMAP bitmap = static_cast<HBITMAP>(cached_object(image, name));
  if (bitmap) return bitmap;
  HWND window = owner ? window_of(owner) : nullptr;
  HDC dc = GetDC(window);
  if (!dc) return nullptr;
  bitmap = image_bitmap(image, dc, owner);
  ReleaseDC(window, dc);
  if (bitmap) win_keep(image, name, bitmap);
  return bitmap;
}

/* ---- Icons and cursors ----------------------------------------------------------------- */

HICON image_icon(HDC dc, ZamElement *image, const char *kind) {
  if (!dc || !map_image(image)) return nullptr;
  ImageNative *native = native_of(image);
  /* Windows draws an icon as (screen AND mask) XOR colour: the transparent
   * pixels must be black in the colour bitmap to leave the screen as it is. */
  HBITMAP colour = make_bitmap(native, dc, background_of(image), RGB(0, 0, 0), making_inactive(image));
  /* The mask's rows are padded to 2 bytes, as CreateBitmap expects, and
   * its 1 bits (transparent) are what the AND mask needs. */
  HBITMAP mask = CreateBitmap(native->width, native->height, 1, 1, native->mask);
  HICON icon = nullptr;
  if (colour && mask) {
    ICONINFO info;
    std::memset(&info, 0, sizeof info);
    info.fIcon = TRUE;
    if (kind && std::strcmp(kind, "CURSOR") == 0) {
      info.fIcon = FALSE;
      int x = 0, y = 0;
      const char *hotspot = ZamGetAttribute(image, "HOTSPOT");
      if (hotspot) std::sscanf(hotspot, "%d:%d", &x, &y);
      /* A hotspot outside the picture is moved to its nearest edge. */
      x = x < 0 ? 0 : (x >= native->width ? native->width - 1 : x);
      y = y < 0 ? 0 : (y >= native->height ? native->height - 1 : y);
      info.xHotspot = static_cast<DWORD>(x);
      info.yHotspot = static_cast<DWORD>(y);
    }
    info.hbmMask = mask;
    info.hbmColor = colour;
    icon = CreateIconIndirect(&info);
  }
  if (colour) DeleteObject(colour);
  if (mask) DeleteObject(mask);
  return icon;
}

HICON icon_for(const char *name, HWND window, const char *kind) {
  if (!name) return nullptr;
  HICON resource = LoadIconA(win_instance, name);
  if (resource) return resource;
  ZamElement *image = ZamGetHandle(name);
  if (!image || image->type_name != type_image) return nullptr;
  const bool cursor = kind && std::strcmp(kind, "CURSOR") == 0;
  const char *cache = cursor ? "_ZAMWIN_HICON_CURSOR" : "_ZAMWIN_HICON_ICON";
  HICON icon = static_cast<HICON>(cached_object(image, cache));
  if (icon) return icon;
  HDC dc = GetDC(window);
  if (!dc) return nullptr;
  icon = image_icon(dc, image, cursor ? "CURSOR" : "ICON");
  ReleaseDC(window, dc);
  if (icon) win_keep(image, cache, icon);
  return icon;
}

/* ---- Menu check marks ---------------------------------------------------------------------- */

HBITMAP menu_picture(HMENU menu, UINT command, ZamElement *image) {
  HBITMAP bitmap = image_bitmap_cached(image, nullptr);
  if (!bitmap) return nullptr;
  std::vector<MenuPicture> kept;
  for (const MenuPicture &entry : menu_pictures) {
    if (IsMenu(entry.menu) && !(entry.menu == menu && entry.command == command && entry.image == image))
      kept.push_back(entry);
  }
  kept.push_back(MenuPicture{menu, command, image});
  menu_pictures.swap(kept);
  return bitmap;
}
