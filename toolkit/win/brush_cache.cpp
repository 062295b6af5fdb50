/* The driver's solid brushes, one per colour, shared by every window that
 * paints with that colour and kept until ZamClose, so that painting creates
 * no GDI objects and the number of brushes stays bounded. */
#include "attributes.h"
#include "win_attributes.h"

namespace {

struct BrushSlot {
  bool used;
  HBRUSH brush;
  COLORREF colour;
};

const int brush_slots = 256;
BrushSlot slots[brush_slots];

}  // namespace

HBRUSH brush_of_rgb(COLORREF colour) {
  for (BrushSlot &slot : slots) {
    if (slot.used && slot.colour == colour) return slot.brush;
  }
  for (BrushSlot &slot : slots) {
    if (slot.used) continue;
    slot.brush = CreateSolidBrush(colour);
    if (!slot.brush) return nullptr;
    slot.used = true;
    slot.colour = colour;
    return slot.brush;
  }
  /* Full: the first slot's brush stands in, whatever its colour. */
  return slots[0].brush;
}

HBRUSH brush_of_color(const char *colour) {
  COLORREF rgb;
  if (!colour_of_text(colour, &rgb)) return nullptr;
  return brush_of_rgb(rgb);
}

void brush_cache_free(void) {
  for (BrushSlot &slot : slots) {
    if (slot.used) DeleteObject(slot.brush);
    slot = BrushSlot{false, nullptr, 0};
  }
}
