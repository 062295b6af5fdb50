/* The value slider's internal header: the per-slider record and the steps
 * that the slider's files share.
 *
 * Files:
 *   controls_library.cpp   ZamControlsOpen / ZamControlsClose and the
 *                          classes registered only by name
 *   val_class.cpp          the class "val": creation, mapping, attributes,
 *                          destruction
 *   slider_records.cpp     the slider's record, freed with it
 *   slider_drawing.cpp     colours, the two forms, double-buffered redraw
 *   slider_events.cpp      mouse, wheel, focus and key handlers
 *   handler_images.cpp     the handle pictures taken from image elements
 *   slider_arithmetic.cpp  value arithmetic (portable) */
#ifndef ZAM_CONTROLS_SLIDER_H
#define ZAM_CONTROLS_SLIDER_H

#include "qv.h"
#include "slider_arithmetic.h"
#include "zam.h"

/* A colour-map entry that still stands for "BGCOLOR": the next redraw
 * replaces it by the background colour. */
#define SLIDER_BGCOLOR_MARK (-1L)

/* A handle picture: colour indices with row 0 at the bottom and a colour
 * map of colour_count entries (a 256-entry buffer). */
struct HandlerImage {
  unsigned char *indices;
  int width, height;
  long *colours;
  int colour_count;
};

struct SliderRecord;
typedef void (*SliderDrawRoutine)(SliderRecord *record);
typedef int (*SliderPositionRoutine)(SliderRecord *record, int x, int y);

/* One per slider, from creation to destruction; kept among the element's
 * records and freed with the element (canvases and pictures too). */
struct SliderRecord {
  int width, height;
  QvImage *offscreen_image;
  QvCanvas *offscreen_canvas;
  QvCanvas *window_canvas;
  long background, light, mid, dark;
  int pressed;
  int has_focus;
  int tick_count;
  int active;
  double value, step, page_step, min, max;
  HandlerImage handler, inactive_handler;
  SliderDrawRoutine draw_routine;
  SliderPositionRoutine position_to_value;
};

/* ---- Records (slider_records.cpp) ---------------------------------------- */

/* A new zero-filled record kept on the element; null when memory runs out. */
SliderRecord *slider_record_attach(ZamElement *element);
/* The record of a live slider; null for anything else, including a slider
 * destroyed or being destroyed (recognised by its address alone, never
 * read). */
SliderRecord *slider_record_of(ZamElement *element);

/* ---- Drawing (slider_drawing.cpp) ----------------------------------------- */

void slider_draw_horizontal(SliderRecord *record);
void slider_draw_vertical(SliderRecord *record);
/* "RESIZE_CB": the window canvas, and an off-screen image and canvas of the
 * window's size. */
int slider_resize(ZamElement *element, int width, int height);
/* Draws the slider off screen and copies it to its window (nothing while
 * it has no window or a zero size). */
void slider_redraw(ZamElement *element);
/* "ACTION". */
int slider_action(ZamElement *element, float x, float y);
/* Destroys the canvases and the off-screen image. */
void slider_free_canvases(SliderRecord *record);

/* ---- Events (slider_events.cpp) ------------------------------------------- */

int slider_horizontal_value(SliderRecord *record, int x, int y);
int slider_vertical_value(SliderRecord *record, int x, int y);
int slider_button(ZamElement *element, int button, int pressed, int x, int y, char *status);
int slider_motion(ZamElement *element, int x, int y, char *status);
int slider_focus(ZamElement *element, int focus);
int slider_wheel(ZamElement *element, float delta, int x, int y, char *status);
int slider_keypress(ZamElement *element, int code, int pressed);

/* ---- Handle pictures (handler_images.cpp) --------------------------------- */

/* Loads the image element registered under name into picture (freeing what
 * it held); null name, an unknown name or an unusable image: picture is
 * left empty. */
void handler_image_load(HandlerImage *picture, const char *name);
void handler_image_free(HandlerImage *picture);
/* Replaces the entries that still stand for "BGCOLOR" by background. */
void handler_image_fill_background(HandlerImage *picture, long background);

/* ---- The class (val_class.cpp) -------------------------------------------- */

void val_register(void);

#endif
