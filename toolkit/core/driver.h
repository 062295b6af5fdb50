/* The driver seam: every service of the window system that the core uses.
 * Exactly one driver library defines these functions (the headless driver
 * for native tests, the Windows driver in the program). All of them accept
 * null arguments. */
#ifndef ZAM_CORE_DRIVER_H
#define ZAM_CORE_DRIVER_H

#include "zam.h"

/* ---- Attributes of elements --------------------------------------------- */

/* Hands a newly set attribute to the native side (value may be null). Called
 * for every attribute set, mapped or not. */
int driver_set_attribute(ZamElement *element, const char *name, const char *value);
/* Live value of a mapped native control, or null. */
char *driver_get_attribute(ZamElement *element, const char *name);
/* The driver's default value of an attribute, or null. */
char *driver_get_default_attribute(ZamElement *element, const char *name);

/* ---- Native objects ------------------------------------------------------- */

/* Maps an element without class under the dialog being mapped. */
int driver_map(ZamElement *element, ZamElement *dialog);
/* Native creation by type name (the default MAP method of classes). */
int driver_create_native(ZamElement *element, ZamElement *dialog);
/* Destroys the element's native object (called by ZamDestroy). */
void driver_destroy_native(ZamElement *element);

/* ---- Global attributes ---------------------------------------------------- */

/* Non-zero when the driver handled the name (nothing is stored then). */
int driver_set_global(const char *name, const char *value);
/* Live value of a global, or null (the global table answers then). */
char *driver_get_global(const char *name);

/* ---- Message loop and timers ---------------------------------------------- */

/* The idle function of the message loop (null: none); it is called with no
 * arguments, so it is stored as a ZamCallback and called through
 * int (*)(void). */
void driver_set_idle_function(ZamCallback function);
/* What one step of the message loop did. */
enum ZamStepResult {
  STEP_QUEUE_EMPTY = 0, /* nothing was pending (the never-waiting mode only) */
  STEP_HANDLED = 1,     /* a message was handled: keep going */
  STEP_END_LOOP = 2,    /* the loop ends: quit message, or no dialog visible */
  STEP_IDLE_CALLED = 3  /* the idle callback ran and did not ask to close */
};
/* How a step treats an empty queue. */
enum ZamStepMode {
  STEP_WAIT = 0,        /* wait for the next message */
  STEP_NO_WAIT = 1,     /* return STEP_QUEUE_EMPTY */
  STEP_NO_WAIT_BUSY = 2 /* return STEP_HANDLED, so a caller's loop goes on */
};
/* One step of the message loop, on which ZamMainLoop, ZamLoopStep and
 * ZamFlush are built. */
ZamStepResult driver_message_step(ZamStepMode mode);
/* Starts the system timer `identifier` (1 to 32) with the period in ms; on
 * each period the driver calls timer_fire(identifier). */
void driver_timer_start(int identifier, int period);
void driver_timer_stop(int identifier);

/* ---- Measurement services for layout ------------------------------------- */

/* Average character width and character height of the element's font. */
void driver_char_size(ZamElement *element, int *width, int *height);
/* Width of the text as one line, and the character height. */
void driver_line_extent(ZamElement *element, const char *text, int *width, int *height);
/* Text split into lines at "\n" ("\r\n" counts as one): widest line, and
 * lines x character height; an empty text is one empty line. */
void driver_block_extent(ZamElement *element, const char *text, int *width, int *height);
/* Pixels between a push button's border and its content. */
int driver_button_border(ZamElement *element);
/* Pixels that borders (width) and caption, borders and menu bar (height)
 * add to a dialog's client area. */
int driver_border_width(ZamElement *dialog);
int driver_decoration_height(ZamElement *dialog);
/* Size of the screen (the desktop window), pixels. */
void driver_screen_size(int *width, int *height);

/* ---- Layout services: measurement and native geometry -------------------
 * Used by the layout library (toolkit/layout). Each accepts null and
 * unmapped elements; the Windows driver then does nothing, the headless
 * driver records the call. */

/* Larger of the vertical scroll bar's width and the horizontal scroll bar's
 * height, pixels. */
int driver_scrollbar_size(void);
/* Resizes a dialog's window to width x height, the outer size (client size
 * plus borders, caption and menu bar), keeping its position, its place in
 * the stacking order and the focus. The dialog must not take this for a
 * resize by the user. */
void driver_resize_dialog(ZamElement *dialog, int width, int height);
/* Marks the whole dialog window for repainting with its background erased;
 * when all_children is non-zero, its child windows too. */
void driver_invalidate_dialog(ZamElement *dialog, int all_children);
/* Moves and sizes the element's own window (a control, frame or canvas;
 * relative to its dialog's client area), repainting it when repaint is
 * non-zero. Elements that borrow their dialog's window (boxes, fills,
 * radios) are never passed here. */
void driver_move_control(ZamElement *element, int x, int y, int width, int height, int repaint);
/* A drop-down list; height is that of the open drop-down. A drop-down that
 * already measures width x height when open is only moved, else it is moved
 * and sized without repainting. */
void driver_move_dropdown(ZamElement *list, int x, int y, int width, int height);

/* ---- Steps of ZamOpen and ZamClose, in the order they run ----------------- */

/* ZamOpen, before the tables: the process's connection to the window
 * system. */
void driver_open_system(void);
/* After "VERSION" and "COPYRIGHT": "HINSTANCE", "DRIVER", the system
 * information globals and "DEFAULTFONT". */
void driver_open_globals(void);
/* Registers the driver's predefined classes (the file dialog); the core
 * registers the timer class right after. */
void driver_open_classes(void);
/* Creates the hidden window that receives the timers' messages. */
void driver_open_timer(void);
/* Dialog background globals, caches, keyboard hook, visual styles. */
void driver_open_finish(void);
/* Shows the toolkit's version dialog ("ZAM_VERSION" set). */
void driver_show_version(void);

/* ZamClose, first step after clearing the open flag. */
void driver_close_system(void);
/* Destroys the timers' window (after the scratch buffers are released). */
void driver_close_timer(void);
/* After the native-handle table is freed: keyboard hook, fonts, brushes. */
void driver_close_resources(void);

#endif
