/* Buttons are created owner-drawn; until their full look is built they are
 * drawn here as plain push buttons. */
#include "win_attributes.h"

namespace {

/* A push button: raised frame (sunken while pressed), focus rectangle,
 * and its title centred. */
void draw_push_button(const DRAWITEMSTRUCT *item) {
  RECT rect = item->rcItem;
  UINT state = DFCS_BUTTONPUSH;
  if (item->itemState & ODS_SELECTED) state |= DFCS_PUSHED;
  if (item->itemState & ODS_DISABLED) state |= DFCS_INACTIVE;
  DrawFrameControl(item->hDC, &rect, DFC_BUTTON, state);
  char title[512] = "";
  GetWindowTextA(item->hwndItem, title, sizeof title);
  RECT text = rect;
  if (item->itemState & ODS_SELECTED) OffsetRect(&text, 1, 1);
  int mode = SetBkMode(item->hDC, TRANSPARENT);
  COLORREF colour =
      SetTextColor(item->hDC, GetSysColor((item->itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextA(item->hDC, title, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetTextColor(item->hDC, colour);
  SetBkMode(item->hDC, mode);
  if (item->itemState & ODS_FOCUS) {
    InflateRect(&rect, -4, -4);
    DrawFocusRect(item->hDC, &rect);
  }
}

}  // namespace

void draw_item(const DRAWITEMSTRUCT *item) {
  if (!item) return;
  ZamElement *element = element_of_window(item->hwndItem);
  if (!element) return;
  if (element->type_name == type_button) draw_push_button(item);
  if (element->type_name == type_label) draw_label(element, item);
}
