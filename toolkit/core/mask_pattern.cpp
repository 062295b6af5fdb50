/*
 * mask_pattern.cpp - compiling and matching input mask patterns.
 */
#include "mask_pattern.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

/* Numbers in counts have at most this many digits. */
const int kMaxDigits = 7;

void free_items(MaskItem *item) {
  while (item) {
    MaskItem *next = item->next;
    if (item->kind == MASK_ITEM_SET) delete item->payload.set;
    delete item;
    item = next;
  }
}

/* Builds a pattern item by item; frees everything on failure. */
struct Builder {
  MaskPattern *pattern = nullptr;
  MaskItem *last = nullptr;
  bool pending = false; /* a count waits for the next item */
  int32_t pending_min = 0;
  int32_t pending_max = 0;

  ~Builder() {
    if (pattern) {
      free_items(pattern->first);
      delete pattern;
    }
  }

  MaskPattern *release() {
    MaskPattern *p = pattern;
    pattern = nullptr;
    return p;
  }

  bool append(MaskItem *item) {
    if (!item) return false;
    item->next = nullptr;
    if (last)
      last->next = item;
    else
      pattern->first = item;
    last = item;
    return true;
  }

  /* The count of an optional item: the pending count, else 0 to 1. */
  void take_count(MaskItem *item, int32_t def_min, int32_t def_max) {
    if (pending) {
      item->minimum = pending_min;
      item->maximum = pending_max;
      pending = false;
    } else {
      item->minimum = def_min;
      item->maximum = def_max;
    }
  }

  bool add_character(char c, int32_t def_min, int32_t def_max) {
    MaskItem *item = new (std::nothrow) MaskItem();
    if (!item) return false;
    item->kind = MASK_ITEM_CHARACTER;
    item->payload.character = c;
    take_count(item, def_min, def_max);
    return append(item);
  }

  /* Takes ownership of set. */
  bool add_set(MaskSet *set) {
    MaskItem *item = new (std::nothrow) MaskItem();
    if (!item) {
      delete set;
      return false;
    }
    item->kind = MASK_ITEM_SET;
    item->payload.set = set;
    take_count(item, 0, 1);
    return append(item);
  }
};

bool set_append(MaskSet *set, const char *text) {
  size_t n = std::strlen(text);
  if ((size_t)set->length + n > MASK_SET_MAX) return false;
  std::memcpy(set->text + set->length, text, n);
  set->length += (int)n;
  set->text[set->length] = '\0';
  return true;
}

MaskSet *new_set(const char *text) {
  MaskSet *set = new (std::nothrow) MaskSet();
  if (set && text) set_append(set, text);
  return set;
}

/* Reads 1 to kMaxDigits decimal digits at *p; false when there are none or
 * too many. */
bool read_number(const char *&p, int32_t *value) {
  int digits = 0;
  int32_t v = 0;
  while (*p >= '0' && *p <= '9') {
    if (++digits > kMaxDigits) return false;
    v = v * 10 + (*p - '0');
    ++p;
  }
  if (digits == 0) return false;
  *value = v;
  return true;
}

/* Reads a bracket set; p points just after "[". On success p points just
 * after the closing "]". */
MaskSet *read_set(const char *&p) {
  MaskSet *set = new (std::nothrow) MaskSet();
  if (!set) return nullptr;
  if (*p == '~') {
    set->negated = 1;
    ++p;
  }
  for (;;) {
    char c = *p;
    bool ok = true;
    if (c == '\0' || c == '[') {
      ok = false; /* left open, or nested */
    } else if (c == ']') {
      ++p;
      return set;
    } else if (c == '#') {
      ok = set_append(set, "0-9");
    } else if (c == '@') {
      ok = set_append(set, "a-zA-Z");
    } else if (c == '\\') {
      ++p;
      char literal[2] = {*p, '\0'};
      ok = *p != '\0' && set_append(set, literal);
    } else {
      char literal[2] = {c, '\0'};
      ok = set_append(set, literal);
    }
    if (!ok) {
      delete set;
      return nullptr;
    }
    ++p;
  }
}

void add_member(MaskSet *set, signed char c) {
  const unsigned b = (unsigned char)c;
  set->members[b >> 3] |= (uint8_t)(1u << (b & 7));
}

/* Fills the set's member table from its text, read from the left: a
 * character x followed by "-" and a character y >= x (compared as signed
 * bytes) is the range x..y, any other character stands for itself. */
void tabulate(MaskSet *set) {
  std::memset(set->members, 0, sizeof set->members);
  const char *t = set->text;
  const int n = set->length;
  for (int i = 0; i < n;) {
    const signed char x = (signed char)t[i];
    if (i + 2 < n && t[i + 1] == '-' && (signed char)t[i + 2] >= x) {
      for (int c = x; c <= (signed char)t[i + 2]; ++c) add_member(set, (signed char)c);
      i += 3;
    } else {
      add_member(set, x);
      i += 1;
    }
  }
}

/* Whether item accepts c; the end of the text never matches. */
bool item_matches(const MaskItem *item, char c) {
  if (c == '\0') return false;
  if (item->kind == MASK_ITEM_CHARACTER) return item->payload.character == c || item->payload.character == '\0';
  const unsigned b = (unsigned char)c;
  const bool found = (item->payload.set->members[b >> 3] >> (b & 7)) & 1u;
  return item->payload.set->negated ? !found : found;
}

/* An item a completion takes as it is: a character (not "any") repeated a
 * fixed number of times, or any character zero times. */
bool fixed(const MaskItem *item) {
  return item->minimum == item->maximum && item->kind == MASK_ITEM_CHARACTER &&
         (item->payload.character != '\0' || item->minimum == 0);
}

/* Gives every item and set what a match reads instead of walking the rest of
 * the pattern, in one walk from the end (the list is reversed and restored,
 * so the walk needs no stack). */
void derive(MaskPattern *pattern) {
  MaskItem *reversed = nullptr;
  for (MaskItem *item = pattern->first; item;) {
    MaskItem *next = item->next;
    item->next = reversed;
    reversed = item;
    item = next;
  }
  MaskItem *after = nullptr; /* the restored rest of the pattern */
  size_t longest = 0;
  for (MaskItem *item = reversed; item;) {
    MaskItem *before = item->next;
    item->next = after;
    item->required = item->minimum > 0 || (after && after->required);
    item->filled = fixed(item) && item->minimum == 0 ? (after ? after->filled : nullptr) : item;
    if (item->kind == MASK_ITEM_SET) tabulate(item->payload.set);
    const size_t most = (size_t)item->maximum;
    longest = longest > SIZE_MAX - most ? SIZE_MAX : longest + most;
    after = item;
    item = before;
  }
  pattern->first = after;
  pattern->longest = longest;
}

/* One item whose optional characters are still being tried. */
struct Frame {
  const MaskItem *item;
  size_t position; /* where the item's next optional character would be */
  int32_t count;   /* characters the item has taken so far */
  int last;        /* result of the last try */
};

/* State of one matcher run. */
struct Run {
  const char *text = nullptr;
  bool completion_on = false;
  bool recorded = false;
  int count = 0;                  /* distinct completions met (2: more) */
  const MaskItem *from = nullptr; /* filled item of the last completion */
  const MaskItem *stop = nullptr; /* where the last completion stopped */
  char completion[MASK_COMPLETION_SIZE] = {0};
  int64_t steps = 0;      /* steps so far */
  bool exhausted = false; /* gave up at MASK_STEP_LIMIT */
  std::vector<Frame> frames;
};

/* Counts one step; true once the run is over its budget. */
bool over_budget(Run &run) {
  if (++run.steps > MASK_STEP_LIMIT) run.exhausted = true;
  return run.exhausted;
}

/* Records the fixed characters that must follow at item. An any-character
 * item is not fixed, and a completion that would not fit stops before the
 * item that does not fit, so the stop item stays required. Only whether all
 * completions agree matters, so once two differ nothing more is recorded;
 * a completion from the same filled item as the last is the same text. */
void record_completion(Run &run, const MaskItem *item) {
  if (!run.completion_on || run.count > 1) return;
  item = item->filled;
  if (run.recorded && item == run.from) return;
  char buf[MASK_COMPLETION_SIZE];
  int len = 0;
  const MaskItem *at = item;
  while (at && fixed(at) && len + at->minimum <= MASK_COMPLETION_MAX) {
    if (over_budget(run)) return;
    for (int32_t k = 0; k < at->minimum; ++k) buf[len++] = at->payload.character;
    at = at->next ? at->next->filled : nullptr;
  }
  buf[len] = '\0';
  if (!run.recorded || std::strcmp(buf, run.completion) != 0) run.count++;
  run.recorded = true;
  run.from = item;
  run.stop = at;
  std::memcpy(run.completion, buf, (size_t)len + 1);
}

bool required_from(const MaskItem *item) { return item && item->required; }

/* The search: each item takes its required characters, then one more
 * optional character at a time, trying the rest of the pattern after each
 * (fewest first). An item with no optional characters left hands its
 * result straight to the item waiting for it, so only items with choices
 * left hold a frame. Returns MASK_NO_MATCH, MASK_COMPLETE or MASK_PARTIAL
 * for the whole text; MASK_NO_MATCH when the run is exhausted. */
int search(Run &run, const MaskItem *item) {
  const char *text = run.text;
  size_t pos = 0;
  std::vector<Frame> &frames = run.frames;
  for (;;) {
    /* Try the rest of the pattern from item at pos. */
    int result;
    for (;;) {
      if (over_budget(run)) return MASK_NO_MATCH;
      if (text[pos] == '\0') {
        if (!item) {
          result = MASK_COMPLETE;
        } else {
          record_completion(run, item);
          if (run.exhausted) return MASK_NO_MATCH;
          result = item->required ? MASK_PARTIAL : MASK_COMPLETE;
        }
        break;
      }
      if (!item) {
        result = MASK_NO_MATCH;
        break;
      }
      result = -1;
      for (int32_t k = 0; k < item->minimum; ++k) {
        if (over_budget(run)) return MASK_NO_MATCH;
        if (text[pos + (size_t)k] == '\0') {
          record_completion(run, item);
          if (run.exhausted) return MASK_NO_MATCH;
          result = MASK_PARTIAL;
          break;
        }
        if (!item_matches(item, text[pos + (size_t)k])) {
          result = MASK_NO_MATCH;
          break;
        }
      }
      if (result >= 0) break;
      pos += (size_t)item->minimum;
      if (item->minimum < item->maximum) frames.push_back(Frame{item, pos, item->minimum, MASK_NO_MATCH});
      item = item->next;
    }
    /* Hand the result back to the items waiting for it. */
    for (;;) {
      if (frames.empty()) return result;
      Frame &f = frames.back();
      if (f.count == f.item->maximum) {
        /* The try after the last optional character. */
        if (result == MASK_NO_MATCH) result = f.last;
        frames.pop_back();
        continue;
      }
      f.last = result;
      if (result == MASK_COMPLETE || text[f.position] == '\0' || !item_matches(f.item, text[f.position])) {
        frames.pop_back();
        continue;
      }
      f.position += 1;
      f.count += 1;
      item = f.item->next;
      pos = f.position;
      /* Nothing to fall back on: the item has no more to say. */
      if (f.count == f.item->maximum && f.last == MASK_NO_MATCH) frames.pop_back();
      break;
    }
  }
}

}  // namespace

MaskPattern *mask_compile(const char *text) {
  if (!text) return nullptr;
  Builder b;
  b.pattern = new (std::nothrow) MaskPattern();
  if (!b.pattern) return nullptr;
  b.pattern->kind = MASK_COMPLETION_ON;
  b.pattern->first = nullptr;

  const char *p = text;
  if (*p == '$') {
    b.pattern->kind = MASK_COMPLETION_OFF;
    ++p;
  }
  while (*p) {
    char c = *p;
    bool ok = true;
    switch (c) {
      case '#':
        ok = b.add_set(new_set("0-9"));
        ++p;
        break;
      case '@':
        ok = b.add_set(new_set("a-zA-Z"));
        ++p;
        break;
      case '*':
        ok = b.add_character('\0', 0, 1);
        ++p;
        break;
      case '[': {
        ++p;
        MaskSet *set = read_set(p);
        ok = set && b.add_set(set);
        break;
      }
      case ']': ok = false; break;
      case '\\': {
        ++p;
        if (*p == '\0' || b.pending) {
          ok = false;
        } else if (*p == '(') {
          ++p;
          int32_t a = 0, z = 0;
          ok = read_number(p, &a) && *p++ == '-' && read_number(p, &z) && *p++ == ')';
          if (ok) {
            b.pending = true;
            b.pending_min = a < z ? a : z;
            b.pending_max = a < z ? z : a;
          }
        } else if (*p >= '0' && *p <= '9') {
          int32_t n = 0;
          ok = read_number(p, &n);
          if (ok) {
            b.pending = true;
            b.pending_min = 0;
            b.pending_max = n;
          }
        } else {
          ok = b.add_character(*p, 1, 1);
          ++p;
        }
        break;
      }
      default:
        ok = b.add_character(c, 1, 1);
        ++p;
        break;
    }
    if (!ok) return nullptr;
  }
  if (b.pending) return nullptr;
  derive(b.pattern);
  return b.release();
}

int mask_match_steps(const MaskPattern *pattern, const char *text, char *completion, int64_t *steps) {
  if (steps) *steps = 0;
  if (completion) completion[0] = '\0';
  if (!pattern) return MASK_COMPLETE;
  Run run;
  run.text = text ? text : "";
  run.completion_on = completion && pattern->kind == MASK_COMPLETION_ON;
  int result;
  try {
    result = search(run, pattern->first);
  } catch (const std::bad_alloc &) {
    /* No memory for the search's stack: refused like an exhausted run. */
    run.exhausted = true;
  }
  if (steps) *steps = run.steps;
  if (run.exhausted) return MASK_NO_MATCH;
  if (run.completion_on && run.count == 1 && run.completion[0] != '\0') {
    std::memcpy(completion, run.completion, std::strlen(run.completion) + 1);
    return required_from(run.stop) ? MASK_PARTIAL : MASK_COMPLETE;
  }
  return result;
}

int mask_match(const MaskPattern *pattern, const char *text, char *completion) {
  return mask_match_steps(pattern, text, completion, nullptr);
}

void mask_free(MaskPattern *pattern) {
  if (!pattern) return;
  free_items(pattern->first);
  delete pattern;
}
