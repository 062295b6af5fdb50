#include "canvas_drawing.h"

#include <windows.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "bmp_canvas.h"
#include "picture_sink.h"
#include "repaint_log.h"
#include "texwarp_state.h"
#include "warp.h"
#include "zam_gl.h"

namespace {

PointSubmission submission = submitCanvasImage;

/* Repaints of the right canvas put off in a row while input waits. */
const int maxPutOff = 8;

/* The picture's size in picture coordinates: 256 x 256 without one. */
void picture_size(int *width, int *height) {
  *width = texwarp.picture ? texwarp.picture->width : 256;
  *height = texwarp.picture ? texwarp.picture->height : 256;
}

/* Makes the canvas's context current; false when it has none (not mapped,
 * failed set-up, or already destroyed while the program closes), so that
 * nothing is drawn into whatever context happened to be current. */
bool make_current(ZamElement *canvas) {
  ZamGLMakeCurrent(canvas);
  return ZamGLContextIsCurrent(canvas) != 0;
}

void yellow_outline(double x0, double x1, double x2, double x3, double height) {
  glColor3f(1.0f, 1.0f, 0.0f);
  glBegin(GL_LINE_LOOP);
  glVertex2d(x0, 0.0);
  glVertex2d(x1, 0.0);
  glVertex2d(x2, height);
  glVertex2d(x3, height);
  glEnd();
}

void point_by_call(void *, int x, int y, const float colour[3]) {
  glColor3fv(colour);
  glVertex2i(x, y);
}

/* Points gathered into arrays and drawn a block at a time, so that a huge
 * picture needs no array of all its points; the blocks are drawn in scan
 * order, so a later point still covers an earlier one on the same pixel. */
struct PointArrays {
  static const int block = 16384;
  std::vector<GLint> vertices;
  std::vector<GLfloat> colours;
  int count = 0;
  PointArrays() : vertices(2 * block), colours(3 * block) {}
  void flush() {
    if (count == 0) return;
    glDrawArrays(GL_POINTS, 0, count);
    count = 0;
  }
};

void point_into_arrays(void *context, int x, int y, const float colour[3]) {
  PointArrays *arrays = static_cast<PointArrays *>(context);
  GLint *vertex = &arrays->vertices[2 * static_cast<size_t>(arrays->count)];
  GLfloat *rgb = &arrays->colours[3 * static_cast<size_t>(arrays->count)];
  vertex[0] = x;
  vertex[1] = y;
  rgb[0] = colour[0];
  rgb[1] = colour[1];
  rgb[2] = colour[2];
  if (++arrays->count == PointArrays::block) arrays->flush();
}

/* The right canvas's pixels as zamwarp renders them: bytes, row 0 at the
 * bottom, kept from repaint to repaint and made anew only when the canvas's
 * size changes, so that a repaint allocates nothing. */
struct CanvasImageDeleter {
  void operator()(BmpCanvas *image) const { bmpCanvasFree(image); }
};
std::unique_ptr<BmpCanvas, CanvasImageDeleter> canvas_image;

/* The scan's threads, started at the first scan and kept: under Wine a
 * thread's start and end cost milliseconds, a large part of a repaint. */
struct WorkersDeleter {
  void operator()(WarpWorkers *workers) const { warpWorkersFree(workers); }
};
std::unique_ptr<WarpWorkers, WorkersDeleter> scan_workers;
bool workers_tried = false;

/* The kept image at the canvas's size, black; null when memory runs out. */
BmpCanvas *black_canvas_image(int width, int height) {
  if (!canvas_image || canvas_image->width != width || canvas_image->height != height) {
    canvas_image.reset();
    canvas_image.reset(bmpCanvasNew(width, height));
    return canvas_image.get(); /* a new canvas is black */
  }
  std::memset(bmpCanvasRows(canvas_image.get()), 0, canvas_image->stride * static_cast<size_t>(height));
  return canvas_image.get();
}

/* The image over the whole canvas, its first byte on the lower-left pixel.
 * The raster position is set with identity matrices, at exactly (-1, -1):
 * through the picture's projection it could round to just outside the
 * window and leave the raster position invalid. */
void draw_canvas_image(const BmpCanvas *image) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glRasterPos2f(-1.0f, -1.0f);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glDrawPixels(image->width, image->height, GL_BGR_EXT, GL_UNSIGNED_BYTE, bmpCanvasRows(image));
  glPopClientAttrib();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

/* The image the last repaint handed to GL; null when it drew otherwise. */
const BmpCanvas *image_drawn = nullptr;

/* The scan into the kept image, then the image to GL. False when there is
 * no memory for the image. */
bool warp_through_canvas_image(int width, int height) {
  BmpCanvas *image = black_canvas_image(width, height);
  if (!image) return false;
  PictureSink sink;
  pictureSinkInitBmp(&sink, image, texwarp.picture->width, texwarp.picture->height);
  const WarpRequest request = rightCanvasRequest();
  warpScanVisibleIntoPicture(&request, &sink);
  draw_canvas_image(image);
  image_drawn = image;
  return true;
}

}  // namespace

void setPointSubmission(PointSubmission chosen) { submission = chosen; }
PointSubmission pointSubmission(void) { return submission; }

namespace {

/* Where the picture's rectangle sits on a canvas of width x height: whole
 * pixels from the lower left, in the middle of the canvas (truncated toward
 * zero, negative when the picture is the larger), as zamwarp places it. */
void picture_offsets(int width, int height, int *ox, int *oy) {
  int W, H;
  picture_size(&W, &H);
  *ox = (width - W) / 2;
  *oy = (height - H) / 2;
}

/* The current context's viewport and projection for a canvas of width x
 * height showing the current picture: picture point (x, y) lands on canvas
 * pixel (x + ox, y + oy). */
void project_picture(int width, int height) {
  int ox, oy;
  picture_offsets(width, height, &ox, &oy);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(-ox, width - ox, -oy, height - oy);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

/* Makes the canvas's context current and projects the picture opened now,
 * whatever picture the last resize saw: opening, dropping or closing a
 * picture changes the offsets without a resize. The viewport holds the size
 * the canvas was last given (every resize sets it to the whole canvas).
 * Returns the canvas's size; false when the canvas has no context. */
bool begin_repaint(ZamElement *canvas, int *width, int *height) {
  if (!make_current(canvas)) return false;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  *width = viewport[2];
  *height = viewport[3];
  project_picture(*width, *height);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

/* Draws the picture with its lower left at picture point (0, 0). When that
 * point lies left of or below the canvas, glRasterPos there would be invalid
 * and glDrawPixels would draw nothing, so the raster position is put on the
 * first canvas pixel the picture covers and the rows and columns before it
 * are skipped; the part beyond the canvas's far edges is not sent at all. */
void draw_visible_picture(const Image *picture, int width, int height) {
  int ox, oy;
  picture_offsets(width, height, &ox, &oy);
  const int skip_columns = ox < 0 ? -ox : 0;
  const int skip_rows = oy < 0 ? -oy : 0;
  const int columns = std::min(picture->width - skip_columns, width - (ox + skip_columns));
  const int rows = std::min(picture->height - skip_rows, height - (oy + skip_rows));
  if (columns <= 0 || rows <= 0) return;
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, picture->width);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, skip_columns);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, skip_rows);
  glRasterPos2i(skip_columns, skip_rows);
  glDrawPixels(columns, rows, GL_RGB, GL_FLOAT, picture->pixels);
  glPopClientAttrib();
}

}  // namespace

int resize_cb(ZamElement *canvas, int width, int height) {
  if (!make_current(canvas)) return ZAM_DEFAULT;
  project_picture(width, height);
  return ZAM_DEFAULT;
}

int left_repaint_cb(ZamElement *canvas, float, float) {
  int width, height;
  if (!begin_repaint(canvas, &width, &height)) return ZAM_DEFAULT;
  int W, H;
  picture_size(&W, &H);
  if (texwarp.picture) draw_visible_picture(texwarp.picture, width, height);
  yellow_outline(0.0, W, W, 0.0, H);
  ZamGLSwapBuffers(canvas);
  return ZAM_DEFAULT;
}

int right_repaint_cb(ZamElement *canvas, float, float) {
  /* A slider dragged faster than this canvas repaints leaves its next moves
   * waiting: a frame drawn now would show values already out of date. The
   * canvas is then only marked for repainting; the system paints it once the
   * waiting input is handled, with the values current then, which the
   * status line shows too. A queue that keeps reporting input (held keys,
   * or a system that misreports it) still gets every few frames drawn. */
  static int put_off = 0;
  const bool waiting = inputWaiting();
  HWND window = canvas ? static_cast<HWND>(ZamGetNativeHandle(canvas)) : nullptr;
  if (waiting && window && put_off < maxPutOff) {
    ++put_off;
    InvalidateRect(window, nullptr, FALSE);
    logPutOffRepaint();
    return ZAM_DEFAULT;
  }
  put_off = 0;
  const bool stale = waiting;
  int width, height;
  if (!begin_repaint(canvas, &width, &height)) return ZAM_DEFAULT;
  image_drawn = nullptr;
  warpPictureOnCanvas(width, height);
  logRightRepaint(image_drawn, stale);
  int W, H;
  picture_size(&W, &H);
  double d = 0.0, e = 0.0;
  if (texwarp.picture) warpTrapezoid(W, texwarp.value1, texwarp.value2, &d, &e);
  yellow_outline(-d, W + d, W - e, e, H);
  ZamGLSwapBuffers(canvas);
  return ZAM_DEFAULT;
}

void warpPicture(void) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  warpPictureOnCanvas(viewport[2], viewport[3]);
}

void warpPictureOnCanvas(int width, int height) {
  if (!texwarp.picture) return;
  if (texwarp.openglOn) {
    drawTextured();
    return;
  }
  if (submission == submitCanvasImage && width > 0 && height > 0 && warp_through_canvas_image(width, height)) return;
  const WarpRequest request = rightCanvasRequest();
  if (submission == submitVertexCalls) {
    glBegin(GL_POINTS);
    warpScan(&request, point_by_call, nullptr);
    glEnd();
    return;
  }
  PointArrays arrays;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(2, GL_INT, 0, arrays.vertices.data());
  glColorPointer(3, GL_FLOAT, 0, arrays.colours.data());
  warpScan(&request, point_into_arrays, &arrays);
  arrays.flush();
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

WarpRequest rightCanvasRequest(void) {
  const WarpFilter filter = warpFilterOf(texwarp.linearOn, texwarp.bilinearOn, texwarp.ewaOn);
  WarpRequest request = warpRequestOf(texwarp.picture, filter, texwarp.value1, texwarp.value2, warpProcessorCount());
  if (!workers_tried) {
    workers_tried = true;
    scan_workers.reset(warpWorkersNew(request.threads));
  }
  request.workers = scan_workers.get();
  return request;
}

void releaseRepaintMemory(void) {
  image_drawn = nullptr;
  canvas_image.reset();
  scan_workers.reset();
  workers_tried = false;
}

void drawTextured(void) {
  /* A picture the GL could not take as a texture draws no quadrilateral:
   * the default texture is empty then. */
  if (!texwarp.picture || !texwarp.textureDefined) return;
  const double W = texwarp.picture->width;
  const double H = texwarp.picture->height;
  double d, e;
  warpTrapezoid(texwarp.picture->width, texwarp.value1, texwarp.value2, &d, &e);
  glEnable(GL_TEXTURE_2D);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
  const double span = (-d) - (W + d);
  const GLfloat s_plane[4] = {static_cast<GLfloat>(-1.0 / span), 0.0f, 0.0f, static_cast<GLfloat>((-d) / span)};
  const GLfloat t_plane[4] = {0.0f, -1.0f / -static_cast<GLfloat>(H), 0.0f, 0.0f};
  glTexGenfv(GL_S, GL_OBJECT_PLANE, s_plane);
  glTexGenfv(GL_T, GL_OBJECT_PLANE, t_plane);
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);
  glBegin(GL_QUADS);
  glVertex2d(-d, 0.0);
  glVertex2d(W + d, 0.0);
  glVertex2d(W - e, H);
  glVertex2d(e, H);
  glEnd();
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
}
