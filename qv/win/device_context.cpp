/* The driver canvas on a device context, shared by element and image
 * canvases: its GDI objects, the native colour and the pen. */
#include "win_canvas.h"

#include <new>

// The driver canvas that drawing and setters work on: activate sets it, even to one without a
// device context, and deactivate and win_canvas_free clear it.
WinCanvas *win_current = nullptr;

namespace {

// Getter of the "HDC" attribute: the canvas's device context as a pointer, or null once the canvas
// has no driver canvas.
char *get_hdc(QvCanvasRecord *canvas) {
  WinCanvas *driver = static_cast<WinCanvas *>(canvas->driver_canvas);
  return driver ? reinterpret_cast<char *>(driver->dc) : nullptr;
}

// Registered with neither setter nor getter, so each name is present on the canvas but does
// nothing.
const char *const driver_attribute_names[] = {"PENFILLPOLY", "SIMPATTERN8X8", "SIMXORTEXT",  "IMAGEPOINTS", "IMAGEMASK",
                                              "ROTATE",      "IMAGEALPHA",    "IMAGEFORMAT", "WINDOWRGN"};

// Qv line styles 1 to 4 become GDI dash styles; 0 and any other value give a solid pen.
int pen_style_of(int style) {
  switch (style) {
    case 1: return PS_DASH;
    case 2: return PS_DOT;
    case 3: return PS_DASHDOT;
    case 4: return PS_DASHDOTDOT;
    default: return PS_SOLID;
  }
}

}  // namespace

// Every drawing operation starts here; null means draw nothing.
WinCanvas *win_drawable(void) {
  WinCanvas *driver = win_current;
  if (!driver || !driver->dc) return nullptr;
  /* The toolkit deletes a canvas window's class, and its class context with
   * it, when the element is destroyed: never draw on that handle again. */
  if (driver->kind == win_window_canvas && !IsWindow(driver->window)) {
    // Clearing the context makes later calls, and a later activate, fail at once instead of asking
    // the window again.
    driver->dc = nullptr;
    return nullptr;
  }
  return driver;
}

// On allocation failure returns null and leaves the record untouched; the caller then still owns
// dc.
WinCanvas *win_canvas_create(QvCanvasRecord *canvas, HWND window, HDC dc, int kind) {
  WinCanvas *driver = new (std::nothrow) WinCanvas();
  if (!driver) return nullptr;
  canvas->driver_canvas = driver;
  driver->canvas = canvas;
  driver->window = window;
  driver->dc = dc;
  driver->own_dc = dc;
  driver->kind = kind;
  // GDI rows grow downward, so qv_device_y flips y: with height 100, canvas y 0 reaches the driver
  // as row 99.
  canvas->invert_y = 1;
  driver->null_pen = CreatePen(PS_NULL, 1, 0);
  driver->pen_style = 0;
  driver->pen_width = 1;
  // No pen exists yet; the dirty flag makes the first line or rectangle build one.
  driver->pen_dirty = 1;
  driver->image_rop = SRCCOPY;
  driver->line_rop = R2_COPYPEN;
  driver->back_mode = TRANSPARENT;
  driver->clip_mode = 0;
  // The context's own objects are kept so that win_canvas_deselect can hand them back.
  driver->previous_pen = SelectObject(dc, driver->null_pen);
  driver->previous_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  SetStretchBltMode(dc, COLORONCOLOR);
  qv_register_attribute(canvas, "HDC", nullptr, get_hdc);
  for (const char *name : driver_attribute_names) qv_register_attribute(canvas, name, nullptr, nullptr);
  return driver;
}

// Reapplies every cached setting, since another canvas on the same context may have changed it;
// the brush is always the null brush because rect and box select their own.
void win_canvas_select(WinCanvas *driver) {
  HDC dc = driver->dc;
  if (!dc) return;
  SelectObject(dc, driver->pen ? driver->pen : driver->null_pen);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SetTextColor(dc, driver->foreground);
  SetBkColor(dc, driver->background);
  SetBkMode(dc, driver->back_mode);
  SetROP2(dc, driver->line_rop);
  SetStretchBltMode(dc, COLORONCOLOR);
  win_apply_clip(driver);
}

// A mode other than 1 removes clipping. clip_area holds an exclusive right and bottom.
void win_apply_clip(WinCanvas *driver) {
  if (!driver->dc) return;
  if (driver->clip_mode != 1) {
    SelectClipRgn(driver->dc, nullptr);
    return;
  }
  const RECT &area = driver->clip_area;
  HRGN region = CreateRectRgn(area.left, area.top, area.right, area.bottom);
  // If the region cannot be made, the clipping already on the context stays.
  if (!region) return;
  SelectClipRgn(driver->dc, region); /* the context keeps a copy */
  DeleteObject(region);
}

// Puts back the objects saved when the context was taken, or stock ones when none were saved.
void win_canvas_deselect(WinCanvas *driver) {
  HDC dc = driver->dc;
  if (!dc) return;
  SelectObject(dc, driver->previous_pen ? driver->previous_pen : GetStockObject(BLACK_PEN));
  SelectObject(dc, driver->previous_brush ? driver->previous_brush : GetStockObject(WHITE_BRUSH));
  /* Another canvas on the same context may have handed back one of ours:
   * a selected object cannot be deleted. */
  HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
  if (pen == driver->pen || pen == driver->null_pen) SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
  if (brush == driver->fill_brush || brush == driver->background_brush) SelectObject(dc, GetStockObject(WHITE_BRUSH));
}

// Moves the driver canvas to another context: gives the old one back its objects, saves the new
// one's, then reapplies all settings. A null or unchanged context does nothing; own_dc keeps its
// value.
void win_canvas_use_dc(WinCanvas *driver, HDC dc) {
  if (!dc || dc == driver->dc) return;
  win_canvas_deselect(driver);
  driver->dc = dc;
  driver->previous_pen = SelectObject(dc, driver->null_pen);
  driver->previous_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  win_canvas_select(driver);
}

// Deselection comes before deletion because GDI cannot delete a selected object; clearing the
// record's pointer keeps the record from referring to freed memory.
void win_canvas_free(WinCanvas *driver) {
  if (win_current == driver) win_current = nullptr;
  win_canvas_deselect(driver);
  if (driver->pen) DeleteObject(driver->pen);
  if (driver->null_pen) DeleteObject(driver->null_pen);
  if (driver->fill_brush) DeleteObject(driver->fill_brush);
  if (driver->background_brush) DeleteObject(driver->background_brush);
  if (driver->canvas) driver->canvas->driver_canvas = nullptr;
  delete driver;
}

// Qv colours are 0xRRGGBB: 0x336699 becomes RGB(0x33, 0x66, 0x99). At 8 bits per pixel or fewer
// the 0x02000000 flag makes GDI match the colour in the palette.
COLORREF win_native_colour(const WinCanvas *driver, long colour) {
  COLORREF native = RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
  return driver->canvas->bpp > 8 ? native : (native | 0x02000000);
}

// Rebuilds the pen only when a style, width or colour changed, or none exists yet.
void win_update_pen(WinCanvas *driver) {
  if (!driver->pen_dirty && driver->pen) return;
  HPEN pen;
  if (driver->pen_width == 1) {
    LOGBRUSH brush = {BS_SOLID, driver->foreground, 0};
    // Width 1 uses a cosmetic pen made by ExtCreatePen; wider pens use CreatePenIndirect.
    pen = ExtCreatePen(PS_COSMETIC | pen_style_of(driver->pen_style), 1, &brush, 0, nullptr);
  } else {
    LOGPEN logical = {static_cast<UINT>(pen_style_of(driver->pen_style)), {driver->pen_width, 0}, driver->foreground};
    pen = CreatePenIndirect(&logical);
  }
  // On failure the old pen and the dirty flag stay, so the next call tries again.
  if (!pen) return;
  // The new pen is selected before the old one is deleted, since a selected object cannot be
  // deleted.
  SelectObject(driver->dc, pen);
  if (driver->pen) DeleteObject(driver->pen);
  driver->pen = pen;
  driver->pen_dirty = 0;
}
