/*
 * mask_pattern.cpp - compiling and matching input mask patterns.
 */
#include "mask_pattern.h"

#include <cstdlib>
#include <cstring>
#include <new>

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

bool set_contains(const MaskSet *set, char c) {
  const signed char sc = (signed char)c;
  const char *t = set->text;
  int n = set->length;
  for (int i = 0; i < n;) {
    signed char x = (signed char)t[i];
    if (i + 2 < n && t[i + 1] == '-' && (signed char)t[i + 2] >= x) {
      signed char y = (signed char)t[i + 2];
      if (sc >= x && sc <= y) return true;
      i += 3;
    } else {
      if (sc == x) return true;
      i += 1;
    }
  }
  return false;
}

/* Whether item accepts c; the end of the text never matches. */
bool item_matches(const MaskItem *item, char c) {
  if (c == '\0') return false;
  if (item->kind == MASK_ITEM_CHARACTER) return item->payload.character == c || item->payload.character == '\0';
  bool found = set_contains(item->payload.set, c);
  return item->payload.set->negated ? !found : found;
}

bool any_required(const MaskItem *item) {
  for (; item; item = item->next)
    if (item->minimum > 0) return true;
  return false;
}

/* State of one matcher run. */
struct Run {
  bool completion_on = false;
  bool recorded = false;
  int count = 0;                  /* distinct completions met */
  const MaskItem *stop = nullptr; /* where the last completion stopped */
  char text[MASK_COMPLETION_SIZE] = {0};
  int64_t steps = 0;      /* visits and required characters so far */
  bool exhausted = false; /* gave up at MASK_STEP_LIMIT */
};

/* Counts n steps; true once the run is over its budget. */
bool over_budget(Run &run, int64_t n) {
  run.steps += n;
  if (run.steps > MASK_STEP_LIMIT) run.exhausted = true;
  return run.exhausted;
}

/* Records the fixed characters that must follow at item. An any-character
 * item is not fixed, and a completion that would not fit stops before the
 * item that does not fit, so the stop item stays required. */
void record_completion(Run &run, const MaskItem *item) {
  if (!run.completion_on) return;
  char buf[MASK_COMPLETION_SIZE];
  int len = 0;
  while (item && item->minimum == item->maximum && item->kind == MASK_ITEM_CHARACTER &&
         (item->payload.character != '\0' || item->minimum == 0) && len + item->minimum <= MASK_COMPLETION_MAX) {
    for (int32_t k = 0; k < item->minimum; ++k) buf[len++] = item->payload.character;
    item = item->next;
  }
  buf[len] = '\0';
  run.stop = item;
  if (!run.recorded || std::strcmp(buf, run.text) != 0) run.count++;
  run.recorded = true;
  std::memcpy(run.text, buf, (size_t)len + 1);
}

int visit(Run &run, const MaskItem *item, const char *text, size_t pos) {
  if (over_budget(run, 1)) return MASK_NO_MATCH;
  if (text[pos] == '\0') {
    if (!item) return MASK_COMPLETE;
    record_completion(run, item);
    return any_required(item) ? MASK_PARTIAL : MASK_COMPLETE;
  }
  if (!item) return MASK_NO_MATCH;
  for (int32_t k = 0; k < item->minimum; ++k) {
    if (over_budget(run, 1)) return MASK_NO_MATCH;
    if (text[pos + (size_t)k] == '\0') {
      record_completion(run, item);
      return MASK_PARTIAL;
    }
    if (!item_matches(item, text[pos + (size_t)k])) return MASK_NO_MATCH;
  }
  pos += (size_t)item->minimum;
  int last = MASK_NO_MATCH;
  for (int32_t count = item->minimum; count < item->maximum; ++count) {
    last = visit(run, item->next, text, pos);
    if (run.exhausted) return MASK_NO_MATCH;
    if (last == MASK_COMPLETE) return MASK_COMPLETE;
    if (text[pos] == '\0' || !item_matches(item, text[pos])) return last;
    pos += 1;
  }
  int r = visit(run, item->next, text, pos);
  if (r == MASK_COMPLETE || r == MASK_PARTIAL) return r;
  return last;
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
  return b.release();
}

int mask_match(const MaskPattern *pattern, const char *text, char *completion) {
  if (completion) completion[0] = '\0';
  if (!pattern) return MASK_COMPLETE;
  if (!text) text = "";
  Run run;
  run.completion_on = completion && pattern->kind == MASK_COMPLETION_ON;
  int result = visit(run, pattern->first, text, 0);
  if (run.exhausted) return MASK_NO_MATCH;
  if (run.completion_on && run.count == 1 && run.text[0] != '\0') {
    std::memcpy(completion, run.text, std::strlen(run.text) + 1);
    return any_required(run.stop) ? MASK_PARTIAL : MASK_COMPLETE;
  }
  return result;
}

void mask_free(MaskPattern *pattern) {
  if (!pattern) return;
  free_items(pattern->first);
  delete pattern;
}
