/* The slider's look: its colours, the horizontal and vertical forms, and
 * the redraw, which draws into an off-screen image and copies it to the
 * window in one step so that a drag never shows a half-drawn slider. */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "qv_win.h"
#include "slider.h"

namespace {

// The foreground set here stays in effect, so qvBox callers set their own colour first.
void line(long colour, int x1, int y1, int x2, int y2) {
  qvForeground(colour);
  qvLine(x1, y1, x2, y2);
}

// The mid outer and dark inner lines run along the x1 column and the y2 row, the light lines along
// the y1 row and the x2 column.
void sunken_rectangle(const SliderRecord *r, int x1, int y1, int x2, int y2) {
  line(r->mid, x1, y1 + 1, x1, y2);
  line(r->mid, x1, y2, x2 - 1, y2);
  line(r->dark, x1 + 1, y1 + 2, x1 + 1, y2 - 1);
  line(r->dark, x1 + 1, y2 - 1, x2 - 2, y2 - 1);
  line(r->light, x1, y1, x2, y1);
  line(r->light, x2, y1, x2, y2);
}

// The reverse of sunken_rectangle: light on the x1 column and y2 row, dark outside and mid inside
// on the y1 row and x2 column.
void raised_box(const SliderRecord *r, int x1, int y1, int x2, int y2) {
  line(r->light, x1, y1 + 1, x1, y2);
  line(r->light, x1, y2, x2 - 1, y2);
  line(r->dark, x1, y1, x2, y1);
  line(r->dark, x2, y1, x2, y2);
  line(r->mid, x1 + 1, y1 + 1, x2 - 1, y1 + 1);
  line(r->mid, x2 - 1, y1 + 2, x2 - 1, y2 - 1);
}

void vertical_mark(const SliderRecord *r, int x, int y1, int y2) {
  line(r->dark, x - 1, y1, x - 1, y2);
  line(r->light, x, y1, x, y2);
}

void horizontal_mark(const SliderRecord *r, int x1, int x2, int y) {
  line(r->dark, x1, y + 1, x2, y + 1);
  line(r->light, x1, y, x2, y);
}

/* The picture that stands for the handle, or null for the drawn handle. */
const HandlerImage *handle_picture(const SliderRecord *r) {
  // There is no fallback between the two pictures: an inactive slider with only an active picture
  // gets the drawn handle.
  if (r->active && r->handler.indices) return &r->handler;
  if (!r->active && r->inactive_handler.indices) return &r->inactive_handler;
  return nullptr;
}

void put_picture(const HandlerImage *picture, int x, int y) {
  qvPutImageRectMap(picture->width, picture->height, picture->indices, picture->colours, x, y, 0, 0, 0, 0, 0, 0);
}

/* The first "BGCOLOR" of the slider, its parent and its dialog. */
long background_of(ZamElement *element) {
  // Null places are skipped and the first parsable colour wins; with none the grey 128, 128, 128
  // encodes as 8421504.
  ZamElement *places[3] = {element, ZamGetParent(element), ZamDialogOf(element)};
  for (ZamElement *place : places) {
    unsigned char red, green, blue;
    if (place && ZamParseRGB(ZamGetAttribute(place, "BGCOLOR"), &red, &green, &blue))
      return slider_encode(red, green, blue);
  }
  return slider_encode(128, 128, 128);
}

// Recomputed on every redraw, so a changed BGCOLOR shows at the next one. An inactive slider
// without a handle picture draws its light lines in mid, flattening the edges.
void compute_colours(ZamElement *element, SliderRecord *r) {
  r->background = background_of(element);
  SliderShades shades = slider_shades(r->background);
  r->light = shades.light;
  r->mid = shades.mid;
  r->dark = shades.dark;
  if (!r->active && !r->handler.indices) r->light = r->mid;
  handler_image_fill_background(&r->handler, r->background);
  handler_image_fill_background(&r->inactive_handler, r->background);
}

// The HDC attribute text is taken as the device context itself. qvUpdateYAxis turns canvas rows 0
// and height - 1 into window rows, and the RECT bottom gets + 1 because Windows excludes it.
// DrawFocusRect inverts pixels, so it runs only after the fresh copy.
void focus_rectangle(const SliderRecord *r) {
  if (r->width < 1 || r->height < 1) return;
  const char *text = qvGetAttribute("HDC");
  HDC dc = text ? reinterpret_cast<HDC>(const_cast<char *>(text)) : nullptr;
  if (!dc) return;
  int top = r->height - 1, bottom = 0;
  qvUpdateYAxis(&top);
  qvUpdateYAxis(&bottom);
  RECT area = {0, top, r->width, bottom + 1};
  DrawFocusRect(dc, &area);
}

}  // namespace

// The 4-pixel groove runs from x 12 to w - 12; width 200 and height 30 put it at y 13..16 and the
// 24 x 16 handle box at y 7..22 around its centre p.
void slider_draw_horizontal(SliderRecord *r) {
  int w = r->width, h = r->height;
  int d = (h - 4) / 2;
  sunken_rectangle(r, 12, d, w - 12, d + 3);
  if (r->tick_count > 2) {
    for (int i = 0; i < r->tick_count; ++i) {
      int x = slider_tick_position(i, r->tick_count, w);
      vertical_mark(r, x, 1, 4);
      vertical_mark(r, x, h - 5, h - 2);
    }
  }
  int p = slider_handle_centre(r->value, r->min, r->max, w);
  if (const HandlerImage *picture = handle_picture(r)) {
    put_picture(picture, p - picture->width / 2, (h - picture->height) / 2 + 1);
    return;
  }
  int q = (h - 16) / 2;
  raised_box(r, p - 12, q, p + 11, q + 15);
  qvForeground(r->background);
  qvBox(p - 11, p + 9, q + 1, q + 13);
  vertical_mark(r, p, q + 3, q + 13);
}

// The horizontal form with the axes swapped; the length measured is the height.
void slider_draw_vertical(SliderRecord *r) {
  int w = r->width, h = r->height;
  int d = (w - 4) / 2;
  sunken_rectangle(r, d, 12, d + 3, h - 12);
  if (r->tick_count > 2) {
    for (int i = 0; i < r->tick_count; ++i) {
      int y = slider_tick_position(i, r->tick_count, h);
      horizontal_mark(r, 1, 4, y);
      horizontal_mark(r, w - 5, w - 2, y);
    }
  }
  int p = slider_handle_centre(r->value, r->min, r->max, h);
  if (const HandlerImage *picture = handle_picture(r)) {
    put_picture(picture, (w - picture->width) / 2, p - picture->height / 2);
    return;
  }
  int q = (w - 16) / 2;
  raised_box(r, q, p - 12, q + 15, p + 11);
  qvForeground(r->background);
  qvBox(q + 1, q + 13, p - 10, p + 10);
  horizontal_mark(r, q + 2, q + 12, p);
}

void slider_free_canvases(SliderRecord *r) {
  /* The canvas drawing into the image goes first. */
  qvKillCanvas(r->offscreen_canvas);
  qvKillImage(r->offscreen_image);
  qvKillCanvas(r->window_canvas);
  r->offscreen_canvas = nullptr;
  r->offscreen_image = nullptr;
  r->window_canvas = nullptr;
}

// The width and height passed in are ignored; the size is read from the window canvas after
// activating it.
int slider_resize(ZamElement *element, int, int) {
  SliderRecord *r = slider_record_of(element);
  if (!r) return ZAM_DEFAULT;
  // Activation changes the one active canvas, so the caller's is kept to be restored.
  QvCanvas *previous = qvActiveCanvas();
  if (!r->window_canvas) r->window_canvas = qvCreateCanvas(qvContextElement(), element);
  if (!r->window_canvas) return ZAM_DEFAULT;
  qvActivate(r->window_canvas);
  qvGetCanvasSize(&r->width, &r->height, nullptr, nullptr);
  qvKillCanvas(r->offscreen_canvas);
  qvKillImage(r->offscreen_image);
  r->offscreen_canvas = nullptr;
  /* A window of zero width or height has no image: nothing is drawn until
   * it grows again. */
  r->offscreen_image = qvCreateImage(r->width, r->height);
  if (r->offscreen_image) r->offscreen_canvas = qvCreateCanvas(qvContextImage(), r->offscreen_image);
  // A previous canvas equal to the window canvas is already active and is left so.
  if (previous && previous != r->window_canvas) {
    qvActivate(previous);
  } else if (!previous) {
    /* Nothing was active before: leave nothing active. */
    qvActivate(nullptr);
  }
  return ZAM_DEFAULT;
}

void slider_redraw(ZamElement *element) {
  SliderRecord *r = slider_record_of(element);
  if (!r) return;
  QvCanvas *previous = qvActiveCanvas();
  // Canvases lost or never made are rebuilt here before drawing.
  if (!r->window_canvas || !r->offscreen_canvas) slider_resize(element, 0, 0);
  if (r->window_canvas && r->offscreen_canvas && qvActivate(r->window_canvas) == 0) {
    compute_colours(element, r);
    // The form is drawn off screen and the whole image copied in one qvPutImageRect, then the
    // focus rectangle goes on top.
    if (qvActivate(r->offscreen_canvas) == 0) {
      qvBackground(r->background);
      qvClear();
      r->draw_routine(r);
      qvActivate(r->window_canvas);
      qvPutImageRect(r->offscreen_image, 0, 0, 0, 0, 0, 0);
      if (r->has_focus) focus_rectangle(r);
    }
  }
  if (previous) {
    qvActivate(previous);
  } else {
    qvActivate(nullptr);
  }
}

int slider_action(ZamElement *element, float, float) {
  slider_redraw(element);
  return ZAM_DEFAULT;
}
