/* Destroys every tree that still holds a named element, so that a test or a
 * fuzzer run ends with nothing left behind and leak checking sees only real
 * leaks. Each tree goes from its root, so a name inside a box takes the
 * whole box with it. */
#ifndef ZAM_TEST_NAMED_TREES_H
#define ZAM_TEST_NAMED_TREES_H

#include "zam.h"

inline void destroyNamedTrees() {
  for (;;) {
    char *name = nullptr;
    if (ZamGetAllNames(&name, 1) < 1) break;
    ZamElement *e = ZamGetHandle(name);
    while (ZamGetParent(e)) e = ZamGetParent(e);
    ZamDestroy(e);
  }
}

#endif
