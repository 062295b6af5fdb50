// libFuzzer target: interface files loaded with ZamLoad. Each input is
// written to a file and loaded into a freshly opened toolkit that knows two
// registered classes and one element of the program ("logo"); afterwards
// every named tree is destroyed and the toolkit closed, so anything the
// loader leaves behind shows up as a leak. Two of the classes hand back
// elements the load did not make, so a rollback that destroys one twice or
// destroys one it does not own shows up as well. One class keeps its
// children in a box of its own, one puts them outside its element.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "zam.h"
#include "../toolkit/core/named_trees.h"

namespace {

// A class with creation format "sC": a caption, then child elements.
ZamElement *panel_create(ZamClass *, void **parameters) {
  ZamElement *e = ZamUser();
  if (!e || !parameters || !parameters[0]) return e;
  ZamStoreAttribute(e, "CAPTION", static_cast<const char *>(parameters[0]));
  for (void **p = parameters + 1; *p; ++p) ZamAppend(e, static_cast<ZamElement *>(*p));
  return e;
}

// A class that ignores the children it is given.
ZamElement *lazy_create(ZamClass *, void **) { return ZamUser(); }

// A class that returns one element again and again, taking the children
// (but none that holds it: that would make a cycle).
ZamElement *shared_element = nullptr;
bool holds_shared(ZamElement *e) {
  for (ZamElement *up = shared_element; up; up = ZamGetParent(up))
    if (up == e) return true;
  return false;
}
ZamElement *shared_create(ZamClass *, void **parameters) {
  if (!shared_element) shared_element = ZamUser();
  for (void **p = parameters; p && *p; ++p) {
    ZamElement *child = static_cast<ZamElement *>(*p);
    if (!holds_shared(child)) ZamAppend(shared_element, child);
  }
  return shared_element;
}

// A class that returns its first child instead of a new element.
ZamElement *echo_create(ZamClass *, void **parameters) {
  return parameters && parameters[0] ? static_cast<ZamElement *>(parameters[0]) : ZamUser();
}

// A class that keeps its children in an inner box below its element.
ZamElement *boxed_create(ZamClass *, void **parameters) {
  ZamElement *e = ZamUser();
  ZamElement *inner = ZamHbox(nullptr);
  for (void **p = parameters; p && *p; ++p) ZamAppend(inner, static_cast<ZamElement *>(*p));
  ZamAppend(e, inner);
  return e;
}

// A class that puts its children into the program's box "shelf", outside
// its element (but none that holds the shelf).
ZamElement *shelved_create(ZamClass *, void **parameters) {
  ZamElement *shelf = ZamGetHandle("shelf");
  for (void **p = parameters; p && *p; ++p) {
    ZamElement *child = static_cast<ZamElement *>(*p);
    bool holds = false;
    for (ZamElement *up = shelf; up && !holds; up = ZamGetParent(up)) holds = up == child;
    if (shelf && !holds) ZamAppend(shelf, child);
  }
  return ZamUser();
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string file = "fuzz_zdl_load_" + std::to_string(getpid()) + ".zdl";
  FILE *f = std::fopen(file.c_str(), "wb");
  if (!f) return 0;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  ZamOpen();
  ZamSetClassMethod(ZamNewClass("panel", "sC"), "CREATE", reinterpret_cast<ZamMethod>(&panel_create));
  ZamSetClassMethod(ZamNewClass("lazy", "C"), "CREATE", reinterpret_cast<ZamMethod>(&lazy_create));
  // Made by the program before the load, so no load owns it.
  shared_element = ZamUser();
  ZamSetHandle("common", shared_element);
  ZamSetClassMethod(ZamNewClass("shared", "C"), "CREATE", reinterpret_cast<ZamMethod>(&shared_create));
  ZamSetClassMethod(ZamNewClass("echo", "C"), "CREATE", reinterpret_cast<ZamMethod>(&echo_create));
  ZamNewClass("plain", "n");
  ZamSetHandle("logo", ZamLabel("logo"));
  ZamSetClassMethod(ZamNewClass("boxed", "C"), "CREATE", reinterpret_cast<ZamMethod>(&boxed_create));
  ZamSetClassMethod(ZamNewClass("shelved", "C"), "CREATE", reinterpret_cast<ZamMethod>(&shelved_create));
  ZamSetHandle("shelf", ZamVbox(nullptr));

  const char *message = ZamLoad(file.c_str());
  if (message && message[0] == '\0') __builtin_trap();  // an error always says something

  destroyNamedTrees();
  ZamClose();
  std::remove(file.c_str());
  return 0;
}
