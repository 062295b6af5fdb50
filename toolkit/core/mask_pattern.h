/*
 * mask_pattern.h - input mask patterns for single-line text controls.
 *
 * A mask is a small pattern language:
 *   #        a digit, optional            @   a letter, optional
 *   *        any character, optional      [..] a character set, optional
 *   [~..]    a negated set                \c  the character c, required
 *   \n       the next item matches 0 to n characters
 *   \(a-b)   the next item matches min(a,b) to max(a,b) characters
 *   other    that character, required
 * A leading "$" disables completion.
 *
 * The matcher tells whether a text matches completely, is an unfinished
 * beginning of a matching text, or cannot match, and can compute the fixed
 * characters that must follow an unfinished text (the completion).
 * Works on strings only; no dependency on windows or elements.
 */
#ifndef ZAM_MASK_PATTERN_H
#define ZAM_MASK_PATTERN_H

#include <stddef.h>
#include <stdint.h>

/* Header kinds. */
enum {
  MASK_COMPLETION_ON = 2, /* completion allowed */
  MASK_COMPLETION_OFF = 3 /* the pattern began with "$" */
};

/* Item kinds. */
enum {
  MASK_ITEM_SET = 0,      /* a character set */
  MASK_ITEM_CHARACTER = 1 /* one character; the zero character is "any" */
};

/* Match results. */
enum {
  MASK_NO_MATCH = 0, /* the text cannot match */
  MASK_COMPLETE = 1, /* the whole text matches the whole pattern */
  MASK_PARTIAL = 2   /* a beginning of the pattern; more input is needed */
};

/* Longest set text and longest completion, in characters. */
#define MASK_SET_MAX 31
#define MASK_COMPLETION_MAX 79
/* Size of a completion output buffer, terminator included. */
#define MASK_COMPLETION_SIZE (MASK_COMPLETION_MAX + 1)
/* Most steps one match may take. A step is one item visited, one required
 * character checked, or one item put into a completion. The search
 * backtracks, so a pattern with several variable counts can need time
 * exponential in the text's length; a text typed into a single-line
 * control must never freeze the program, so a match that would need more
 * steps gives up. Compiling gives every item what a match would otherwise
 * find by walking the rest of the pattern (whether a required item
 * follows, where the next fixed characters are) and every set a table of
 * its members, so no step walks the pattern or the text: each costs a
 * bounded amount of work whatever the pattern's length, and one match of
 * any pattern and text costs at most MASK_STEP_LIMIT such steps. Patterns
 * of every length are accepted. The search keeps its place in a stack on
 * the heap, at most one entry per pattern item, never on the thread's own
 * stack. Any text a usable mask describes, even a million characters under
 * one count, stays far below the limit. */
#define MASK_STEP_LIMIT 4000000

/* A character set as written between brackets, shorthands expanded. */
typedef struct MaskSet {
  char text[MASK_SET_MAX + 1];
  int length;
  int negated;
  /* Derived when compiled: bit c of the 256 is set when the text (negation
   * not applied) contains the character c, as an unsigned byte. */
  uint8_t members[32];
} MaskSet;

/* One item of a compiled pattern. */
typedef struct MaskItem {
  int32_t minimum; /* characters the item must match */
  int32_t maximum; /* characters it may match (minimum <= maximum) */
  uint32_t kind;   /* MASK_ITEM_CHARACTER or MASK_ITEM_SET */
  union {
    char character; /* MASK_ITEM_CHARACTER: 0 stands for any */
    MaskSet *set;   /* MASK_ITEM_SET: owned */
  } payload;
  struct MaskItem *next;
  /* Derived when compiled, so that a match never walks the pattern: */
  struct MaskItem *filled; /* this item or the first later one that is not a
                            * character item counted 0 to 0 (null at the
                            * end); a completion from here starts there */
  int32_t required;        /* 1 when this item or a later one has a
                            * minimum above 0 */
} MaskItem;

/* A compiled pattern: header kind and the items in pattern order. */
typedef struct MaskPattern {
  int kind; /* MASK_COMPLETION_ON or MASK_COMPLETION_OFF */
  MaskItem *first;
  size_t longest; /* most characters a matching text can have (SIZE_MAX
                   * when that does not fit) */
} MaskPattern;

/* Compiles a pattern; null for a null or malformed text. */
MaskPattern *mask_compile(const char *pattern);

/* Matches text (null counts as empty) against a compiled pattern (null
 * matches everything). When completion is non-null it must hold at least
 * MASK_COMPLETION_SIZE bytes; for a pattern that allows completion it
 * receives the completion (the empty text when there is none or it is
 * ambiguous), otherwise the empty text. Returns MASK_NO_MATCH, MASK_COMPLETE
 * or MASK_PARTIAL. A match that would need more than MASK_STEP_LIMIT steps
 * gives up: MASK_NO_MATCH and no completion, so the text is refused. */
int mask_match(const MaskPattern *pattern, const char *text, char *completion);

/* mask_match that also stores the steps the match took in *steps (when
 * non-null): at most MASK_STEP_LIMIT + 1, the one over the limit being the
 * step at which it gave up. For tests and benchmarks. */
int mask_match_steps(const MaskPattern *pattern, const char *text, char *completion, int64_t *steps);

/* Frees a compiled pattern (null: nothing). */
void mask_free(MaskPattern *pattern);

#endif /* ZAM_MASK_PATTERN_H */
