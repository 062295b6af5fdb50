/* What the dialog and canvas procedures share: calling callbacks, telling
 * whether a callback destroyed the element in hand, the elements a dialog
 * keeps by pointer, and the wave-output notifications. */
#include "attributes.h"
#include "win_driver.h"

#ifndef MM_WOM_OPEN
#define MM_WOM_OPEN 0x3BB
#define MM_WOM_CLOSE 0x3BC
#define MM_WOM_DONE 0x3BD
#endif

namespace {

typedef int (*WaveOutCallback)(ZamElement *element, int state);

}  // namespace

int call_callback(ZamElement *element, const char *name) {
  ZamCallback callback = get_callback(element, name);
  return callback ? callback(element) : ZAM_DEFAULT;
}

bool element_still_at(HWND window, ZamElement *element) {
  return window && element && element_of_window(window) == element;
}

bool element_in_tree(ZamElement *root, ZamElement *element) {
  if (!root || !element) return false;
  /* Pre-order without recursion, so a tree of any depth fits. */
  ZamElement *current = root;
  for (;;) {
    if (current == element) return true;
    if (current->first_child) {
      current = current->first_child;
      continue;
    }
    while (current != root && !current->next_sibling) current = current->parent;
    if (current == root) return false;
    current = current->next_sibling;
  }
}

ZamElement *element_kept_by(ZamElement *dialog, const char *name) {
  ZamElement *kept = reinterpret_cast<ZamElement *>(win_kept(dialog, name));
  if (!kept) return nullptr;
  /* Destroying an element does not clear the pointers kept to it. */
  if (!element_in_tree(dialog, kept)) {
    win_keep(dialog, name, nullptr);
    return nullptr;
  }
  return kept;
}

void wave_out_notification(ZamElement *element, UINT message) {
  WaveOutCallback callback = callback_of<WaveOutCallback>(element, "WOM_CB");
  if (!callback) return;
  int state = message == MM_WOM_OPEN ? 1 : message == MM_WOM_CLOSE ? -1 : 0;
  dispatch_result(callback(element, state));
}
