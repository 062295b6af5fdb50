/* The toolkit's hash table: string or pointer keys, values kept by pointer,
 * as owned string copies or as function pointers. */
#ifndef ZAM_CORE_TABLE_H
#define ZAM_CORE_TABLE_H

#include <stdint.h>

enum ZamKeyKind { KEY_STRING = 0, KEY_POINTER = 1 };

enum ZamValueMode {
  VALUE_POINTER = 0, /* stored as given, never freed by the table */
  VALUE_STRING = 1,  /* the table keeps (and frees) its own copy */
  VALUE_FUNCTION = 2 /* a function pointer, stored as given */
};

struct ZamTableEntry {
  int mode;
  uint32_t hash;
  void *key;   /* owned copy for string keys */
  void *value; /* owned copy for VALUE_STRING */
};

struct ZamTableBucket {
  uint32_t count;
  uint32_t capacity;
  ZamTableEntry *entries; /* grown 5 entries at a time */
};

struct ZamTable {
  uint32_t bucket_count;
  uint32_t entry_count;
  uint32_t size_index;
  ZamKeyKind key_kind;
  ZamTableBucket *buckets;
  int32_t iteration_bucket; /* -1 when there is no iteration position */
  int32_t iteration_entry;
};

/* Bucket counts by size index. */
extern const uint32_t table_sizes[9];

ZamTable *table_new(ZamKeyKind key_kind);
/* A table of the given size index (above 8 is taken as 8). */
ZamTable *table_new_sized(ZamKeyKind key_kind, unsigned size_index);
void table_free(ZamTable *table);
/* Returns 1 when the value was stored (or already equal), 0 for null
 * arguments or when memory ran out. A null value changes nothing. */
int table_set(ZamTable *table, const void *key, const void *value, int mode);
int table_remove(ZamTable *table, const void *key);
void *table_get(ZamTable *table, const void *key);
void *table_get_mode(ZamTable *table, const void *key, int *mode);
/* Iteration: bucket by bucket, within a bucket in insertion order. The key
 * is returned (a string for string tables). */
void *table_first(ZamTable *table);
void *table_next(ZamTable *table);
void *table_value(ZamTable *table);
/* Mode of the entry at the iteration position (-1 when none). */
int table_value_mode(ZamTable *table);
unsigned table_count(ZamTable *table);
/* Where the key's entry stands in the iteration order (its bucket and its
 * place in that bucket); 0 when the key is absent. */
int table_position(ZamTable *table, const void *key, uint32_t *bucket, uint32_t *index);

/* The hash of a string key: hash * 31 + character (signed 8-bit), wrapping. */
uint32_t table_string_hash(const char *key);

#endif
