/*
 * Tests the hash table behind the toolkit's registries, along with the small text helpers. A table
 * takes string or pointer keys and grows to larger bucket counts by size index as keys are added.
 * It stores each value in one of three modes: by pointer, as an owned string copy, or as a
 * function pointer. Iteration keeps its cursor in the table itself: table_first and table_next
 * move it, and table_value and table_value_mode read the current entry. The text tests cover
 * comparison with null inputs, copying, and the ring of scratch buffers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "table.h"
#include "text.h"

namespace {

// Lets unique_ptr free tables with table_free, so each test releases its table even when an ASSERT
// returns early.
struct TableDeleter {
  void operator()(ZamTable *t) const { table_free(t); }
};
using TablePtr = std::unique_ptr<ZamTable, TableDeleter>;

TablePtr string_table() { return TablePtr(table_new(KEY_STRING)); }

// Follows the table's own cursor from table_first to a null key and returns the keys in visiting
// order; meant for string keys only.
std::vector<std::string> keys_in_order(ZamTable *t) {
  std::vector<std::string> keys;
  for (void *k = table_first(t); k; k = table_next(t)) keys.push_back(static_cast<const char *>(k));
  return keys;
}

// Stored as VALUE_FUNCTION and called back to show that the pointer survives the round trip: f(2)
// gives 3.
int sample_function(int x) { return x + 1; }

}  // namespace

TEST(Table, NewTableHas101Buckets) {
  TablePtr t = string_table();
  ASSERT_TRUE(t);
  // A new table starts at size index 1 with 101 buckets.
  EXPECT_EQ(101u, t->bucket_count);
  EXPECT_EQ(1u, t->size_index);
  EXPECT_EQ(0u, table_count(t.get()));
  EXPECT_EQ(nullptr, table_first(t.get()));
}

TEST(Table, SizeIndexAboveEightIsTakenAsEight) {
  // A requested index of 12 is capped at 8, the largest size, with 64007 buckets.
  TablePtr t(table_new_sized(KEY_STRING, 12));
  ASSERT_TRUE(t);
  EXPECT_EQ(64007u, t->bucket_count);
  EXPECT_EQ(8u, t->size_index);
}

TEST(Table, GrowsAtThe52ndKeyAndKeepsEveryKey) {
  TablePtr t = string_table();
  std::vector<std::string> keys;
  for (int i = 0; i < 52; ++i) keys.push_back("key" + std::to_string(i));
  for (int i = 0; i < 51; ++i) ASSERT_TRUE(table_set(t.get(), keys[i].c_str(), keys[i].c_str(), VALUE_STRING));
  EXPECT_EQ(101u, t->bucket_count);
  // With 101 buckets 51 keys fit; the 52nd moves the table to size index 2 with 401 buckets, and
  // every key must still be found after rehashing.
  ASSERT_TRUE(table_set(t.get(), keys[51].c_str(), keys[51].c_str(), VALUE_STRING));
  EXPECT_EQ(401u, t->bucket_count);
  EXPECT_EQ(2u, t->size_index);
  EXPECT_EQ(52u, table_count(t.get()));
  for (const std::string &k : keys) {
    const char *v = static_cast<const char *>(table_get(t.get(), k.c_str()));
    ASSERT_NE(nullptr, v) << k;
    EXPECT_STREQ(k.c_str(), v);
  }
  // After growth, iteration visits each key exactly once; order is not checked.
  std::vector<std::string> seen = keys_in_order(t.get());
  EXPECT_EQ(52u, seen.size());
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), std::set<std::string>(seen.begin(), seen.end()));
}

TEST(Table, GrowthStopsAtTheLastSize) {
  TablePtr t(table_new_sized(KEY_POINTER, 8));
  // Static so the 300 addresses stay valid and distinct as pointer keys.
  static char block[300];
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(table_set(t.get(), &block[i], &block[i], VALUE_POINTER));
  // Starting at the last size, 300 keys leave the bucket count unchanged.
  EXPECT_EQ(64007u, t->bucket_count);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(&block[i], table_get(t.get(), &block[i]));
}

TEST(Table, ValueModes) {
  TablePtr t = string_table();
  static const char constant[] = "constant";
  char buffer[] = "copied";
  ASSERT_TRUE(table_set(t.get(), "p", constant, VALUE_POINTER));
  ASSERT_TRUE(table_set(t.get(), "s", buffer, VALUE_STRING));
  ASSERT_TRUE(table_set(t.get(), "f", reinterpret_cast<void *>(&sample_function), VALUE_FUNCTION));
  // Changing the caller's buffer after storing shows that VALUE_STRING kept its own copy.
  std::strcpy(buffer, "change");

  struct Case {
    const char *key;
    int mode;
  } cases[] = {{"p", VALUE_POINTER}, {"s", VALUE_STRING}, {"f", VALUE_FUNCTION}};
  for (const Case &c : cases) {
    // Preset to -1 so the check sees a value written by table_get_mode.
    int mode = -1;
    EXPECT_NE(nullptr, table_get_mode(t.get(), c.key, &mode)) << c.key;
    EXPECT_EQ(c.mode, mode) << c.key;
  }
  EXPECT_EQ(constant, table_get(t.get(), "p"));  // kept by pointer
  const char *s = static_cast<const char *>(table_get(t.get(), "s"));
  EXPECT_NE(buffer, s);  // an owned copy, unaffected by the caller
  EXPECT_STREQ("copied", s);
  auto f = reinterpret_cast<int (*)(int)>(table_get(t.get(), "f"));
  EXPECT_EQ(3, f(2));
}

TEST(Table, CopyBeforeFreeKeepsAValueReadFromTheSameEntry) {
  TablePtr t = string_table();
  ASSERT_TRUE(table_set(t.get(), "k", "hello world", VALUE_STRING));
  const char *old = static_cast<const char *>(table_get(t.get(), "k"));
  // The new text points into the stored copy that the update replaces.
  ASSERT_TRUE(table_set(t.get(), "k", old + 6, VALUE_STRING));
  // Passes only if the new text is copied before the old copy is released.
  EXPECT_STREQ("world", static_cast<const char *>(table_get(t.get(), "k")));
  // The whole stored copy handed back by pointer keeps the entry valid.
  const char *copy = static_cast<const char *>(table_get(t.get(), "k"));
  ASSERT_TRUE(table_set(t.get(), "k", copy, VALUE_POINTER));
  EXPECT_STREQ("world", static_cast<const char *>(table_get(t.get(), "k")));
  // Overwriting a copy with a pointer value frees the copy and keeps the pointer.
  static const char other[] = "other";
  ASSERT_TRUE(table_set(t.get(), "k", other, VALUE_POINTER));
  EXPECT_EQ(other, table_get(t.get(), "k"));
}

TEST(Table, SameTextTwiceKeepsOneCopy) {
  TablePtr t = string_table();
  ASSERT_TRUE(table_set(t.get(), "k", "text", VALUE_STRING));
  void *first = table_get(t.get(), "k");
  std::string again = "text";
  ASSERT_TRUE(table_set(t.get(), "k", again.c_str(), VALUE_STRING));
  // Storing equal text again keeps the existing copy, so its address does not change.
  EXPECT_EQ(first, table_get(t.get(), "k"));
  EXPECT_EQ(1u, table_count(t.get()));
}

TEST(Table, NullValueLeavesTheEntryAndReturnsZero) {
  TablePtr t = string_table();
  ASSERT_TRUE(table_set(t.get(), "k", "v", VALUE_STRING));
  // A null value is refused: table_set returns 0, keeps the old value, and creates no entry for a
  // new key.
  EXPECT_EQ(0, table_set(t.get(), "k", nullptr, VALUE_STRING));
  EXPECT_STREQ("v", static_cast<const char *>(table_get(t.get(), "k")));
  EXPECT_EQ(0, table_set(t.get(), "new", nullptr, VALUE_POINTER));
  EXPECT_EQ(nullptr, table_get(t.get(), "new"));
}

TEST(Table, NullTableOrKeyDoesNothing) {
  TablePtr t = string_table();
  EXPECT_EQ(0, table_set(nullptr, "k", "v", VALUE_STRING));
  EXPECT_EQ(0, table_set(t.get(), nullptr, "v", VALUE_STRING));
  EXPECT_EQ(nullptr, table_get(nullptr, "k"));
  EXPECT_EQ(nullptr, table_get(t.get(), nullptr));
  EXPECT_EQ(0, table_remove(nullptr, "k"));
  EXPECT_EQ(0, table_remove(t.get(), nullptr));
  EXPECT_EQ(nullptr, table_first(nullptr));
  EXPECT_EQ(nullptr, table_next(nullptr));
  EXPECT_EQ(nullptr, table_value(nullptr));
  // Freeing a null table must do nothing.
  table_free(nullptr);
}

// "Aa" and "BB" hash alike, so every string made of them collides.
TEST(Table, EqualHashesAreDifferentEntriesInInsertionOrder) {
  EXPECT_EQ(table_string_hash("AaAa"), table_string_hash("BBBB"));
  TablePtr t = string_table();
  // All four keys collide and share one bucket, and lookup must still tell them apart.
  for (const char *k : {"AaAa", "AaBB", "BBAa", "BBBB"}) ASSERT_TRUE(table_set(t.get(), k, k, VALUE_STRING));
  EXPECT_EQ(4u, table_count(t.get()));
  for (const char *k : {"AaAa", "AaBB", "BBAa", "BBBB"})
    EXPECT_STREQ(k, static_cast<const char *>(table_get(t.get(), k)));
  EXPECT_EQ((std::vector<std::string>{"AaAa", "AaBB", "BBAa", "BBBB"}), keys_in_order(t.get()));

  // Removal returns nonzero once and 0 for a key already gone; the remaining entries keep their
  // relative order.
  ASSERT_TRUE(table_remove(t.get(), "AaBB"));
  EXPECT_EQ(0, table_remove(t.get(), "AaBB"));
  EXPECT_EQ((std::vector<std::string>{"AaAa", "BBAa", "BBBB"}), keys_in_order(t.get()));
}

TEST(Table, BucketEntryArraysGrowByFive) {
  // Eight keys with one hash, so one bucket holds them all.
  const char *keys[] = {"AaAaAa", "AaAaBB", "AaBBAa", "AaBBBB", "BBAaAa", "BBAaBB", "BBBBAa", "BBBBBB"};
  TablePtr t = string_table();
  // Points into the bucket array at hash modulo bucket_count; this stays valid because 8 keys are
  // far below the growth at 52.
  ZamTableBucket *bucket = &t->buckets[table_string_hash(keys[0]) % t->bucket_count];
  struct Step {
    int inserted;
    uint32_t capacity;
  } steps[] = {{1, 5}, {5, 5}, {6, 10}, {8, 10}};
  int inserted = 0;
  for (const Step &s : steps) {
    while (inserted < s.inserted) {
      ASSERT_TRUE(table_set(t.get(), keys[inserted], "x", VALUE_POINTER));
      ++inserted;
    }
    EXPECT_EQ(static_cast<uint32_t>(s.inserted), bucket->count);
    EXPECT_EQ(s.capacity, bucket->capacity) << "after " << s.inserted;
  }
}

TEST(Table, IterationValueAndPointerKeys) {
  TablePtr t(table_new(KEY_POINTER));
  int a = 0, b = 0;
  ASSERT_TRUE(table_set(t.get(), &a, "A", VALUE_STRING));
  ASSERT_TRUE(table_set(t.get(), &b, "B", VALUE_POINTER));
  int visited = 0;
  for (void *k = table_first(t.get()); k; k = table_next(t.get())) {
    ++visited;
    const char *v = static_cast<const char *>(table_value(t.get()));
    // No order is assumed; each visited key selects its own expected value and mode.
    EXPECT_STREQ(k == &a ? "A" : "B", v);
    EXPECT_EQ(k == &a ? VALUE_STRING : VALUE_POINTER, table_value_mode(t.get()));
  }
  EXPECT_EQ(2, visited);
  // Once iteration has passed the end, table_value returns nullptr.
  EXPECT_EQ(nullptr, table_value(t.get()));  // past the end
}

TEST(Text, EqualityAndPrefix) {
  struct Case {
    const char *a, *b;
    // Two nulls compare equal and one null compares unequal; prefix asks whether a starts with b,
    // so "abcd" has prefix "abc".
    int equal, nocase, prefix;
  } cases[] = {
      {"abc", "abc", 1, 1, 1}, {"abc", "ABC", 0, 1, 0}, {"abcd", "abc", 0, 0, 1},    {"abc", "abcd", 0, 0, 0},
      {nullptr, "a", 0, 0, 0}, {"a", nullptr, 0, 0, 0}, {nullptr, nullptr, 1, 1, 1}, {"", "", 1, 1, 1},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(c.equal, text_equal(c.a, c.b)) << (c.a ? c.a : "null") << "/" << (c.b ? c.b : "null");
    EXPECT_EQ(c.nocase, text_equal_nocase(c.a, c.b)) << (c.a ? c.a : "null");
    EXPECT_EQ(c.prefix, text_has_prefix(c.a, c.b)) << (c.a ? c.a : "null");
  }
  char *copy = text_copy("xyz");
  ASSERT_NE(nullptr, copy);
  EXPECT_STREQ("xyz", copy);
  free(copy);
  // Copying null gives null.
  EXPECT_EQ(nullptr, text_copy(nullptr));
}

TEST(Text, ScratchRingReturnsTheSameBufferOnThe21stCall) {
  std::vector<char *> seen;
  for (int i = 0; i < SCRATCH_RING_SIZE; ++i) {
    char *b = scratch_buffer(16);
    ASSERT_NE(nullptr, b);
    std::memset(b, 'x', 16);
    seen.push_back(b);
  }
  // Every buffer in one full turn of the ring is distinct.
  EXPECT_EQ(SCRATCH_RING_SIZE, static_cast<int>(std::set<char *>(seen.begin(), seen.end()).size()));
  char *again = scratch_buffer(16);
  EXPECT_EQ(seen[0], again);
  // The wrapped buffer is cleared through byte 16, one past the requested size.
  for (int i = 0; i <= 16; ++i) EXPECT_EQ(0, again[i]);  // zero-filled again
  // A larger request grows the buffer; all of it is usable.
  char *big = scratch_buffer(5000);
  std::memset(big, 'y', 5000);
  EXPECT_EQ(0, big[5000]);
  // A negative size returns nullptr.
  EXPECT_EQ(nullptr, scratch_buffer(-1));
}
