/* The Windows driver's attributes and resources: the attribute setter,
 * getter and default tables, the common attribute handlers, fonts and the
 * font cache, text measurement, colours and brushes, images as bitmaps,
 * icons and cursors, dialog decoration metrics and the live global
 * attributes. Internal to the driver. */
#ifndef ZAM_WIN_ATTRIBUTES_H
#define ZAM_WIN_ATTRIBUTES_H

#include "mask_pattern.h"
#include "win_driver.h"

#include <uxtheme.h>

/* ---- Attribute dispatch (attribute_dispatch.cpp) --------------------------- */

/* Handles a newly set attribute: the setter-table handler (or the list-item
 * handler for names that begin with a number), then the propagation of
 * inheritable names to the children that have no value of their own. */
void set_native_attribute(ZamElement *element, const char *name, const char *value);
/* Live value of a mapped control, or null (unmapped, unknown name, no
 * native getter). The text lives in a driver buffer until the next call. */
char *get_native_attribute(ZamElement *element, const char *name);
/* The driver's default of an attribute, or null. */
char *get_default_attribute(ZamElement *element, const char *name);

/* Larger of the vertical scroll bar width and the horizontal scroll bar
 * height, pixels. */
int scrollbar_size(void);

/* ---- Common attribute handlers (common_attributes.cpp) --------------------- */

typedef void (*AttributeSetter)(ZamElement *element, const char *value);
typedef char *(*AttributeGetter)(ZamElement *element);

void set_active(ZamElement *element, const char *value);
void set_border(ZamElement *element, const char *value);
void set_title(ZamElement *element, const char *value);
void set_visible(ZamElement *element, const char *value);
void set_dialog_size(ZamElement *element, const char *value);
void set_dialog_rastersize(ZamElement *element, const char *value);
void set_posx(ZamElement *element, const char *value);
void set_posy(ZamElement *element, const char *value);
void set_text_limit(ZamElement *element, const char *value);
void set_tip(ZamElement *element, const char *value);
void set_tab_size(ZamElement *element, const char *value);
void set_separator(ZamElement *element, const char *value);
void set_alignment(ZamElement *element, const char *value);
void set_zorder(ZamElement *element, const char *value);

char *get_active(ZamElement *element);
char *get_visible(ZamElement *element);
char *get_size(ZamElement *element);
char *get_rastersize(ZamElement *element);
char *get_drawsize(ZamElement *element);
char *get_screen_x(ZamElement *element);
char *get_screen_y(ZamElement *element);
char *get_conid(ZamElement *element);
char *get_wid(ZamElement *element);
char *default_expand(ZamElement *element);
/* Colours: the "FGCOLOR" repaint, the "FGCOLOR" getter (own or inherited,
 * else the type's system text colour) and the "BGCOLOR" default by type. */
void set_fgcolor(ZamElement *element, const char *value);
char *get_fgcolor(ZamElement *element);
char *default_bgcolor(ZamElement *element);

/* Scroll-bar set-up of a mapped canvas from "XMIN", "XMAX", "DX", "POSX"
 * (horizontal, bar SB_HORZ) or the Y counterparts (SB_VERT). */
void setup_canvas_scrollbar(ZamElement *canvas, int bar);

/* ---- Brush cache (brush_cache.cpp) ------------------------------------------ */

/* The shared solid brush of a Windows colour, made on first use. When the
 * cache is full, colours not in it share the first slot's brush. */
HBRUSH brush_of_rgb(COLORREF colour);
/* The brush of a colour text ("r g b", a "color" element's name or a
 * system colour name); null when the text is not a colour. */
HBRUSH brush_of_color(const char *colour);
/* Deletes every cached brush (ZamClose). */
void brush_cache_free(void);

/* ---- Colours (colours.cpp) ---------------------------------------------------- */

/* GetSysColor index of a system colour name ("COLOR_BTNFACE" 15; exact,
 * case-sensitive), -1 for any other text. */
int system_colour_index(const char *text);
/* A colour text as a Windows colour: a system colour name, "r g b" or the
 * name of a "color" element. 1 when it reads (colour set), else 0 (colour
 * left as it was). */
int colour_of_text(const char *text, COLORREF *colour);
/* The element's attribute (ZamGetAttribute) as a Windows colour: 1 when
 * it is present and reads as a colour, else 0 (colour left as it was). */
int colour_of(ZamElement *element, const char *name, COLORREF *colour);
/* Gives a mapped dialog's window class the brush of its "BGCOLOR". */
void set_dialog_background(ZamElement *dialog);
/* "BGCOLOR": the dialog's class background, then a repaint of the window
 * and its children (a canvas also erased). */
void set_bgcolor(ZamElement *element, const char *value);

/* ---- Images as bitmaps, icons and cursors (image_bitmaps.cpp) --------------- */

/* Builds the native form of an image element (a paletted DIB and its
 * transparency mask) unless it has one; 1 when it has one afterwards, 0
 * when its size does not match its pixel buffer or memory is short. */
int map_image(ZamElement *image);
/* Frees the native form and every bitmap, icon and cursor made from the
 * image; controls, windows and menu entries still showing one of them let
 * go of it first. */
void image_release(ZamElement *image);
/* The size of an image that has its native form: 1, else 0. */
int image_size(ZamElement *image, int *width, int *height);
/* A new device bitmap of the image (mapped on the way), compatible with
 * dc, its transparent pixels in the owner's "BGCOLOR" (the image's own
 * without owner), greyed while the image's "_ZAMWIN_MAKE_INACTIVE" is
 * set. Owned by the caller (DeleteObject); null on failure. */
HBITMAP image_bitmap(ZamElement *image, HDC dc, ZamElement *owner);
/* The image's cached bitmap (inactive or not), made for the first owner's
 * background on first use; owned by the image. */
HBITMAP image_bitmap_cached(ZamElement *image, ZamElement *owner);
/* A new icon, or a cursor for kind "CURSOR", made from the image. */
HICON image_icon(HDC dc, ZamElement *image, const char *kind);
/* The icon or cursor (kind "CURSOR") of a name: an icon resource of the
 * application, else the one cached on the image element of that name;
 * null when neither exists. Never destroyed by the caller. */
HICON icon_for(const char *name, HWND window, const char *kind);
/* The cached bitmap of an image as a menu entry's check mark; the entry
 * loses it again when the image is destroyed. Null when it cannot be had. */
HBITMAP menu_picture(HMENU menu, UINT command, ZamElement *image);

/* ---- Pictures of controls (image_attributes.cpp, picture_labels.cpp) -------- */

/* "IMAGE" of toggles (the picture for the state), buttons and labels. */
void set_image(ZamElement *element, const char *value);
/* Destroys the image list of a themed picture toggle (its destruction). */
void release_toggle_picture(ZamElement *toggle);
/* A new device bitmap of the picture an owner-drawn button shows: "IMAGE",
 * "IMPRESS" while pressed, "IMINACTIVE" (or "IMAGE" greyed) while
 * inactive; transparent pixels in the button's "BGCOLOR". Owned by the
 * caller; null without picture. */
HBITMAP button_picture(ZamElement *button, HDC dc, int pressed);
/* WM_DRAWITEM of a picture label. */
void draw_label(ZamElement *label, const DRAWITEMSTRUCT *item);

/* ---- Cursors (cursors.cpp) ------------------------------------------------------ */

/* The cursor of a standard name ("ARROW", "BUSY", ...) or of a cursor
 * resource; null for "NULL", "NONE" and names that are neither. */
HCURSOR named_cursor(const char *name);
/* "CURSOR" of dialogs and canvases: the class cursor, set at once. */
void set_cursor(ZamElement *element, const char *value);
/* "CURCURSOR": the cursor until the next mouse move. */
void set_current_cursor(ZamElement *element, const char *value);

/* ---- Values of controls (value_attributes.cpp) ----------------------------- */

void set_value(ZamElement *element, const char *value);
char *get_value(ZamElement *element);
/* Numbered list items "1", "2", ...: replaces, adds or cuts items. */
void set_list_item(ZamElement *element, int number, const char *value);
/* Selects natively what a list's "VALUE" holds (nothing for edit boxes). */
void list_reselect(ZamElement *list);

/* ---- Input masks of texts (text_mask.cpp) --------------------------------- */

/* A text's input mask, owned by the text and kept by pointer in its
 * "_ZAMWIN_TXTINFO__": the compiled pattern and the result of the last
 * match (MASK_NO_MATCH, MASK_COMPLETE or MASK_PARTIAL). */
struct TextMask {
  MaskPattern *pattern;
  int state;
};

/* "MASK" of mapped texts: compiles the pattern, completes or replaces the
 * current value as the pattern asks and keeps the record; no pattern
 * removes it. Mapping applies a mask stored before. */
void set_mask(ZamElement *element, const char *value);
/* The text's mask record, or null. */
TextMask *text_mask_of(ZamElement *element);
/* Frees the text's mask record, if any (destruction). */
void free_text_mask(ZamElement *element);

/* ---- Editing attributes (text_edit_attributes.cpp) -------------------------- */

void set_caret(ZamElement *element, const char *value);
char *get_caret(ZamElement *element);
void set_selection(ZamElement *element, const char *value);
char *get_selection(ZamElement *element);
void set_selected_text(ZamElement *element, const char *value);
char *get_selected_text(ZamElement *element);
void set_insert(ZamElement *element, const char *value);
void set_show_dropdown(ZamElement *element, const char *value);

/* ---- Fonts (fonts.cpp) ----------------------------------------------------- */

/* A parsed Windows font text: face ":" styles ":" size. */
struct FontSpec {
  char face[36]; /* at most 35 characters; longer faces are cut */
  int size;      /* points, 8 when not given */
  int bold;
  int italic;
  int underline;
  int strikeout;
};

/* Parses a Windows font text. Returns 1 for a well-formed text, 0 for one
 * without any ":" (then the whole text, cut to 35 characters, is taken as
 * the face with size 8 and no styles). Never reads past the text's end. */
int parse_font_text(const char *text, FontSpec *desc);
/* The Windows font text of a portable font name ("HELVETICA_BOLD_10"), or
 * null. Exact, case-sensitive match. */
const char *font_lookup(const char *name);
/* Pixel height of a point size at the given dots per inch: floor(dpi x size
 * / 72 + 0.5) in double precision. */
int font_pixel_height(int dots_per_inch, int size);
/* The cached font of a description, made on first use with the element's
 * window device context; null when the size gives a zero height or the
 * system refuses the font. */
HFONT get_font(ZamElement *element, const FontSpec *desc);
/* Applies a Windows font text to a mapped control: font, "HFONT", copies
 * in "WINFONT" and "FONT", and (unless the element is being mapped) a
 * re-layout of its dialog. */
void apply_font(ZamElement *element, const char *text);
/* The "FONT"/"WINFONT" setter and getter. */
void set_font(ZamElement *element, const char *value);
char *get_font_text(ZamElement *element);
/* Deletes every cached font, last entry first, and frees the cache
 * (ZamClose, with the other driver resources). */
void font_cache_free(void);

/* ---- Visual-styles functions (theme_functions.cpp) ------------------------- */

typedef HANDLE(WINAPI *OpenThemeDataFn)(HWND, LPCWSTR);
typedef HRESULT(WINAPI *CloseThemeDataFn)(HANDLE);
typedef HRESULT(WINAPI *GetThemeMarginsFn)(HANDLE, HDC, int, int, int, RECT *, MARGINS *);
typedef HRESULT(WINAPI *DrawThemeBackgroundFn)(HANDLE, HDC, int, int, const RECT *, const RECT *);

/* Taken from "uxtheme.dll" at most once per process, and only while
 * visual styles are on; each null when not found. */
struct ThemeFunctions {
  bool looked_up = false;
  OpenThemeDataFn open = nullptr;
  CloseThemeDataFn close = nullptr;
  GetThemeMarginsFn margins = nullptr;
  DrawThemeBackgroundFn draw_background = nullptr;
};

const ThemeFunctions &theme_functions(void);

/* ---- Text measurement (text_metrics.cpp) ----------------------------------- */

void char_size(ZamElement *element, int *width, int *height);
void line_extent(ZamElement *element, const char *text, int *width, int *height);
void block_extent(ZamElement *element, const char *text, int *width, int *height);
/* Left content margin of the themed push button, 0 without themed drawing. */
int theme_margin(HWND window);
/* Pixels between a push button's border and its content. */
int button_border(ZamElement *element);

/* ---- Decoration metrics (decoration_metrics.cpp) --------------------------- */

int border_width(ZamElement *dialog);
int border_left(ZamElement *dialog);
int caption_height(ZamElement *dialog);
int decoration_height(ZamElement *dialog);
int screen_fraction_width(ZamElement *dialog, int n);
int screen_fraction_height(ZamElement *dialog, int n);

/* ---- Global attributes (global_attributes.cpp) ----------------------------- */

/* 1 for "CURSORPOS" and "MOUSEHOOK" (handled, nothing stored), else 0. */
int set_global_native(const char *name, const char *value);
/* Live value of "CURSORPOS", "SHIFTKEY", "CONTROLKEY", "SCREENDEPTH",
 * "SCREENSIZE", "MOUSEHOOK"; else null. */
char *get_global_native(const char *name);
/* System information stored as globals at start-up; null when unknown.
 * The texts live in static buffers. */
const char *system_name(void);
const char *system_version(void);
const char *computer_name(void);
const char *user_name(void);

/* ---- Icons (icons.cpp) ------------------------------------------------------ */

/* The icon of a name: the application's icon resource of that name, else
 * the icon made from the image element of that name; null when neither
 * exists or the name is null. Shared, never destroyed by the caller. */
HICON icon_of_name(const char *name);

/* ---- Dialog window attributes (dialog_window_attributes.cpp, mdi.cpp) ---- */

void set_icon(ZamElement *element, const char *value);
void set_topmost(ZamElement *element, const char *value);
void set_bring_front(ZamElement *element, const char *value);
void set_hide_taskbar(ZamElement *element, const char *value);
void set_layered(ZamElement *element, const char *value);
void set_layer_alpha(ZamElement *element, const char *value);
void set_full_screen(ZamElement *element, const char *value);
char *get_full_screen(ZamElement *element);
void set_tray(ZamElement *element, const char *value);
void set_tray_tip(ZamElement *element, const char *value);
void set_tray_image(ZamElement *element, const char *value);
void set_mdi_arrange(ZamElement *element, const char *value);
void set_mdi_activate(ZamElement *element, const char *value);
void set_mdi_close_all(ZamElement *element, const char *value);
char *get_mdi_active(ZamElement *element);
char *get_mdi_next(ZamElement *element);
/* Forgets the MDI walk of "MDIACTIVE"/"MDINEXT" (ZamOpen). */
void mdi_walk_reset(void);

/* ---- Small helpers shared by these files ----------------------------------- */

/* 1 when the element is being mapped (its own or an ancestor's
 * "_ZAMWIN_IS_MAPPING"). */
int is_being_mapped(ZamElement *element);

#endif
