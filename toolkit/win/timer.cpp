/* System timers of the timer class: one hidden, disabled window receives the
 * WM_TIMER messages of every running timer; identifier n is slot n - 1. */
#include "timer.h"

#include "win_driver.h"

// Null until driver_open_timer creates the window and again after driver_close_timer, so starting
// or stopping a timer before opening or after closing does nothing.
HWND timer_window = nullptr;

namespace {

// The button class's own window procedure, returned when the window is subclassed; every message
// that is not a tick of this window goes on to it.
WNDPROC timer_button_procedure = nullptr;

LRESULT CALLBACK timer_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER && window == timer_window) {
    // Only identifiers 1 to TIMER_SLOTS reach timer_fire; a tick with any other identifier is
    // swallowed without being dispatched.
    if (wparam >= 1 && wparam <= TIMER_SLOTS) dispatch_result(timer_fire(static_cast<int>(wparam)));
    return 0;
  }
  // DefWindowProcA is the fallback only while no previous procedure is known, as during the
  // messages sent while the window is being created.
  if (timer_button_procedure) return CallWindowProcA(timer_button_procedure, window, message, wparam, lparam);
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

void driver_open_timer(void) {
  // Opening twice keeps the first window and its running timers.
  if (timer_window) return;
  timer_window = CreateWindowExA(0, "BUTTON", "dummy", WS_DISABLED, 0, 0, 0, 0, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  if (!timer_window) return;
  // SetWindowLongPtrA returns the replaced procedure, kept so that timer_procedure can pass the
  // other messages on.
  timer_button_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(timer_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&timer_procedure)));
}

void driver_close_timer(void) {
  if (!timer_window) return;
  /* Running system timers die with their window. */
  DestroyWindow(timer_window);
  timer_window = nullptr;
  timer_button_procedure = nullptr;
}

void driver_timer_start(int identifier, int period) {
  if (!timer_window || identifier < 1 || identifier > TIMER_SLOTS) return;
  // With a null callback each tick arrives as WM_TIMER at timer_window; starting an identifier
  // that is already running resets it with the new period.
  SetTimer(timer_window, static_cast<UINT_PTR>(identifier), static_cast<UINT>(period), nullptr);
}

void driver_timer_stop(int identifier) {
  if (!timer_window || identifier < 1 || identifier > TIMER_SLOTS) return;
  KillTimer(timer_window, static_cast<UINT_PTR>(identifier));
}
