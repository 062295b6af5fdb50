/* The split box on Windows: the child and the handle live inside the box's
 * canvas window; pressing the handle and moving the pointer asks for a new
 * size and lays the dialog out again. */
#include <windows.h>

#include <cstdio>
#include <string>

#include "containers.h"
#include "zam_controls.h"
#include "zam_win.h"

namespace {

// The class's default mapping, saved by sbox_open before sbox_map replaces it; sbox_map still maps
// the canvas window through it, without a border.
ZamMapMethod default_map = nullptr;

/* The record whose handle the element is, else null. */
SboxRecord *handle_record(ZamElement *element) {
  // sbox_record_of walks up to the nearest split box, so anything inside the box would find a
  // record; comparing with record->handle limits these events to the handle itself.
  SboxRecord *record = sbox_record_of(element);
  return record && record->handle == element ? record : nullptr;
}

bool read_pointer(int *x, int *y) {
  const char *position = ZamGetGlobal("CURSORPOS");
  // The screen position is read from the global "CURSORPOS" as "XxY"; when it is absent or not two
  // numbers, callers do nothing.
  return position && std::sscanf(position, "%dx%d", x, y) == 2;
}

int sbox_map(ZamElement *container, ZamElement *dialog) {
  int result = container_map_without_border(container, dialog, default_map);
  SboxRecord *record = sbox_record_of(container);
  // The child box and handle go inside the box's own window only when this element is the record's
  // container and the default mapping produced a native handle.
  if (record && record->container == container && ZamGetNativeHandle(container)) {
    ZamMapInside(record->child_box, container);
    ZamMapInside(record->handle, container);
  }
  return result;
}

void drag_step(SboxRecord *record) {
  const SboxDrag &drag = sbox_drag();
  int x = 0;
  int y = 0;
  if (!read_pointer(&x, &y)) return;
  // The offset is measured from where the button went down, not from the last motion; with a press
  // width of 120 and the pointer moved from 300 to 340, the width asked for is 160.
  long long dx = static_cast<long long>(x) - drag.press_x;
  long long dy = static_cast<long long>(y) - drag.press_y;
  if (sbox_drag_size(record, drag.press_width, drag.press_height, dx, dy)) ZamRelayout(record->container);
}

int handle_motion(ZamElement *element, int, int, char *) {
  SboxRecord *record = handle_record(element);
  if (!record) return ZAM_IGNORE;
  SboxDrag &drag = sbox_drag();
  // With no drag running, moving over a handle shows the resize cursor; the handle's first own
  // "CURSOR" (or its absence) is kept in the record once.
  if (!drag.handle) {
    const char *cursor = sbox_horizontal(record) ? "RESIZE_W" : "RESIZE_N";
    const char *current = ZamGetOwnAttribute(element, "CURSOR");
    if (!record->cursor_saved) {
      record->cursor_saved = true;
      record->saved_cursor_absent = current == nullptr;
      record->saved_cursor = current ? current : "";
    }
    if (!current || std::string(current) != cursor) ZamSetAttribute(element, "CURSOR", cursor);
  } else if (drag.handle == element) {
    drag_step(record);
  }
  return ZAM_DEFAULT;
}

int handle_button(ZamElement *element, int, int pressed, int, int, char *) {
  SboxRecord *record = handle_record(element);
  if (!record) return ZAM_IGNORE;
  SboxDrag &drag = sbox_drag();
  // A press starts a drag only when none runs, since one drag serves the whole toolkit; an
  // unreadable pointer starts none.
  if (pressed && !drag.handle) {
    int x = 0;
    int y = 0;
    if (!read_pointer(&x, &y)) return ZAM_DEFAULT;
    drag.handle = element;
    drag.press_x = x;
    drag.press_y = y;
    drag.press_width = record->width;
    drag.press_height = record->height;
    HWND window = static_cast<HWND>(ZamGetNativeHandle(element));
    // Capturing the mouse keeps motion events arriving while the pointer leaves the 5-pixel strip.
    if (window) SetCapture(window);
  } else if (!pressed && drag.handle) {
    drag.handle = nullptr;
  }
  return ZAM_DEFAULT;
}

int handle_focus(ZamElement *element, int focus) {
  if (!handle_record(element)) return ZAM_IGNORE;
  SboxDrag &drag = sbox_drag();
  // Losing focus ends a running drag and releases the mouse capture.
  if (!focus && drag.handle) {
    ReleaseCapture();
    drag.handle = nullptr;
  }
  return ZAM_DEFAULT;
}

}  // namespace

void sbox_open(void) {
  SboxHandleCallbacks callbacks = {ZAM_CALLBACK(&handle_button), ZAM_CALLBACK(&handle_motion),
                                   ZAM_CALLBACK(&handle_focus)};
  ZamClass *element_class = sbox_register(&callbacks);
  if (!element_class) return;
  // Fetched before it is replaced, so sbox_map reaches the class's own mapping.
  default_map = reinterpret_cast<ZamMapMethod>(ZamGetClassMethod(element_class, "MAP"));
  ZamSetClassMethod(element_class, "MAP", ZAM_METHOD(&sbox_map));
}

ZamElement *ZamSbox(ZamElement *child) { return ZamCreate("sbox", child, nullptr); }
