/* The logical palette of a colour-index GL canvas and its entries. */

#include "gl_canvas.h"
#include "zam_gl.h"

namespace {

/* A component 0 to 1 as a palette byte; outside values and NaN are held to
 * the range so the conversion stays defined. */
BYTE palette_byte(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<BYTE>(255.0f * value);
}

/* Index pixels address at most 256 palette entries in GDI; wider colour
 * counts (a format with more colour bits than asked for) must not turn
 * into a shift past the word. */
UINT palette_size(int colour_bits) {
  if (colour_bits < 1) return 1;
  if (colour_bits > 8) return 256;
  return 1u << colour_bits;
}

}  // namespace

HPALETTE gl_create_palette(HDC dc, int colour_bits) {
  LOGPALETTE description;
  description.palVersion = 0x300;
  description.palNumEntries = 1;
  description.palPalEntry[0].peRed = 255;
  description.palPalEntry[0].peGreen = 255;
  description.palPalEntry[0].peBlue = 255;
  description.palPalEntry[0].peFlags = PC_NOCOLLAPSE;
  HPALETTE palette = CreatePalette(&description);
  if (!palette) return nullptr;
  ResizePalette(palette, palette_size(colour_bits));
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  return palette;
}

void gl_delete_palette(HDC dc, HPALETTE palette) {
  if (!palette) return;
  /* A palette still selected into a device context must not be deleted. */
  if (dc) SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteObject(palette);
}

int ZamGLSetPaletteEntry(ZamElement *canvas, int index, float red, float green, float blue) {
  GlRecord *record = gl_record_of(canvas);
  if (!record || !record->palette || !record->device_context) return 0;
  if (index < 0 || static_cast<UINT>(index) >= static_cast<UINT>(GetPaletteEntries(record->palette, 0, 0, nullptr)))
    return 0;
  PALETTEENTRY entry;
  entry.peRed = palette_byte(red);
  entry.peGreen = palette_byte(green);
  entry.peBlue = palette_byte(blue);
  entry.peFlags = PC_NOCOLLAPSE;
  SetPaletteEntries(record->palette, static_cast<UINT>(index), 1, &entry);
  UnrealizeObject(record->palette);
  SelectPalette(record->device_context, record->palette, FALSE);
  return static_cast<int>(RealizePalette(record->device_context));
}
