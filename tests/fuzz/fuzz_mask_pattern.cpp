// libFuzzer target: input masks. The input is a pattern, a newline and a
// text (the text ends at the first zero byte). A pattern that compiles is
// matched against the text with and without completion, and the results are
// compared with a plain recursive search that follows the matching rules
// item by item (walking the rest of the pattern wherever the rules do),
// whenever that search finishes within its own work limit. Looks for
// crashes, out-of-bounds access, leaks, matches over the step budget and
// any answer that differs from the rules.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mask_pattern.h"

namespace {

// The rules, one recursive visit per item. Each visit, character checked
// and item walked is one unit of work; past the limit the answer is
// unknown.
struct Reference {
  const char *text;
  bool completion_on;
  int count = 0;
  bool recorded = false;
  const MaskItem *stop = nullptr;
  std::string completion;
  long work = 0;
  static const long kLimit = 1000000;

  Reference(const char *text_, bool completion_on_) : text(text_), completion_on(completion_on_) {}

  bool spend() { return ++work > kLimit; }

  bool in_set(const MaskSet *set, char c) {
    const signed char sc = (signed char)c;
    for (int i = 0; i < set->length;) {
      const signed char x = (signed char)set->text[i];
      if (i + 2 < set->length && set->text[i + 1] == '-' && (signed char)set->text[i + 2] >= x) {
        if (sc >= x && sc <= (signed char)set->text[i + 2]) return true;
        i += 3;
      } else {
        if (sc == x) return true;
        i += 1;
      }
    }
    return false;
  }

  bool matches(const MaskItem *item, char c) {
    if (c == '\0') return false;
    if (item->kind == MASK_ITEM_CHARACTER) return item->payload.character == c || item->payload.character == '\0';
    const bool found = in_set(item->payload.set, c);
    return item->payload.set->negated ? !found : found;
  }

  bool required(const MaskItem *item) {
    for (; item; item = item->next) {
      spend();
      if (item->minimum > 0) return true;
    }
    return false;
  }

  void record(const MaskItem *item) {
    if (!completion_on) return;
    std::string fixed;
    while (item && item->minimum == item->maximum && item->kind == MASK_ITEM_CHARACTER &&
           (item->payload.character != '\0' || item->minimum == 0) &&
           fixed.size() + (size_t)item->minimum <= MASK_COMPLETION_MAX) {
      spend();
      fixed.append((size_t)item->minimum, item->payload.character);
      item = item->next;
    }
    stop = item;
    if (!recorded || fixed != completion) count++;
    recorded = true;
    completion = fixed;
  }

  int visit(const MaskItem *item, size_t pos) {
    if (spend()) return MASK_NO_MATCH;
    if (text[pos] == '\0') {
      if (!item) return MASK_COMPLETE;
      record(item);
      return required(item) ? MASK_PARTIAL : MASK_COMPLETE;
    }
    if (!item) return MASK_NO_MATCH;
    for (int32_t k = 0; k < item->minimum; ++k) {
      if (spend()) return MASK_NO_MATCH;
      if (text[pos + (size_t)k] == '\0') {
        record(item);
        return MASK_PARTIAL;
      }
      if (!matches(item, text[pos + (size_t)k])) return MASK_NO_MATCH;
    }
    pos += (size_t)item->minimum;
    int last = MASK_NO_MATCH;
    for (int32_t n = item->minimum; n < item->maximum; ++n) {
      last = visit(item->next, pos);
      if (last == MASK_COMPLETE) return last;
      if (!matches(item, text[pos])) return last;
      pos += 1;
    }
    const int r = visit(item->next, pos);
    return r == MASK_NO_MATCH ? last : r;
  }

  // The result, or -1 when the work limit was passed.
  int run(const MaskPattern *pattern, std::string *out) {
    int result = visit(pattern->first, 0);
    if (completion_on && count == 1 && !completion.empty()) {
      *out = completion;
      result = required(stop) ? MASK_PARTIAL : MASK_COMPLETE;
    } else {
      out->clear();
    }
    return work > kLimit ? -1 : result;
  }
};

void fail(const char *what, const std::string &pattern, const std::string &text) {
  std::fprintf(stderr, "mask fuzz: %s\npattern: %s\ntext: %s\n", what, pattern.c_str(), text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const char *bytes = reinterpret_cast<const char *>(data);
  const char *newline = static_cast<const char *>(std::memchr(bytes, '\n', size));
  const size_t pattern_size = newline ? (size_t)(newline - bytes) : size;
  const std::string pattern_text(bytes, strnlen(bytes, pattern_size));
  std::string text;
  if (newline) text.assign(newline + 1, strnlen(newline + 1, size - pattern_size - 1));

  MaskPattern *pattern = mask_compile(pattern_text.c_str());
  if (!pattern) return 0;

  char completion[MASK_COMPLETION_SIZE];
  int64_t plain_steps = 0, completed_steps = 0;
  const int plain = mask_match_steps(pattern, text.c_str(), nullptr, &plain_steps);
  const int completed = mask_match_steps(pattern, text.c_str(), completion, &completed_steps);
  if (plain < MASK_NO_MATCH || plain > MASK_PARTIAL || completed < MASK_NO_MATCH || completed > MASK_PARTIAL)
    fail("result out of range", pattern_text, text);
  if (plain_steps > MASK_STEP_LIMIT + 1 || completed_steps > MASK_STEP_LIMIT + 1)
    fail("over the step budget", pattern_text, text);
  if (std::strlen(completion) > MASK_COMPLETION_MAX) fail("completion too long", pattern_text, text);
  if (pattern->kind == MASK_COMPLETION_OFF && completion[0]) fail("completion when disabled", pattern_text, text);

  // The rules recurse once per item: keep them to patterns the size of
  // libFuzzer's usual inputs.
  if (pattern_text.size() > 8192) {
    mask_free(pattern);
    return 0;
  }
  Reference plain_rules(text.c_str(), false);
  Reference completed_rules(text.c_str(), pattern->kind == MASK_COMPLETION_ON);
  std::string unused, expected_completion;
  const int plain_expected = plain_rules.run(pattern, &unused);
  const int completed_expected = completed_rules.run(pattern, &expected_completion);
  if (plain_expected >= 0 && plain != plain_expected) fail("result without completion", pattern_text, text);
  if (completed_expected >= 0 && (completed != completed_expected || expected_completion != completion))
    fail("result or completion", pattern_text, text);
  mask_free(pattern);
  return 0;
}
