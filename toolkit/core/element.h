/* Elements, element classes and the class-method dispatch (internal). */
#ifndef ZAM_CORE_ELEMENT_H
#define ZAM_CORE_ELEMENT_H

#include <stdint.h>

#include "table.h"
#include "zam.h"

/* One node of the user-interface tree. */
struct ZamElement {
  int32_t id;              /* menu command id, timer slot; -1 otherwise */
  const char *type_name;   /* one of the shared type-name strings below */
  ZamTable *attributes;    /* the attribute environment (string keys) */
  ZamClass *element_class; /* null for built-in types */
  void *native_handle;     /* set by the driver while mapped */
  uint32_t expand;         /* 0x80/0x40 horizontal, 0x20/0x10 vertical */
  int32_t x;
  int32_t y;
  int32_t natural_width;
  int32_t natural_height;
  int32_t current_width;
  int32_t current_height;
  void *data; /* "image": owned pixels; "keyaction": key table */
  ZamElement *next_sibling;
  ZamElement *first_child;
  ZamElement *parent;
  uint64_t serial;            /* unique for the process, never 0 */
  struct ElementRecords *records; /* extensions' records, null when none */
  int32_t destroying;         /* 1 once ZamDestroy has begun on it */
};

/* Method slots, in slot order. */
enum ZamMethodSlot {
  METHOD_SETNATURALSIZE = 0,
  METHOD_SETCURRENTSIZE,
  METHOD_GETSIZE,
  METHOD_SETPOSITION,
  METHOD_CREATE,
  METHOD_DESTROY,
  METHOD_MAP,
  METHOD_UNMAP,
  METHOD_SETATTR,
  METHOD_GETATTR,
  METHOD_GETDEFAULTATTR,
  METHOD_POPUP,
  METHOD_COUNT
};

extern const char *const method_names[METHOD_COUNT];

/* A registered element class. */
struct ZamClass {
  char *name;         /* owned copy */
  const char *format; /* kept by pointer, may be null */
  ZamMethod methods[METHOD_COUNT];
};

/* Shared type names: an element's type is told by pointer identity. */
extern const char type_unknown[];
extern const char type_color[];
extern const char type_image[];
extern const char type_button[];
extern const char type_canvas[];
extern const char type_dialog[];
extern const char type_fill[];
extern const char type_frame[];
extern const char type_hbox[];
extern const char type_item[];
extern const char type_separator[];
extern const char type_submenu[];
extern const char type_keyaction[];
extern const char type_label[];
extern const char type_list[];
extern const char type_menu[];
extern const char type_radio[];
extern const char type_text[];
extern const char type_toggle[];
extern const char type_vbox[];
extern const char type_zbox[];
extern const char type_multiline[];
extern const char type_user[];
extern const char type_control[];

/* Element tree. */
ZamElement *new_element(void);
/* Liveness registry and extensions' records (element_records.cpp). */
void register_element(ZamElement *element);
void unregister_element(ZamElement *element);
/* Runs the destructors of the element's records, the last kept first, and
 * drops those records; records without a destructor stay. */
void destroy_element_records(ZamElement *element);
/* Drops whatever records are left. */
void free_element_records(ZamElement *element);
void detach_element(ZamElement *element);
ZamElement *find_radio(ZamElement *element);

/* The dialog list: newest first, one shared cursor. */
void dialog_list_add(ZamElement *dialog);
void dialog_list_remove(ZamElement *dialog);
ZamElement *dialog_list_first(void);
ZamElement *dialog_list_next(void);

/* Method dispatch: the class's slot (empty slot: 0/null, nothing done), or
 * the built-in behaviour for elements without class. */
int class_set_natural_size(ZamElement *element);
int class_set_current_size(ZamElement *element, int width, int height);
int class_get_size(ZamElement *element, int *width, int *height);
int class_set_position(ZamElement *element, int x, int y);
void class_destroy(ZamElement *element);
int class_map(ZamElement *element, ZamElement *dialog);
void class_unmap(ZamElement *element);
int class_set_attribute(ZamElement *element, const char *name, const char *value);
char *class_get_attribute(ZamElement *element, const char *name);
char *class_get_default_attribute(ZamElement *element, const char *name);
int class_popup(ZamElement *element, int x, int y);
ZamElement *class_create_element(ZamClass *element_class, void **parameters);

/* Frees every class record and empties the class tables (ZamClose). */
void free_all_classes(void);

#endif
