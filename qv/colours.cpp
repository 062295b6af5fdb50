/* Colours: the packed red*65536 + green*256 + blue form, and the active
 * canvas's foreground and background. */
#include "qv_state.h"

long qvForeground(long colour) {
  // Bits above the low 24 are dropped, while -1 passes unchanged.
  if (colour != -1) colour &= 0xFFFFFF;
  return qv_set_attribute(&QvCanvasRecord::foreground, colour, &QvDriverFunctions::foreground);
}

long qvBackground(long colour) {
  if (colour != -1) colour &= 0xFFFFFF;
  return qv_set_attribute(&QvCanvasRecord::background, colour, &QvDriverFunctions::background);
}

long qvEncodeColour(unsigned char red, unsigned char green, unsigned char blue) {
  // Example: red 255, green 128, blue 0 gives 0xFF8000. qvDecodeColour reverses this, ignores
  // higher bits, and skips any null output pointer.
  return (static_cast<long>(red) << 16) | (static_cast<long>(green) << 8) | blue;
}

void qvDecodeColour(long colour, unsigned char *red, unsigned char *green, unsigned char *blue) {
  if (red) *red = static_cast<unsigned char>((colour >> 16) & 0xFF);
  if (green) *green = static_cast<unsigned char>((colour >> 8) & 0xFF);
  if (blue) *blue = static_cast<unsigned char>(colour & 0xFF);
}
