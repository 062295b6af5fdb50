/* Labels that show a picture are owner-drawn: the picture, greyed while
 * the label is inactive, placed by "ALIGNMENT" on the label's background. */
#include <cstring>

#include "attributes.h"
#include "element.h"
#include "text.h"
#include "win_attributes.h"

// Paints the background in "BGCOLOR" (button face when unset) and, when "IMAGE" names an image
// element, copies its bitmap to the spot "ALIGNMENT" picks; the bitmap is deleted on every path.
void draw_label(ZamElement *label, const DRAWITEMSTRUCT *item) {
  if (!label || !item || item->CtlType != ODT_STATIC) return;
  COLORREF colour = GetSysColor(COLOR_BTNFACE);
  colour_of(label, "BGCOLOR", &colour);
  HBRUSH brush = brush_of_rgb(colour);
  RECT area = item->rcItem;
  ZamElement *image = ZamGetHandle(ZamGetAttribute(label, "IMAGE"));
  HBITMAP bitmap = nullptr;
  bool greyed = false;
  if (image && image->type_name == type_image) {
    greyed = text_flag(ZamGetAttribute(label, "ACTIVE")) == 0;
    // The inactive flag stays on the image only for this one image_bitmap call.
    if (greyed) env_set_attribute(image, "_ZAMWIN_MAKE_INACTIVE", "1");
    bitmap = image_bitmap(image, item->hDC, label);
    if (greyed) env_set_attribute(image, "_ZAMWIN_MAKE_INACTIVE", nullptr);
  }
  int width = 0, height = 0;
  // Without a bitmap or its size, only the background is painted.
  if (!bitmap || !image_size(image, &width, &height)) {
    if (brush) FillRect(item->hDC, &area, brush);
    if (bitmap) DeleteObject(bitmap);
    return;
  }
  // Other actions, such as a focus change alone, paint nothing.
  if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    const char *alignment = ZamGetAttribute(label, "ALIGNMENT");
    int x = area.left, y = area.top;
    if (alignment && std::strcmp(alignment, "ARIGHT") == 0) {
      // In a 100x40 area, a 30x20 picture lands at x = 70, y = 20, the bottom-right corner.
      x = area.right - width;
      y = area.bottom - height;
    } else if (alignment && std::strcmp(alignment, "ACENTER") == 0) {
      // With the same sizes, centred: (100 - 30) / 2 = 35 and (40 - 20) / 2 = 10.
      x = area.left + (area.right - area.left - width) / 2;
      y = area.top + (area.bottom - area.top - height) / 2;
    }
    /* Around the picture only, so that it does not flicker. */
    int saved = SaveDC(item->hDC);
    ExcludeClipRect(item->hDC, x, y, x + width, y + height);
    if (brush) FillRect(item->hDC, &area, brush);
    // RestoreDC drops the exclusion, so the blit below is not clipped.
    RestoreDC(item->hDC, saved);
    HDC memory = CreateCompatibleDC(item->hDC);
    if (memory) {
      HGDIOBJ previous = SelectObject(memory, bitmap);
      BitBlt(item->hDC, x, y, width, height, memory, 0, 0, SRCCOPY);
      SelectObject(memory, previous);
      DeleteDC(memory);
    }
  }
  DeleteObject(bitmap);
}
