/*
 * Owns the element tree and the generic operations on it: creating zeroed elements, appending and
 * detaching children, tearing a subtree down, and finding an element's dialog or radio. Dialogs
 * are also kept in a separate newest-first list with one shared cursor, which ZamDialogOf walks
 * and end_destroy prunes. Each class_* function is the dispatch point between a registered class
 * and the built-in behaviour. An element with a class calls only its method slot, and an empty
 * slot returns 0 or null. An element without a class goes to the layout passes or the driver
 * instead.
 */
#include "element.h"

#include <cstdlib>
#include <vector>

#include "attributes.h"
#include "driver.h"
#include "layout_passes.h"
#include "names.h"

// Type checks compare these addresses, not the text, so type_name must point at one of these
// arrays for a check to match. new_element gives "unknown" until a constructor sets a real type.
const char type_unknown[] = "unknown";
const char type_color[] = "color";
const char type_image[] = "image";
const char type_button[] = "button";
const char type_canvas[] = "canvas";
const char type_dialog[] = "dialog";
const char type_fill[] = "fill";
const char type_frame[] = "frame";
const char type_hbox[] = "hbox";
const char type_item[] = "item";
const char type_separator[] = "separator";
const char type_submenu[] = "submenu";
const char type_keyaction[] = "keyaction";
const char type_label[] = "label";
const char type_list[] = "list";
const char type_menu[] = "menu";
const char type_radio[] = "radio";
const char type_text[] = "text";
const char type_toggle[] = "toggle";
const char type_vbox[] = "vbox";
const char type_zbox[] = "zbox";
const char type_multiline[] = "multiline";
const char type_user[] = "user";
const char type_control[] = "control";

/* ---- Element tree --------------------------------------------------------- */

ZamElement *new_element(void) {
  // calloc zeroes every field, so a new element starts with no parent, children, class, native
  // handle, data or records, and destroying is 0.
  ZamElement *element = static_cast<ZamElement *>(std::calloc(1, sizeof(ZamElement)));
  if (!element) return nullptr;
  element->attributes = table_new(KEY_STRING);
  if (!element->attributes) {
    std::free(element);
    return nullptr;
  }
  // register_element also gives the element its serial, which marks it as alive.
  element->id = -1;
  element->type_name = type_unknown;
  register_element(element);
  return element;
}

ZamElement *ZamAppend(ZamElement *parent, ZamElement *child) {
  if (!parent || !child) return nullptr;
  child->parent = parent;
  // The walk to the last sibling costs one step per existing child. The parent is returned so that
  // calls can be nested.
  if (!parent->first_child) {
    parent->first_child = child;
  } else {
    ZamElement *last = parent->first_child;
    while (last->next_sibling) last = last->next_sibling;
    last->next_sibling = child;
  }
  return parent;
}

// If the element is not found in its parent's child list, for instance one whose parent was only
// set by class_map, it just loses its parent pointer.
void detach_element(ZamElement *element) {
  if (!element || !element->parent) return;
  ZamElement *parent = element->parent;
  if (parent->first_child == element) {
    parent->first_child = element->next_sibling;
  } else {
    for (ZamElement *c = parent->first_child; c; c = c->next_sibling) {
      if (c->next_sibling == element) {
        c->next_sibling = element->next_sibling;
        break;
      }
    }
  }
  element->next_sibling = nullptr;
  element->parent = nullptr;
}

namespace {

/* Leaves the element out of the tree and runs its class's DESTROY. */
void begin_destroy(ZamElement *element) {
  /* Deferred work that asks after the element sees it gone from here on. */
  unregister_element(element);
  // destroying is set before DESTROY runs, so ZamSetElementRecord refuses new records from here
  // on.
  element->destroying = 1;
  // Detaching is also what moves ZamDestroy forward: once a child has begun, its parent's
  // first_child is already the next sibling.
  detach_element(element);
  // class_destroy clears element_class, so any dispatch later in the teardown takes the built-in
  // paths.
  class_destroy(element);
}

/* The part that comes after the element's children are gone. */
void end_destroy(ZamElement *element) {
  // Records that have destructors go first, before the native object. Records without a destructor
  // remain until free_element_records, so the driver can still read them while it destroys the
  // native side.
  destroy_element_records(element);
  if (element->native_handle) driver_destroy_native(element);
  if (element->type_name == type_dialog) {
    dialog_list_remove(element);
  } else if (element->type_name == type_image && element->data) {
    std::free(element->data);
    element->data = nullptr;
  }
  free_element_records(element);
  forget_element_names(element);
  table_free(element->attributes);
  std::free(element);
}

}  // namespace

void ZamDestroy(ZamElement *element) {
  if (!element) return;
  /* Depth first with an explicit path instead of recursion, so a tree of any
   * depth fits: each element begins before its children and ends after the
   * last of them. The first child is read again every time, since a DESTROY
   * method may change the children. */
  std::vector<ZamElement *> path;
  begin_destroy(element);
  path.push_back(element);
  // For example, take a root R with children A and B. R begins and is pushed. A begins, which
  // detaches it, and is pushed. A has no children, so it is popped and ends. R's first child is
  // now B, so B begins, is pushed, then pops and ends. Finally R has no children, pops and ends.
  while (!path.empty()) {
    ZamElement *current = path.back();
    if (ZamElement *child = current->first_child) {
      begin_destroy(child);
      path.push_back(child);
    } else {
      path.pop_back();
      end_destroy(current);
    }
  }
}

ZamElement *ZamGetParent(ZamElement *element) { return element ? element->parent : nullptr; }

ZamElement *ZamNextSibling(ZamElement *element) { return element ? element->next_sibling : nullptr; }

ZamElement *ZamNextChild(ZamElement *parent, ZamElement *child) {
  if (!child) return parent ? parent->first_child : nullptr;
  return child->next_sibling;
}

// The element climbs to the root of its tree, so an element anywhere below a dialog finds that
// dialog.
ZamElement *ZamDialogOf(ZamElement *element) {
  if (!element) return nullptr;
  ZamElement *top = element;
  while (top->parent) top = top->parent;
  if (top->type_name == type_dialog) return top;
  // A menu has no dialog above it. It belongs to the listed dialog whose "MENU" attribute names a
  // handle that resolves to this menu.
  if (top->type_name == type_menu) {
    // This walk resets the shared dialog-list cursor, so any walk of the list that is already in
    // progress starts over.
    for (ZamElement *dialog = dialog_list_first(); dialog; dialog = dialog_list_next()) {
      if (ZamGetHandle(ZamGetAttribute(dialog, "MENU")) == top) return dialog;
    }
  }
  return nullptr;
}

ZamElement *find_radio(ZamElement *element) {
  if (!element || !element->parent) return nullptr;
  /* The topmost ancestor is never tested. */
  for (ZamElement *e = element; e->parent; e = e->parent) {
    if (e->type_name == type_radio) return e;
  }
  return nullptr;
}

/* ---- The dialog list ------------------------------------------------------- */

namespace {

// A singly linked node holding one dialog. New dialogs are pushed at the head, so the list runs
// newest first.
struct DialogNode {
  ZamElement *dialog;
  DialogNode *next;
};

DialogNode *dialog_list = nullptr;
DialogNode *dialog_cursor = nullptr;

}  // namespace

void dialog_list_add(ZamElement *dialog) {
  if (!dialog) return;
  // If malloc fails, the dialog simply stays out of the list and no error is reported.
  DialogNode *node = static_cast<DialogNode *>(std::malloc(sizeof(DialogNode)));
  if (!node) return;
  node->dialog = dialog;
  node->next = dialog_list;
  dialog_list = node;
}

void dialog_list_remove(ZamElement *dialog) {
  // Walking by link pointer lets the head node and inner nodes be removed the same way.
  for (DialogNode **link = &dialog_list; *link; link = &(*link)->next) {
    if ((*link)->dialog == dialog) {
      DialogNode *node = *link;
      /* A walk standing on the removed node goes on with the next one. */
      if (dialog_cursor == node) dialog_cursor = node->next;
      *link = node->next;
      std::free(node);
      return;
    }
  }
}

ZamElement *dialog_list_first(void) {
  dialog_cursor = dialog_list;
  return dialog_cursor ? dialog_cursor->dialog : nullptr;
}

// Once the cursor has run off the end, every further call returns null until dialog_list_first is
// called again.
ZamElement *dialog_list_next(void) {
  if (!dialog_cursor) return nullptr;
  dialog_cursor = dialog_cursor->next;
  return dialog_cursor ? dialog_cursor->dialog : nullptr;
}

/* ---- Field access ---------------------------------------------------------- */

#define ZAM_FIELD_ACCESS(Name, field)                                            \
  int ZamGet##Name(ZamElement *element) { return element ? element->field : 0; } \
  void ZamSet##Name(ZamElement *element, int value) {                            \
    if (element) element->field = value;                                         \
  }

// For a null element each getter returns 0 and each setter does nothing.
ZAM_FIELD_ACCESS(X, x)
ZAM_FIELD_ACCESS(Y, y)
ZAM_FIELD_ACCESS(NaturalWidth, natural_width)
ZAM_FIELD_ACCESS(NaturalHeight, natural_height)
ZAM_FIELD_ACCESS(CurrentWidth, current_width)
ZAM_FIELD_ACCESS(CurrentHeight, current_height)

#undef ZAM_FIELD_ACCESS

void *ZamGetNativeHandle(ZamElement *element) { return element ? element->native_handle : nullptr; }

void ZamSetNativeHandle(ZamElement *element, void *handle) {
  if (element) element->native_handle = handle;
}

void *ZamGetData(ZamElement *element) { return element ? element->data : nullptr; }

// A class's registered name takes precedence over the built-in type name.
const char *ZamGetClassName(ZamElement *element) {
  if (!element) return nullptr;
  if (element->element_class) return element->element_class->name;
  return element->type_name;
}

/* ---- Method dispatch ------------------------------------------------------- */

namespace {

// Callers must have checked element_class first, because this reads the class's slot table
// directly.
template <typename Method>
Method slot_of(ZamElement *element, ZamMethodSlot slot) {
  return reinterpret_cast<Method>(element->element_class->methods[slot]);
}

}  // namespace

int class_set_natural_size(ZamElement *element) {
  if (!element) return 0;
  if (element->element_class) {
    auto method = slot_of<ZamSetNaturalSizeMethod>(element, METHOD_SETNATURALSIZE);
    return method ? method(element) : 0;
  }
  // An element without a class is sized by the layout passes.
  return natural_size(element);
}

int class_set_current_size(ZamElement *element, int width, int height) {
  if (!element) return 0;
  if (element->element_class) {
    auto method = slot_of<ZamSetCurrentSizeMethod>(element, METHOD_SETCURRENTSIZE);
    return method ? method(element, width, height) : 0;
  }
  return current_size(element, width, height);
}

int class_get_size(ZamElement *element, int *width, int *height) {
  if (!element) return 0;
  if (element->element_class) {
    auto method = slot_of<ZamGetSizeMethod>(element, METHOD_GETSIZE);
    return method ? method(element, width, height) : 0;
  }
  return read_size_attributes(element, width, height);
}

int class_set_position(ZamElement *element, int x, int y) {
  if (!element) return 0;
  if (element->element_class) {
    auto method = slot_of<ZamSetPositionMethod>(element, METHOD_SETPOSITION);
    return method ? method(element, x, y) : 0;
  }
  return place(element, x, y);
}

void class_destroy(ZamElement *element) {
  if (!element) return;
  if (element->element_class) {
    auto method = slot_of<ZamDestroyMethod>(element, METHOD_DESTROY);
    if (method) method(element);
  }
  // The class is cleared even when there is no DESTROY slot, so the element is treated as
  // classless from then on.
  element->element_class = nullptr;
}

int class_map(ZamElement *element, ZamElement *dialog) {
  if (!element) return 0;
  // An element without a parent gets the dialog as its parent pointer, but it is not added to the
  // dialog's child list.
  if (!element->parent) element->parent = dialog;
  if (element->element_class) {
    auto method = slot_of<ZamMapMethod>(element, METHOD_MAP);
    return method ? method(element, dialog) : 0;
  }
  return driver_map(element, dialog);
}

void class_unmap(ZamElement *element) {
  // Elements without a class have no unmap step.
  if (!element || !element->element_class) return;
  auto method = slot_of<ZamUnmapMethod>(element, METHOD_UNMAP);
  if (method) method(element);
}

int class_set_attribute(ZamElement *element, const char *name, const char *value) {
  if (!element) return 0;
  if (element->element_class) {
    auto method = slot_of<ZamSetAttrMethod>(element, METHOD_SETATTR);
    return method ? method(element, name, value) : 0;
  }
  return driver_set_attribute(element, name, value);
}

char *class_get_attribute(ZamElement *element, const char *name) {
  if (!element) return nullptr;
  if (element->element_class) {
    auto method = slot_of<ZamGetAttrMethod>(element, METHOD_GETATTR);
    return method ? method(element, name) : nullptr;
  }
  return driver_get_attribute(element, name);
}

char *class_get_default_attribute(ZamElement *element, const char *name) {
  if (!element) return nullptr;
  if (element->element_class) {
    auto method = slot_of<ZamGetDefaultAttrMethod>(element, METHOD_GETDEFAULTATTR);
    return method ? method(element, name) : nullptr;
  }
  return driver_get_default_attribute(element, name);
}

int class_popup(ZamElement *element, int x, int y) {
  // Popup exists only through a class; for a classless element it returns 0.
  if (!element || !element->element_class) return 0;
  auto method = slot_of<ZamPopupMethod>(element, METHOD_POPUP);
  return method ? method(element, x, y) : 0;
}

ZamElement *class_create_element(ZamClass *element_class, void **parameters) {
  if (!element_class) return nullptr;
  auto create = reinterpret_cast<ZamCreateMethod>(element_class->methods[METHOD_CREATE]);
  if (!create) return nullptr;
  // CREATE runs before the class is attached, so while it runs its element has no element_class.
  // The result is null when the class, its CREATE slot or the CREATE call itself gives nothing.
  ZamElement *element = create(element_class, parameters);
  if (!element) return nullptr;
  element->element_class = element_class;
  return element;
}
