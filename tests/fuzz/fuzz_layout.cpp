/* Lays out a fixed dialog whose size, spacing, expansion, alignment and
 * text attributes come from the input (one value per line), with the
 * headless driver's metrics. Looks for overflow, out-of-bounds access and
 * leaks in size parsing and the three passes. */
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "layout.h"
#include "zam.h"

namespace {

struct Target {
  int element; /* index into the tree below */
  const char *name;
};

/* 0 dialog, 1 vbox, 2 hbox, 3 button, 4 fill, 5 label, 6 frame, 7 zbox,
 * 8 canvas, 9 toggle, 10 list, 11 multiline, 12 text, 13 image */
const Target targets[] = {
    {0, "SIZE"},      {0, "RASTERSIZE"}, {1, "MARGIN"},     {2, "GAP"},         {8, "EXPAND"},
    {7, "ALIGNMENT"}, {4, "SIZE"},       {3, "SIZE"},       {10, "DROPDOWN"},   {10, "VISIBLE_ITEMS"},
    {10, "1"},        {6, "TITLE"},      {13, "WIDTH"},     {0, "SHRINK"},      {5, "TITLE"},
    {1, "ALIGNMENT"}, {2, "EXPAND"},     {11, "VALUE"},     {12, "RASTERSIZE"}, {10, "EDITBOX"},
    {3, "IMAGE"},     {9, "SIZE"},       {6, "RASTERSIZE"}, {4, "RASTERSIZE"},  {2, "MARGIN"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<std::string> values(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      values.emplace_back();
    } else if (data[i] != '\0') {
      values.back() += static_cast<char>(data[i]);
    }
  }

  if (ZamOpen() != 0) return 0;
  std::vector<unsigned char> pixels(4, 0);
  ZamElement *image = ZamImage(2, 2, pixels.data());
  ZamSetHandle("fuzz_image", image);
  ZamElement *e[14];
  e[3] = ZamButton("OK", nullptr);
  e[4] = ZamFill();
  e[5] = ZamLabel("Label");
  e[2] = ZamHbox(e[3], e[4], e[5], nullptr);
  e[8] = ZamCanvas("");
  e[9] = ZamToggle("Toggle", nullptr);
  e[7] = ZamZbox(e[8], e[9], nullptr);
  e[6] = ZamFrame(e[7]);
  e[10] = ZamList(nullptr);
  e[11] = ZamMultiLine(nullptr);
  e[12] = ZamText(nullptr);
  e[1] = ZamVbox(e[2], e[6], ZamRadio(ZamVbox(ZamToggle("A", nullptr), nullptr)), e[10], e[11], e[12], nullptr);
  e[0] = ZamDialog(e[1]);
  e[13] = image;

  for (size_t i = 0; i < values.size() && i < sizeof targets / sizeof targets[0]; ++i)
    ZamStoreAttribute(e[targets[i].element], targets[i].name, values[i].c_str());

  layout(e[0]);
  apply_geometry(e[0]);
  layout(e[2]);
  relayout(e[3]);

  ZamDestroy(e[0]);
  ZamDestroy(image);
  ZamClose();
  return 0;
}
