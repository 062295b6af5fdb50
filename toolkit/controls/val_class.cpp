/* The class "val": a canvas that draws itself as a value slider. Creation
 * sets up the record and the canvas callbacks; attributes change the
 * record and redraw a mapped slider; destruction frees the canvases, the
 * handle pictures and the record. */
#include <cstdio>
#include <cstring>

#include "slider.h"

namespace {

/* The methods every class gets by default (the driver's), taken from the
 * class before its slots are replaced. */
ZamMapMethod default_map = nullptr;
ZamSetAttrMethod default_setattr = nullptr;
ZamGetAttrMethod default_getattr = nullptr;

void set_form(ZamElement *element, SliderRecord *r, const char *type) {
  if (type && std::strcmp(type, "VERTICAL") == 0) {
    ZamSetOwnAttribute(element, "TYPE", "VERTICAL");
    ZamSetAttribute(element, "RASTERSIZE", "28x124");
    r->draw_routine = slider_draw_vertical;
    r->position_to_value = slider_vertical_value;
  } else {
    ZamSetOwnAttribute(element, "TYPE", "HORIZONTAL");
    ZamSetAttribute(element, "RASTERSIZE", "124x28");
    r->draw_routine = slider_draw_horizontal;
    r->position_to_value = slider_horizontal_value;
  }
}

/* A number attribute: null gives the default; text that is no finite
 * number leaves the field as it was. */
void set_number(double *field, const char *value, double when_null) {
  if (!value) {
    *field = when_null;
    return;
  }
  double number;
  if (slider_parse_number(value, &number)) *field = number;
}

/* A step is a positive fraction of the range: 0, a negative or a malformed
 * step leaves the one in use. */
void set_step(double *field, const char *value, double when_null) {
  double step = *field;
  set_number(&step, value, when_null);
  if (slider_step_usable(step)) *field = step;
}

/* Returns 1 when the attribute is the slider's own. */
int set_slider_attribute(ZamElement *element, SliderRecord *r, const char *name, const char *value) {
  if (std::strcmp(name, "VALUE") == 0) {
    set_number(&r->value, value, 0.0);
    r->value = slider_limit(r->value, r->min, r->max);
  } else if (std::strcmp(name, "MIN") == 0) {
    set_number(&r->min, value, 0.0);
    r->value = slider_limit(r->value, r->min, r->max);
  } else if (std::strcmp(name, "MAX") == 0) {
    set_number(&r->max, value, 1.0);
    r->value = slider_limit(r->value, r->min, r->max);
  } else if (std::strcmp(name, "STEP") == 0) {
    set_step(&r->step, value, 0.01);
  } else if (std::strcmp(name, "PAGESTEP") == 0) {
    set_step(&r->page_step, value, 0.1);
  } else if (std::strcmp(name, "SHOWTICKS") == 0) {
    double ticks = 0.0;
    set_number(&ticks, value, 0.0);
    /* More ticks than pixels draw nothing useful; the bound keeps the loop
     * short. */
    r->tick_count = ticks > 0.0 && ticks < 10000.0 ? static_cast<int>(ticks) : 0;
  } else if (std::strcmp(name, "ACTIVE") == 0) {
    r->active = value && std::strcmp(value, "YES") == 0 ? 1 : 0;
    if (!value) r->active = 1;
  } else if (std::strcmp(name, "TYPE") == 0) {
    set_form(element, r, value);
  } else if (std::strcmp(name, "HANDLER_IMAGE") == 0) {
    handler_image_load(&r->handler, value);
  } else if (std::strcmp(name, "HANDLER_IMAGE_INACTIVE") == 0) {
    handler_image_load(&r->inactive_handler, value);
  } else {
    return 0;
  }
  return 1;
}

ZamElement *val_create(ZamClass *, void **parameters) {
  const char *type = parameters ? static_cast<const char *>(parameters[0]) : nullptr;
  ZamElement *element = ZamCanvas(nullptr);
  if (!element) return nullptr;
  SliderRecord *r = slider_record_attach(element);
  if (!r) {
    ZamDestroy(element);
    return nullptr;
  }
  ZamSetOwnAttribute(element, "EXPAND", "NO");
  ZamSetOwnAttribute(element, "BORDER", "NO");
  ZamSetOwnAttribute(element, "SCROLLBAR", "NO");
  ZamSetCallback(element, "RESIZE_CB", ZAM_CALLBACK(&slider_resize));
  ZamSetCallback(element, "ACTION", ZAM_CALLBACK(&slider_action));
  ZamSetCallback(element, "BUTTON_CB", ZAM_CALLBACK(&slider_button));
  ZamSetCallback(element, "MOTION_CB", ZAM_CALLBACK(&slider_motion));
  ZamSetCallback(element, "FOCUS_CB", ZAM_CALLBACK(&slider_focus));
  ZamSetCallback(element, "WHEEL_CB", ZAM_CALLBACK(&slider_wheel));
  ZamSetCallback(element, "KEYPRESS_CB", ZAM_CALLBACK(&slider_keypress));
  r->max = 1.0;
  r->step = 0.01;
  r->page_step = 0.1;
  r->active = 1;
  set_form(element, r, type);
  return element;
}

int val_map(ZamElement *element, ZamElement *dialog) {
  int result = default_map ? default_map(element, dialog) : 0;
  SliderRecord *r = slider_record_of(element);
  if (!r) return result;
  const char *min = ZamGetInheritedAttribute(element, "MIN");
  double number;
  r->min = 0.0;
  if (min && slider_parse_number(min, &number)) r->min = number;
  if (min) r->value = r->min;
  r->max = 1.0;
  if (slider_parse_number(ZamGetInheritedAttribute(element, "MAX"), &number)) r->max = number;
  r->value = 0.0;
  if (slider_parse_number(ZamGetOwnAttribute(element, "VALUE"), &number)) r->value = number;
  /* A "VALUE" given before the range it lies outside of: the handle stays
   * on the groove. */
  r->value = slider_limit(r->value, r->min, r->max);
  return result;
}

int val_setattr(ZamElement *element, const char *name, const char *value) {
  SliderRecord *r = slider_record_of(element);
  if (r && name) set_slider_attribute(element, r, name, value);
  int result = default_setattr ? default_setattr(element, name, value) : 0;
  /* Private attributes (among them the drawing library's own, set while the
   * slider makes its canvases) never cause a redraw. */
  r = slider_record_of(element);
  if (r && name && name[0] != '_' && default_getattr && default_getattr(element, "WID")) slider_redraw(element);
  return result;
}

char *val_getattr(ZamElement *element, const char *name) {
  SliderRecord *r = slider_record_of(element);
  if (r && name && std::strcmp(name, "VALUE") == 0) {
    /* One buffer for all sliders; "%f" of the largest double needs 317. */
    static char value_text[400];
    std::snprintf(value_text, sizeof value_text, "%f", r->value);
    return value_text;
  }
  return default_getattr ? default_getattr(element, name) : nullptr;
}

}  // namespace

void val_register(void) {
  ZamClass *element_class = ZamNewClass("val", "s");
  if (!element_class) return;
  default_map = reinterpret_cast<ZamMapMethod>(ZamGetClassMethod(element_class, "MAP"));
  default_setattr = reinterpret_cast<ZamSetAttrMethod>(ZamGetClassMethod(element_class, "SETATTR"));
  default_getattr = reinterpret_cast<ZamGetAttrMethod>(ZamGetClassMethod(element_class, "GETATTR"));
  ZamSetClassMethod(element_class, "CREATE", ZAM_METHOD(&val_create));
  ZamSetClassMethod(element_class, "MAP", ZAM_METHOD(&val_map));
  ZamSetClassMethod(element_class, "SETATTR", ZAM_METHOD(&val_setattr));
  ZamSetClassMethod(element_class, "GETATTR", ZAM_METHOD(&val_getattr));
}
