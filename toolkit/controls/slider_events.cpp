/* The slider's event handlers: the canvas's mouse, wheel, focus and key
 * callbacks become value changes and the slider's own three callbacks.
 * Each handler calls the application last, or looks the slider up again
 * after a call, because the application may destroy the slider there. */
#include "slider.h"

namespace {

typedef int (*ValueCallback)(ZamElement *element, double value);

/* Calls the slider's callback of that name with its value; the result is
 * of no interest to the slider. */
void call_value_callback(ZamElement *element, const char *name, double value) {
  ZamCallback callback = ZamGetCallback(element, name);
  if (!callback) return;
  reinterpret_cast<ValueCallback>(reinterpret_cast<void (*)(void)>(callback))(element, value);
}

/* The value of a wheel turn or a key press, with the snap rule. */
double snapped(const SliderRecord *r, double value) { return slider_snapped(value, r->min, r->max, r->step); }

}  // namespace

int slider_horizontal_value(SliderRecord *r, int x, int) {
  return slider_value_at(x, r->width, r->min, r->max, &r->value);
}

int slider_vertical_value(SliderRecord *r, int, int y) {
  return slider_value_at(r->height - y - 1, r->height, r->min, r->max, &r->value);
}

int slider_button(ZamElement *element, int button, int pressed, int x, int y, char *) {
  SliderRecord *r = slider_record_of(element);
  if (!r || button != '1' || !r->active) return ZAM_DEFAULT;
  if (pressed) {
    r->position_to_value(r, x, y);
    slider_redraw(element);
    r->pressed = 1;
    call_value_callback(element, "BUTTON_PRESS_CB", r->value);
  } else if (r->pressed) {
    slider_redraw(element);
    r->pressed = 0;
    call_value_callback(element, "BUTTON_RELEASE_CB", r->value);
  }
  return ZAM_DEFAULT;
}

int slider_motion(ZamElement *element, int x, int y, char *status) {
  SliderRecord *r = slider_record_of(element);
  if (!r || !status || status[0] == '\0' || status[1] == '\0' || status[2] != '1') return ZAM_DEFAULT;
  if (!r->pressed || !r->active) return ZAM_DEFAULT;
  r->position_to_value(r, x, y);
  slider_redraw(element);
  call_value_callback(element, "MOUSEMOVE_CB", r->value);
  return ZAM_DEFAULT;
}

int slider_focus(ZamElement *element, int focus) {
  SliderRecord *r = slider_record_of(element);
  if (!r) return ZAM_DEFAULT;
  if (!r->active) return ZAM_IGNORE;
  r->has_focus = focus ? 1 : 0;
  slider_redraw(element);
  return ZAM_DEFAULT;
}

int slider_wheel(ZamElement *element, float delta, int, int, char *) {
  SliderRecord *r = slider_record_of(element);
  if (!r || !r->active) return ZAM_DEFAULT;
  r->value = snapped(r, slider_moved(r->value, r->min, r->max, r->step, delta));
  slider_redraw(element);
  call_value_callback(element, "BUTTON_PRESS_CB", r->value);
  /* The press callback may have destroyed the slider. */
  if (slider_record_of(element) != r) return ZAM_DEFAULT;
  call_value_callback(element, "BUTTON_RELEASE_CB", r->value);
  return ZAM_DEFAULT;
}

int slider_keypress(ZamElement *element, int code, int pressed) {
  SliderRecord *r = slider_record_of(element);
  if (!r || !r->active) return ZAM_DEFAULT;
  SliderKeyMove move = slider_key_move(code);
  if (move == slider_key_none) return ZAM_DEFAULT;
  if (!pressed) {
    r->pressed = 0;
    slider_redraw(element);
    call_value_callback(element, "BUTTON_RELEASE_CB", r->value);
    return ZAM_DEFAULT;
  }
  r->value = snapped(r, slider_key_value(move, r->value, r->min, r->max, r->step, r->page_step));
  slider_redraw(element);
  if (r->pressed) {
    call_value_callback(element, "MOUSEMOVE_CB", r->value);
  } else {
    r->pressed = 1;
    call_value_callback(element, "BUTTON_PRESS_CB", r->value);
  }
  return ZAM_DEFAULT;
}
