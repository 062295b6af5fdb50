/* Control colours: a control about to paint asks its parent (a dialog or
 * canvas) for its colours, which come from the control's "FGCOLOR" and
 * "BGCOLOR". */
#include "attributes.h"
#include "win_attributes.h"
#include "win_driver.h"

LRESULT control_colours(HWND parent, HDC dc, HWND control, bool *handled) {
  ZamElement *element = element_of_window(control);
  *handled = element != nullptr;
  if (!element) return 0;
  COLORREF colour;
  if (colour_of(element, "FGCOLOR", &colour)) SetTextColor(dc, colour);
  if (!colour_of(element, "BGCOLOR", &colour)) return 0;
  HBRUSH brush = brush_of_rgb(colour);
  if (!brush) return 0;
  SetBkColor(dc, colour);
  /* The brush is shared: its pattern starts at the parent's client corner
   * whatever control paints with it. */
  UnrealizeObject(brush);
  POINT origin = {0, 0};
  ClientToScreen(parent, &origin);
  SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
  return reinterpret_cast<LRESULT>(brush);
}
