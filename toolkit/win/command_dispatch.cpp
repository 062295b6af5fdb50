/* WM_COMMAND of dialogs and canvases: the element concerned and its
 * callbacks. Texts, the dialog's Enter and Escape, buttons, toggles and menu
 * items are handled here; lists in list_notifications.cpp.
 *
 * A callback may destroy its own element, its neighbours or the whole
 * dialog. So nothing of an element is read after one of its callbacks
 * unless its window still names it in the native-handle table. */
#include "attributes.h"
#include "text.h"
#include "win_attributes.h"
#include "win_driver.h"

namespace {

typedef int (*StateCallback)(ZamElement *element, int state);

/* The control's window names its element whatever the code; a menu item or
 * accelerator comes by its command identifier; the rest is the parent's. */
ZamElement *element_of_command_message(HWND control, WPARAM wparam, HWND parent) {
  const int code = HIWORD(wparam);
  const int identifier = LOWORD(wparam);
  if (control) return element_of_window(control);
  if (code == 0 && identifier > 10) return element_of_command(identifier);
  return element_of_window(parent);
}

/* A callback taking the element and a state; ZAM_CLOSE posts the exit
 * request. */
void call_state_callback(ZamElement *element, const char *name, int state) {
  StateCallback callback = callback_of<StateCallback>(element, name);
  if (callback) dispatch_result(callback(element, state));
}

void set_tab_stop(HWND window, bool on) {
  LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  style = on ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
  SetWindowLongPtrA(window, GWL_STYLE, style);
}

/* Leaving a masked text whose text is unfinished asks the application
 * through "MASK_CB" (text, 1). The stored state is trusted when it already
 * says unfinished; otherwise the text is matched again. */
void check_mask_on_leave(ZamElement *text) {
  TextMask *mask = text_mask_of(text);
  if (!mask) return;
  if (mask->state != MASK_PARTIAL) mask->state = mask_match(mask->pattern, ZamGetAttribute(text, "VALUE"), nullptr);
  if (mask->state == MASK_PARTIAL) call_state_callback(text, "MASK_CB", 1);
}

void text_command(ZamElement *text, int code) {
  if (code == EN_SETFOCUS) {
    focus_gained(text);
  } else if (code == EN_KILLFOCUS) {
    HWND window = window_of(text);
    if (text->type_name == type_text) {
      check_mask_on_leave(text);
      if (!is_element_window(text, window)) return;
    }
    focus_lost(text);
  }
}

/* "DEFAULTENTER" or "DEFAULTESC": pressed when it names a button. */
void press_default(ZamElement *dialog, const char *name) {
  ZamElement *button = ZamGetHandle(ZamGetAttribute(dialog, name));
  if (button && button->type_name == type_button) press_button(button);
}

/* IDOK and IDCANCEL come from the dialog manager for Enter and Escape. A
 * focused button of this dialog takes Enter before "DEFAULTENTER". */
void dialog_command(ZamElement *dialog, int code, int identifier) {
  if (code != 0) return;
  HWND window = window_of(dialog);
  if (identifier == IDOK) {
    HWND focus = GetFocus();
    ZamElement *focused = focus && window && IsChild(window, focus) ? element_of_window(focus) : nullptr;
    if (focused && focused->type_name == type_button) {
      press_button(focused);
    } else {
      press_default(dialog, "DEFAULTENTER");
    }
  } else if (identifier == IDCANCEL) {
    press_default(dialog, "DEFAULTESC");
  }
}

void button_command(ZamElement *button, int code) {
  switch (code) {
    case BN_CLICKED:
    case BN_DOUBLECLICKED: press_button(button); break;
    case BN_SETFOCUS: focus_gained(button); break;
    case BN_KILLFOCUS: focus_lost(button); break;
    default: break;
  }
}

/* The radio's toggle that is on, when it still is one of the radio's
 * toggles (it may have been destroyed or moved since it was recorded). */
ZamElement *last_toggle_of(ZamElement *radio) {
  ZamElement *last = ZamGetHandle(env_get_inherited(radio, "_ZAMWIN_LASTTOGGLE"));
  if (!last || last->type_name != type_toggle || find_radio(last) != radio) return nullptr;
  return last;
}

/* The toggle that goes off in a radio is reported (0) before the one that
 * goes on, and loses the tab stop to it. A click on the toggle already on
 * reports it on again. */
void radio_toggle_clicked(ZamElement *radio, ZamElement *toggle, HWND window, int state) {
  ZamElement *last = last_toggle_of(radio);
  if (last && last != toggle) {
    env_set_attribute(last, "VALUE", "OFF");
    HWND last_window = window_of(last);
    if (last_window) SendMessageA(last_window, BM_SETCHECK, BST_UNCHECKED, 0);
    reapply_attribute(last, "IMAGE");
    if (last_window) set_tab_stop(last_window, false);
    call_state_callback(last, "ACTION", 0);
    /* Its "ACTION" may have destroyed this toggle or the radio. */
    if (!is_element_window(toggle, window)) return;
    radio = find_radio(toggle);
    if (!radio) return;
  }
  const char *name = handle_name_of(toggle);
  if (name) env_store_attribute(radio, "_ZAMWIN_LASTTOGGLE", name);
  set_tab_stop(window, true);
  reapply_attribute(toggle, "IMAGE");
  call_state_callback(toggle, "ACTION", state);
}

void toggle_command(ZamElement *toggle, int code) {
  if (code == BN_SETFOCUS) {
    focus_gained(toggle);
    return;
  }
  if (code == BN_KILLFOCUS) {
    focus_lost(toggle);
    return;
  }
  if (code != BN_CLICKED) return;
  HWND window = window_of(toggle);
  if (!window) return;
  const int state = static_cast<int>(SendMessageA(window, BM_GETCHECK, 0, 0));
  ZamElement *radio = find_radio(toggle);
  if (!radio) {
    reapply_attribute(toggle, "IMAGE");
    call_state_callback(toggle, "ACTION", state == BST_INDETERMINATE ? -1 : state);
  } else if (state == BST_UNCHECKED) {
    reapply_attribute(toggle, "IMAGE");
  } else {
    radio_toggle_clicked(radio, toggle, window, state);
  }
}

}  // namespace

bool is_element_window(ZamElement *element, HWND window) {
  return element && window && element_of_window(window) == element;
}

int press_button(ZamElement *button) {
  if (call_callback(button, "ACTION") == ZAM_CLOSE) {
    exit_request();
    return 0;
  }
  return 1;
}

int dispatch_command(HWND control, WPARAM wparam, HWND parent) {
  ZamElement *element = element_of_command_message(control, wparam, parent);
  if (!element) return -1;
  const char *type = element->type_name;
  const int code = HIWORD(wparam);
  if (type == type_text || type == type_multiline) {
    text_command(element, code);
  } else if (type == type_dialog) {
    dialog_command(element, code, LOWORD(wparam));
  } else if (type == type_button) {
    button_command(element, code);
  } else if (type == type_toggle) {
    toggle_command(element, code);
  } else if (type == type_list) {
    list_command(element, code);
  } else if (type == type_item) {
    choose_menu_item(element);
  }
  return 0;
}
