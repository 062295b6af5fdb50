// libFuzzer target: attribute lists applied with ZamSetAttributes, then read
// back through every reader and listed. The input is split at zero bytes
// into several lists applied in turn to elements of a small tree; stored
// values are applied as lists too, from outside and from a class method.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "zam.h"

namespace {

int list_depth = 0;

int echo_setattr(ZamElement *element, const char *name, const char *value) {
  // A class that reads back what it is given, like a live control would, and
  // applies the list given as "LIST" (that list may assign "LIST" again).
  if (value && list_depth < 3 && std::strcmp(name, "LIST") == 0) {
    ++list_depth;
    ZamSetAttributes(element, value);
    --list_depth;
  }
  const char *seen = ZamGetAttribute(element, name);
  return (seen && value) ? static_cast<int>(seen[0] == value[0]) : 0;
}

bool open_toolkit() {
  ZamOpen();
  ZamClass *cls = ZamNewClass("echo", nullptr);
  ZamSetClassMethod(cls, "SETATTR", reinterpret_cast<ZamMethod>(&echo_setattr));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool opened = open_toolkit();
  (void)opened;

  std::vector<std::string> lists(1);
  for (size_t i = 0; i < size && lists.size() < 8; ++i) {
    if (data[i] == 0) {
      lists.emplace_back();
    } else {
      lists.back().push_back(static_cast<char>(data[i]));
    }
  }

  ZamElement *echo = ZamCreateNoArgs("echo");
  ZamElement *label = ZamLabel("label");
  ZamElement *color = ZamColor(1, 2, 3);
  ZamSetHandle("fuzz_color", color);
  ZamElement *dialog = ZamDialog(ZamVbox(label, echo, nullptr));
  ZamElement *targets[] = {label, echo, dialog};

  for (size_t i = 0; i < lists.size(); ++i) {
    ZamElement *target = targets[i % 3];
    ZamSetAttributes(target, lists[i].c_str());
    // A list that is one of the element's own values, replaced as it is applied.
    ZamSetAttributes(target, ZamGetAttribute(target, "A"));
    ZamSetAttributeFormat(target, "FORMATTED", "%s|%s", lists[i].c_str(), lists[i].c_str());
  }

  // Read every attribute of every element through all readers.
  for (ZamElement *e : targets) {
    const char *listing = ZamListAttributes(e);
    (void)listing;
  }
  for (const char *name : {"TITLE", "SIZE", "BGCOLOR", "FORMATTED", "VALUE", "A", "MENU"}) {
    for (ZamElement *e : targets) {
      unsigned char r = 0, g = 0, b = 0;
      ZamGetInt(e, name);
      ZamGetFloat(e, name);
      ZamGetBoolean(e, name);
      ZamGetSecondInt(e, name);
      ZamGetRGB(e, name, &r, &g, &b);
      ZamGetAttributeHandle(e, name);
    }
  }
  // And apply the whole input once more as one list on the dialog.
  std::string whole(reinterpret_cast<const char *>(data), size);
  ZamSetAttributes(dialog, whole.c_str());
  ZamSetAttributeHandle(label, "PEER", echo);

  ZamDestroy(dialog);
  ZamDestroy(color);
  return 0;
}
