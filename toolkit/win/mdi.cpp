/* MDI frames: the commands and queries sent to a frame's MDI client, the
 * walk over its children, and closing them one by one. They act on any
 * element of a dialog whose "_ZAMWIN_MDICLIENT" names the client. */
#include <cstring>

#include "attributes.h"
#include "names.h"
#include "win_attributes.h"
#include "win_driver.h"

namespace {

/* The walk of "MDIACTIVE" and "MDINEXT", shared by all frames. */
HWND walk_active = nullptr;
HWND walk_last = nullptr;

HWND client_window_of(ZamElement *element) {
  if (!element) return nullptr;
  auto client = reinterpret_cast<ZamElement *>(win_kept_inherited(element, "_ZAMWIN_MDICLIENT"));
  return window_of(client);
}

HWND active_child(HWND client) { return reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0)); }

/* The first child of the client that is no icon title (owned) and belongs
 * to an element, with that element. */
HWND first_closable_child(HWND client, ZamElement **element) {
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetWindow(child, GW_OWNER)) continue;
    ZamElement *found = element_of_window(child);
    if (found) {
      *element = found;
      return child;
    }
  }
  return nullptr;
}

/* Asks each child of the client by its "CLOSE_CB" and destroys it, always
 * starting again from the first child. A callback may destroy other
 * children, the client or the frame: the walk holds only windows and looks
 * each one up again after every callback, and ends when the client (or the
 * anchor, the window of the element that asked) is gone. 1 when a child
 * refused (ZAM_IGNORE) or the anchor went away, else 0. */
int close_children(HWND client, HWND anchor, ZamElement *anchor_element) {
  ZamElement *client_element = element_of_window(client);
  for (;;) {
    if (!client_element || element_of_window(client) != client_element) return anchor ? 1 : 0;
    if (anchor && element_of_window(anchor) != anchor_element) return 1;
    ZamElement *child = nullptr;
    HWND window = first_closable_child(client, &child);
    if (!window) return 0;
    int result = call_callback(child, "CLOSE_CB");
    if (result == ZAM_CLOSE) exit_request();
    if (result == ZAM_IGNORE) return 1;
    /* The callback may have destroyed the child itself. */
    if (element_of_window(window) == child) ZamDestroy(child);
  }
}

}  // namespace

void mdi_walk_reset(void) {
  walk_active = nullptr;
  walk_last = nullptr;
}

int close_mdi_children(ZamElement *frame) {
  HWND client = client_window_of(frame);
  if (!client) return 0;
  return close_children(client, window_of(frame), frame);
}

void set_mdi_arrange(ZamElement *element, const char *value) {
  HWND client = client_window_of(element);
  if (!client) return;
  const char *arrange = value ? value : "";
  if (std::strcmp(arrange, "TILEHORIZONTAL") == 0) {
    SendMessageA(client, WM_MDITILE, MDITILE_HORIZONTAL, 0);
  } else if (std::strcmp(arrange, "TILEVERTICAL") == 0) {
    SendMessageA(client, WM_MDITILE, MDITILE_VERTICAL, 0);
  } else if (std::strcmp(arrange, "CASCADE") == 0) {
    SendMessageA(client, WM_MDICASCADE, 0, 0);
  } else {
    SendMessageA(client, WM_MDIICONARRANGE, 0, 0);
  }
}

void set_mdi_activate(ZamElement *element, const char *value) {
  HWND client = client_window_of(element);
  if (!client) return;
  HWND child = window_of(ZamGetHandle(value));
  if (child) {
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    return;
  }
  const bool previous = value && std::strcmp(value, "NEXT") == 0;
  SendMessageA(client, WM_MDINEXT, reinterpret_cast<WPARAM>(active_child(client)), previous ? 1 : 0);
}

/* The element it is set on may be one of the children it destroys, so the
 * walk keeps nothing of it. */
void set_mdi_close_all(ZamElement *element, const char *) {
  HWND client = client_window_of(element);
  if (!client) return;
  close_children(client, nullptr, nullptr);
}

char *get_mdi_active(ZamElement *element) {
  HWND client = client_window_of(element);
  if (!client) return nullptr;
  walk_active = active_child(client);
  walk_last = nullptr;
  return ZamGetName(element_of_window(walk_active));
}

char *get_mdi_next(ZamElement *element) {
  HWND client = client_window_of(element);
  if (!client || !walk_active) return nullptr;
  HWND from = walk_last ? walk_last : walk_active;
  /* A window of the walk destroyed meanwhile ends it. */
  if (!IsWindow(from) || GetParent(from) != client) return nullptr;
  HWND next = GetWindow(from, GW_HWNDNEXT);
  while (next && GetWindow(next, GW_OWNER)) next = GetWindow(next, GW_HWNDNEXT);
  if (!next || next == walk_active) return nullptr;
  ZamElement *next_element = element_of_window(next);
  if (!next_element) return nullptr;
  walk_last = next;
  return ZamGetName(next_element);
}
