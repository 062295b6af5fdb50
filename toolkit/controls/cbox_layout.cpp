/* The absolute-position box without its window: a canvas whose one child,
 * an inner horizontal box, holds the children; each child sits at its
 * "CX", "CY" at its natural size, and the box asks for its own size
 * attributes only. */
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "containers.h"

namespace {

/* The cbox's key among its canvas's records: the inner box, which the
 * canvas owns as its child (so no destructor). */
const char inner_box_key = 0;

ZamGetAttrMethod default_getattr = nullptr;

int limited(long long value) {
  if (value < 0) return 0;
  if (value > CONTAINER_COORDINATE_LIMIT) return CONTAINER_COORDINATE_LIMIT;
  return static_cast<int>(value);
}

ZamElement *cbox_create(ZamClass *, void **parameters) {
  ZamElement *canvas = ZamCanvas(nullptr);
  ZamElement *box = ZamHbox(nullptr);
  if (!canvas || !box) {
    ZamDestroy(canvas);
    ZamDestroy(box);
    return nullptr;
  }
  if (parameters) {
    for (void **child = parameters; *child; ++child) ZamAppend(box, static_cast<ZamElement *>(*child));
  }
  ZamAppend(canvas, box);
  if (ZamSetElementRecord(canvas, &inner_box_key, box, nullptr) != 0) {
    ZamDestroy(canvas);
    return nullptr;
  }
  return canvas;
}

int cbox_set_natural_size(ZamElement *cbox) {
  int width = 0;
  int height = 0;
  ZamReadSizeAttributes(cbox, &width, &height);
  ZamElement *box = cbox_inner_box(cbox);
  if (box) ZamComputeNaturalSize(box);
  /* A negative or absurd size attribute would reach the window system
   * unchanged; the box's own size stays within what it can place. */
  ZamSetNaturalWidth(cbox, limited(width));
  ZamSetNaturalHeight(cbox, limited(height));
  return 0;
}

/* The offered size is ignored: the box keeps the size it asked for. */
int cbox_set_current_size(ZamElement *cbox, int, int) {
  ZamElement *box = cbox_inner_box(cbox);
  for (ZamElement *child = ZamNextChild(box, nullptr); child; child = ZamNextSibling(child))
    ZamComputeCurrentSize(child, ZamGetNaturalWidth(child), ZamGetNaturalHeight(child));
  ZamSetCurrentWidth(cbox, ZamGetNaturalWidth(cbox));
  ZamSetCurrentHeight(cbox, ZamGetNaturalHeight(cbox));
  return 0;
}

int cbox_set_position(ZamElement *cbox, int x, int y) {
  ZamSetX(cbox, x);
  ZamSetY(cbox, y);
  ZamElement *box = cbox_inner_box(cbox);
  for (ZamElement *child = ZamNextChild(box, nullptr); child; child = ZamNextSibling(child)) cbox_place_child(child);
  return 0;
}

char *cbox_getattr(ZamElement *cbox, const char *name) {
  if (name && (std::strcmp(name, "EXPAND") == 0 || std::strcmp(name, "SCROLLBAR") == 0)) return const_cast<char *>("NO");
  if (name && std::strcmp(name, "BGCOLOR") == 0)
    return const_cast<char *>(container_background(cbox, ZamGetInheritedAttribute(cbox, "BGCOLOR")));
  return default_getattr ? default_getattr(cbox, name) : nullptr;
}

}  // namespace

ZamClass *cbox_register(void) {
  ZamClass *element_class = ZamNewClass("cbox", "C");
  if (!element_class) return nullptr;
  default_getattr = reinterpret_cast<ZamGetAttrMethod>(ZamGetClassMethod(element_class, "GETATTR"));
  ZamSetClassMethod(element_class, "CREATE", ZAM_METHOD(&cbox_create));
  ZamSetClassMethod(element_class, "SETNATURALSIZE", ZAM_METHOD(&cbox_set_natural_size));
  ZamSetClassMethod(element_class, "SETCURRENTSIZE", ZAM_METHOD(&cbox_set_current_size));
  ZamSetClassMethod(element_class, "SETPOSITION", ZAM_METHOD(&cbox_set_position));
  ZamSetClassMethod(element_class, "GETATTR", ZAM_METHOD(&cbox_getattr));
  return element_class;
}

ZamElement *cbox_inner_box(ZamElement *cbox) {
  if (!cbox) return nullptr;
  auto *box = static_cast<ZamElement *>(ZamGetElementRecord(cbox, &inner_box_key));
  /* Only while it is still the cbox's own child: a box detached or
   * destroyed by the application is never reached through the key. */
  for (ZamElement *child = ZamNextChild(cbox, nullptr); child; child = ZamNextSibling(child)) {
    if (child == box) return box;
  }
  return nullptr;
}

int is_cbox(ZamElement *element) {
  const char *class_name = ZamGetClassName(element);
  return class_name && std::strcmp(class_name, "cbox") == 0;
}

ZamElement *cbox_enclosing(ZamElement *element) {
  for (ZamElement *parent = ZamGetParent(element); parent; parent = ZamGetParent(parent)) {
    if (is_cbox(parent) && cbox_inner_box(parent)) return parent;
  }
  return nullptr;
}

int cbox_child_coordinate(ZamElement *child, const char *name) {
  /* The child's own value: inherited, the place of a cbox inside another
   * would move every child of the inner one. */
  const char *text = ZamGetOwnAttribute(child, name);
  if (!text) return 0;
  errno = 0;
  char *end = nullptr;
  long long number = std::strtoll(text, &end, 10);
  if (end == text) return 0;
  return limited(number);
}

void cbox_place_child(ZamElement *child) {
  ZamPlace(child, cbox_child_coordinate(child, "CX"), cbox_child_coordinate(child, "CY"));
  ZamApplyGeometry(child);
}

void cbox_drag_position(int x, int y, int width, int height, int box_width, int box_height, int *new_x, int *new_y) {
  long long left = x < 0 ? 0 : x;
  long long top = y < 0 ? 0 : y;
  if (box_width < left + width) left = static_cast<long long>(box_width) - width - 1;
  if (box_height < top + height) top = static_cast<long long>(box_height) - height - 1;
  /* A child wider or taller than its box stays at the near edge. */
  *new_x = limited(left);
  *new_y = limited(top);
}
