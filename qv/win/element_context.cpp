/* Canvases on toolkit elements: drawing goes to the element window's own
 * device context (canvas windows have a class context, kept for the
 * canvas's whole life); while the element paints, to its paint context. The
 * size follows the window at every activation. */
#include "win_canvas.h"
#include "qv_win.h"

namespace {

/* Qv's key among the element's records: the element's latest canvas (its
 * handle), for qvElementCanvas. */
const char canvas_key = 0;

/* Pixels per millimetre from logical pixels per inch. */
const double inch_in_mm = 0.03937007874015748;

void refresh_size(WinCanvas *driver) {
  QvCanvasRecord *canvas = driver->canvas;
  RECT client = {0, 0, 0, 0};
  GetClientRect(driver->window, &client);
  canvas->width = client.right > 0 ? client.right : 0;
  canvas->height = client.bottom > 0 ? client.bottom : 0;
  HDC screen = GetDC(nullptr);
  canvas->bpp = GetDeviceCaps(screen, BITSPIXEL);
  canvas->xres = GetDeviceCaps(screen, LOGPIXELSX) * inch_in_mm;
  canvas->yres = GetDeviceCaps(screen, LOGPIXELSY) * inch_in_mm;
  ReleaseDC(nullptr, screen);
  canvas->width_mm = canvas->xres > 0 ? canvas->width / canvas->xres : 0;
  canvas->height_mm = canvas->yres > 0 ? canvas->height / canvas->yres : 0;
}

/* Whether the element is still the one the canvas was made on and still
 * owns the window: once it is destroyed its window, class and class context
 * are gone. The serial tells a newer element at the same address apart. */
bool element_alive(const WinCanvas *driver) {
  return driver->window && ZamElementFromSerial(driver->element_serial) == driver->element &&
         ZamGetNativeHandle(driver->element) == driver->window;
}

/* While the element handles a paint message, the paint context; otherwise
 * the window's own. */
HDC drawing_context(WinCanvas *driver) {
  const char *location = ZamGetAttribute(driver->element, "HDC_WMPAINT");
  HDC paint = location ? *reinterpret_cast<const HDC *>(location) : nullptr;
  return paint ? paint : driver->own_dc;
}

int refresh(WinCanvas *driver) {
  if (!driver->dc || !element_alive(driver)) {
    driver->dc = nullptr;
    return -1;
  }
  win_canvas_use_dc(driver, drawing_context(driver));
  refresh_size(driver);
  return 0;
}

int activate(void *driver_canvas) {
  WinCanvas *driver = static_cast<WinCanvas *>(driver_canvas);
  win_current = driver;
  if (!driver || refresh(driver) != 0) return -1;
  win_canvas_select(driver);
  return 0;
}

int update(void) { return win_current ? refresh(win_current) : -1; }

void kill_canvas(void *driver_canvas) {
  WinCanvas *driver = static_cast<WinCanvas *>(driver_canvas);
  if (!driver) return;
  bool alive = driver->dc && element_alive(driver);
  if (alive) {
    if (driver->dc != driver->own_dc) win_canvas_use_dc(driver, driver->own_dc);
    if (ZamGetElementRecord(driver->element, &canvas_key) == driver->canvas->handle)
      ZamTakeElementRecord(driver->element, &canvas_key);
  } else {
    driver->dc = nullptr;
  }
  HWND window = driver->window;
  HDC dc = driver->own_dc;
  win_canvas_free(driver);
  if (alive) ReleaseDC(window, dc);
}

void create_canvas(QvCanvasRecord *canvas, void *data) {
  ZamElement *element = static_cast<ZamElement *>(data);
  if (!element) return;
  HWND window = reinterpret_cast<HWND>(ZamGetAttribute(element, "WID"));
  if (!window || !IsWindow(window)) return;
  HDC dc = GetDC(window);
  if (!dc) return;
  WinCanvas *driver = win_canvas_create(canvas, window, dc, win_window_canvas);
  if (!driver) {
    ReleaseDC(window, dc);
    return;
  }
  driver->element = element;
  driver->element_serial = ZamElementSerial(element);
  refresh_size(driver);
  /* The canvas belongs to whoever made it: the element only names it. */
  ZamSetElementRecord(element, &canvas_key, canvas->handle, nullptr);
}

void init_table(QvCanvasRecord *canvas) {
  win_init_table(canvas);
  canvas->functions.activate = activate;
  canvas->functions.update = update;
  canvas->functions.kill_canvas = kill_canvas;
}

QvContext element_context = {0, create_canvas, init_table, nullptr, nullptr};

}  // namespace

QvContext *qvContextElement(void) { return &element_context; }

QvCanvas *qvElementCanvas(ZamElement *element) {
  if (!ZamIsElementAlive(element)) return nullptr;
  return static_cast<QvCanvas *>(ZamGetElementRecord(element, &canvas_key));
}
