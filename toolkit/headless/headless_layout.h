/* The headless driver's layout services: fixed scroll-bar size, settable
 * dialog decoration metrics and a log of the native geometry requests, so
 * that tests can see what layout asked of the window system. */
#ifndef ZAM_HEADLESS_LAYOUT_H
#define ZAM_HEADLESS_LAYOUT_H

#include "zam.h"

#define HEADLESS_SCROLLBAR_SIZE 16

enum HeadlessGeometryKind {
  GEOMETRY_RESIZE_DIALOG = 1, /* driver_resize_dialog */
  GEOMETRY_INVALIDATE_DIALOG, /* driver_invalidate_dialog */
  GEOMETRY_MOVE_CONTROL,      /* driver_move_control */
  GEOMETRY_MOVE_DROPDOWN      /* driver_move_dropdown */
};

struct HeadlessGeometryCall {
  int kind;
  ZamElement *element;
  int x;
  int y;
  int width;
  int height;
  /* move_control: repaint; invalidate_dialog: all_children; else 0. */
  int flag;
};

/* Number of geometry requests recorded since the last clear. */
int headless_geometry_count(void);
/* The request at index (0 = oldest), or null when out of range. */
const HeadlessGeometryCall *headless_geometry_call(int index);
void headless_geometry_clear(void);

/* What driver_border_width and driver_decoration_height answer for every
 * dialog (both 0 until set). */
void headless_set_decoration(int border_width, int decoration_height);

#endif
