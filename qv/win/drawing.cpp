/* The GDI operations shared by element and image canvases: attributes,
 * clear, pixel, line, rectangle and box, all on the current driver canvas. */
#include "win_canvas.h"

namespace {

// Returns -1 for a missing driver canvas or context but still makes it current, so later calls
// find it and do nothing.
int activate(void *driver_canvas) {
  WinCanvas *driver = static_cast<WinCanvas *>(driver_canvas);
  win_current = driver;
  if (!driver || !driver->dc) return -1;
  win_canvas_select(driver);
  return 0;
}

void deactivate(void) { win_current = nullptr; }

// Only the text colour changes at once; the pen is rebuilt lazily and box compares its brush with
// this colour. The Qv colour is returned for the record to keep.
long foreground(long colour) {
  WinCanvas *driver = win_current;
  if (!driver) return colour;
  driver->foreground = win_native_colour(driver, colour);
  if (driver->dc) SetTextColor(driver->dc, driver->foreground);
  driver->pen_dirty = 1;
  return colour;
}

// The brush is used by clear; the old one is deleted only once a new one exists.
long background(long colour) {
  WinCanvas *driver = win_current;
  if (!driver) return colour;
  driver->background = win_native_colour(driver, colour);
  if (driver->dc) SetBkColor(driver->dc, driver->background);
  HBRUSH brush = CreateSolidBrush(driver->background);
  if (brush) {
    if (driver->background_brush) DeleteObject(driver->background_brush);
    driver->background_brush = brush;
  }
  return colour;
}

// Opacity 0 gives OPAQUE and 1 TRANSPARENT; any other value changes nothing and is returned as
// given.
int back_opacity(int opacity) {
  WinCanvas *driver = win_current;
  if (!driver || (opacity != 0 && opacity != 1)) return opacity;
  driver->back_mode = opacity == 0 ? OPAQUE : TRANSPARENT;
  if (driver->dc) SetBkMode(driver->dc, driver->back_mode);
  return opacity;
}

// Modes 0, 1 and 2 give copy, xor and not-xor; only line_rop is set on the context here. Other
// modes change nothing.
int write_mode(int mode) {
  WinCanvas *driver = win_current;
  if (!driver) return mode;
  switch (mode) {
    case 0: driver->line_rop = R2_COPYPEN, driver->image_rop = SRCCOPY; break;
    case 1: driver->line_rop = R2_XORPEN, driver->image_rop = SRCINVERT; break;
    case 2: driver->line_rop = R2_NOTXORPEN, driver->image_rop = SRCINVERT; break;
    default: return mode;
  }
  if (driver->dc) SetROP2(driver->dc, driver->line_rop);
  return mode;
}

int line_style(int style) {
  if (win_current) {
    win_current->pen_style = style;
    win_current->pen_dirty = 1;
  }
  return style;
}

// Widths below 1 become 1, and the returned 1 is what the record stores.
int line_width(int width) {
  if (width < 1) width = 1;
  if (win_current) {
    win_current->pen_width = width;
    win_current->pen_dirty = 1;
  }
  return width;
}

// Only modes 0 and 1 are accepted; anything else is returned without effect.
int clip(int mode) {
  WinCanvas *driver = win_current;
  if (!driver || (mode != 0 && mode != 1)) return mode;
  driver->clip_mode = mode;
  win_apply_clip(driver);
  return mode;
}

// Inclusive device bounds become GDI's exclusive right and bottom: xmin 10 and xmax 19 give left
// 10, right 20.
void clip_area(int xmin, int xmax, int ymin, int ymax) {
  WinCanvas *driver = win_current;
  if (!driver) return;
  driver->clip_area = {xmin, ymin, xmax + 1, ymax + 1};
  win_apply_clip(driver);
}

/* Clear fills the whole canvas, whatever the clipping. */
void clear(void) {
  WinCanvas *driver = win_drawable();
  if (!driver || !driver->background_brush) return;
  // The clip region is lifted for the fill and put back afterwards.
  if (driver->clip_mode == 1) SelectClipRgn(driver->dc, nullptr);
  RECT whole = {0, 0, driver->canvas->width, driver->canvas->height};
  FillRect(driver->dc, &whole, driver->background_brush);
  if (driver->clip_mode == 1) win_apply_clip(driver);
}

// Converts its own colour, so the foreground and pen are untouched.
void pixel(int x, int y, long colour) {
  WinCanvas *driver = win_drawable();
  if (!driver) return;
  COLORREF native = win_native_colour(driver, colour);
  SetPixelV(driver->dc, x, y, native);
}

void line(int x1, int y1, int x2, int y2) {
  WinCanvas *driver = win_drawable();
  if (!driver) return;
  // Style, width or colour changes since the last line take effect here.
  win_update_pen(driver);
  MoveToEx(driver->dc, x1, y1, nullptr);
  LineTo(driver->dc, x2, y2);
  /* LineTo leaves out the end pixel; both ends belong to the line. */
  SetPixelV(driver->dc, x2, y2, driver->foreground);
}

void rect(int xmin, int xmax, int ymin, int ymax) {
  WinCanvas *driver = win_drawable();
  if (!driver) return;
  win_update_pen(driver);
  HGDIOBJ brush = SelectObject(driver->dc, GetStockObject(NULL_BRUSH));
  // Rectangle leaves out the right and bottom edges, hence the +1; the null brush keeps the inside
  // unfilled.
  Rectangle(driver->dc, xmin, ymin, xmax + 1, ymax + 1);
  SelectObject(driver->dc, brush);
}

void box(int xmin, int xmax, int ymin, int ymax) {
  WinCanvas *driver = win_drawable();
  if (!driver) return;
  // The fill brush is cached and rebuilt only when the foreground has changed.
  if (!driver->fill_brush || driver->fill_colour != driver->foreground) {
    HBRUSH brush = CreateSolidBrush(driver->foreground);
    if (!brush) return;
    if (driver->fill_brush) DeleteObject(driver->fill_brush);
    driver->fill_brush = brush;
    driver->fill_colour = driver->foreground;
  }
  HGDIOBJ brush = SelectObject(driver->dc, driver->fill_brush);
  SelectObject(driver->dc, driver->null_pen);
  /* With a null pen Windows fills one pixel less to the right and below. */
  Rectangle(driver->dc, xmin, ymin, xmax + 2, ymax + 2);
  // Restores the outline pen that rect and line expect.
  SelectObject(driver->dc, driver->pen ? driver->pen : driver->null_pen);
  SelectObject(driver->dc, brush);
}

}  // namespace

// Fills the entries shared by all device-context canvases; a context may then replace activate and
// add update and kill_canvas.
void win_init_table(QvCanvasRecord *canvas) {
  QvDriverFunctions &f = canvas->functions;
  f.activate = activate;
  f.deactivate = deactivate;
  f.foreground = foreground;
  f.background = background;
  f.back_opacity = back_opacity;
  f.write_mode = write_mode;
  f.line_style = line_style;
  f.line_width = line_width;
  f.pixel = pixel;
  f.line = line;
  f.rect = rect;
  f.box = box;
  f.clear = clear;
  f.clip = clip;
  f.clip_area = clip_area;
  f.put_image_rect_map = win_put_image_rect_map;
  f.create_image = win_create_image;
  f.get_image = win_get_image;
  f.put_image_rect = win_put_image_rect;
  f.kill_image = win_kill_image;
}
