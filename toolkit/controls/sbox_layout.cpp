/* The split box without its window: a canvas holding an overlay box with
 * the child and a 5-pixel handle canvas on the side named by "DIRECTION".
 * The box asks for the child's natural size plus the handle, or for the
 * larger size a drag of the handle requested. */
#include <cstdio>
#include <cstring>

#include "containers.h"

namespace {

/* The split box's key among the container's records. */
const char record_key = 0;

// Saved by sbox_register before its own SETATTR and GETATTR replace them; attributes these methods
// do not handle go on to them.
ZamSetAttrMethod default_setattr = nullptr;
ZamGetAttrMethod default_getattr = nullptr;
// Copied in sbox_register and attached to each new handle by set_handle_look; a null member leaves
// that event unset.
SboxHandleCallbacks handle_callbacks = {nullptr, nullptr, nullptr};
// Never reset, so each box's child gets its own handle name, "__sbox__1", "__sbox__2" and so on.
int name_counter = 1;

long long larger(long long a, long long b) { return a > b ? a : b; }

/* Sizes asked for stay within what the window system can take. */
int limited(long long value) {
  if (value > CONTAINER_COORDINATE_LIMIT) return CONTAINER_COORDINATE_LIMIT;
  if (value < -1) return -1;
  return static_cast<int>(value);
}

int at_least_zero(long long value) { return value < 0 ? 0 : static_cast<int>(value); }

SboxRecord *own_record(ZamElement *container) {
  // Only a record on the container itself and naming it as its container counts; ancestors are not
  // searched here.
  auto *record = static_cast<SboxRecord *>(ZamGetElementRecord(container, &record_key));
  return record && record->container == container ? record : nullptr;
}

/* Runs when the container is destroyed, after its children: a drag of its
 * handle ends with it. */
void free_record(ZamElement *, void *data) {
  auto *record = static_cast<SboxRecord *>(data);
  SboxDrag &drag = sbox_drag();
  // Clearing the global drag keeps later handle events from comparing against a handle that is
  // gone.
  if (drag.handle == record->handle) drag.handle = nullptr;
  delete record;
}

void set_handle_look(ZamElement *handle) {
  ZamSetAttribute(handle, "BORDER", "YES");
  ZamSetAttribute(handle, "EXPAND", "NO");
  // A grey, bordered strip; "EXPAND" "NO" keeps the layout from stretching it.
  ZamSetAttribute(handle, "BGCOLOR", "200 200 200");
  if (handle_callbacks.button) ZamSetCallback(handle, "BUTTON_CB", handle_callbacks.button);
  if (handle_callbacks.focus) ZamSetCallback(handle, "FOCUS_CB", handle_callbacks.focus);
  if (handle_callbacks.motion) ZamSetCallback(handle, "MOTION_CB", handle_callbacks.motion);
}

ZamElement *sbox_create(ZamClass *, void **parameters) {
  // Only the first parameter becomes the shown child; a null list gives a box with an empty
  // overlay.
  ZamElement *child = parameters ? static_cast<ZamElement *>(parameters[0]) : nullptr;
  auto *record = new SboxRecord();
  record->child_box = ZamZbox(child, nullptr);
  record->container = ZamCanvas(nullptr);
  record->handle = ZamCanvas(nullptr);
  if (!record->child_box || !record->container || !record->handle) {
    ZamDestroy(record->child_box);
    ZamDestroy(record->container);
    ZamDestroy(record->handle);
    delete record;
    return nullptr;
  }
  /* Further children would otherwise be lost; the overlay box shows the
   * first one only. */
  for (void **more = parameters && child ? parameters + 1 : nullptr; more && *more; ++more)
    ZamAppend(record->child_box, static_cast<ZamElement *>(*more));
  // -1 means no size requested yet, so the first natural-size pass uses the minimum.
  record->width = -1;
  record->height = -1;
  // East by default: the handle is on the right.
  record->direction = SBOX_EAST;
  if (child) {
    char name[32];
    // The child gets a handle name unique to this box, and the overlay box's "VALUE" refers to it
    // by that name.
    std::snprintf(name, sizeof name, "__sbox__%d", name_counter++);
    ZamSetHandle(name, child);
    ZamStoreAttribute(record->child_box, "VALUE", name);
  }
  ZamAppend(record->container, record->child_box);
  ZamAppend(record->container, record->handle);
  set_handle_look(record->handle);
  // free_record is the record's destructor. If storing fails, destroying the container takes the
  // appended child box and handle with it.
  if (ZamSetElementRecord(record->container, &record_key, record, free_record) != 0) {
    ZamDestroy(record->container);
    delete record;
    return nullptr;
  }
  return record->container;
}

// An east box with a child of natural size 100x40 has a minimum of 105x40; with no request it asks
// for 105x40, and a request of 200 wide gives 200x40 with a 195x40 child box.
int sbox_set_natural_size(ZamElement *container) {
  SboxRecord *record = own_record(container);
  if (!record) return 0;
  ZamComputeNaturalSize(record->child_box);
  ZamSetNaturalWidth(record->handle, SBOX_HANDLE_SIZE);
  ZamSetNaturalHeight(record->handle, SBOX_HANDLE_SIZE);
  const bool horizontal = sbox_horizontal(record);
  long long child_width = ZamGetNaturalWidth(record->child_box);
  long long child_height = ZamGetNaturalHeight(record->child_box);
  record->minimum_width = limited(child_width + (horizontal ? SBOX_HANDLE_SIZE : 0));
  record->minimum_height = limited(child_height + (horizontal ? 0 : SBOX_HANDLE_SIZE));
  int width = horizontal ? limited(larger(record->width, record->minimum_width)) : record->minimum_width;
  int height = horizontal ? record->minimum_height : limited(larger(record->height, record->minimum_height));
  // Written back, so after this pass the request is never -1 and never below the minimum, and a
  // drag starts from a real size.
  record->width = width;
  record->height = height;
  ZamSetNaturalWidth(record->handle, horizontal ? SBOX_HANDLE_SIZE : width);
  ZamSetNaturalHeight(record->handle, horizontal ? height : SBOX_HANDLE_SIZE);
  ZamSetNaturalWidth(record->child_box, at_least_zero(width - (horizontal ? SBOX_HANDLE_SIZE : 0)));
  ZamSetNaturalHeight(record->child_box, at_least_zero(height - (horizontal ? 0 : SBOX_HANDLE_SIZE)));
  ZamSetNaturalWidth(container, width);
  ZamSetNaturalHeight(container, height);
  return 0;
}

int sbox_set_current_size(ZamElement *container, int width, int height) {
  SboxRecord *record = own_record(container);
  if (!record) return 0;
  const bool horizontal = sbox_horizontal(record);
  // On the split axis the offered size is replaced by the requested one, and the other axis takes
  // the offer: an east box of width 105 offered 300x80 becomes 105x80 with a 100x80 child.
  if (horizontal) {
    width = record->width;
  } else {
    height = record->height;
  }
  sbox_set_size(record, width, height);
  ZamSetCurrentWidth(container, width);
  ZamSetCurrentHeight(container, height);
  ZamComputeCurrentSize(record->child_box, record->child_width, record->child_height);
  ZamSetCurrentWidth(record->handle, horizontal ? SBOX_HANDLE_SIZE : width);
  // The handle spans the whole box across the split axis.
  ZamSetCurrentHeight(record->handle, horizontal ? height : SBOX_HANDLE_SIZE);
  return 0;
}

/* Positions inside the box are relative to its own window. */
int sbox_set_position(ZamElement *container, int x, int y) {
  ZamSetX(container, x);
  ZamSetY(container, y);
  SboxRecord *record = own_record(container);
  if (!record) return 0;
  // The handle sits at the far edge for east or south and at 0 otherwise; an east box 105 wide
  // puts it at x 100, and at_least_zero covers widths under 5.
  int handle_x = record->direction == SBOX_EAST ? record->width - SBOX_HANDLE_SIZE : 0;
  int handle_y = record->direction == SBOX_SOUTH ? record->height - SBOX_HANDLE_SIZE : 0;
  ZamPlace(record->handle, at_least_zero(handle_x), at_least_zero(handle_y));
  ZamApplyGeometry(record->handle);
  // child_x and child_y come from sbox_set_size, so this relies on SETCURRENTSIZE having run
  // first.
  ZamPlace(record->child_box, record->child_x, record->child_y);
  ZamApplyGeometry(record->child_box);
  return 0;
}

/* The requested size from a size text, -1 for a half not read. */
void read_request(SboxRecord *record, const char *value) {
  int width = -1;
  int height = -1;
  // "200x" reads the width only and leaves the height at -1; a null value leaves both at -1,
  // meaning no request.
  if (value) std::sscanf(value, "%dx%d", &width, &height);
  record->width = limited(width);
  record->height = limited(height);
}

int sbox_setattr(ZamElement *container, const char *name, const char *value) {
  SboxRecord *record = own_record(container);
  if (!record || !name) return default_setattr ? default_setattr(container, name, value) : 0;
  const bool mapped = ZamGetNativeHandle(container) != nullptr;
  if (std::strcmp(name, "DIRECTION") == 0) {
    static const struct {
      const char *name;
      int direction;
    } directions[] = {{"NORTH", SBOX_NORTH}, {"SOUTH", SBOX_SOUTH}, {"WEST", SBOX_WEST}, {"EAST", SBOX_EAST}};
    for (const auto &entry : directions) {
      // An unknown or null value leaves the direction as it was, and no relayout follows.
      if (value && std::strcmp(value, entry.name) == 0) record->direction = entry.direction;
    }
  } else if (std::strcmp(name, "COLOR") == 0) {
    /* A copy: the value may be a stored string that a later setting frees. */
    ZamStoreAttribute(record->handle, "BGCOLOR", value);
  } else if (std::strcmp(name, "RASTERSIZE") == 0) {
    // Before the box has a window the request is reset to none rather than read.
    read_request(record, mapped ? value : nullptr);
    if (mapped && value) ZamRelayout(container);
  } else if (std::strcmp(name, "SIZE") == 0) {
    // Before mapping "SIZE" is ignored and not stored.
    if (!mapped) return 0;
    /* As on a dialog, the newer size attribute replaces the other. */
    ZamSetOwnAttribute(container, "RASTERSIZE", nullptr);
    int width = 0;
    int height = 0;
    ZamReadSizeAttributes(container, &width, &height);
    // The request takes what ZamReadSizeAttributes reports for the container, clamped as any
    // request.
    record->width = limited(width);
    record->height = limited(height);
    ZamRelayout(container);
  } else {
    return default_setattr ? default_setattr(container, name, value) : 0;
  }
  return 0;
}

char *sbox_getattr(ZamElement *container, const char *name) {
  if (name) {
    if (std::strcmp(name, "EXPAND") == 0 || std::strcmp(name, "SCROLLBAR") == 0) return const_cast<char *>("NO");
    if (std::strcmp(name, "GAP") == 0) return const_cast<char *>("0");
    if (std::strcmp(name, "MARGIN") == 0) return const_cast<char *>("0x0");
    // The inherited value is passed in, so container_background does not call this method again.
    if (std::strcmp(name, "BGCOLOR") == 0)
      return const_cast<char *>(container_background(container, ZamGetInheritedAttribute(container, "BGCOLOR")));
  }
  return default_getattr ? default_getattr(container, name) : nullptr;
}

}  // namespace

SboxDrag &sbox_drag(void) {
  // One drag for every split box, kept in a function-local static.
  static SboxDrag drag = {nullptr, 0, 0, 0, 0};
  return drag;
}

ZamClass *sbox_register(const SboxHandleCallbacks *callbacks) {
  ZamClass *element_class = ZamNewClass("sbox", "C");
  if (!element_class) return nullptr;
  // Copied, so the caller may pass a temporary, as sbox_open passes a local.
  handle_callbacks = callbacks ? *callbacks : SboxHandleCallbacks{nullptr, nullptr, nullptr};
  // Fetched before CREATE and the rest replace them, so unhandled attributes still reach the
  // defaults.
  default_setattr = reinterpret_cast<ZamSetAttrMethod>(ZamGetClassMethod(element_class, "SETATTR"));
  default_getattr = reinterpret_cast<ZamGetAttrMethod>(ZamGetClassMethod(element_class, "GETATTR"));
  ZamSetClassMethod(element_class, "CREATE", ZAM_METHOD(&sbox_create));
  ZamSetClassMethod(element_class, "SETNATURALSIZE", ZAM_METHOD(&sbox_set_natural_size));
  ZamSetClassMethod(element_class, "SETCURRENTSIZE", ZAM_METHOD(&sbox_set_current_size));
  ZamSetClassMethod(element_class, "SETPOSITION", ZAM_METHOD(&sbox_set_position));
  ZamSetClassMethod(element_class, "SETATTR", ZAM_METHOD(&sbox_setattr));
  ZamSetClassMethod(element_class, "GETATTR", ZAM_METHOD(&sbox_getattr));
  return element_class;
}

SboxRecord *sbox_record_of(ZamElement *element) {
  /* The nearest split box among the element and its ancestors. */
  if (!ZamIsElementAlive(element)) return nullptr;
  for (ZamElement *e = element; e; e = ZamGetParent(e)) {
    // The element is checked before its parents, so the first record found belongs to the
    // innermost split box.
    if (auto *record = static_cast<SboxRecord *>(ZamGetElementRecord(e, &record_key))) return record;
  }
  return nullptr;
}

bool sbox_horizontal(const SboxRecord *record) {
  return record->direction == SBOX_WEST || record->direction == SBOX_EAST;
}

void sbox_set_size(SboxRecord *record, int width, int height) {
  record->width = width;
  record->height = height;
  const bool horizontal = sbox_horizontal(record);
  record->child_width = at_least_zero(static_cast<long long>(width) - (horizontal ? SBOX_HANDLE_SIZE : 0));
  record->child_height = at_least_zero(static_cast<long long>(height) - (horizontal ? 0 : SBOX_HANDLE_SIZE));
  // Only west and north move the child past the handle: a west box of 105x40 gives a 100x40 child
  // at (5, 0).
  record->child_x = record->direction == SBOX_WEST ? SBOX_HANDLE_SIZE : 0;
  record->child_y = record->direction == SBOX_NORTH ? SBOX_HANDLE_SIZE : 0;
}

bool sbox_drag_size(SboxRecord *record, int press_width, int press_height, long long dx, long long dy) {
  // Dragging west or north grows the box, so the pointer's movement counts with the opposite sign
  // on that axis.
  if (record->direction == SBOX_WEST) dx = -dx;
  if (record->direction == SBOX_NORTH) dy = -dy;
  if (sbox_horizontal(record)) {
    long long wanted = static_cast<long long>(press_width) + dx;
    if (wanted == record->width) return false;
    /* Never below the child's natural size plus the handle, never beyond
     * what a window can measure. */
    int width = limited(
        larger(wanted < CONTAINER_COORDINATE_LIMIT ? wanted : CONTAINER_COORDINATE_LIMIT, record->minimum_width));
    // Clamping can leave the size unchanged, as when the box is already at its minimum and the
    // drag goes further inward; then no relayout is needed.
    if (width == record->width) return false;
    sbox_set_size(record, width, record->height);
  } else {
    long long wanted = static_cast<long long>(press_height) + dy;
    if (wanted == record->height) return false;
    int height = limited(
        larger(wanted < CONTAINER_COORDINATE_LIMIT ? wanted : CONTAINER_COORDINATE_LIMIT, record->minimum_height));
    if (height == record->height) return false;
    sbox_set_size(record, record->width, height);
  }
  return true;
}
