/* The layout routines that class-less elements and the default class
 * methods use. The layout library installs them; until then the built-in
 * paths do nothing and give 0. */
#ifndef ZAM_CORE_LAYOUT_HOOKS_H
#define ZAM_CORE_LAYOUT_HOOKS_H

#include "zam.h"

struct ZamLayoutHooks {
  int (*natural_size)(ZamElement *element);                        /* SETNATURALSIZE */
  int (*current_size)(ZamElement *element, int width, int height); /* SETCURRENTSIZE */
  int (*builtin_size)(ZamElement *element, int *width, int *height); /* GETSIZE */
  int (*place)(ZamElement *element, int x, int y);                 /* SETPOSITION */
};

/* Installs (or, with null, removes) the layout routines. */
void set_layout_hooks(const ZamLayoutHooks *hooks);
const ZamLayoutHooks *get_layout_hooks(void);

#endif
