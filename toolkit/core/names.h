/* Handle names and callbacks (internal part). */
#ifndef ZAM_CORE_NAMES_H
#define ZAM_CORE_NAMES_H

#include "zam.h"

/* The callback that the element's own entry `name` holds: a function stored
 * on the element, or the registered function its text names (with the
 * "DEFAULT_ACTION" fallback). No inheritance. */
ZamCallback get_callback(ZamElement *element, const char *name);

/* The element's handle name; one without a name is first registered under
 * the automatic name "_ZAM_NAME(address)". Null only when that fails. */
const char *handle_name_of(ZamElement *element);

/* Unregisters every handle name of the element (used by ZamDestroy). */
void forget_element_names(ZamElement *element);

/* Drops the core's record of every element's names (ZamClose, with the name
 * tables). */
void forget_all_names(void);

#endif
