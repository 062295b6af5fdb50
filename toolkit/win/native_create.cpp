/* Mapping: native windows for an element tree, window classes per dialog and
 * canvas, and the destruction of native objects. */
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "attributes.h"
#include "names.h"
#include "text.h"
#include "type_traits.h"
#include "win_attributes.h"
#include "win_driver.h"
#include "layout.h"

namespace {

/* The mapping context: the dialog being mapped and its window, the parent
 * of every control created meanwhile. */
ZamElement *context_dialog = nullptr;
// ContextScope saves and restores both context values together, so a nested mapping (an owner
// dialog mapped from plan_top_level_dialog, or ZamMapInside) hands the outer context back when it
// returns.
HWND context_window = nullptr;

// Incremented before every child window is created, so the first control gets 51 and no two
// controls share a child identifier; identifiers are never reused, even after a failed creation.
int control_identifier = 50;
// Starts at the idFirstChild given to every MDI client; each MDI child takes the current value and
// moves it on by one.
int mdi_identifier = 60001;
// Appended to each dialog's class name, so every dialog registers a class of its own; the fourth
// dialog class registered is named, for example, "ZAMDlg3".
int dialog_classes = 0;
// The same kind of counter for canvases: the third canvas registers "ZAMCnv2".
int canvas_classes = 0;

// One key for every edit procedure saved: create_text, the combo box's edit part and the list
// branch of destroy_native all use it.
const char *const text_procedure_key = "_ZAMWIN_TEXTOLDPROC__";
// The keys restore_procedures walks; the combo box list key is not among them, because
// destroy_native puts that procedure back in its list branch.
const char *const saved_procedure_keys[] = {"_ZAMWIN_BUTTONOLDPROC__", "_ZAMWIN_TOGGLEOLDPROC__",
                                            "_ZAMWIN_TEXTOLDPROC__", "_ZAMWIN_FRAMEOLDPROC__"};

// Installs a new mapping context for its lifetime and puts the previous one back on every return
// path; copying is deleted so the restore happens exactly once.
struct ContextScope {
  ZamElement *dialog;
  HWND window;
  ContextScope(ZamElement *new_dialog, HWND new_window) : dialog(context_dialog), window(context_window) {
    context_dialog = new_dialog;
    context_window = new_window;
  }
  ~ContextScope() {
    context_dialog = dialog;
    context_window = window;
  }
  ContextScope(const ContextScope &) = delete;
  ContextScope &operator=(const ContextScope &) = delete;
};

// Compares type pointers, not text, so only the shared type constant matches; a null element never
// matches.
bool is_type(const ZamElement *element, const char *type) { return element && element->type_name == type; }

// A null value matches nothing.
bool is_exactly(const char *value, const char *expected) { return value && std::strcmp(value, expected) == 0; }

/* Stores the handle name of other (registering an automatic one when it has
 * none) in a private attribute of element, without reaching the driver. */
void set_private_handle(ZamElement *element, const char *name, ZamElement *other) {
  const char *handle_name = handle_name_of(other);
  if (handle_name) env_store_attribute(element, name, handle_name);
}

// Every control is a child of context_window at the element's x, y and current size; "VISIBLE"
// adds WS_VISIBLE unless its flag is 0, and an "ACTIVE" flag of 0 disables it. On failure it
// returns null and leaves native_handle as it was.
HWND create_control(ZamElement *element, const char *window_class, const char *text, DWORD extended, DWORD style) {
  style |= WS_CHILD;
  if (creation_flag(element, "VISIBLE") != 0) style |= WS_VISIBLE;
  ++control_identifier;
  HWND window = CreateWindowExA(
      extended, window_class, text, style, element->x, element->y, element->current_width, element->current_height,
      context_window, reinterpret_cast<HMENU>(static_cast<intptr_t>(control_identifier)), win_instance, nullptr);
  if (!window) return nullptr;
  // Registering the window lets element_of_window lead back from it to the element, which the
  // mouse hook and the MDI code rely on.
  native_handle_add(window, element);
  element->native_handle = window;
  if (creation_flag(element, "ACTIVE") == 0) EnableWindow(window, FALSE);
  return window;
}

/* Replaces the window's procedure, keeping the previous one in the
 * element's attribute key (put back by destroy_native). */
void subclass(ZamElement *element, HWND window, const char *key, WNDPROC procedure) {
  // SetWindowLongPtrA returns the procedure it replaced, which is what destroy_native must put
  // back.
  LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  win_keep(element, key, reinterpret_cast<void *>(previous));
}

// Any value other than "ACENTER" or "ARIGHT", null included, gives the left style.
DWORD alignment_style(ZamElement *element, DWORD left, DWORD center, DWORD right) {
  const char *alignment = creation_value(element, "ALIGNMENT");
  if (is_exactly(alignment, "ACENTER")) return center;
  if (is_exactly(alignment, "ARIGHT")) return right;
  return left;
}

/* Images that a control shows are mapped before the control. */
void map_named_image(ZamElement *element, const char *name) {
  ZamElement *image = ZamGetHandle(creation_value(element, name));
  if (image && !image->native_handle) map_in_dialog(image);
}

// An owner-drawn button, subclassed with button_procedure under the button key, which
// restore_procedures later uses to put the original back.
void create_button(ZamElement *element) {
  map_named_image(element, "IMAGE");
  map_named_image(element, "IMINACTIVE");
  map_named_image(element, "IMPRESS");
  /* Every button is owner-drawn by the driver. */
  HWND window =
      create_control(element, "BUTTON", creation_value(element, "TITLE"), 0, WS_TABSTOP | BS_NOTIFY | BS_OWNERDRAW);
  if (window) subclass(element, window, "_ZAMWIN_BUTTONOLDPROC__", button_procedure);
}

void create_label(ZamElement *element) {
  // Precedence: a separator wins over an image, an image over alignment. With "SEPARATOR" set to
  // "HORIZONTAL" and a "TITLE", the label is SS_ETCHEDHORZ and gets no text.
  const char *separator = creation_value(element, "SEPARATOR");
  const char *text = creation_value(element, "TITLE");
  DWORD style;
  if (is_exactly(separator, "HORIZONTAL")) {
    style = SS_ETCHEDHORZ;
    text = nullptr;
  } else if (is_exactly(separator, "VERTICAL")) {
    style = SS_ETCHEDVERT;
    text = nullptr;
  } else if (creation_value(element, "IMAGE")) {
    map_named_image(element, "IMAGE");
    style = SS_OWNERDRAW;
  } else {
    style = alignment_style(element, SS_LEFT, SS_CENTER, SS_RIGHT);
  }
  HWND window = create_control(element, "STATIC", text, 0, style);
  // Labels share the button procedure and its key, so restore_procedures puts back the static's
  // procedure through that key.
  if (window) subclass(element, window, "_ZAMWIN_BUTTONOLDPROC__", button_procedure);
}

void create_toggle(ZamElement *element) {
  bool has_image = creation_value(element, "IMAGE") != nullptr;
  DWORD style = BS_NOTIFY;
  ZamElement *radio = find_radio(element);
  bool first_in_radio = false;
  if (radio) {
    style |= BS_AUTORADIOBUTTON;
    if (!env_get_attribute(radio, "_ZAMWIN_LASTTOGGLE")) {
      style |= WS_GROUP;
      first_in_radio = true;
    }
  } else {
    style |= WS_TABSTOP;
    // "3STATE" takes effect only without an image; a toggle with an image is a push-like checkbox.
    style |= (creation_flag(element, "3STATE") == 1 && !has_image) ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
  }
  if (has_image) {
    style |= BS_PUSHLIKE | BS_BITMAP;
    map_named_image(element, "IMAGE");
    map_named_image(element, "IMINACTIVE");
    map_named_image(element, "IMPRESS");
  }
  HWND window = create_control(element, "BUTTON", creation_value(element, "TITLE"), 0, style);
  // Recorded before the failure check, so a later toggle of the same radio never takes WS_GROUP
  // even if this window could not be made.
  if (first_in_radio) set_private_handle(radio, "_ZAMWIN_LASTTOGGLE", element);
  if (!window) return;
  /* Themed toggles are disabled while inactive; the others stay enabled
   * for their greyed picture and ignore input through their procedure. */
  if (has_image && !visual_styles_flag) subclass(element, window, "_ZAMWIN_TOGGLEOLDPROC__", toggle_procedure);
  // Attributes set before mapping reach the native window only now that it exists; VALUE, then
  // IMAGE, then ACTIVE.
  reapply_attribute(element, "VALUE");
  reapply_attribute(element, "IMAGE");
  reapply_attribute(element, "ACTIVE");
}

void create_text(ZamElement *element, bool multiline) {
  // Single-line and multiline texts share this base style; only the multiline branch adds scroll
  // bars and return handling.
  DWORD style = WS_TABSTOP | ES_AUTOHSCROLL | ES_AUTOVSCROLL | alignment_style(element, ES_LEFT, ES_CENTER, ES_RIGHT);
  if (creation_flag(element, "READONLY") == 1) style |= ES_READONLY;
  if (creation_flag(element, "PASSWORD") == 1) style |= ES_PASSWORD;
  if (multiline) style |= ES_MULTILINE | ES_WANTRETURN | WS_HSCROLL | WS_VSCROLL;
  std::string value = text_with_crlf(creation_value(element, "VALUE"));
  HWND window = create_control(element, "EDIT", value.c_str(), WS_EX_CLIENTEDGE, style);
  if (!window) return;
  subclass(element, window, text_procedure_key, text_procedure);
  const char *limit = creation_value(element, "NC");
  // Without "NC" (or with a non-numeric one) the limit sent is 0, which sets the edit control's
  // default maximum.
  SendMessageA(window, EM_LIMITTEXT, static_cast<WPARAM>(limit ? std::atoi(limit) : 0), 0);
  // "MASK" applies only to single-line texts, and "TABSIZE" only to multiline ones that set it.
  if (!multiline) reapply_attribute(element, "MASK");
  if (multiline && creation_value(element, "TABSIZE")) reapply_attribute(element, "TABSIZE");
}

void create_list(ZamElement *element) {
  // DROPDOWN alone gives CBS_DROPDOWNLIST (no edit field), DROPDOWN with EDITBOX gives
  // CBS_DROPDOWN, EDITBOX alone gives CBS_SIMPLE with its list always shown; neither makes a plain
  // list box.
  bool dropdown = creation_flag(element, "DROPDOWN") == 1;
  bool editbox = creation_flag(element, "EDITBOX") == 1;
  bool combo = dropdown || editbox;
  HWND window;
  if (combo) {
    DWORD style = WS_TABSTOP | WS_VSCROLL | CBS_NOINTEGRALHEIGHT;
    if (dropdown && !editbox) {
      style |= CBS_DROPDOWNLIST;
    } else if (dropdown) {
      style |= CBS_DROPDOWN;
    } else {
      style |= CBS_SIMPLE;
    }
    if (editbox) style |= CBS_AUTOHSCROLL;
    window = create_control(element, "COMBOBOX", "zamcombo", WS_EX_CLIENTEDGE, style);
  } else {
    DWORD style = WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (creation_flag(element, "MULTIPLE") == 1) style |= LBS_EXTENDEDSEL;
    window = create_control(element, "LISTBOX", "zamlistbox", WS_EX_CLIENTEDGE, style);
  }
  if (!window) return;

  const UINT add = combo ? CB_ADDSTRING : LB_ADDSTRING;
  // Items come from the attributes "1", "2", ... until the first missing one, so with "1", "2" and
  // "4" set only two items are added.
  for (int number = 1;; ++number) {
    char key[16];
    std::snprintf(key, sizeof key, "%d", number);
    const char *item = env_get_inherited(element, key);
    if (!item) break;
    SendMessageA(window, add, 0, reinterpret_cast<LPARAM>(item));
  }

  const char *value = env_get_inherited(element, "VALUE");
  if (editbox) {
    if (value) SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value));
  } else if (!combo && creation_flag(element, "MULTIPLE") == 1) {
    if (value) {
      // Each '+' at position i selects item i, counted from zero: "-+-+" selects the second and
      // fourth items.
      for (int i = 0; value[i]; ++i) {
        if (value[i] == '+') SendMessageA(window, LB_SETSEL, TRUE, i);
      }
    }
  } else if (value) {
    // "VALUE" counts from 1, so "3" selects index 2; "0" or a non-number sends -1, which leaves
    // nothing selected.
    SendMessageA(window, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(std::atoi(value) - 1), 0);
  } else if (dropdown) {
    // A dropdown without "VALUE" starts on its first item.
    SendMessageA(window, CB_SETCURSEL, 0, 0);
  }

  if (!combo) return;
  // GetComboBoxInfo yields the combo box's inner edit window (hwndItem) and its dropdown list
  // window (hwndList).
  COMBOBOXINFO info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  bool have_info = GetComboBoxInfo(window, &info) != 0;
  if (editbox) {
    const char *limit = env_get_inherited(element, "NC");
    if (limit) SendMessageA(window, CB_LIMITTEXT, static_cast<WPARAM>(std::atoi(limit)), 0);
    // The edit part is registered to the list element and subclassed with the text procedure, and
    // its window is kept so destroy_native can restore and unregister it.
    if (have_info && info.hwndItem) {
      native_handle_add(info.hwndItem, element);
      win_keep(element, "_ZAMWIN_EDITBOX", info.hwndItem);
      subclass(element, info.hwndItem, text_procedure_key, text_procedure);
      if (text_is_yes(env_get_inherited(element, "READONLY"))) SendMessageA(info.hwndItem, EM_SETREADONLY, TRUE, 0);
    }
  }
  // The dropdown list window is subclassed only when visual styles are on.
  if (visual_styles_flag && have_info && info.hwndList) {
    native_handle_add(info.hwndList, element);
    win_keep(element, "_ZAMWIN_COMBOBOX", info.hwndList);
    subclass(element, info.hwndList, "_ZAMWIN_COMBOLISTOLDPROC__", combo_list_procedure);
  }
}

// "TITLE" is read from the element alone, not inherited or defaulted as creation_value would: with
// one the frame is a group box, without one an etched or sunken static.
void create_frame(ZamElement *element) {
  const char *title = env_get_attribute(element, "TITLE");
  HWND window;
  if (title) {
    window = create_control(element, "BUTTON", title, 0, BS_GROUPBOX);
  } else {
    window =
        create_control(element, "STATIC", "", 0, creation_flag(element, "SUNKEN") == 1 ? SS_SUNKEN : SS_ETCHEDFRAME);
  }
  if (window) subclass(element, window, "_ZAMWIN_FRAMEOLDPROC__", frame_procedure);
}

// One class per canvas; with CS_CLASSDC each canvas thus gets its own device context, and
// CS_DBLCLKS is what makes Windows send the double-click messages. The result of RegisterClassA is
// not checked; a failure shows as create_control returning null.
std::string register_canvas_class(void) {
  char name[32];
  std::snprintf(name, sizeof name, "ZAMCnv%i", canvas_classes++);
  WNDCLASSA window_class;
  std::memset(&window_class, 0, sizeof window_class);
  window_class.style = CS_CLASSDC | CS_DBLCLKS;
  window_class.lpfnWndProc = canvas_procedure;
  window_class.hInstance = win_instance;
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.lpszClassName = name;
  RegisterClassA(&window_class);
  return name;
}

void create_canvas(ZamElement *element) {
  // An MDI client forces "CLIPCHILDREN" on and "BORDER" off by setting the attributes, which the
  // creation_flag reads below then see, and always has both scroll bars.
  bool mdi_client = creation_flag(element, "MDICLIENT") == 1;
  DWORD style = WS_TABSTOP;
  bool horizontal;
  bool vertical;
  if (mdi_client) {
    env_set_attribute(element, "CLIPCHILDREN", "YES");
    env_set_attribute(element, "BORDER", "NO");
    horizontal = vertical = true;
  } else {
    const char *scrollbar = creation_value(element, "SCROLLBAR");
    bool both = text_is_yes(scrollbar);
    // "SCROLLBAR" set to yes gives both bars, "HORIZONTAL" or "VERTICAL" one; "SBH" and "SBV" add
    // theirs.
    horizontal = both || text_is_yes(creation_value(element, "SBH")) || is_exactly(scrollbar, "HORIZONTAL");
    vertical = both || text_is_yes(creation_value(element, "SBV")) || is_exactly(scrollbar, "VERTICAL");
  }
  if (creation_flag(element, "CLIPCHILDREN") != 0) style |= WS_CLIPCHILDREN;
  if (creation_flag(element, "BORDER") != 0) style |= WS_BORDER;
  if (horizontal) style |= WS_HSCROLL;
  if (vertical) style |= WS_VSCROLL;

  HWND window;
  if (mdi_client) {
    CLIENTCREATESTRUCT client;
    // The native menu of "MDIMENU" becomes the window menu the client lists its children in; an
    // unmapped menu passes null.
    ZamElement *menu = ZamGetHandle(creation_value(element, "MDIMENU"));
    client.hWindowMenu = menu ? static_cast<HMENU>(menu->native_handle) : nullptr;
    // Must equal the first value of mdi_identifier, so the client's children are numbered as
    // plan_mdi_child numbers them.
    client.idFirstChild = 60001;
    style |= WS_CHILD;
    if (creation_flag(element, "VISIBLE") != 0) style |= WS_VISIBLE;
    ++control_identifier;
    // Built without create_control because the system "mdiclient" class needs the
    // CLIENTCREATESTRUCT as creation parameter; the other steps are the same.
    window = CreateWindowExA(0, "mdiclient", nullptr, style, element->x, element->y, element->current_width,
                             element->current_height, context_window,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(control_identifier)), win_instance, &client);
    if (window) {
      native_handle_add(window, element);
      element->native_handle = window;
      if (creation_flag(element, "ACTIVE") == 0) EnableWindow(window, FALSE);
    }
    // client_window_of finds the client through this attribute of the dialog; it is kept even when
    // the window could not be made.
    if (context_dialog) win_keep(context_dialog, "_ZAMWIN_MDICLIENT", element);
  } else {
    std::string class_name = register_canvas_class();
    window = create_control(element, class_name.c_str(), "canvas", 0, style);
  }
  if (!window) return;
  reapply_attribute(element, "CURSOR");
  // An axis without a scroll bar has its position pinned to "0.0".
  if (horizontal) {
    setup_canvas_scrollbar(element, SB_HORZ);
  } else {
    env_set_attribute(element, "POSX", "0.0");
  }
  if (vertical) {
    setup_canvas_scrollbar(element, SB_VERT);
  } else {
    env_set_attribute(element, "POSY", "0.0");
  }
  // Drop targets are enabled whether the callback is given as an attribute or registered as a
  // callback.
  if (env_get_attribute(element, "DROPFILES_CB") || get_callback(element, "DROPFILES_CB"))
    DragAcceptFiles(window, TRUE);
}

/* What the attributes decide about a dialog's window before it is created. */
struct DialogWindowPlan {
  DWORD style = 0;
  DWORD extended = 0;
  // Set from has_caption; border is also true whenever caption is.
  bool caption = false;
  bool border = false;
  // The owner dialog's window, the MDI client's window or the "NATIVEPARENT" value; null for a
  // dialog that stands alone.
  HWND parent = nullptr;
  const char *kind = nullptr;     /* class name pattern, numbered by the dialog class count */
  intptr_t window_identifier = 0; /* an MDI child's; 0 lets the window take the menu */
};

/* A dialog has a caption when it has a title or any of the caption's boxes. */
bool has_caption(ZamElement *dialog) {
  // A dialog without "TITLE" but with a minimize box still gets a caption, with null window text.
  const bool has_title = creation_value(dialog, "TITLE") != nullptr;
  return has_title || creation_flag(dialog, "MAXBOX") != 0 || creation_flag(dialog, "MINBOX") != 0 ||
         creation_flag(dialog, "MENUBOX") != 0;
}

/* The caption's boxes, the resizing frame and the disabled state. */
DWORD frame_style(ZamElement *dialog) {
  DWORD style = 0;
  if (creation_flag(dialog, "MAXBOX") != 0) style |= WS_MAXIMIZEBOX;
  if (creation_flag(dialog, "MINBOX") != 0) style |= WS_MINIMIZEBOX;
  if (creation_flag(dialog, "MENUBOX") != 0) style |= WS_SYSMENU;
  if (creation_flag(dialog, "RESIZE") != 0) style |= WS_THICKFRAME;
  // An "ACTIVE" flag of 0 creates the dialog disabled.
  if (creation_flag(dialog, "ACTIVE") == 0) style |= WS_DISABLED;
  return style;
}

/* An MDI child lives in the window of its MDI client and takes the next MDI
 * child identifier and handle name. */
void plan_mdi_child(ZamElement *dialog, DialogWindowPlan *plan) {
  ZamElement *client = ZamGetHandle(creation_value(dialog, "MDICLIENT"));
  if (client) {
    plan->parent = window_of(client);
    win_keep(dialog, "_ZAMWIN_MDICLIENT", client);
  }
  plan->kind = "ZAMChildDlg%i";
  plan->style |= WS_CHILD;
  // A caption makes the border redundant, so WS_BORDER is added only without one.
  if (plan->caption) {
    plan->style |= WS_CAPTION;
  } else if (plan->border) {
    plan->style |= WS_BORDER;
  }
  plan->extended |= WS_EX_MDICHILD;
  // Placed in the menu slot of CreateWindowExA, so an MDI child never carries a menu bar.
  plan->window_identifier = mdi_identifier;
  char name[32];
  // The name counts from the first MDI child identifier: 60001 gives "mdichild0", 60002
  // "mdichild1".
  std::snprintf(name, sizeof name, "mdichild%d", mdi_identifier - 60001);
  ZamSetHandle(name, dialog);
  ++mdi_identifier;
}

/* Any other dialog is owned by its "PARENTDIALOG" (mapped first when
 * needed), else by the "NATIVEPARENT" window, else stands alone. */
void plan_top_level_dialog(ZamElement *dialog, DialogWindowPlan *plan) {
  ZamElement *owner = ZamGetHandle(creation_value(dialog, "PARENTDIALOG"));
  // The owner must be another dialog; it is mapped completely first so its window exists to be the
  // parent.
  if (is_type(owner, type_dialog) && owner != dialog) {
    if (!owner->native_handle) ZamMap(owner);
    plan->parent = window_of(owner);
    plan->style |= WS_POPUP;
    if (plan->caption) plan->style |= WS_CAPTION;
    if (plan->border) plan->style |= WS_BORDER;
  } else if (!plan->caption) {
    plan->style |= WS_POPUP;
    if (plan->border) plan->style |= WS_BORDER;
  }
  // "MDIMENU" marks an MDI frame and picks its class name pattern.
  plan->kind = creation_value(dialog, "MDIMENU") ? "ZAMFrameDlg%i" : "ZAMDlg%i";
  // Only without an owner dialog: the pointer held by "NATIVEPARENT" is used directly as the
  // parent window handle.
  if (!plan->parent)
    plan->parent = reinterpret_cast<HWND>(const_cast<char *>(env_get_inherited(dialog, "NATIVEPARENT")));
}

/* Extended styles that only a dialog with a parent takes; "CONTROL" embeds
 * the dialog in its parent as a control. */
void add_parented_styles(ZamElement *dialog, DialogWindowPlan *plan) {
  if (creation_flag(dialog, "TOOLBOX") == 1) plan->extended |= WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;
  if (creation_flag(dialog, "CONTROL") == 1) {
    plan->extended |= WS_EX_CONTROLPARENT;
    // "CONTROL" replaces the whole style, dropping caption, boxes, popup and disabled bits set so
    // far; the clipping styles are still added later in create_dialog_window.
    plan->style = WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP;
  }
  if (creation_flag(dialog, "COMPOSITED") == 1) plan->extended |= WS_EX_COMPOSITED;
  if (creation_flag(dialog, "HELPBUTTON") == 1) plan->extended |= WS_EX_CONTEXTHELP;
}

/* Every dialog registers a class of its own, named from its kind and the
 * dialog class count, into class_name. */
void register_dialog_class(ZamElement *dialog, const char *kind, char *class_name, size_t size) {
  // kind holds one %i, filled with the dialog class count.
  std::snprintf(class_name, size, kind, dialog_classes++);
  WNDCLASSA window_class;
  std::memset(&window_class, 0, sizeof window_class);
  if (creation_flag(dialog, "WIN_SAVEBITS") != 0) window_class.style |= CS_SAVEBITS;
  if (creation_flag(dialog, "CONTROL") == 1) window_class.style |= CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = dialog_procedure;
  window_class.hInstance = win_instance;
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  const char *background = ZamGetGlobal("_ZAMWIN_DLGBGCOLOR");
  // A system color index plus one, the form a class background brush takes for system colors; the
  // global "_ZAMWIN_DLGBGCOLOR" replaces COLOR_BTNFACE.
  window_class.hbrBackground =
      reinterpret_cast<HBRUSH>(static_cast<intptr_t>((background ? std::atoi(background) : COLOR_BTNFACE) + 1));
  window_class.lpszClassName = class_name;
  RegisterClassA(&window_class);
}

/* Creates the window at the default position, sized for the dialog's client
 * area plus decoration; an MDI child starts hidden. On failure the class is
 * unregistered again and the result is null. */
HWND create_planned_window(ZamElement *dialog, const DialogWindowPlan &plan, const char *class_name,
                           HMENU menu_handle) {
  HMENU menu_or_identifier = plan.window_identifier ? reinterpret_cast<HMENU>(plan.window_identifier) : menu_handle;
  HWND window =
      CreateWindowExA(plan.extended, class_name, plan.caption ? creation_value(dialog, "TITLE") : nullptr, plan.style,
                      CW_USEDEFAULT, CW_USEDEFAULT, driver_border_width(dialog) + dialog->current_width,
                      driver_decoration_height(dialog) + dialog->current_height, plan.parent, menu_or_identifier,
                      win_instance, nullptr);
  if (!window) {
    UnregisterClassA(class_name, win_instance);
    return nullptr;
  }
  // An MDI child is hidden right after creation, so it is not shown before being set up.
  if (plan.window_identifier) ShowWindow(window, SW_HIDE);
  return window;
}

/* The new window joins the native-handle table, then the attributes that
 * need it are applied. */
void finish_dialog_window(ZamElement *dialog, HWND window) {
  native_handle_add(window, dialog);
  dialog->native_handle = window;
  if (env_get_attribute(dialog, "DROPFILES_CB") || get_callback(dialog, "DROPFILES_CB")) DragAcceptFiles(window, TRUE);
  static const char *const reapplied[] = {"BGCOLOR", "CURSOR",     "TRAY",    "TRAYTIP", "TRAYIMAGE",
                                          "LAYERED", "LAYERALPHA", "TOPMOST", "ICON"};
  for (const char *name : reapplied) reapply_attribute(dialog, name);
}

void create_dialog_window(ZamElement *dialog) {
  // The menu bar is mapped first so its handle can be passed when the window is created.
  HMENU menu_handle = map_dialog_menu(dialog);

  DialogWindowPlan plan;
  plan.caption = has_caption(dialog);
  plan.style = frame_style(dialog);
  plan.border = creation_flag(dialog, "BORDER") != 0 || plan.caption;
  if (creation_flag(dialog, "MDICHILD") == 1) {
    plan_mdi_child(dialog, &plan);
  } else {
    plan_top_level_dialog(dialog, &plan);
  }
  // Parented extended styles apply to MDI children, owned dialogs and dialogs with "NATIVEPARENT",
  // never to standalone ones.
  if (plan.parent) add_parented_styles(dialog, &plan);

  char class_name[32];
  register_dialog_class(dialog, plan.kind, class_name, sizeof class_name);

  // Added after the plan, so they survive the style that "CONTROL" sets.
  if (creation_flag(dialog, "CLIPCHILDREN") != 0) plan.style |= WS_CLIPCHILDREN;
  plan.style |= WS_CLIPSIBLINGS;

  HWND window = create_planned_window(dialog, plan, class_name, menu_handle);
  // On failure the dialog's native_handle stays null, which map_by_type checks before mapping its
  // children.
  if (window) finish_dialog_window(dialog, window);
}

void map_children(ZamElement *element) {
  for (ZamElement *child = element->first_child; child; child = child->next_sibling) map_in_dialog(child);
}

// A radio borrows the context window as its native handle, so it counts as mapped, and clears
// "_ZAMWIN_LASTTOGGLE" so create_toggle recognises the first toggle.
void map_radio(ZamElement *radio) {
  radio->native_handle = context_window;
  env_set_attribute(radio, "_ZAMWIN_LASTTOGGLE", nullptr);
  map_children(radio);
  ZamElement *toggle = ZamGetHandle(env_get_attribute(radio, "_ZAMWIN_LASTTOGGLE"));
  // If the toggle recorded there is off once all children are mapped, it is switched on.
  if (is_type(toggle, type_toggle) && ZamGetInt(toggle, "VALUE") == 0) ZamSetAttribute(toggle, "VALUE", "ON");
}

void map_zbox(ZamElement *zbox) {
  // The child shown is the one named by "VALUE", else the first child; a zbox with neither stays
  // unmapped.
  const char *visible = env_get_attribute(zbox, "VALUE");
  if (!visible && zbox->first_child) visible = ZamGetName(zbox->first_child);
  if (!visible) return;
  zbox->native_handle = context_window;
  env_store_attribute(zbox, "_ZAMWIN_ZBOX_OLDVALUE", visible);
  ZamElement *shown = ZamGetHandle(env_get_attribute(zbox, "_ZAMWIN_ZBOX_OLDVALUE"));
  for (ZamElement *child = zbox->first_child; child; child = child->next_sibling) {
    // The other children get "VISIBLE" set to "NO" before they are mapped, so create_control makes
    // them without WS_VISIBLE.
    if (child != shown) env_set_attribute(child, "VISIBLE", "NO");
  }
  map_children(zbox);
}

/* Puts back the window procedures that subclassing saved. */
void restore_procedures(ZamElement *element, HWND window) {
  // Each saved procedure is put back once and its key cleared, so a second call does nothing; with
  // no window the keys are only cleared.
  for (const char *key : saved_procedure_keys) {
    void *saved = win_kept(element, key);
    if (!saved) continue;
    if (window) SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
    win_keep(element, key, nullptr);
  }
}

void destroy_window_of(ZamElement *element) {
  HWND window = window_of(element);
  if (!window) return;
  // Removed from the table first, so the messages sent during destruction no longer lead back to
  // the element.
  native_handle_remove(window);
  // An MDI client is only hidden here; its children are destroyed one by one, starting again from
  // the first child after each ZamDestroy because it changes the child list, stepping over owned
  // windows and windows without an element.
  if (creation_flag(element, "MDICLIENT") == 1 && is_type(element, type_canvas)) {
    /* The client window itself goes with its dialog's window. */
    ShowWindow(window, SW_HIDE);
    HWND child = GetWindow(window, GW_CHILD);
    while (child) {
      ZamElement *child_element = GetWindow(child, GW_OWNER) ? nullptr : element_of_window(child);
      if (child_element) {
        ZamDestroy(child_element);
        child = GetWindow(window, GW_CHILD);
      } else {
        child = GetWindow(child, GW_HWNDNEXT);
      }
    }
    return;
  }
  char class_name[64] = "";
  GetClassNameA(window, class_name, sizeof class_name);
  // Each dialog and canvas has a class of its own, so clearing the class brush and cursor touches
  // only this window's class.
  SetClassLongPtrA(window, GCLP_HBRBACKGROUND, 0);
  SetClassLongPtrA(window, GCLP_HCURSOR, 0);
  HWND parent = GetParent(window);
  // An MDI child is destroyed through its client with WM_MDIDESTROY.
  if (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_MDICHILD) {
    SendMessageA(parent, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
  } else {
    DestroyWindow(window);
  }
  // The per-window class is unregistered once its only window is gone.
  UnregisterClassA(class_name, win_instance);
}

}  // namespace

// The inherited attribute wins; without one the driver's default is used. A null element or name
// gives null.
const char *creation_value(ZamElement *element, const char *name) {
  if (!element || !name) return nullptr;
  const char *value = env_get_inherited(element, name);
  return value ? value : driver_get_default_attribute(element, name);
}

int creation_flag(ZamElement *element, const char *name) { return text_flag(creation_value(element, name)); }

ZamElement *mapping_dialog(void) { return context_dialog; }
HWND mapping_parent(void) { return context_window; }

int ZamMap(ZamElement *element) {
  if (!element) return 1;
  // A mapped element only maps children appended since; each of those returns at once if it is
  // already mapped.
  if (element->native_handle) {
    /* Children appended after mapping get mapped now. */
    for (ZamElement *child = element->first_child; child; child = child->next_sibling) ZamMap(child);
    return 0;
  }
  // "_ZAMWIN_IS_MAPPING" is set only while mapping, layout and geometry run; "MAP_CB" is called
  // for dialogs only and its result is ignored.
  env_set_attribute(element, "_ZAMWIN_IS_MAPPING", "YES");
  map_in_dialog(element);
  layout(element);
  apply_geometry(element);
  if (is_type(element, type_dialog)) {
    ZamCallback callback = get_callback(element, "MAP_CB");
    if (callback) callback(element);
  }
  env_set_attribute(element, "_ZAMWIN_IS_MAPPING", nullptr);
  return 0;
}

int map_in_dialog(ZamElement *element) {
  if (!element) return 0;
  // Dialogs, colors, images, menus, and any element while a mapping is already under way keep the
  // current context; any other element, such as a button mapped later into a mapped dialog, takes
  // its dialog and that dialog's window.
  const bool keep_context = is_type(element, type_dialog) || is_type(element, type_color) ||
                            is_type(element, type_image) || is_type(element, type_menu) || context_dialog;
  ZamElement *dialog = keep_context ? context_dialog : ZamDialogOf(element);
  ContextScope scope(dialog, keep_context ? context_window : window_of(dialog));
  if (element->element_class) return class_map(element, context_dialog);
  if (!element->native_handle) return map_by_type(element);
  return 0;
}

int ZamMapInside(ZamElement *element, ZamElement *container) {
  HWND window = window_of(container);
  if (!element || !window) return 1;
  /* The dialog stays the one being mapped (or the container's): only the
   * parent window of the new windows changes. */
  ZamElement *dialog = context_dialog ? context_dialog : ZamDialogOf(container);
  if (!dialog) return 1;
  ContextScope scope(dialog, window);
  if (element->element_class) return class_map(element, dialog);
  if (!element->native_handle) return map_by_type(element);
  return 0;
}

int map_by_type(ZamElement *element) {
  if (!element) return 0;
  const char *type = element->type_name;
  if (type == type_dialog) {
    create_dialog_window(element);
    // Only the first child is mapped, with the new dialog and its window as context, and only if
    // the window was created.
    if (element->native_handle) {
      ContextScope scope(element, window_of(element));
      map_in_dialog(element->first_child);
    }
  } else if (type == type_fill || type == type_hbox || type == type_vbox) {
    // Boxes and fills borrow the context window; a fill has no children to map.
    element->native_handle = context_window;
    if (type != type_fill) map_children(element);
  } else if (type == type_radio) {
    map_radio(element);
  } else if (type == type_zbox) {
    map_zbox(element);
  } else if (type == type_frame) {
    create_frame(element);
    map_children(element);
  } else if (type == type_button) {
    create_button(element);
  } else if (type == type_label) {
    create_label(element);
  } else if (type == type_list) {
    create_list(element);
  } else if (type == type_text || type == type_multiline) {
    create_text(element, type == type_multiline);
  } else if (type == type_toggle) {
    create_toggle(element);
  } else if (type == type_canvas) {
    create_canvas(element);
  } else if (type == type_menu) {
    // Menus and images return early, so they get neither font nor tip.
    map_menu_bar(element);
    return 0;
  } else if (type == type_image) {
    map_image(element);
    return 0;
  } else {
    /* Images (their bitmaps) and other types get no window here; the
     * entries of a menu are made with the menu. */
    return 0;
  }

  // Runs even if the control's window could not be created; boxes, fills and frames skip "TIP",
  // and only dialogs reapply "FULLSCREEN".
  apply_initial_font(element);
  if (type != type_fill && type != type_hbox && type != type_vbox && type != type_frame)
    reapply_attribute(element, "TIP");
  if (type == type_dialog) reapply_attribute(element, "FULLSCREEN");
  return 0;
}

void destroy_native(ZamElement *element) {
  if (!element || !element->native_handle) return;
  const char *type = element->type_name;
  if (type == type_dialog) {
    ZamElement *menu = ZamGetHandle(env_get_inherited(element, "MENU"));
    if (is_type(menu, type_menu) && menu->native_handle) {
      /* The bar itself goes with the window; its identifier is given back
       * here, those of its entries as they are destroyed. */
      menu_identifier_release(menu);
      // Clearing the handle makes the menu's own native destruction return at once, so ZamDestroy
      // does not destroy the bar a second time.
      menu->native_handle = nullptr;
      ZamDestroy(menu);
    }
    /* Hidden first, so that a popup it runs ends and re-enables the
     * dialogs it disabled, and the count of visible dialogs stays right. */
    ZamHide(element);
    // popup_dialog_destroyed comes after ZamHide and before the window goes.
    popup_dialog_destroyed(element);
    destroy_window_of(element);
  } else if (type == type_canvas) {
    destroy_window_of(element);
  } else if (type == type_menu || type == type_submenu || type == type_item || type == type_separator) {
    destroy_menu_native(element);
  } else if (type == type_image) {
    image_release(element);
  } else if (type_owns_window(type)) {
    /* The controls. */
    HWND window = window_of(element);
    if (type == type_toggle) release_toggle_picture(element);
    // A list's own window is not subclassed; its inner edit and list windows get their procedures
    // back below.
    if (type != type_list) restore_procedures(element, window);
    free_text_mask(element);
    if (type == type_list) {
      HWND edit = reinterpret_cast<HWND>(win_kept(element, "_ZAMWIN_EDITBOX"));
      HWND list = reinterpret_cast<HWND>(win_kept(element, "_ZAMWIN_COMBOBOX"));
      void *edit_procedure = win_kept(element, text_procedure_key);
      void *list_procedure = win_kept(element, "_ZAMWIN_COMBOLISTOLDPROC__");
      if (edit && edit_procedure) SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(edit_procedure));
      if (list && list_procedure) SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(list_procedure));
      native_handle_remove(edit);
      native_handle_remove(list);
    }
    native_handle_remove(window);
    if (window) DestroyWindow(window);
  }
  /* Images and menus keep their own resources until their parts release
   * them; boxes only borrowed their dialog's window. */
  element->native_handle = nullptr;
}

// Both entry points do the same mapping; the second argument is ignored.
int driver_map(ZamElement *element, ZamElement *) { return map_by_type(element); }

int driver_create_native(ZamElement *element, ZamElement *) { return map_by_type(element); }

void driver_destroy_native(ZamElement *element) { destroy_native(element); }
