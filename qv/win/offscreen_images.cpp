/* Off-screen images: a bitmap compatible with the canvas in a memory device
 * context, copied to and from the current canvas. An image can outlive the
 * canvas that made it; a canvas drawing into it is cut off when the image
 * goes first. */
#include "win_canvas.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

/* The most pixels an image may have (a 8192 x 8192 picture): larger sizes
 * are refused rather than handed to the bitmap allocator. */
const uint64_t largest_image = 8192ull * 8192ull;

}  // namespace

void *win_create_image(int w, int h) {
  WinCanvas *driver = win_drawable();
  if (!driver || w < 1 || h < 1 || static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > largest_image) return nullptr;
  HBITMAP bitmap = CreateCompatibleBitmap(driver->dc, w, h);
  if (!bitmap) return nullptr;
  HDC dc = CreateCompatibleDC(driver->dc);
  WinImage *image = dc ? new (std::nothrow) WinImage() : nullptr;
  if (!image) {
    if (dc) DeleteDC(dc);
    DeleteObject(bitmap);
    return nullptr;
  }
  image->dc = dc;
  image->bitmap = bitmap;
  image->previous_bitmap = static_cast<HBITMAP>(SelectObject(dc, bitmap));
  image->width = w;
  image->height = h;
  image->bpp = driver->canvas->bpp;
  image->xres = driver->canvas->xres;
  image->yres = driver->canvas->yres;
  image->width_mm = image->xres > 0 ? w / image->xres : 0;
  image->height_mm = image->yres > 0 ? h / image->yres : 0;
  PatBlt(dc, 0, 0, w, h, WHITENESS);
  return image;
}

void win_get_image(void *handle, int x, int y) {
  WinCanvas *driver = win_drawable();
  WinImage *image = static_cast<WinImage *>(handle);
  if (!driver || !image) return;
  BitBlt(image->dc, 0, 0, image->width, image->height, driver->dc, x, y - image->height + 1, SRCCOPY);
}

void win_put_image_rect(void *handle, int x, int y, int xmin, int xmax, int ymin, int ymax) {
  WinCanvas *driver = win_drawable();
  WinImage *image = static_cast<WinImage *>(handle);
  if (!driver || !image || xmin > xmax || ymin > ymax) return;
  BitBlt(driver->dc, x, y - (ymax - ymin), xmax - xmin + 1, ymax - ymin + 1, image->dc, xmin, image->height - ymax - 1,
         driver->image_rop);
}

void win_kill_image(void *handle) {
  WinImage *image = static_cast<WinImage *>(handle);
  if (!image) return;
  /* Canvases still drawing into the image lose their surface: their
   * objects go back out of the context that is about to be deleted. */
  for (WinCanvas *canvas : image->canvases) {
    win_canvas_deselect(canvas);
    canvas->dc = nullptr;
    canvas->own_dc = nullptr;
    canvas->image = nullptr;
  }
  SelectObject(image->dc, image->previous_bitmap);
  DeleteObject(image->bitmap);
  DeleteDC(image->dc);
  delete image;
}
