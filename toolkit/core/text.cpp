/*
 * Provides string comparison, copying and flag-word reading that accept null, conversion between
 * "\n" and "\r\n" line breaks, and a ring of reusable scratch buffers. Two identical pointers, two
 * nulls included, compare equal; a single null compares unequal. The scratch ring is process-wide
 * state: each scratch_buffer call hands out the next of SCRATCH_RING_SIZE slots in turn, and
 * scratch_buffer(-1) releases them all.
 */
#include "text.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

int text_equal(const char *a, const char *b) {
  if (a == b) return 1;
  if (!a || !b) return 0;
  return std::strcmp(a, b) == 0;
}

int text_equal_nocase(const char *a, const char *b) {
  if (a == b) return 1;
  if (!a || !b) return 0;
  // Both strings advance together. At the zero test ca equals cb, so ca == 0 means both ended at
  // once; a shorter string has already failed the comparison above.
  for (;; ++a, ++b) {
    int ca = std::tolower(static_cast<unsigned char>(*a));
    int cb = std::tolower(static_cast<unsigned char>(*b));
    if (ca != cb) return 0;
    if (ca == 0) return 1;
  }
}

int text_has_prefix(const char *text, const char *prefix) {
  if (text == prefix) return 1;
  if (!text || !prefix) return 0;
  // An empty prefix matches any non-null text, since strncmp then compares zero characters.
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

char *text_copy(const char *text) {
  if (!text) return nullptr;
  size_t length = std::strlen(text);
  char *copy = static_cast<char *>(std::malloc(length + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text, length + 1);
  return copy;
}

int text_flag(const char *value) {
  if (text_equal_nocase(value, "YES") || text_equal_nocase(value, "ON")) return 1;
  if (text_equal_nocase(value, "NO") || text_equal_nocase(value, "OFF")) return 0;
  return -1;
}

int text_flag_exact(const char *value) {
  if (text_equal(value, "YES") || text_equal(value, "ON")) return 1;
  if (text_equal(value, "NO") || text_equal(value, "OFF")) return 0;
  return -1;
}

int text_is_yes(const char *value) { return text_equal(value, "YES"); }

int text_is_no(const char *value) { return text_equal(value, "NO"); }

int text_is_yes_nocase(const char *value) { return text_equal_nocase(value, "YES"); }

int text_is_on_nocase(const char *value) { return text_equal_nocase(value, "ON"); }

std::string text_with_crlf(const char *text) {
  std::string result;
  if (!text) return result;
  for (const char *p = text; *p; ++p) {
    // A "\n" at the very start has no character before it and always gets "\r". For example,
    // "a\nb\r\nc" becomes "a\r\nb\r\nc", with the second break left as it was.
    if (*p == '\n' && (p == text || p[-1] != '\r')) result += '\r';
    result += *p;
  }
  return result;
}

void text_remove_cr(char *text) {
  if (!text) return;
  char *out = text;
  for (const char *p = text; *p; ++p) {
    // out never runs ahead of p, so every byte is read before it can be overwritten.
    if (*p != '\r') *out++ = *p;
  }
  *out = '\0';
}

int text_is_blank(int c) { return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' '; }

namespace {

struct ScratchSlot {
  char *buffer;
  size_t capacity; /* usable bytes, the terminating zero included */
};

ScratchSlot scratch_ring[SCRATCH_RING_SIZE];
int scratch_next = 0;

}  // namespace

char *scratch_buffer(int size) {
  if (size < 0) {
    for (ScratchSlot &slot : scratch_ring) {
      std::free(slot.buffer);
      slot.buffer = nullptr;
      slot.capacity = 0;
    }
    scratch_next = 0;
    return nullptr;
  }
  // A slot keeps its buffer between calls and only ever grows: scratch_buffer(10) needs 11 bytes,
  // and a later scratch_buffer(4) in that slot reuses those 11.
  ScratchSlot &slot = scratch_ring[scratch_next];
  size_t needed = static_cast<size_t>(size) + 1;
  if (slot.capacity < needed) {
    void *grown = std::realloc(slot.buffer, needed);
    // On failure the slot keeps its old buffer and scratch_next does not advance.
    if (!grown) return nullptr;
    slot.buffer = static_cast<char *>(grown);
    slot.capacity = needed;
  }
  scratch_next = (scratch_next + 1) % SCRATCH_RING_SIZE;
  // The whole capacity is zeroed, not just size + 1 bytes, so shorter text never shows bytes from
  // an earlier use.
  std::memset(slot.buffer, 0, slot.capacity);
  return slot.buffer;
}
