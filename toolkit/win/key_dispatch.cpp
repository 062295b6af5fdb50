/* Key callbacks: a key code goes to the element's callback named after the
 * key, or its "K_ANY", and up the tree while a callback answers
 * ZAM_CONTINUE. Every key press of the toolkit's thread reaches this through
 * one message hook, before the dialog manager sees it. */
#include "element.h"
#include "names.h"
#include "win_driver.h"

namespace {

HHOOK keyboard_hook = nullptr;
bool hook_suspended = false;

typedef int (*KeyCallback)(ZamElement *element, int code);

/* Labels, frames, menu items and radios take no keys of their own. */
bool takes_keys(const ZamElement *element) {
  const char *type = element->type_name;
  return type != type_label && type != type_frame && type != type_item && type != type_radio;
}

LRESULT CALLBACK keyboard_hook_procedure(int code, WPARAM removal, LPARAM lparam) {
  MSG *message = reinterpret_cast<MSG *>(lparam);
  /* A message only looked at (PM_NOREMOVE) comes back later for good: it
   * is handled once, when it is taken from the queue. */
  if (hook_suspended || code < 0 || removal != PM_REMOVE || !message || !message->hwnd)
    return CallNextHookEx(keyboard_hook, code, removal, lparam);
  if (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) {
    ZamElement *element = element_of_window(message->hwnd);
    if (element) {
      /* Canvases and texts see Enter and Esc before the dialog manager
       * turns them into the default buttons' actions. */
      if ((element->type_name == type_canvas || element->type_name == type_text) &&
          (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE))
        SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
      if (element_still_at(message->hwnd, element) && takes_keys(element) &&
          handle_key(element, message->wParam) == ZAM_CLOSE)
        exit_request();
    }
  }
  return CallNextHookEx(keyboard_hook, code, removal, lparam);
}

}  // namespace

int dispatch_key(ZamElement *element, int code) {
  const char *name = key_name(code);
  for (ZamElement *e = element; e;) {
    ZamElement *parent = e->parent; /* read before a callback can destroy e */
    ZamCallback callback = name ? get_callback(e, name) : nullptr;
    if (!callback) callback = get_callback(e, "K_ANY");
    if (callback) {
      int result = reinterpret_cast<KeyCallback>(reinterpret_cast<void (*)(void)>(callback))(e, code);
      if (result != ZAM_CONTINUE) return result;
    }
    e = parent;
  }
  return 0;
}

int handle_key(ZamElement *element, WPARAM virtual_key) {
  int code = key_code(virtual_key);
  return code ? dispatch_key(element, code) : 0;
}

void keyboard_hook_install(void) {
  if (!keyboard_hook)
    keyboard_hook = SetWindowsHookExA(WH_GETMESSAGE, keyboard_hook_procedure, nullptr, GetCurrentThreadId());
  hook_suspended = false;
}

void keyboard_hook_remove(void) {
  if (keyboard_hook) UnhookWindowsHookEx(keyboard_hook);
  keyboard_hook = nullptr;
}

bool keyboard_hook_suspend(bool suspend) {
  bool previous = hook_suspended;
  hook_suspended = suspend;
  return previous;
}

int ZamSuspendKeyHandling(int suspend) { return keyboard_hook_suspend(suspend != 0) ? 1 : 0; }
