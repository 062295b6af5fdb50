/* The message step and the three public loops built on it, the idle
 * callback and the exit request. */
#include "text.h"
#include "win_driver.h"

HINSTANCE win_instance = nullptr;
int visible_dialog_count = 0;
int visual_styles_flag = 0;

namespace {

ZamCallback idle_function = nullptr;
int hook_flag = 0;

int call_idle(void) {
  /* Registered as a ZamCallback, called with no arguments. */
  auto function = reinterpret_cast<int (*)(void)>(reinterpret_cast<void (*)(void)>(idle_function));
  return function();
}

bool lock_loop(void) {
  const char *lock = ZamGetGlobal("LOCKLOOP");
  return text_is_yes(lock);
}

bool has_dialog_prefix(const char *class_name) {
  return (class_name[0] == 'Z' || class_name[0] == 'z') && (class_name[1] == 'A' || class_name[1] == 'a') &&
         (class_name[2] == 'M' || class_name[2] == 'm');
}

/* Keyboard navigation of the toolkit's dialogs: messages of a dialog window
 * or of its direct children go through IsDialogMessageA. */
bool pre_translate(MSG *message) {
  HWND window = message->hwnd;
  if (!window) return false;
  HWND parent = GetParent(window);
  char own_class[32] = "";
  char parent_class[32] = "";
  GetClassNameA(window, own_class, 31);
  if (parent) GetClassNameA(parent, parent_class, 31);
  if (!has_dialog_prefix(own_class) && !has_dialog_prefix(parent_class)) return false;
  HWND dialog = parent ? parent : window;
  if (!IsWindow(dialog)) return false;
  return IsDialogMessageA(dialog, message) != 0;
}

}  // namespace

int mouse_hook_flag(int value) {
  int previous = hook_flag;
  if (value != -1) hook_flag = value ? 1 : 0;
  return previous;
}

void exit_request(void) { PostQuitMessage(0); }

int dispatch_result(int result) {
  if (result == ZAM_CLOSE) exit_request();
  return result;
}

void driver_set_idle_function(ZamCallback function) { idle_function = function; }

ZamStepResult driver_message_step(ZamStepMode mode) {
  MSG message;
  if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (hook_flag && mouse_hook(&message)) return STEP_HANDLED;
    if (message.message == WM_QUIT) return STEP_END_LOOP;
  } else {
    /* With no dialog visible the loop ends, unless "LOCKLOOP" holds it
     * open; then it goes on like a loop with a visible dialog (idle
     * callback, or a wait), so it neither spins nor makes ZamFlush run
     * forever on an empty queue. */
    if (visible_dialog_count == 0 && !lock_loop()) return STEP_END_LOOP;
    if (idle_function) return call_idle() == ZAM_CLOSE ? STEP_END_LOOP : STEP_IDLE_CALLED;
    if (mode == STEP_NO_WAIT) return STEP_QUEUE_EMPTY;
    if (mode == STEP_NO_WAIT_BUSY) return STEP_HANDLED;
    BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) return STEP_END_LOOP;
    if (hook_flag && mouse_hook(&message)) return STEP_HANDLED;
  }
  if (pre_translate(&message)) return STEP_HANDLED;
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return STEP_HANDLED;
}
