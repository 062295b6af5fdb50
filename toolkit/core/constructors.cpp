/*
 * Builds the toolkit's built-in elements and hangs children under them. Each constructor takes a
 * fresh element from new_element, points its type name at one of the shared type strings and
 * stores starting attributes such as TITLE, ACTION and ALIGNMENT. Boxes and menus take their
 * children either as a null-ended argument list, which is copied into a null-ended array, or as
 * that array directly. ZamCreateFromArray and ZamCreate choose a constructor by a name compared
 * without case, and hand any other name to a registered class's CREATE method.
 */
#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "attributes.h"
#include "core_state.h"
#include "element.h"

namespace {

// Returns null when new_element fails, and every caller tests for that before touching the
// element.
ZamElement *element_of_type(const char *type_name) {
  ZamElement *element = new_element();
  if (element) element->type_name = type_name;
  return element;
}

/* A single-child container: the child (if any) becomes its first child. */
ZamElement *container_with_child(const char *type_name, ZamElement *child) {
  ZamElement *element = element_of_type(type_name);
  // A null child gives an empty container; otherwise the child becomes the first child and its
  // parent pointer is set to the new element.
  if (element && child) {
    child->parent = element;
    element->first_child = child;
  }
  return element;
}

/* An element with an optional "TITLE" and an optional "ACTION". */
ZamElement *titled(const char *type_name, const char *title, const char *action) {
  ZamElement *element = element_of_type(type_name);
  if (!element) return nullptr;
  if (title) ZamStoreAttribute(element, "TITLE", title);
  if (action) ZamStoreAttribute(element, "ACTION", action);
  return element;
}

/* Boxes and menus: the children are appended first, then the type and the
 * alignment are set. */
ZamElement *box_from_array(const char *type_name, const char *alignment, ZamElement **children) {
  ZamElement *element = new_element();
  if (!element) return nullptr;
  if (children) {
    // The array ends at its first null entry, and a null array gives an empty box. ZamAppend keeps
    // array order, so children[0] ends up as first_child.
    for (ZamElement **child = children; *child; ++child) ZamAppend(element, *child);
  }
  element->type_name = type_name;
  if (alignment) ZamSetAttribute(element, "ALIGNMENT", alignment);
  return element;
}

ZamElement *box_from_list(const char *type_name, const char *alignment, ZamElement *first, va_list args) {
  std::vector<ZamElement *> children;
  // Copies the argument list up to its terminating null, then adds a null of its own so
  // box_from_array finds the end. For example, ZamHbox(a, b, nullptr) gives the array {a, b, null}
  // and an hbox whose children are a and b in that order.
  for (ZamElement *child = first; child; child = va_arg(args, ZamElement *)) children.push_back(child);
  children.push_back(nullptr);
  return box_from_array(type_name, alignment, children.data());
}

}  // namespace

ZamElement *ZamButton(const char *title, const char *action) { return titled(type_button, title, action); }

ZamElement *ZamCanvas(const char *action) { return titled(type_canvas, nullptr, action); }

// The dialog is also pushed onto the front of the dialog list, which ZamDialogOf walks and
// end_destroy prunes. If that list cannot allocate its node, the dialog is still returned but is
// not listed.
ZamElement *ZamDialog(ZamElement *child) {
  ZamElement *dialog = container_with_child(type_dialog, child);
  if (dialog) dialog_list_add(dialog);
  return dialog;
}

ZamElement *ZamFill(void) { return element_of_type(type_fill); }

ZamElement *ZamFrame(ZamElement *child) { return container_with_child(type_frame, child); }

// Each box type gets its own default ALIGNMENT: an hbox gets "ATOP", a vbox "ALEFT", a zbox "NE",
// and a menu gets none.
ZamElement *ZamHbox(ZamElement *child, ...) {
  va_list args;
  va_start(args, child);
  ZamElement *box = box_from_list(type_hbox, "ATOP", child, args);
  va_end(args);
  return box;
}

ZamElement *ZamHboxFromArray(ZamElement **children) { return box_from_array(type_hbox, "ATOP", children); }

ZamElement *ZamVbox(ZamElement *child, ...) {
  va_list args;
  va_start(args, child);
  ZamElement *box = box_from_list(type_vbox, "ALEFT", child, args);
  va_end(args);
  return box;
}

ZamElement *ZamVboxFromArray(ZamElement **children) { return box_from_array(type_vbox, "ALEFT", children); }

ZamElement *ZamZbox(ZamElement *child, ...) {
  va_list args;
  va_start(args, child);
  ZamElement *box = box_from_list(type_zbox, "NE", child, args);
  va_end(args);
  return box;
}

ZamElement *ZamZboxFromArray(ZamElement **children) { return box_from_array(type_zbox, "NE", children); }

ZamElement *ZamRadio(ZamElement *child) { return container_with_child(type_radio, child); }

ZamElement *ZamItem(const char *title, const char *action) { return titled(type_item, title, action); }

ZamElement *ZamSubmenu(const char *title, ZamElement *menu) {
  ZamElement *submenu = container_with_child(type_submenu, menu);
  // TITLE is stored only after the container exists, and only when one is given.
  if (submenu && title) ZamStoreAttribute(submenu, "TITLE", title);
  return submenu;
}

ZamElement *ZamMenu(ZamElement *item, ...) {
  va_list args;
  va_start(args, item);
  ZamElement *menu = box_from_list(type_menu, nullptr, item, args);
  va_end(args);
  return menu;
}

ZamElement *ZamMenuFromArray(ZamElement **items) { return box_from_array(type_menu, nullptr, items); }

ZamElement *ZamSeparator(void) { return element_of_type(type_separator); }

ZamElement *ZamLabel(const char *title) {
  ZamElement *label = titled(type_label, title, nullptr);
  if (label) ZamSetAttribute(label, "ALIGNMENT", "ALEFT");
  return label;
}

ZamElement *ZamList(const char *action) { return titled(type_list, nullptr, action); }

ZamElement *ZamText(const char *action) {
  ZamElement *text = titled(type_text, nullptr, action);
  if (text) ZamSetAttribute(text, "ALIGNMENT", "ALEFT");
  return text;
}

ZamElement *ZamMultiLine(const char *action) {
  ZamElement *text = titled(type_multiline, nullptr, action);
  if (text) ZamSetAttribute(text, "ALIGNMENT", "ALEFT");
  return text;
}

ZamElement *ZamToggle(const char *title, const char *action) { return titled(type_toggle, title, action); }

ZamElement *ZamUser(void) { return element_of_type(type_user); }

ZamElement *ZamColor(unsigned int red, unsigned int green, unsigned int blue) {
  ZamElement *color = element_of_type(type_color);
  if (!color) return nullptr;
  ZamSetAttributeFormat(color, "255 0 0", "%u", red);
  ZamSetAttributeFormat(color, "0 255 0", "%u", green);
  ZamSetAttributeFormat(color, "0 0 255", "%u", blue);
  return color;
}

ZamElement *ZamImage(unsigned int width, unsigned int height, const unsigned char *pixels) {
  // Null pixels are refused even when width or height is 0.
  if (!pixels) return nullptr;
  /* The pixel count must fit in memory sizes (it may not on 32-bit). */
  if (height != 0 && width > SIZE_MAX / height) return nullptr;
  // The check above means this product cannot wrap. On a 32-bit size_t, for example, 70000 x 70000
  // is about 4.9e9, which exceeds SIZE_MAX, so the function has already returned null.
  size_t count = static_cast<size_t>(width) * height;
  unsigned char *copy = nullptr;
  // With a zero width or height no buffer is allocated, and the image's data stays null.
  if (count > 0) {
    copy = static_cast<unsigned char *>(std::malloc(count));
    if (!copy) return nullptr;
    std::memcpy(copy, pixels, count);
  }
  ZamElement *image = element_of_type(type_image);
  // The copy is freed here, since no element exists yet to own it.
  if (!image) {
    std::free(copy);
    return nullptr;
  }
  image->data = copy;
  /* "WIDTH" and "HEIGHT" may be set again later; the buffer's own pixel
   * count tells readers how much of it there really is. */
  char pixels_text[24];
  // 24 bytes hold the 20 digits of any 64-bit count plus the terminator.
  std::snprintf(pixels_text, sizeof pixels_text, "%llu", static_cast<unsigned long long>(count));
  env_store_attribute(image, "_ZAMIMAGE_PIXELS", pixels_text);
  ZamSetAttributeFormat(image, "WIDTH", "%u", width);
  ZamSetAttributeFormat(image, "HEIGHT", "%u", height);
  return image;
}

ZamElement *ZamKeyAction(void *key_table) {
  ZamElement *element = element_of_type(type_keyaction);
  // The table is kept by pointer only. end_destroy frees data only for images, so the key table
  // stays with whoever passed it in.
  if (element) element->data = key_table;
  return element;
}

/* ---- Creation by class name ------------------------------------------------- */

namespace {

// Names of 30 characters or more are refused, so the lower-cased copy, terminator included, always
// fits in `lower`.
const size_t kMaxCreateName = 30;

// With no parameter array the single child is null, which gives an empty container.
ZamElement *first_of(void **parameters) { return parameters ? static_cast<ZamElement *>(parameters[0]) : nullptr; }

// The parameters are read as the null-ended child array that box_from_array expects.
ZamElement **as_children(void **parameters) { return reinterpret_cast<ZamElement **>(parameters); }

}  // namespace

ZamElement *ZamCreateFromArray(const char *name, void **parameters) {
  if (!name) return nullptr;
  size_t length = std::strlen(name);
  if (length == 0 || length >= kMaxCreateName) return nullptr;
  char lower[kMaxCreateName];
  // The loop runs to i == length, so the terminating null is copied as well.
  for (size_t i = 0; i <= length; ++i) lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  auto is = [&](const char *type) { return std::strcmp(lower, type) == 0; };

  // The built-in names are tested before the class table, so these names always give the built-in
  // type. Only dialog, frame, radio and submenu use the first parameter, boxes and menus use the
  // whole array, and every other built-in starts with no title or action.
  if (is("dialog")) return ZamDialog(first_of(parameters));
  if (is("canvas")) return ZamCanvas(nullptr);
  if (is("button")) return ZamButton(nullptr, nullptr);
  if (is("toggle")) return ZamToggle(nullptr, nullptr);
  if (is("item")) return ZamItem(nullptr, nullptr);
  if (is("label")) return ZamLabel(nullptr);
  if (is("frame")) return ZamFrame(first_of(parameters));
  if (is("list")) return ZamList(nullptr);
  if (is("multiline")) return ZamMultiLine(nullptr);
  if (is("text")) return ZamText(nullptr);
  if (is("user")) return ZamUser();
  if (is("fill")) return ZamFill();
  if (is("separator")) return ZamSeparator();
  if (is("hbox")) return ZamHboxFromArray(as_children(parameters));
  if (is("zbox")) return ZamZboxFromArray(as_children(parameters));
  if (is("vbox")) return ZamVboxFromArray(as_children(parameters));
  if (is("menu")) return ZamMenuFromArray(as_children(parameters));
  if (is("radio")) return ZamRadio(first_of(parameters));
  if (is("submenu")) return ZamSubmenu(nullptr, first_of(parameters));
  // Any other name is looked up, lower-cased, in class_table. When nothing is found,
  // class_create_element receives a null class and returns null.
  return class_create_element(static_cast<ZamClass *>(table_get(class_table, lower)), parameters);
}

ZamElement *ZamCreate(const char *name, ...) {
  if (!name) return nullptr;
  std::vector<void *> arguments;
  va_list args;
  va_start(args, name);
  // Arguments are collected up to the first null. For example, ZamCreate("vbox", a, b, nullptr)
  // gives {a, b, null}, which becomes a vbox holding a and b.
  for (void *argument = va_arg(args, void *); argument; argument = va_arg(args, void *)) arguments.push_back(argument);
  va_end(args);
  arguments.push_back(nullptr);
  return ZamCreateFromArray(name, arguments.data());
}

// Passing null parameters makes every container it builds empty.
ZamElement *ZamCreateNoArgs(const char *name) { return ZamCreateFromArray(name, nullptr); }
