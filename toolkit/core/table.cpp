/*
 * Implements a chained hash table whose buckets are arrays of entries. A key's hash picks its
 * bucket by remainder against a bucket count taken from table_sizes. String keys are copied,
 * hashed and compared by text; pointer keys are compared by address. table_set moves every entry
 * into the next larger bucket array once the bucket count falls below twice the entry count, and
 * values are kept by pointer or as owned copies in VALUE_STRING mode. One iteration position per
 * table, stored in the table itself, is shared by table_first, table_next, table_value and
 * table_value_mode.
 */
#include "table.h"

#include <cstdlib>
#include <cstring>

#include "text.h"

// Growth steps from one size to the next: index 1 (101 buckets) is the default and index 8 (64007)
// the largest, after which the table stops growing and its buckets only get longer.
const uint32_t table_sizes[9] = {31, 101, 401, 1601, 4001, 8009, 16001, 32003, 64007};

namespace {

const uint32_t kBucketStep = 5;
const uint32_t kDefaultSizeIndex = 1;
const uint32_t kLastSizeIndex = 8;

// A pointer key's address, cut to 32 bits, is its hash, so pointer tables never read the key's
// contents.
uint32_t key_hash(const ZamTable *table, const void *key) {
  if (table->key_kind == KEY_STRING) return table_string_hash(static_cast<const char *>(key));
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key));
}

// String entries compare the stored hash before strcmp, so most mismatches in a bucket cost no
// walk through the text.
bool key_matches(const ZamTable *table, const ZamTableEntry &entry, uint32_t hash, const void *key) {
  if (table->key_kind == KEY_POINTER) return entry.key == key;
  return entry.hash == hash && std::strcmp(static_cast<const char *>(entry.key), static_cast<const char *>(key)) == 0;
}

/* Finds the entry of key; sets *bucket_out to its bucket either way. */
ZamTableEntry *find_entry(ZamTable *table, const void *key, uint32_t hash, ZamTableBucket **bucket_out,
                          uint32_t *index_out) {
  ZamTableBucket *bucket = &table->buckets[hash % table->bucket_count];
  if (bucket_out) *bucket_out = bucket;
  for (uint32_t i = 0; i < bucket->count; ++i) {
    if (key_matches(table, bucket->entries[i], hash, key)) {
      if (index_out) *index_out = i;
      return &bucket->entries[i];
    }
  }
  return nullptr;
}

/* Makes room for one more entry in the bucket; false when memory ran out. */
bool bucket_reserve(ZamTableBucket *bucket) {
  // Capacity grows by kBucketStep: a bucket holding 5 entries at capacity 5 is reallocated to 10.
  // On failure realloc leaves the old array valid and the bucket unchanged.
  if (bucket->count < bucket->capacity) return true;
  uint32_t capacity = bucket->capacity + kBucketStep;
  void *grown = std::realloc(bucket->entries, capacity * sizeof(ZamTableEntry));
  if (!grown) return false;
  bucket->entries = static_cast<ZamTableEntry *>(grown);
  bucket->capacity = capacity;
  return true;
}

void free_buckets(ZamTableBucket *buckets, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) std::free(buckets[i].entries);
  std::free(buckets);
}

/* Moves every entry into a bucket array of the next size. Out of memory
 * leaves the table as it was. */
void grow(ZamTable *table) {
  // Callers grow only while size_index is below kLastSizeIndex, so new_index never reads past
  // table_sizes.
  uint32_t new_index = table->size_index + 1;
  uint32_t new_count = table_sizes[new_index];
  ZamTableBucket *buckets = static_cast<ZamTableBucket *>(std::calloc(new_count, sizeof(ZamTableBucket)));
  if (!buckets) return;
  for (uint32_t b = 0; b < table->bucket_count; ++b) {
    const ZamTableBucket &old = table->buckets[b];
    for (uint32_t i = 0; i < old.count; ++i) {
      const ZamTableEntry &entry = old.entries[i];
      /* Recompute the hash from the key itself. */
      uint32_t hash = key_hash(table, entry.key);
      // Entries move by value, so the owned key and value pointers pass to the new buckets without
      // copying any text.
      ZamTableBucket *target = &buckets[hash % new_count];
      // Only the new entry arrays are dropped here; keys and values are still held by the old
      // buckets, which stay in place.
      if (!bucket_reserve(target)) {
        free_buckets(buckets, new_count);
        return;
      }
      target->entries[target->count] = entry;
      target->entries[target->count].hash = hash;
      target->count++;
    }
  }
  // free_buckets releases only the entry arrays, never keys or values, which now live in the new
  // buckets.
  free_buckets(table->buckets, table->bucket_count);
  table->buckets = buckets;
  table->bucket_count = new_count;
  table->size_index = new_index;
  // The buckets have moved, so an iteration in progress ends: table_next returns null until
  // table_first starts again.
  table->iteration_bucket = -1;
  table->iteration_entry = -1;
}

// VALUE_STRING values are copied, giving null when memory ran out; pointer and function values are
// kept as given.
void *make_value(const void *value, int mode) {
  if (mode == VALUE_STRING) return text_copy(static_cast<const char *>(value));
  return const_cast<void *>(value);
}

}  // namespace

// Each character is added as a signed byte: "ab" gives 97, then 97 * 31 + 98 = 3105. A byte above
// 127 adds a negative amount, and the result wraps modulo 2^32.
uint32_t table_string_hash(const char *key) {
  uint32_t hash = 0;
  for (const char *p = key; *p; ++p) {
    hash = hash * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
  }
  return hash;
}

ZamTable *table_new_sized(ZamKeyKind key_kind, unsigned size_index) {
  // Clamping keeps table_sizes from being read past its last entry.
  if (size_index > kLastSizeIndex) size_index = kLastSizeIndex;
  ZamTable *table = static_cast<ZamTable *>(std::calloc(1, sizeof(ZamTable)));
  if (!table) return nullptr;
  table->bucket_count = table_sizes[size_index];
  table->size_index = size_index;
  table->key_kind = key_kind;
  table->buckets = static_cast<ZamTableBucket *>(std::calloc(table->bucket_count, sizeof(ZamTableBucket)));
  if (!table->buckets) {
    std::free(table);
    return nullptr;
  }
  // Both set to -1 means there is no iteration position, which table_next, table_value and
  // table_value_mode all treat as the end.
  table->iteration_bucket = -1;
  table->iteration_entry = -1;
  return table;
}

ZamTable *table_new(ZamKeyKind key_kind) { return table_new_sized(key_kind, kDefaultSizeIndex); }

void table_free(ZamTable *table) {
  if (!table) return;
  for (uint32_t b = 0; b < table->bucket_count; ++b) {
    ZamTableBucket &bucket = table->buckets[b];
    for (uint32_t i = 0; i < bucket.count; ++i) {
      if (table->key_kind == KEY_STRING) std::free(bucket.entries[i].key);
      if (bucket.entries[i].mode == VALUE_STRING) std::free(bucket.entries[i].value);
    }
  }
  free_buckets(table->buckets, table->bucket_count);
  std::free(table);
}

int table_set(ZamTable *table, const void *key, const void *value, int mode) {
  // A null value is refused with 0, and any existing entry for the key stays as it was.
  if (!table || !key || !value) return 0;
  uint32_t hash = key_hash(table, key);
  ZamTableEntry *entry = find_entry(table, key, hash, nullptr, nullptr);
  if (entry) {
    // The same text already stored counts as success without a new allocation.
    if (mode == VALUE_STRING && entry->mode == VALUE_STRING &&
        std::strcmp(static_cast<const char *>(entry->value), static_cast<const char *>(value)) == 0)
      return 1;
    /* The entry's own copy handed back by pointer: freeing it would leave
     * the entry pointing at freed memory, so the entry keeps its copy. */
    if (entry->mode == VALUE_STRING && value == entry->value) return 1;
    /* Copy before freeing: value may point into the string stored here. */
    void *stored = make_value(value, mode);
    // When the copy fails, the entry still holds its old value and mode.
    if (!stored) return 0;
    if (entry->mode == VALUE_STRING) std::free(entry->value);
    entry->value = stored;
    entry->mode = mode;
    return 1;
  }

  // Growth is checked before the bucket is chosen, since it changes bucket_count; the zero test
  // avoids dividing by zero. With 101 buckets and 51 entries stored, 101 / 51 = 1 is below 2, so
  // the table grows to 401 buckets; at 50 entries, 101 / 50 = 2 and it does not grow.
  if (table->entry_count != 0 && table->size_index < kLastSizeIndex && table->bucket_count / table->entry_count < 2)
    grow(table);

  ZamTableBucket *bucket = &table->buckets[hash % table->bucket_count];
  // Room is made before any copy, so a failure here leaves nothing to free.
  if (!bucket_reserve(bucket)) return 0;
  void *stored_key = const_cast<void *>(key);
  if (table->key_kind == KEY_STRING) {
    stored_key = text_copy(static_cast<const char *>(key));
    if (!stored_key) return 0;
  }
  void *stored = make_value(value, mode);
  if (!stored) {
    if (table->key_kind == KEY_STRING) std::free(stored_key);
    return 0;
  }
  // New entries go at the end of their bucket, which keeps the insertion order that iteration
  // follows.
  ZamTableEntry &slot = bucket->entries[bucket->count];
  slot.mode = mode;
  slot.hash = hash;
  slot.key = stored_key;
  slot.value = stored;
  bucket->count++;
  table->entry_count++;
  return 1;
}

int table_remove(ZamTable *table, const void *key) {
  if (!table || !key) return 0;
  uint32_t hash = key_hash(table, key);
  ZamTableBucket *bucket = nullptr;
  uint32_t index = 0;
  ZamTableEntry *entry = find_entry(table, key, hash, &bucket, &index);
  if (!entry) return 0;
  // Only what the table owns is freed: string keys and VALUE_STRING values.
  if (table->key_kind == KEY_STRING) std::free(entry->key);
  if (entry->mode == VALUE_STRING) std::free(entry->value);
  // Later entries move down one place, so the rest of the bucket keeps its insertion order.
  std::memmove(&bucket->entries[index], &bucket->entries[index + 1],
               (bucket->count - index - 1) * sizeof(ZamTableEntry));
  bucket->count--;
  table->entry_count--;
  return 1;
}

// table_set refuses null values, so a null return here means the key is absent; *mode is written
// only when the key is found.
void *table_get_mode(ZamTable *table, const void *key, int *mode) {
  if (!table || !key) return nullptr;
  ZamTableEntry *entry = find_entry(table, key, key_hash(table, key), nullptr, nullptr);
  if (!entry) return nullptr;
  if (mode) *mode = entry->mode;
  return entry->value;
}

void *table_get(ZamTable *table, const void *key) { return table_get_mode(table, key, nullptr); }

namespace {

/* From bucket b on, the first non-empty bucket: sets the position to its
 * first entry and returns its key. */
void *iterate_from(ZamTable *table, uint32_t b) {
  // Empty buckets are skipped; past the last bucket the position is cleared and null is returned.
  for (; b < table->bucket_count; ++b) {
    if (table->buckets[b].count > 0) {
      table->iteration_bucket = static_cast<int32_t>(b);
      table->iteration_entry = 0;
      return table->buckets[b].entries[0].key;
    }
  }
  table->iteration_bucket = -1;
  table->iteration_entry = -1;
  return nullptr;
}

ZamTableEntry *iteration_entry(ZamTable *table) {
  // The stored position is checked against the current bucket sizes, so a position left past a
  // bucket's count after a removal gives null.
  if (!table || table->iteration_bucket < 0 || table->iteration_entry < 0) return nullptr;
  uint32_t b = static_cast<uint32_t>(table->iteration_bucket);
  uint32_t i = static_cast<uint32_t>(table->iteration_entry);
  if (b >= table->bucket_count || i >= table->buckets[b].count) return nullptr;
  return &table->buckets[b].entries[i];
}

}  // namespace

void *table_first(ZamTable *table) {
  if (!table) return nullptr;
  return iterate_from(table, 0);
}

void *table_next(ZamTable *table) {
  // Without a position there is nothing to advance: iteration was never started, has finished, or
  // was reset by growth.
  if (!table || table->iteration_bucket < 0) return nullptr;
  uint32_t b = static_cast<uint32_t>(table->iteration_bucket);
  uint32_t i = static_cast<uint32_t>(table->iteration_entry) + 1;
  // Iteration stays in the current bucket while entries remain, and otherwise moves on to the next
  // non-empty bucket.
  if (b < table->bucket_count && i < table->buckets[b].count) {
    table->iteration_entry = static_cast<int32_t>(i);
    return table->buckets[b].entries[i].key;
  }
  return iterate_from(table, b + 1);
}

void *table_value(ZamTable *table) {
  ZamTableEntry *entry = iteration_entry(table);
  return entry ? entry->value : nullptr;
}

int table_value_mode(ZamTable *table) {
  ZamTableEntry *entry = iteration_entry(table);
  // -1 is not a ZamValueMode, so it tells "no position" apart from VALUE_POINTER (0).
  return entry ? entry->mode : -1;
}

unsigned table_count(ZamTable *table) { return table ? table->entry_count : 0; }

int table_position(ZamTable *table, const void *key, uint32_t *bucket, uint32_t *index) {
  if (!table || !key) return 0;
  ZamTableBucket *found_bucket = nullptr;
  uint32_t found_index = 0;
  if (!find_entry(table, key, key_hash(table, key), &found_bucket, &found_index)) return 0;
  // The bucket number is the found bucket's offset within the bucket array.
  if (bucket) *bucket = static_cast<uint32_t>(found_bucket - table->buckets);
  if (index) *index = found_index;
  return 1;
}
