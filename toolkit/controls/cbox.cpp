/* The absolute-position box on Windows: its children's windows live inside
 * its own canvas window; the movable variant lets the user drag them with
 * the left button through the mouse hook. Also the constructors. */
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "containers.h"
#include "zam_controls.h"
#include "zam_win.h"

namespace {

ZamMapMethod default_map = nullptr;

/* The movable variant's drag: where the left button went down, in the
 * coordinates of the child's own window. */
struct ChildDrag {
  int press_x, press_y;
  bool pressing;
} child_drag = {0, 0, false};

int cbox_map(ZamElement *cbox, ZamElement *dialog) {
  int result = container_map_without_border(cbox, dialog, default_map);
  ZamElement *box = cbox_inner_box(cbox);
  if (box && ZamGetNativeHandle(cbox)) ZamMapInside(box, cbox);
  return result;
}

/* The child of the cbox's inner box that holds the element (or is it). */
ZamElement *moved_child(ZamElement *element, ZamElement *cbox) {
  ZamElement *box = cbox_inner_box(cbox);
  for (ZamElement *child = element; child; child = ZamGetParent(child)) {
    if (ZamGetParent(child) == box) return child;
  }
  return nullptr;
}

int movable_button(ZamElement *, int button, int pressed, int x, int y, char *) {
  if (button != '1') return ZAM_DEFAULT;
  child_drag.pressing = pressed != 0;
  if (pressed) {
    child_drag.press_x = x;
    child_drag.press_y = y;
  }
  return ZAM_DEFAULT;
}

int movable_motion(ZamElement *element, int x, int y, char *status) {
  if (is_cbox(element)) return ZAM_DEFAULT;
  ZamElement *cbox = cbox_enclosing(element);
  ZamElement *child = cbox ? moved_child(element, cbox) : nullptr;
  if (!child) return ZAM_DEFAULT;
  ZamSetAttribute(element, "CURCURSOR", "HAND");
  if (!child_drag.pressing || !status || status[0] == '\0' || status[1] == '\0' || status[2] != '1') return ZAM_DEFAULT;
  int new_x = 0;
  int new_y = 0;
  /* The child's laid-out size, which every child has, keeps it inside. */
  cbox_drag_position(ZamGetX(child) + (x - child_drag.press_x), ZamGetY(child) + (y - child_drag.press_y),
                     ZamGetCurrentWidth(child), ZamGetCurrentHeight(child), ZamGetCurrentWidth(cbox),
                     ZamGetCurrentHeight(cbox), &new_x, &new_y);
  char number[16];
  std::snprintf(number, sizeof number, "%d", new_x);
  ZamStoreOwnAttribute(child, "CX", number);
  std::snprintf(number, sizeof number, "%d", new_y);
  ZamStoreOwnAttribute(child, "CY", number);
  cbox_place_child(child);
  HWND dialog = static_cast<HWND>(ZamGetNativeHandle(ZamDialogOf(cbox)));
  if (dialog) RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  return ZAM_DEFAULT;
}

std::vector<void *> children_of(ZamElement *first, va_list args) {
  std::vector<void *> children;
  for (ZamElement *child = first; child; child = va_arg(args, ZamElement *)) children.push_back(child);
  children.push_back(nullptr);
  return children;
}

}  // namespace

void cbox_open(void) {
  ZamClass *element_class = cbox_register();
  if (!element_class) return;
  default_map = reinterpret_cast<ZamMapMethod>(ZamGetClassMethod(element_class, "MAP"));
  ZamSetClassMethod(element_class, "MAP", ZAM_METHOD(&cbox_map));
}

ZamElement *ZamCbox(ZamElement *child, ...) {
  va_list args;
  va_start(args, child);
  std::vector<void *> children = children_of(child, args);
  va_end(args);
  return ZamCreateFromArray("cbox", children.data());
}

ZamElement *ZamCboxFromArray(ZamElement **children) {
  return ZamCreateFromArray("cbox", reinterpret_cast<void **>(children));
}

ZamElement *ZamCboxMovableFromArray(ZamElement **children) {
  ZamElement *cbox = ZamCboxFromArray(children);
  if (!cbox) return nullptr;
  ZamElement *box = cbox_inner_box(cbox);
  /* The mouse hook asks the element under the pointer for its callbacks,
   * so each child carries the container's pair as well. */
  for (ZamElement *child = ZamNextChild(box, nullptr); child; child = ZamNextSibling(child)) {
    ZamSetAttribute(child, "CURSOR", "HAND");
    ZamSetCallback(child, "CBUTTON_CB", ZAM_CALLBACK(&movable_button));
    ZamSetCallback(child, "CMOTION_CB", ZAM_CALLBACK(&movable_motion));
  }
  ZamSetOwnAttribute(cbox, "CURSOR", "ARROW");
  ZamSetCallback(cbox, "CBUTTON_CB", ZAM_CALLBACK(&movable_button));
  ZamSetCallback(cbox, "CMOTION_CB", ZAM_CALLBACK(&movable_motion));
  ZamSetGlobal("MOUSEHOOK", "ON");
  return cbox;
}

ZamElement *ZamCboxMovable(ZamElement *child, ...) {
  va_list args;
  va_start(args, child);
  std::vector<void *> children = children_of(child, args);
  va_end(args);
  return ZamCboxMovableFromArray(reinterpret_cast<ZamElement **>(children.data()));
}
