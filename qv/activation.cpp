/* The active canvas: activation, its size, its driver attributes and the
 * y conversion for callers that draw on the native surface themselves. */
#include <cstring>

#include "qv_state.h"

// The canvas that every drawing and attribute call works on. It is null when no canvas is active,
// when the last activation failed, or after qvKillCanvas killed the active canvas.
QvCanvasRecord *qv_active = nullptr;

// Activating the canvas that is already active calls only the driver's update, if there is one,
// instead of a deactivate and activate pair. Switching canvases deactivates the old one first, so
// a dead handle leaves no canvas active. A driver result of -1 on either path also leaves none
// active and returns -1.
int qvActivate(QvCanvas *handle) {
  int result;
  if (qv_active && handle && qv_active->handle == handle) {
    result = qv_active->functions.update ? qv_active->functions.update() : 0;
  } else {
    if (qv_active) qv_active->functions.deactivate();
    qv_active = nullptr;
    if (!qv_canvas_alive(handle)) return -1;
    qv_active = handle->record;
    result = qv_active->functions.activate(qv_active->driver_canvas);
  }
  if (result == -1) {
    qv_active = nullptr;
    return -1;
  }
  return 0;
}

QvCanvas *qvActiveCanvas(void) { return qv_active ? qv_active->handle : nullptr; }

void qvGetCanvasSize(int *width, int *height, double *width_mm, double *height_mm) {
  if (!qv_active) return;
  if (width) *width = qv_active->width;
  if (height) *height = qv_active->height;
  if (width_mm) *width_mm = qv_active->width_mm;
  if (height_mm) *height_mm = qv_active->height_mm;
}

// Registering a name that is already present replaces its set and get functions instead of adding
// a second entry.
void qv_register_attribute(QvCanvasRecord *canvas, const char *name, QvAttributeSet set, QvAttributeGet get) {
  if (!canvas || !name) return;
  for (QvDriverAttribute &attribute : canvas->attributes) {
    if (attribute.name == name) {
      attribute.set = set;
      attribute.get = get;
      return;
    }
  }
  canvas->attributes.push_back({name, set, get});
}

// Returns null when no canvas is active, when the name is unknown, or when the attribute has no
// getter.
char *qvGetAttribute(const char *name) {
  if (!qv_active || !name) return nullptr;
  for (const QvDriverAttribute &attribute : qv_active->attributes) {
    if (attribute.name == name) return attribute.get ? attribute.get(qv_active) : nullptr;
  }
  return nullptr;
}

void qvUpdateYAxis(int *y) {
  if (!qv_active || !y || !qv_active->invert_y) return;
  // Computed in long long so the subtraction cannot overflow first. Example: with height 100, y 10
  // becomes 89, and with an origin whose oy is 5 it becomes 79.
  long long converted = static_cast<long long>(qv_active->height) - *y - 1;
  if (qv_active->use_origin) converted -= 2LL * qv_active->oy;
  /* Beyond the int range the result would wrap; keep it at the edge. */
  if (converted > 2147483647LL) converted = 2147483647LL;
  if (converted < -2147483647LL - 1) converted = -2147483647LL - 1;
  *y = static_cast<int>(converted);
}
