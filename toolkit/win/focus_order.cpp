/* The focus order: the focusable elements of a dialog in pre-order, the
 * walk forwards with wrap-around and the walk backwards. A radio takes part
 * with its checked toggle only. */
#include "element.h"
#include "text.h"
#include "win_driver.h"

namespace {

bool is_focusable_type(const char *type) {
  return type == type_button || type == type_canvas || type == type_list || type == type_text ||
         type == type_multiline || type == type_toggle;
}

bool never_focusable_type(const char *type) {
  return type == type_fill || type == type_label || type == type_item || type == type_separator ||
         type == type_submenu || type == type_keyaction || type == type_menu || type == type_unknown;
}

/* Mapped, not inactive, not hidden; a radio's toggle only while on. */
bool focusable(ZamElement *element) {
  if (!element->native_handle) return false;
  if (text_flag(ZamGetAttribute(element, "ACTIVE")) == 0) return false;
  if (text_flag(ZamGetAttribute(element, "VISIBLE")) == 0) return false;
  if (element->type_name == type_toggle && find_radio(element))
    return text_flag(ZamGetAttribute(element, "VALUE")) == 1;
  return true;
}

}  // namespace

ZamElement *first_focusable(ZamElement *element) {
  if (!element) return nullptr;
  const char *type = element->type_name;
  if (type == type_dialog || type == type_frame || type == type_radio) return first_focusable(element->first_child);
  if (type == type_hbox || type == type_vbox || type == type_zbox) {
    for (ZamElement *child = element->first_child; child; child = child->next_sibling) {
      ZamElement *found = first_focusable(child);
      if (found) return found;
    }
    return nullptr;
  }
  if (is_focusable_type(type)) return focusable(element) ? element : nullptr;
  if (never_focusable_type(type)) return nullptr;
  /* Elements of other types (registered classes with types of their own). */
  if (element->native_handle) return element;
  for (ZamElement *child = element->first_child; child; child = child->next_sibling) {
    ZamElement *found = first_focusable(child);
    if (found) return found;
  }
  return nullptr;
}

ZamElement *next_focusable(ZamElement *element) {
  if (!element) return nullptr;
  ZamElement *inside = first_focusable(element);
  if (inside && inside != element) return inside;
  for (ZamElement *c = element; c; c = c->parent) {
    for (ZamElement *sibling = c->next_sibling; sibling; sibling = sibling->next_sibling) {
      ZamElement *found = first_focusable(sibling);
      if (found) return found;
    }
  }
  return first_focusable(ZamDialogOf(element));
}

ZamElement *ZamFocusNext(ZamElement *element) {
  ZamElement *next = next_focusable(element);
  if (next) SetFocus(window_of(next));
  return next;
}

ZamElement *ZamFocusPrevious(ZamElement *element) {
  if (!element) return nullptr;
  ZamElement *start = first_focusable(ZamDialogOf(element));
  if (!start) return nullptr;
  /* Walk the order once round; the one met just before element wins. */
  ZamElement *current = start;
  do {
    ZamElement *next = next_focusable(current);
    if (next == element) {
      SetFocus(window_of(current));
      return current;
    }
    current = next;
  } while (current && current != start);
  return nullptr;
}
