/* The two containers of the extra controls that lay out their children
 * themselves: the absolute-position box "cbox" and the split box "sbox".
 *
 * Files:
 *   cbox_layout.cpp   the cbox class without its window: creation, the
 *                     layout methods, "EXPAND" and "BGCOLOR" (portable)
 *   cbox.cpp          its mapping inside its own window, the movable
 *                     variant's drag and the constructors
 *   sbox_layout.cpp   the sbox class without its window: record, creation,
 *                     the layout methods, attributes, the drag arithmetic
 *                     (portable)
 *   sbox.cpp          its mapping and the handle's mouse and focus events
 *   container_background.cpp  the background both report as "BGCOLOR"
 *
 * The portable parts only call the core and layout, so the native tests
 * register them with the headless driver and check the arithmetic there. */
#ifndef ZAM_CONTROLS_CONTAINERS_H
#define ZAM_CONTROLS_CONTAINERS_H

#include <string>

#include "zam.h"

/* Largest coordinate or size the containers hand to the window system:
 * window messages carry coordinates as signed 16-bit numbers. */
#define CONTAINER_COORDINATE_LIMIT 32767

/* The background the extra controls draw on: the element's own (inherited)
 * "BGCOLOR", its parent's, its dialog's, else "128 128 128". own_value is
 * what the element itself answers (the caller's environment lookup, so that
 * a class's GETATTR does not call itself). */
const char *container_background(ZamElement *element, const char *own_value);

/* Maps a container's canvas window through the class's default mapping
 * without a border, keeping the application's own "BORDER" (Windows;
 * container_map.cpp). Returns what the default mapping returns. */
int container_map_without_border(ZamElement *container, ZamElement *dialog, ZamMapMethod default_map);

/* ---- cbox ------------------------------------------------------------------ */

/* Registers "cbox" with its mapping (cbox.cpp; ZamControlsOpen). */
void cbox_open(void);

/* Registers "cbox" with its portable methods; the caller adds MAP. */
ZamClass *cbox_register(void);
/* 1 when the element is a cbox; 0 otherwise, null included. */
int is_cbox(ZamElement *element);
/* The inner box holding the cbox's children, or null. */
ZamElement *cbox_inner_box(ZamElement *cbox);
/* The nearest cbox that holds the element (not the element itself). */
ZamElement *cbox_enclosing(ZamElement *element);
/* A child's "CX" or "CY": absent or unreadable 0, negative 0, beyond the
 * coordinate limit the limit. */
int cbox_child_coordinate(ZamElement *child, const char *name);
/* Places the child at its "CX", "CY" and moves its window there. */
void cbox_place_child(ZamElement *child);
/* Where a dragged child of size (width, height) goes inside a cbox of size
 * (box_width, box_height): at least 0 on each axis, and left of and above
 * the box's far edges when it fits. */
void cbox_drag_position(int x, int y, int width, int height, int box_width, int box_height, int *new_x, int *new_y);

/* ---- sbox ------------------------------------------------------------------ */

/* Registers "sbox" with its mapping and handle events (sbox.cpp;
 * ZamControlsOpen). */
void sbox_open(void);

enum SboxDirection { SBOX_NORTH = 1, SBOX_SOUTH = 2, SBOX_WEST = 4, SBOX_EAST = 8 };

#define SBOX_HANDLE_SIZE 5

struct SboxRecord {
  ZamElement *handle;
  ZamElement *child_box;
  ZamElement *container;
  int width, height; /* the size the box asks for; -1: none requested */
  int child_width, child_height;
  int child_x, child_y;
  int minimum_width, minimum_height;
  int direction;
  /* The handle's "CURSOR" before the resize cursor was set (once). */
  bool cursor_saved;
  std::string saved_cursor;
  bool saved_cursor_absent;
};

/* The drag in progress (one for the whole toolkit): the handle being
 * dragged (null: none), the pointer's screen position and the size asked
 * for when the button went down. */
struct SboxDrag {
  ZamElement *handle;
  int press_x, press_y;
  int press_width, press_height;
};
SboxDrag &sbox_drag(void);

/* The handle's events, set on every new handle (null: none). */
struct SboxHandleCallbacks {
  ZamCallback button;
  ZamCallback motion;
  ZamCallback focus;
};

/* Registers "sbox" with its portable methods; the caller adds MAP. */
ZamClass *sbox_register(const SboxHandleCallbacks *callbacks);
/* The record of a split box, found from the box, its handle or anything
 * inside it; null elsewhere. */
SboxRecord *sbox_record_of(ZamElement *element);
/* West or east: the handle is a vertical strip. */
bool sbox_horizontal(const SboxRecord *record);
/* Sets the requested size and the child box's size and offset from it. */
void sbox_set_size(SboxRecord *record, int width, int height);
/* The drag step's arithmetic: the size asked for after the pointer moved
 * by (dx, dy) screen pixels from where a drag began at (press_width,
 * press_height). Returns false when the size asked for does not change. */
bool sbox_drag_size(SboxRecord *record, int press_width, int press_height, long long dx, long long dy);

#endif
