/* Handlers of the attributes that every kind of native window shares:
 * visibility, activation, titles, sizes, positions, borders, stacking
 * order, tooltips, text limits and tab stops. */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "layout.h"
#include "attributes.h"
#include "text.h"
#include "type_traits.h"
#include "win_attributes.h"

#include <commctrl.h>

namespace {

// Created by the first set_tip call that reaches it, then reused for every element's tip.
HWND shared_tooltip = nullptr;

/* Radio bookkeeping while a radio is being shown: the first toggle shown
 * becomes the remembered one unless some toggle shown is already on. */
bool remember_mode = false;
// Set by show_toggle and read by the radio branch of apply_visibility, which checks the toggle
// left here; both globals only matter while one radio is being shown.
ZamElement *remembered_toggle = nullptr;

// Compares pointers, not contents, so a match needs the very type constant, not an equal string.
bool is_type(const ZamElement *element, std::initializer_list<const char *> types) {
  for (const char *t : types) {
    if (element->type_name == t) return true;
  }
  return false;
}

// A null element counts as unmapped, so callers can pass ZamDialogOf's result straight in.
bool is_mapped(const ZamElement *element) { return element && element->native_handle; }

/* Types that have a window of their own for the size getters. */
bool has_own_window(const ZamElement *element) { return type_owns_window(element->type_name); }

/* An ancestor that is hidden stops a child from being shown. */
bool ancestor_hidden(ZamElement *element) {
  // Each ancestor up to the root is checked. A box has no window, so its state is read from the
  // private "_ZAMWIN_VISIBLE" that apply_visibility writes for boxes.
  for (ZamElement *a = element->parent; a; a = a->parent) {
    if (text_flag(ZamGetAttribute(a, "VISIBLE")) == 0 || text_flag(env_get_attribute(a, "_ZAMWIN_VISIBLE")) == 0)
      return true;
  }
  return false;
}

void give_dialog_focus(ZamElement *dialog) {
  // When "STARTFOCUS" is set, focus goes only to the window it names. If that name has no window,
  // nothing gets focus: there is no fallback to ZamFocusNext.
  const char *start = ZamGetAttribute(dialog, "STARTFOCUS");
  if (start) {
    HWND window = window_of(ZamGetHandle(start));
    if (window) SetFocus(window);
    return;
  }
  ZamFocusNext(dialog);
}

void apply_visibility(ZamElement *element, bool show);

// Inside a radio, the first toggle shown is remembered, but any toggle whose "VALUE" is on clears
// it. Example: A (off) then B (on): A is remembered, then B clears it, so the radio keeps B's
// selection. With A on, A is cleared and B is never remembered, because remember_mode is already
// off.
void show_toggle(ZamElement *toggle) {
  ShowWindow(window_of(toggle), SW_SHOWNORMAL);
  // Toggles outside a radio stop here, once shown.
  if (!find_radio(toggle)) return;
  if (remember_mode) {
    remember_mode = false;
    remembered_toggle = toggle;
  }
  if (text_flag(ZamGetAttribute(toggle, "VALUE")) != 0) remembered_toggle = nullptr;
}

void apply_visibility(ZamElement *element, bool show) {
  // For anything but a dialog, an unmapped dialog means no native windows exist yet, so the call
  // is dropped.
  if (element->type_name != type_dialog) {
    ZamElement *dialog = ZamDialogOf(element);
    if (!is_mapped(dialog)) return;
  }
  // Hiding an unmapped element has nothing to do. Showing maps it first, except a radio whose
  // first child is already mapped. If mapping fails, nothing else happens.
  if (!is_mapped(element)) {
    if (!show) return;
    bool radio_mapped = element->type_name == type_radio && is_mapped(element->first_child);
    if (!radio_mapped) ZamMap(element);
    if (!is_mapped(element)) return;
  }

  // Children are handled before the element's own window. On hide, every descendant is hidden. On
  // show, a child whose own "VISIBLE" is set to anything but a flag of 1 stays hidden. Example: a
  // child with "NO" gets false.
  for (ZamElement *child = element->first_child; child; child = child->next_sibling) {
    if (!show) {
      apply_visibility(child, false);
    } else {
      const char *own = env_get_attribute(child, "VISIBLE");
      apply_visibility(child, !own || text_flag(own) == 1);
    }
  }

  HWND window = window_of(element);
  const char *t = element->type_name;
  if (t == type_dialog) {
    // Focus is chosen before the dialog is shown.
    if (show) {
      give_dialog_focus(element);
      /* The show sets "VISIBLE" itself, flagged so as not to come back here. */
      const char *showing = env_get_attribute(element, "_ZAMWIN_SHOWING");
      if (!text_is_yes(showing)) ZamShow(element);
    } else {
      ZamHide(element);
    }
  } else if (is_type(element, {type_hbox, type_vbox, type_zbox})) {
    // Boxes have no window of their own; this flag is what ancestor_hidden reads for them.
    env_set_attribute(element, "_ZAMWIN_VISIBLE", show ? "YES" : "NO");
  } else if (t == type_toggle) {
    if (show)
      show_toggle(element);
    else
      ShowWindow(window, SW_HIDE);
  } else if (t == type_list) {
    // The list is reselected before its window appears.
    if (show) {
      list_reselect(element);
      ShowWindow(window, SW_SHOWNORMAL);
    } else {
      // Before hiding, the current "VALUE" is read and stored through env_store_attribute, from a
      // local copy of the getter's text.
      const char *value = ZamGetAttribute(element, "VALUE");
      if (value) {
        std::string copy(value);
        env_store_attribute(element, "VALUE", copy.c_str());
      }
      ShowWindow(window, SW_HIDE);
    }
  } else if (t == type_radio) {
    // Only the radio's first child is recursed into, with remembering armed. Afterwards, a toggle
    // that was remembered (the first shown, with none on) is checked through BM_SETCHECK. When
    // hiding, show_toggle never runs, so nothing is checked.
    remember_mode = true;
    remembered_toggle = nullptr;
    if (element->first_child) apply_visibility(element->first_child, show);
    remember_mode = false;
    if (remembered_toggle) {
      ZamElement *toggle = remembered_toggle;
      remembered_toggle = nullptr;
      SendMessageA(window_of(toggle), BM_SETCHECK, BST_CHECKED, 0);
    }
  } else if (type_owns_window(t)) {
    /* Any other type with a window of its own. */
    ShowWindow(window, show ? SW_SHOWNORMAL : SW_HIDE);
    // After a frame shows, its first child's window is placed directly after the frame in the
    // z-order and shown, without moving, sizing or activating it.
    if (show && t == type_frame && element->first_child) {
      HWND child = window_of(element->first_child);
      /* Boxes borrow the dialog's window: only a control is restacked. */
      if (child && child != window_of(ZamDialogOf(element)))
        SetWindowPos(child, window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
  }
}

// Writes "WxH" into a scratch buffer; for example 640 and 480 give "640x480". Returns null when no
// buffer is available.
char *format_size(int width, int height) {
  char *buffer = scratch_buffer(32);
  if (buffer) std::snprintf(buffer, 33, "%dx%d", width, height);
  return buffer;
}

/* Window rectangle size (client size for a dialog); false when it cannot
 * be answered (unmapped, being mapped, or a type without its own window). */
bool pixel_size(ZamElement *element, int *width, int *height) {
  if (!is_mapped(element) || !has_own_window(element) || is_being_mapped(element)) return false;
  HWND window = window_of(element);
  RECT rect = {0, 0, 0, 0};
  if (element->type_name == type_dialog) {
    if (!GetClientRect(window, &rect)) return false;
  } else if (!GetWindowRect(window, &rect)) {
    return false;
  }
  *width = rect.right - rect.left;
  *height = rect.bottom - rect.top;
  return true;
}

// Gives the left or top edge of the window rectangle, in screen coordinates, as decimal text.
// Returns null without a window or when GetWindowRect fails.
char *screen_edge(ZamElement *element, bool left) {
  HWND window = window_of(element);
  if (!window) return nullptr;
  RECT rect;
  if (!GetWindowRect(window, &rect)) return nullptr;
  long edge = left ? rect.left : rect.top;
  if (edge == -1) return nullptr;
  char *buffer = scratch_buffer(16);
  if (buffer) std::snprintf(buffer, 17, "%ld", edge);
  return buffer;
}

// Setting "SIZE" or "RASTERSIZE" clears the other one, so the latest setting rules. A mapped
// dialog is then laid out, and apply_geometry runs unless layout returns 1.
void dialog_size_changed(ZamElement *dialog, const char *other) {
  if (dialog->type_name != type_dialog) return;
  env_set_attribute(dialog, other, nullptr);
  if (!is_mapped(dialog)) return;
  if (layout(dialog) != 1) apply_geometry(dialog);
}

/* The dialog that shows a menu element, for redrawing its menu bar. */
void redraw_menu_bar(ZamElement *element) {
  // The inherited "_ZAMWIN_DIALOG" value is reinterpreted as the dialog element. Without a window,
  // nothing is redrawn.
  ZamElement *dialog = reinterpret_cast<ZamElement *>(win_kept_inherited(element, "_ZAMWIN_DIALOG"));
  HWND window = window_of(dialog);
  if (window) DrawMenuBar(window);
}

/* A double as an int without overflow (the scroll arithmetic). */
int to_int(double value) {
  // Only NaN fails a self-comparison; it gives 0. Out-of-range values clamp: 3e9 gives 2147483647
  // and -3e9 gives the int minimum. Other values truncate toward zero, so 2.9 gives 2.
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

bool scroll_wanted(ZamElement *canvas, bool horizontal) {
  const char *scrollbar = env_get_inherited(canvas, "SCROLLBAR");
  const char *own = env_get_inherited(canvas, horizontal ? "SBH" : "SBV");
  // Example: "SCROLLBAR" set to "VERTICAL" while asking for the horizontal bar leaves the answer
  // to "SBH" alone.
  return text_is_yes(scrollbar) || text_equal(scrollbar, horizontal ? "HORIZONTAL" : "VERTICAL") || text_is_yes(own);
}

void set_scroll_position(ZamElement *element, bool horizontal) {
  if (element->type_name != type_canvas || !is_mapped(element)) return;
  // A canvas with zero size in that direction gets no scrollbar setup.
  if ((horizontal ? element->current_width : element->current_height) == 0) return;
  if (!scroll_wanted(element, horizontal)) return;
  setup_canvas_scrollbar(element, horizontal ? SB_HORZ : SB_VERT);
}

/* Every descendant, deepest first: each child's subtree before the child. */
void activate_descendants(ZamElement *element, const char *value) {
  for (ZamElement *child = element->first_child; child; child = child->next_sibling) {
    activate_descendants(child, value);
    // set_active returns at once for unmapped descendants and does nothing for types it does not
    // list.
    set_active(child, value);
  }
}

}  // namespace

/* ---- Visibility ----------------------------------------------------------------- */

void set_visible(ZamElement *element, const char *value) {
  // A value that is neither yes nor no (flag -1) takes the nearest ancestor's definite inherited
  // "VISIBLE". If no ancestor has one, the flag stays -1, which still means show.
  int flag = text_flag(value);
  for (ZamElement *p = element->parent; flag == -1 && p; p = p->parent)
    flag = text_flag(env_get_inherited(p, "VISIBLE"));
  bool show = flag != 0;
  // Hiding always goes ahead; showing is refused under a hidden ancestor.
  if (show && ancestor_hidden(element)) return;
  apply_visibility(element, show);
}

char *get_visible(ZamElement *element) {
  if (!is_mapped(element)) return nullptr;
  // Types with their own window report their real visibility. Windowless types report the
  // inherited "VISIBLE", defaulting to "YES".
  if (has_own_window(element)) return const_cast<char *>(IsWindowVisible(window_of(element)) ? "YES" : "NO");
  const char *value = env_get_inherited(element, "VISIBLE");
  return const_cast<char *>(value ? value : "YES");
}

/* ---- Activation --------------------------------------------------------------------- */

void set_active(ZamElement *element, const char *value) {
  if (!is_mapped(element)) return;
  // Only a flag of 0 disables; any other value, including an unreadable one, enables.
  BOOL enable = text_flag(value) == 0 ? FALSE : TRUE;
  const char *t = element->type_name;
  if (is_type(element,
              {type_text, type_label, type_button, type_multiline, type_list, type_canvas, type_dialog, type_frame})) {
    EnableWindow(window_of(element), enable);
  } else if (t == type_toggle) {
    // Image toggles without visual styles keep their state in "_ZAMWIN_TOGGLE_ACTIVE" rather than
    // the window. Reapplying "IMAGE" redraws the image to match the state.
    if (!ZamGetAttribute(element, "IMAGE")) {
      EnableWindow(window_of(element), enable);
      return;
    }
    if (visual_styles_flag)
      EnableWindow(window_of(element), enable);
    else
      env_set_attribute(element, "_ZAMWIN_TOGGLE_ACTIVE", enable ? "YES" : "NO");
    reapply_attribute(element, "IMAGE");
  } else if (t == type_submenu || t == type_item) {
    // The parent's native handle is the menu holding the entry; an unmapped parent means nothing
    // is done.
    HMENU menu = element->parent ? static_cast<HMENU>(element->parent->native_handle) : nullptr;
    if (!menu) return;
    // A submenu is addressed by its own native handle as the command; an item is addressed by its
    // id.
    UINT command = t == type_submenu ? static_cast<UINT>(reinterpret_cast<uintptr_t>(element->native_handle))
                                     : static_cast<UINT>(element->id);
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    redraw_menu_bar(element);
  } else if (t == type_radio) {
    activate_descendants(element, value);
  }
}

char *get_active(ZamElement *element) {
  if (!is_mapped(element)) return nullptr;
  // Reads back the flag that set_active stores for image toggles without visual styles.
  if (element->type_name == type_toggle && ZamGetAttribute(element, "IMAGE") && !visual_styles_flag)
    return env_get_attribute(element, "_ZAMWIN_TOGGLE_ACTIVE");
  // Labels, dialogs and frames are not listed here, so they return null.
  if (is_type(element, {type_text, type_button, type_multiline, type_list, type_canvas, type_toggle}))
    return const_cast<char *>(IsWindowEnabled(window_of(element)) ? "YES" : "NO");
  return nullptr;
}

/* ---- Titles ------------------------------------------------------------------------- */

void set_title(ZamElement *element, const char *value) {
  if (!is_mapped(element)) return;
  if (is_type(element, {type_dialog, type_toggle, type_button, type_frame, type_label})) {
    // A null title clears the text.
    SetWindowTextA(window_of(element), value ? value : "");
  } else if (element->type_name == type_item) {
    /* An item's native handle is the menu that holds its entry. */
    HMENU menu = static_cast<HMENU>(element->native_handle);
    MENUITEMINFOA info;
    std::memset(&info, 0, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = MIIM_TYPE;
    info.fType = MFT_STRING;
    /* The label keeps the mnemonic of the item's "KEY". */
    info.dwTypeData = const_cast<char *>(menu_label(element, value));
    // FALSE makes the id a command identifier, not a position. MIIM_TYPE with MFT_STRING replaces
    // the entry's text.
    SetMenuItemInfoA(menu, static_cast<UINT>(element->id), FALSE, &info);
    redraw_menu_bar(element);
  }
}

/* ---- Sizes and positions ---------------------------------------------------------------- */

void set_dialog_size(ZamElement *element, const char *) { dialog_size_changed(element, "RASTERSIZE"); }

// Mirrors set_dialog_size: each setter clears the other attribute.
void set_dialog_rastersize(ZamElement *element, const char *) { dialog_size_changed(element, "SIZE"); }

char *get_rastersize(ZamElement *element) {
  int width, height;
  if (!pixel_size(element, &width, &height)) return nullptr;
  return format_size(width, height);
}

char *get_size(ZamElement *element) {
  int width, height;
  if (!pixel_size(element, &width, &height)) return nullptr;
  int char_width = 0, char_height = 0;
  char_size(element, &char_width, &char_height);
  /* A font without metrics cannot convert pixels to character units. */
  if (char_width <= 0 || char_height <= 0) return nullptr;
  // Pixels become character units, 4 per character width and 8 per character height, truncated.
  // Example: 300x200 pixels with 6x16 characters gives "200x100".
  return format_size(width * 4 / char_width, height * 8 / char_height);
}

// Only a canvas answers; it reports the client area, so borders and scrollbars are excluded.
char *get_drawsize(ZamElement *element) {
  if (!is_mapped(element) || element->type_name != type_canvas || is_being_mapped(element)) return nullptr;
  RECT rect;
  if (!GetClientRect(window_of(element), &rect)) return nullptr;
  return format_size(rect.right - rect.left, rect.bottom - rect.top);
}

char *get_screen_x(ZamElement *element) { return screen_edge(element, true); }

char *get_screen_y(ZamElement *element) { return screen_edge(element, false); }

char *get_conid(ZamElement *element) {
  if (!is_mapped(element)) return nullptr;
  char *buffer = scratch_buffer(32);
  // The native handle's pointer value is formatted as text with %p.
  if (buffer) std::snprintf(buffer, 33, "%p", element->native_handle);
  return buffer;
}

char *get_wid(ZamElement *element) {
  return is_mapped(element) ? static_cast<char *>(element->native_handle) : nullptr;
}

char *default_expand(ZamElement *element) {
  return const_cast<char *>(type_expands_by_default(element->type_name) ? "YES" : "NO");
}

// Setting "POSX" or "POSY" only refreshes the matching scrollbar.
void set_posx(ZamElement *element, const char *) { set_scroll_position(element, true); }

void set_posy(ZamElement *element, const char *) { set_scroll_position(element, false); }

// Maps the canvas's floating range onto a fixed scroll range of 1 to 30000. Unset bounds default
// to 0 and 1, and the position defaults to 0. Example: XMIN 0, XMAX 100, DX 10 and POSX 25 give a
// page of 3000 and a position of 7500.
void setup_canvas_scrollbar(ZamElement *canvas, int bar) {
  HWND window = window_of(canvas);
  if (!window) return;
  bool horizontal = bar == SB_HORZ;
  auto number = [canvas](const char *name, double absent) {
    const char *text = env_get_inherited(canvas, name);
    return text ? static_cast<double>(ZamGetFloat(canvas, name)) : absent;
  };
  double min = number(horizontal ? "XMIN" : "YMIN", 0.0);
  double max = number(horizontal ? "XMAX" : "YMAX", 1.0);
  double pos = number(horizontal ? "POSX" : "POSY", 0.0);
  double d = static_cast<double>(ZamGetFloat(canvas, horizontal ? "DX" : "DY"));
  // A zero DX or DY is taken as 1.
  if (d == 0.0) d = 1.0;

  int page, position;
  // Equal bounds would divide by zero.
  if (max == min) {
    /* An empty range: one page covers it. */
    page = 30000;
    position = 1;
  } else {
    page = to_int(d / (max - min) * 30000.0);
    position = static_cast<int16_t>(to_int((pos - min) / (max - min) * 30000.0));
    // The page is kept at least 1. A page wider than the whole range clamps to it and rests at the
    // start. A position of 0 becomes 1, because the range starts at 1.
    if (page == 0) page = 1;
    if (page > 30000) {
      page = 30000;
      position = 1;
    }
    if (position == 0) position = 1;
  }

  SCROLLINFO info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  // SIF_DISABLENOSCROLL keeps the bar visible but disabled when there is nothing to scroll.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 1;
  info.nMax = 30000;
  info.nPage = static_cast<UINT>(page);
  info.nPos = position;
  SetScrollInfo(window, bar, &info, TRUE);
}

/* ---- Borders, stacking order, alignment, separators ----------------------------------- */

void set_border(ZamElement *element, const char *value) {
  if (!is_mapped(element) || is_type(element, {type_dialog, type_hbox, type_vbox, type_fill})) return;
  HWND window = window_of(element);
  if (!window) return;
  // The style is changed while the window is hidden. Afterwards the window is shown, whatever its
  // state before.
  ShowWindow(window, SW_HIDE);
  LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  if (text_flag(value) == 0)
    style &= ~static_cast<LONG_PTR>(WS_BORDER);
  else
    style |= WS_BORDER;
  SetWindowLongPtrA(window, GWL_STYLE, style);
  ShowWindow(window, SW_SHOW);
}

void set_zorder(ZamElement *element, const char *value) {
  HWND window = window_of(element);
  // Only "TOP", in any case, raises the window; any other value, null included, sends it to the
  // bottom. SWP_SHOWWINDOW also shows it.
  HWND after = value && text_equal_nocase(value, "TOP") ? HWND_TOP : HWND_BOTTOM;
  SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void set_alignment(ZamElement *element, const char *) {
  // Only mapped boxes are laid out again.
  if (is_mapped(element) && is_type(element, {type_hbox, type_vbox, type_zbox})) relayout(element);
}

// A horizontal separator becomes a label 2 pixels tall that stretches sideways, and a vertical one
// 2 pixels wide. Any other value clears both attributes.
void set_separator(ZamElement *element, const char *value) {
  if (element->type_name != type_label) return;
  if (text_equal(value, "HORIZONTAL")) {
    env_set_attribute(element, "RASTERSIZE", "x2");
    env_set_attribute(element, "EXPAND", "HORIZONTAL");
  } else if (text_equal(value, "VERTICAL")) {
    env_set_attribute(element, "RASTERSIZE", "2x");
    env_set_attribute(element, "EXPAND", "VERTICAL");
  } else {
    env_set_attribute(element, "RASTERSIZE", nullptr);
    env_set_attribute(element, "EXPAND", nullptr);
  }
}

/* ---- Texts: limit and tab stops ------------------------------------------------------- */

void set_text_limit(ZamElement *element, const char *value) {
  if (!value || !is_mapped(element)) return;
  const char *t = element->type_name;
  if (t != type_text && t != type_multiline && t != type_list) return;
  int limit = 0;
  // Text that does not parse as a number leaves the limit at 0.
  std::sscanf(value, "%d", &limit);
  // Lists take the combo-box message; the other types take the edit message.
  SendMessageA(window_of(element), t == type_list ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
}

void set_tab_size(ZamElement *element, const char *value) {
  if (!is_mapped(element) || element->type_name != type_multiline) return;
  HWND window = window_of(element);
  if (!value) {
    // Zero stops restores the control's default tab stops.
    SendMessageA(window, EM_SETTABSTOPS, 0, 0);
  } else {
    int n = 0;
    // %i also accepts hex and octal prefixes.
    std::sscanf(value, "%i", &n);
    int char_width = 0;
    char_size(element, &char_width, nullptr);
    // Example: n=8 with 8-pixel characters gives 8*2=16. Integer division makes the stop 0 for
    // characters narrower than 4.
    int stop = n * (char_width / 4);
    SendMessageA(window, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
  }
  // Repaints the control so the text is drawn with the new stops.
  InvalidateRect(window, nullptr, TRUE);
}

/* ---- Tooltips ---------------------------------------------------------------------------- */

void set_tip(ZamElement *element, const char *value) {
  if (!is_mapped(element) || is_type(element, {type_fill, type_hbox, type_vbox, type_frame})) return;
  HWND window = window_of(element);
  if (!window) return;
  if (!shared_tooltip) {
    // TTS_ALWAYSTIP shows tips even while the application is inactive.
    shared_tooltip =
        CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, win_instance, nullptr);
    if (!shared_tooltip) return;
  }
  if (!value) {
    // A null tip only hides the tooltip window; the control stays registered.
    ShowWindow(shared_tooltip, SW_HIDE);
    return;
  }
  std::string text = text_with_crlf(value);
  TOOLINFOA info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  // TTF_IDISHWND makes uId the control's window. TTF_SUBCLASS lets the tooltip see the control's
  // mouse messages without relaying.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = GetParent(window);
  info.uId = reinterpret_cast<UINT_PTR>(window);
  info.hinst = win_instance;
  info.lpszText = const_cast<char *>(text.c_str());
  SendMessageA(shared_tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  // Also applies the text when an earlier call already registered this control.
  SendMessageA(shared_tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
  // Setting a maximum width lets the tooltip break its text over several lines.
  SendMessageA(shared_tooltip, TTM_SETMAXTIPWIDTH, 0, 3000);
}

/* ---- Colours: repaint, defaults ------------------------------------------------------- */

namespace {

char *system_colour_text(int index) {
  COLORREF colour = GetSysColor(index);
  char *buffer = scratch_buffer(16);
  // Formats the colour as "R G B" in decimal, for example "240 240 240".
  if (buffer) std::snprintf(buffer, 17, "%d %d %d", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return buffer;
}

}  // namespace

void set_fgcolor(ZamElement *element, const char *) {
  if (!is_mapped(element) || is_type(element, {type_hbox, type_vbox, type_fill})) return;
  HWND window = window_of(element);
  // Nothing is stored here: the whole subtree is repainted at once, and control_colours reads
  // "FGCOLOR" during the paint.
  if (window) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

char *get_fgcolor(ZamElement *element) {
  char *own = env_get_inherited(element, "FGCOLOR");
  if (own) return own;
  // Without an inherited "FGCOLOR", the system text colour is used; buttons get the button-text
  // colour.
  return system_colour_text(element->type_name == type_button ? COLOR_BTNTEXT : COLOR_WINDOWTEXT);
}

char *default_bgcolor(ZamElement *element) {
  if (is_type(element, {type_button, type_image})) return system_colour_text(COLOR_BTNFACE);
  if (is_type(element, {type_dialog, type_frame, type_label, type_toggle})) {
    int index = COLOR_BTNFACE;
    const char *global = ZamGetGlobal("_ZAMWIN_DLGBGCOLOR");
    // A global "_ZAMWIN_DLGBGCOLOR" gives a system colour index for dialog-like types. Text that
    // does not parse keeps COLOR_BTNFACE.
    if (global) std::sscanf(global, "%d", &index);
    return system_colour_text(index);
  }
  if (is_type(element, {type_text, type_multiline, type_list, type_canvas})) return system_colour_text(COLOR_WINDOW);
  if (element->type_name == type_item) return system_colour_text(COLOR_MENU);
  // Types not listed have no default background.
  return nullptr;
}
