/* The Windows driver's internal header: driver-wide state, the native-handle
 * table, the mapping context and the routines that the driver's files share.
 *
 * Files and who defines what:
 *   entry.cpp, open_close.cpp, message_loop.cpp, native_handles.cpp,
 *   native_create.cpp, timer.cpp, the window procedures (below), show_hide.cpp,
 *   focus_and_pointer.cpp, command_dispatch.cpp, menus.cpp,
 *   menu_identifiers.cpp, key_names.cpp, mdi.cpp   - the frame (this header)
 *   attribute_dispatch.cpp, common_attributes.cpp, fonts.cpp, text_metrics.cpp,
 *   decoration_metrics.cpp, global_attributes.cpp, mouse_hook.cpp, colours.cpp,
 *   brush_cache.cpp, image_bitmaps.cpp, image_attributes.cpp, picture_labels.cpp,
 *   cursors.cpp                                     - attributes and resources
 *                                                    (their own win_attributes.h)
 * Everything runs on the thread that called ZamOpen. */
#ifndef ZAM_WIN_DRIVER_H
#define ZAM_WIN_DRIVER_H

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
/* After windows.h, which it needs: dropped files (HDROP). */
#include <shellapi.h>

#include "driver.h"
#include "element.h"
#include "names.h"
#include "zam.h"
#include "zam_win.h"

/* ---- Driver-wide state (message_loop.cpp, open_close.cpp) ---------------- */

/* GetModuleHandleA(NULL), taken by ZamOpen; also the global "HINSTANCE". */
extern HINSTANCE win_instance;
/* Dialogs currently shown (raised by the show, lowered by the hide). */
extern int visible_dialog_count;
/* The mouse-hook flag, on while the global "MOUSEHOOK" is "ON": each
 * retrieved message is then first offered to mouse_hook. Stores value (0 or
 * 1) and returns the previous flag; -1 only reads it. */
int mouse_hook_flag(int value);
/* 1 when Common Controls 6 is in use (themed drawing): comctl32.dll reports
 * version 6.0 or later, or the program's manifest asks for it. */
extern int visual_styles_flag;
/* The hidden window that receives the timers' WM_TIMER messages. */
extern HWND timer_window;

/* The exit request of every callback dispatcher: PostQuitMessage(0). */
void exit_request(void);
/* Runs a callback result through the exit rule: ZAM_CLOSE posts the quit
 * message. Returns the result unchanged. */
int dispatch_result(int result);

/* The mouse hook (mouse_hook.cpp): "CMOTION_CB" and "CBUTTON_CB" of the
 * element under the pointer; non-zero when it consumed the message. */
int mouse_hook(MSG *message);

/* ---- The driver's pointers on elements (kept_pointers.cpp) -------------- */

/* Keeps pointer on element under name (null: forgets it); the element's
 * own, never listed as an attribute and not freed with the element. */
void win_keep(ZamElement *element, const char *name, const void *pointer);
/* The pointer kept under name on element; null when none. */
void *win_kept(ZamElement *element, const char *name);
/* The nearest one among element and its ancestors. */
void *win_kept_inherited(ZamElement *element, const char *name);

/* ---- Native-handle table (native_handles.cpp) --------------------------- */

/* Enters a window for the element (replacing any earlier entry). */
void native_handle_add(HWND window, ZamElement *element);
/* Removes the window's entry, if any. */
void native_handle_remove(HWND window);
/* The element of a window: null if IsWindow fails, if the window belongs to
 * another thread, if the table has no entry or the entry has no type. */
ZamElement *element_of_window(HWND window);
/* The element's native handle read as a window: null for unmapped elements
 * and for elements whose native object is not a window (images, menus). */
HWND window_of(ZamElement *element);

/* ---- Reading attributes for creation (native_create.cpp) ----------------- */

/* The element's environment value with inheritance, else the driver's
 * default (never the live getter). */
const char *creation_value(ZamElement *element, const char *name);
/* creation_value read as a flag by text_flag (text.h): 1, 0, or -1 when
 * unset or not a flag word. */
int creation_flag(ZamElement *element, const char *name);

/* ---- Mapping (native_create.cpp) ---------------------------------------- */

/* Maps an element and its subtree under the right dialog context. */
int map_in_dialog(ZamElement *element);
/* Creates the native object of one element without an element class. */
int map_by_type(ZamElement *element);
/* Destroys the element's native object (driver_destroy_native). */
void destroy_native(ZamElement *element);
/* The dialog being mapped and its window (null outside a mapping). */
ZamElement *mapping_dialog(void);
HWND mapping_parent(void);

/* ---- Showing and hiding dialogs (show_hide.cpp) -------------------------- */

/* Tells the running popup loops that the dialog is being destroyed, so that
 * none of them touches it after its loop ends. */
void popup_dialog_destroyed(ZamElement *dialog);
/* Where a top-level window of that size goes on the screen for the position
 * codes x and y, by the rules of the dialogs' show (-4 centres). Used for
 * the system's own dialogs, which the toolkit does not lay out. */
POINT screen_position(int x, int y, int width, int height);

/* ---- Calling callbacks (window_procs.cpp) ------------------------------------ */

/* A callback of the element with arguments other than the element alone,
 * looked up by name and cast to its real type; null when there is none. */
template <typename Function>
Function callback_of(ZamElement *element, const char *name) {
  ZamCallback callback = get_callback(element, name);
  return callback ? reinterpret_cast<Function>(reinterpret_cast<void (*)(void)>(callback)) : nullptr;
}
/* Calls the element's callback of that name (element only); ZAM_DEFAULT when
 * it has none. The result is returned as it is (no exit rule). */
int call_callback(ZamElement *element, const char *name);

/* ---- Focus, pointer entering and leaving (focus_and_pointer.cpp) --------- */

/* "GETFOCUS_CB"; the element becomes its dialog's "_ZAMWIN_LASTFOCUS"; a
 * canvas also gets "FOCUS_CB" (1). */
void focus_gained(ZamElement *element);
/* "KILLFOCUS_CB"; a canvas also gets "FOCUS_CB" (0). */
void focus_lost(ZamElement *element);
/* The pointer entered (entering != 0) or left the element's window:
 * "ENTERWINDOW_CB"/"LEAVEWINDOW_CB" once per visit, with the leave tracked
 * by Windows and the mouse-over look of buttons. */
void pointer_enter_leave(ZamElement *element, int entering);

/* ---- Control notifications (command_dispatch.cpp) ------------------------ */

/* WM_COMMAND of a dialog or canvas: finds the element (control window, else
 * command identifier, else the parent) and raises its callbacks. 0 when
 * handled, -1 when no element was found. */
int dispatch_command(HWND control, WPARAM wparam, HWND parent);
/* The button's "ACTION": ZAM_CLOSE posts the exit request and gives 0,
 * anything else 1. */
int press_button(ZamElement *button);
/* "ACTION" (list, text of item, item, state) for item >= 1. The text is
 * handed over as a copy, so the callback may change the items. */
void call_list_action(ZamElement *list, int item, int state);
/* A list's notification code (list_notifications.cpp): selection changes
 * and focus. */
void list_command(ZamElement *list, int code);
/* True while the window is the element's in the native-handle table: the
 * check that an element survived a callback that might destroy it. */
bool is_element_window(ZamElement *element, HWND window);

/* ---- Menus (menus.cpp) ----------------------------------------------------- */

/* Maps the menu named by the dialog's "MENU" as its menu bar; its native
 * menu, or null. */
HMENU map_dialog_menu(ZamElement *dialog);
/* The element of a command identifier (10 ... 59999), or null. */
ZamElement *element_of_command(int identifier);
/* A menu item chosen from a menu bar: "ACTION" (item, checked). */
void choose_menu_item(ZamElement *item);
/* ZamPopup on a menu: 0 after the menu was shown, 1 when it cannot be. */
int popup_menu(ZamElement *menu, int x, int y);
/* Menu notifications of a dialog's menu bar (WM_INITMENUPOPUP,
 * WM_UNINITMENUPOPUP, WM_MENUSELECT): 1 when handled (message result 0),
 * 0 when the message goes on to the default procedure. */
int menu_notification(ZamElement *dialog, UINT message, WPARAM wparam, LPARAM lparam);
/* Fills the native menu of a menu element that has its HMENU already:
 * identifiers, entries, check marks and greyed entries. */
void build_menu(ZamElement *menu);
/* The label given to Windows for an item or submenu: the title with "&"
 * before the first occurrence of the "KEY" character; kept as the element's
 * "_ZAMWIN_MENULABEL" and returned from there ("" for a null title). */
const char *menu_label(ZamElement *element, const char *title);
/* The submenu below menu (never menu itself) whose popup is native_menu. */
ZamElement *find_menu_element(ZamElement *menu, HMENU native_menu);
/* map_by_type of a "menu": a menu bar (CreateMenu) with its entries. */
void map_menu_bar(ZamElement *menu);
/* destroy_native of a "menu", "submenu", "item" or "separator". */
void destroy_menu_native(ZamElement *element);
/* The "MENU" handler of dialogs: attaches the menu bar it names (mapped on
 * the way), or removes the bar when it names none. */
void set_menu_bar(ZamElement *dialog, const char *value);

/* ---- Command identifiers (menu_identifiers.cpp) ----------------------------- */

/* Empties the table (ZamOpen). */
void menu_identifiers_clear(void);
/* Gives the element the lowest free identifier of at least 10, stored in
 * its id and in the table; -1 when none is free. */
int menu_identifier_take(ZamElement *element);
/* The identifier wished (decimal text, 10 to 59999) when it is free, else
 * the lowest free one as menu_identifier_take gives it: a program can keep
 * the identifiers of its older entries while it adds new ones among them. */
int menu_identifier_take_wished(ZamElement *element, const char *wished);
/* Gives the element's identifier back (only if the table still holds the
 * element there) and sets its id to -1. */
void menu_identifier_release(ZamElement *element);
/* The "menu" element whose native menu is native_menu, or null. */
ZamElement *menu_of_native(HMENU native_menu);

/* ---- Key names (key_names.cpp) ----------------------------------------------- */

/* The key code of a key name ("K_S" 83, "K_cS" 19, "K_F1" 315); exact and
 * case-sensitive; -1 for a name that is not a key's. */
int key_code_of_name(const char *name);

/* ---- MDI frames (mdi.cpp) -------------------------------------------------- */

/* Closes the MDI children of a frame dialog one by one, each asked by its
 * "CLOSE_CB" first: 0 when none is left, 1 when one refused (ZAM_IGNORE)
 * or when a callback destroyed the frame (then the caller must not touch
 * it). Frames without an MDI client have nothing to close (0). */
int close_mdi_children(ZamElement *frame);

/* ---- Window procedures ------------------------------------------------------
 * dialog_procedure.cpp, canvas_procedure.cpp, frame_procedure.cpp, and the
 * pieces they share: window_procs.cpp, canvas_scrolling.cpp, mouse_status.cpp,
 * dropped_files.cpp, control_colours.cpp, button_drawing.cpp, key_codes.cpp. */

LRESULT CALLBACK dialog_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK canvas_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
/* Subclass procedure of frames: paints the frame's background around the
 * controls inside it and lets the mouse through to the dialog. */
LRESULT CALLBACK frame_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
/* The default procedure of a dialog window, by its class: DefFrameProcA
 * for MDI frames, DefMDIChildProcA for MDI children, else DefWindowProcA. */
LRESULT dialog_default_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

/* Callbacks may destroy the element whose message is being handled: true
 * while the window still belongs to that element. */
bool element_still_at(HWND window, ZamElement *element);
/* True when element is root or one of its descendants (compares pointers
 * only, so a pointer to a freed element is safe to ask about). */
bool element_in_tree(ZamElement *root, ZamElement *element);
/* An element that a dialog keeps by pointer ("_ZAMWIN_LASTFOCUS",
 * "_ZAMWIN_MDICLIENT"), or null when it is no longer in the dialog. */
ZamElement *element_kept_by(ZamElement *dialog, const char *name);

/* The status text of the mouse callbacks, in a buffer of mouse_status_size
 * characters: Shift ('S'), Control ('C') and the buttons '1', '2' and '3'
 * from the key-state word, each a space when up, then "D" for a double
 * click; zeros fill the rest. */
const int mouse_status_size = 8;
void write_mouse_status(char *text, WPARAM key_state, bool double_click);
/* Marks a released button ('1', '2' or '3') in a status text. */
void mark_released_button(char *text, char button);
/* The canvases' status text, written as above; valid until the next call. */
char *mouse_status(WPARAM key_state, bool double_click);
/* Marks a released button in the canvases' status text. */
void mouse_status_button(char button);
/* The mouse capture taken by a canvas on a button press. */
void capture_mouse(HWND window);
/* Releases the capture when the flag says a canvas holds it. */
void release_mouse(void);
bool mouse_captured(void);

/* A canvas's scroll bar request (bar SB_HORZ or SB_VERT, request SB_...,
 * position for SB_THUMBTRACK): "SCROLL_CB" or a repaint. */
void scroll_canvas(ZamElement *canvas, HWND window, int bar, int request, int track_position);
/* The wheel of a canvas without "WHEEL_CB": a tenth of a page per notch. */
void wheel_scroll_canvas(ZamElement *canvas, HWND window, int wheel_delta);

/* WM_DROPFILES: "DROPFILES_CB" for each name, last first; DragFinish. */
void drop_files(ZamElement *element, HWND window, HDROP drop);
/* WM_CTLCOLOR* of a dialog or canvas window (parent): the brush of the
 * control's "BGCOLOR" with its colours set in the device context, or 0.
 * handled is false when the control is not the toolkit's. */
LRESULT control_colours(HWND parent, HDC dc, HWND control, bool *handled);
/* WM_DRAWITEM of a button or label: drawn by the driver. */
void draw_item(const DRAWITEMSTRUCT *item);
/* MM_WOM_OPEN, MM_WOM_CLOSE, MM_WOM_DONE: "WOM_CB" (1, -1, 0). */
void wave_out_notification(ZamElement *element, UINT message);

/* The toolkit key code of a virtual key with the current Shift, Control,
 * Alt and Caps Lock states and keyboard layout; 0 when the key has no code. */
int key_code(WPARAM virtual_key);
struct KeyModifiers {
  bool shift = false, control = false, alt = false, caps_lock = false;
};
/* The same for given states; brazilian selects the Portuguese (Brazil)
 * layout's own rows. */
int translate_key(int virtual_key, KeyModifiers modifiers, bool brazilian);
/* The first name of a key code (96 "K_grave", 8 "K_BS"), or null. */
const char *key_name(int code);
/* The key's callback, or "K_ANY", on the element and then up the tree
 * while callbacks answer ZAM_CONTINUE; 0 when no callback took the key. */
int dispatch_key(ZamElement *element, int code);
/* dispatch_key with key_code (virtual_key); 0 for a key without a code. */
int handle_key(ZamElement *element, WPARAM virtual_key);
/* The thread's message hook that sends every key press to handle_key,
 * installed by ZamOpen and removed by ZamClose. */
void keyboard_hook_install(void);
void keyboard_hook_remove(void);
/* While suspended (around the system's own modal dialogs) the hook passes
 * every message on untouched. Returns the previous state. */
bool keyboard_hook_suspend(bool suspend);

/* The focus order (focus_order.cpp): the first focusable element inside
 * element (itself included), and the one after it, wrapping around. */
ZamElement *first_focusable(ZamElement *element);
ZamElement *next_focusable(ZamElement *element);

/* ---- Control procedures (text_procedure.cpp, button_procedure.cpp,
 * toggle_procedure.cpp, frame_procedure.cpp, text_mask.cpp) ------------- */

/* Subclass procedures of controls; each keeps the control's previous
 * procedure in an attribute of its element (native_create.cpp). Texts,
 * multilines and the edit box of lists: */
LRESULT CALLBACK text_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
/* The drop-down list window of a list (with visual styles): */
LRESULT CALLBACK combo_list_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
/* Buttons and labels: mouse callbacks and the mouse-over look. */
LRESULT CALLBACK button_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
/* Picture toggles without visual styles: an inactive one takes no input. */
LRESULT CALLBACK toggle_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
/* A masked text's match of text (MASK_NO_MATCH, MASK_COMPLETE or
 * MASK_PARTIAL; completion as for mask_match). A text longer than the
 * pattern can ever match is refused without searching. */
struct TextMask;
int text_mask_match(const TextMask *mask, const char *text, char *completion);
/* The length of the longest text the mask can match. */
size_t text_mask_longest(const TextMask *mask);

/* ---- Provided by the attributes part (fonts.cpp, attribute_dispatch.cpp) - */

/* Gives a freshly created control its font: "WINFONT", else "FONT"
 * translated, else "DEFAULTFONT". */
void apply_initial_font(ZamElement *element);
/* Calls the setter-table handler of name with the element's environment
 * value (inherited); nothing when there is no value or no handler. */
void reapply_attribute(ZamElement *element, const char *name);

/* ---- Provided by the file dialog (file_dialog.cpp) ----------------------- */

/* Registers the "filedlg" class, whose POPUP runs the system's open, save or
 * folder dialog; called by ZamOpen. */
void file_dialog_register(void);

#endif
