/* The fixture of Qv's Windows tests: canvas elements mapped in dialogs, Qv
 * canvases on them and on off-screen images, all destroyed after the test
 * in the order callers follow (image canvases, images, element canvases,
 * then the dialogs). Pixels are read back with GetPixel. */
#ifndef QV_WIN_TEST_FIXTURE_H
#define QV_WIN_TEST_FIXTURE_H

#include "../../toolkit/win/win_test_fixture.h"

#include <vector>

#include "qv.h"
#include "qv_win.h"

class QvWinTest : public DialogTest {
 protected:
  void TearDown() override {
    for (QvCanvas *canvas : image_canvases) qvKillCanvas(canvas);
    for (QvImage *image : images) qvKillImage(image);
    for (QvCanvas *canvas : element_canvases) qvKillCanvas(canvas);
    qvActivate(nullptr);
    DialogTest::TearDown();
  }
  /* A canvas element of w x h pixels in a mapped (hidden) dialog. */
  ZamElement *canvas_element(int w, int h, ZamCallback action = nullptr) {
    ZamElement *canvas = ZamCanvas(nullptr);
    ZamStoreAttribute(canvas, "RASTERSIZE", (std::to_string(w) + "x" + std::to_string(h)).c_str());
    ZamSetAttribute(canvas, "BORDER", "NO");
    if (action) ZamSetCallback(canvas, "ACTION", action);
    dialog_of(canvas);
    return canvas;
  }
  QvCanvas *element_canvas(ZamElement *element) {
    QvCanvas *canvas = qvCreateCanvas(qvContextElement(), element);
    if (canvas) element_canvases.push_back(canvas);
    return canvas;
  }
  /* An off-screen image of w x h pixels made through an element canvas,
   * with a canvas on it, active. */
  QvCanvas *image_canvas(int w, int h, QvImage **made = nullptr) {
    if (!maker) maker = element_canvas(canvas_element(60, 40));
    EXPECT_EQ(0, qvActivate(maker));
    QvImage *image = qvCreateImage(w, h);
    EXPECT_NE(nullptr, image);
    if (image) images.push_back(image);
    QvCanvas *canvas = qvCreateCanvas(qvContextImage(), image);
    EXPECT_NE(nullptr, canvas);
    if (canvas) image_canvases.push_back(canvas);
    EXPECT_EQ(0, qvActivate(canvas));
    if (made) *made = image;
    return canvas;
  }
  /* The active canvas's device context. */
  static HDC active_dc(void) { return reinterpret_cast<HDC>(qvGetAttribute("HDC")); }
  /* The Qv colour of a device pixel of the active canvas. */
  static long device_pixel(int x, int y) { return qv_colour(GetPixel(active_dc(), x, y)); }
  static long qv_colour(COLORREF native) {
    return qvEncodeColour(GetRValue(native), GetGValue(native), GetBValue(native));
  }

  QvCanvas *maker = nullptr;
  std::vector<QvCanvas *> element_canvases, image_canvases;
  std::vector<QvImage *> images;
};

const long white = 0xFFFFFF, red = 0xFF0000, blue = 0x0000FF, green = 0x00FF00, black = 0;

#endif
