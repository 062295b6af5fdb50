/* Canvases on canvas elements: the window's device context, the size that
 * follows the window, drawing during the element's paint (directly and
 * through an off-screen image) read back from the window, and an element
 * destroyed under its canvas. */
#include <algorithm>

#include "qv_win_fixture.h"

TEST_F(QvWinTest, NoCanvasWithoutANativeWindow) {
  ZamElement *unmapped = ZamCanvas(nullptr);
  // The dialog is made but never mapped, so the element has no native window to draw on.
  keep(ZamDialog(unmapped));
  EXPECT_EQ(nullptr, qvCreateCanvas(qvContextElement(), unmapped));
  EXPECT_EQ(nullptr, qvCreateCanvas(qvContextElement(), nullptr));
}

TEST_F(QvWinTest, AnElementCanvasDrawsOnItsWindowsContextAndFollowsItsSize) {
  ZamElement *element = canvas_element(124, 28);
  QvCanvas *canvas = element_canvas(element);
  ASSERT_NE(nullptr, canvas);
  // qvElementCanvas finds the canvas made on an element and gives null for null.
  EXPECT_EQ(canvas, qvElementCanvas(element));
  EXPECT_EQ(nullptr, qvElementCanvas(nullptr));
  ASSERT_EQ(0, qvActivate(canvas));
  HDC window_dc = GetDC(hwnd(element));
  // The canvas draws on the window's own device context, which the HDC attribute exposes.
  EXPECT_EQ(window_dc, active_dc());
  ReleaseDC(hwnd(element), window_dc);

  RECT client;
  GetClientRect(hwnd(element), &client);
  int width = 0, height = 0;
  double width_mm = 0;
  qvGetCanvasSize(&width, &height, &width_mm, nullptr);
  // The pixel size follows the client area of the window.
  EXPECT_EQ(client.right, width);
  EXPECT_EQ(client.bottom, height);
  EXPECT_GT(width_mm, 0.0);

  /* The window grows; activating the active canvas again reports it. */
  SetWindowPos(hwnd(element), nullptr, 0, 0, 150, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetClientRect(hwnd(element), &client);
  // Re-activating the active canvas picks up the new client size.
  ASSERT_EQ(0, qvActivate(canvas));
  qvGetCanvasSize(&width, &height, nullptr, nullptr);
  EXPECT_EQ(client.right, width);
  EXPECT_EQ(client.bottom, height);

  qvKillCanvas(canvas);
  // Emptied because the canvas is already killed and TearDown kills each canvas left in this list.
  element_canvases.clear();
  EXPECT_EQ(nullptr, qvActiveCanvas());
  // Killing also unlinks the element from its canvas and leaves no canvas active.
  EXPECT_EQ(nullptr, qvElementCanvas(element));
}

TEST_F(QvWinTest, AnElementDestroyedUnderItsCanvasIsNeverDrawnOn) {
  ZamElement *element = canvas_element(40, 20);
  QvCanvas *canvas = element_canvas(element);
  ASSERT_NE(nullptr, canvas);
  ASSERT_EQ(0, qvActivate(canvas));
  ZamElement *dialog = dialogs.back();
  // Destroying the dialog destroys the element and its window while the canvas stays active.
  ZamDestroy(dialog);
  dialogs.pop_back();
  maker = nullptr;

  /* Still the active canvas, but its surface is gone: nothing happens. */
  qvForeground(red);
  qvLine(0, 0, 30, 10);
  qvBox(0, 10, 0, 10);
  qvClear();
  EXPECT_EQ(nullptr, qvCreateImage(4, 4));
  EXPECT_EQ(nullptr, qvGetAttribute("HDC"));
  // A canvas whose surface is gone can no longer be activated, which leaves none active; it can
  // still be killed.
  EXPECT_EQ(-1, qvActivate(canvas));
  EXPECT_EQ(nullptr, qvActiveCanvas());
  qvKillCanvas(canvas);
  element_canvases.clear();
}

namespace {

/* What the paint action of the shown canvas saw and did. */
struct PaintRecord {
  // Canvas on the painted element, made during the first paint and reused afterwards.
  QvCanvas *window = nullptr;
  // Canvas on the image that draws the right-hand part.
  QvCanvas *offscreen = nullptr;
  QvImage *image = nullptr;
  // The canvas active when the paint began, given back at its end.
  QvCanvas *active_before = nullptr;
  // Whether HDC_WMPAINT and the canvas's HDC name the same device context.
  bool paint_dc_matched = false;
  int paints = 0;
} painted;

// Draws the left part through the window canvas and the right part into an image copied onto the
// window, then activates again whatever was active before.
int paint_with_qv(ZamElement *element, float, float) {
  painted.paints++;
  painted.active_before = qvActiveCanvas();
  if (!painted.window) painted.window = qvCreateCanvas(qvContextElement(), element);
  // Without an active window canvas nothing is drawn and the default paint goes on.
  if (qvActivate(painted.window) != 0) return ZAM_DEFAULT;
  const char *location = ZamGetAttribute(element, "HDC_WMPAINT");
  // HDC_WMPAINT is read as a pointer to the paint's HDC and compared with the canvas's.
  painted.paint_dc_matched =
      location && *reinterpret_cast<const HDC *>(location) == reinterpret_cast<HDC>(qvGetAttribute("HDC"));
  int width = 0, height = 0;
  qvGetCanvasSize(&width, &height, nullptr, nullptr);

  /* The left half drawn directly, the right half through an image. */
  qvBackground(white);
  qvClear();
  qvForeground(red);
  // A red box fills columns 0..9 over the full height; the blue line at canvas y 0 then covers
  // bottom-row columns 0..40, including the box's bottom pixels.
  qvBox(0, 9, 0, height - 1);
  qvForeground(blue);
  qvLine(0, 0, 40, 0);

  // Created only on the first paint, so repaints reuse the same image and canvas.
  if (!painted.image) painted.image = qvCreateImage(20, height);
  if (!painted.offscreen) painted.offscreen = qvCreateCanvas(qvContextImage(), painted.image);
  qvActivate(painted.offscreen);
  qvBackground(green);
  qvClear();
  // Canvas (0, 0) of the image is its bottom-left pixel.
  qvPixel(0, 0, black);
  qvActivate(painted.window);
  // The 20-pixel-wide image covers window columns 60..79.
  qvPutImageRect(painted.image, 60, 0, 0, 0, 0, 0);
  qvActivate(painted.active_before);
  return ZAM_DEFAULT;
}

}  // namespace

TEST_F(QvWinTest, DrawingDuringThePaintReachesTheWindow) {
  painted = PaintRecord();
  ZamElement *element =
      canvas_element(124, 28, reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(paint_with_qv)));
  ZamShowXY(dialogs.back(), ZAM_CENTER, ZAM_CENTER);
  // UpdateWindow sends the paint message at once for the invalidated window, so the action has run
  // by the time it returns.
  InvalidateRect(hwnd(element), nullptr, FALSE);
  UpdateWindow(hwnd(element));
  ASSERT_GT(painted.paints, 0);
  ASSERT_NE(nullptr, painted.window);
  EXPECT_TRUE(painted.paint_dc_matched);
  EXPECT_EQ(nullptr, qvActiveCanvas()); /* the paint gave back what was active */

  RECT client;
  GetClientRect(hwnd(element), &client);
  const int bottom = client.bottom - 1;
  HDC dc = GetDC(hwnd(element));
  struct {
    int x, y;
    long colour;
  } probes[] = {{0, 0, red},        {9, bottom - 1, red}, {10, 5, white},         {0, bottom, blue},
                {40, bottom, blue}, {41, bottom, white},  {60, bottom, black},    {61, bottom, green},
                {79, 0, green},     {80, 0, white},       {59, bottom - 1, white}};
  // Column 9 is probed at bottom - 1 because the blue line covers the bottom row there; black at
  // column 60 is the image's bottom-left pixel.
  for (const auto &p : probes)
    EXPECT_EQ(p.colour, qv_colour(GetPixel(dc, p.x, p.y))) << "window pixel " << p.x << "," << p.y;
  ReleaseDC(hwnd(element), dc);

  // The paint's objects are freed in the fixture's order: image canvas, image, then element
  // canvas.
  qvKillCanvas(painted.offscreen);
  qvKillImage(painted.image);
  qvKillCanvas(painted.window);
}
