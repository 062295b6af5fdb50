/* The toolkit-wide tables, created by ZamOpen and freed by ZamClose. */
#ifndef ZAM_CORE_STATE_H
#define ZAM_CORE_STATE_H

#include "table.h"

extern ZamTable *name_table;          /* handle name -> element (string keys) */
extern ZamTable *element_name_table;  /* element -> latest name (pointer keys) */
extern ZamTable *callback_table;      /* function name -> function */
extern ZamTable *zdl_class_table;     /* lower-case class name -> ZamClass */
extern ZamTable *class_table;         /* class name -> ZamClass */
extern ZamTable *global_table;        /* global attributes */
extern ZamTable *native_handle_table; /* native window -> element */

/* 1 between a successful ZamOpen and ZamClose. */
int core_is_open(void);

#endif
