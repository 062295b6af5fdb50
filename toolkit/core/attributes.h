/* Environment-only attribute access and attribute helpers (internal). They
 * never call the element's class or the driver. */
#ifndef ZAM_CORE_ATTRIBUTES_H
#define ZAM_CORE_ATTRIBUTES_H

#include "zam.h"

/* Value kept by pointer / copied; a null value removes. Null element: 0. */
int env_set_attribute(ZamElement *element, const char *name, const char *value);
int env_store_attribute(ZamElement *element, const char *name, const char *value);
/* The element's own text value (no inheritance); callbacks stored as
 * functions are not text and give null. */
char *env_get_attribute(ZamElement *element, const char *name);
/* Own value, else for inheritable names the parent's, up to the root. */
char *env_get_inherited(ZamElement *element, const char *name);
/* env_get_inherited read as a decimal integer, 0 when absent. */
int env_get_inherited_int(ZamElement *element, const char *name);

/* "SIZE", "RASTERSIZE", "X", "Y", "VALUE", "TITLE", "ALIGNMENT" (any case)
 * are not inherited. */
int is_inheritable(const char *name);
/* Attributes whose value is the address of a native object. */
int is_pointer_attribute(const char *name);

/* 1 when value holds three "%u" numbers or names a "color" element. */
int parse_color(const char *value, unsigned char *red, unsigned char *green, unsigned char *blue);

/* Language chosen by ZamSetLanguage, null when none yet. */
const char *current_language(void);

/* Size of the ZamSetAttributeFormat buffer and the ZamListAttributes buffer. */
#define FORMAT_BUFFER_SIZE 32768
#define LIST_BUFFER_SIZE 10240

#endif
