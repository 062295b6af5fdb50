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
/* Most steps (item visits and required characters checked) one match may
 * take. The search backtracks, so a pattern with several variable counts
 * can need time exponential in the text's length; a text typed into a
 * single-line control must never freeze the program. Any text a usable
 * mask describes, even a million characters under one count, stays far
 * below it. */
#define MASK_STEP_LIMIT 4000000

/* A character set as written between brackets, shorthands expanded. */
typedef struct MaskSet {
  char text[MASK_SET_MAX + 1];
  int length;
  int negated;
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
} MaskItem;

/* A compiled pattern: header kind and the items in pattern order. */
typedef struct MaskPattern {
  int kind; /* MASK_COMPLETION_ON or MASK_COMPLETION_OFF */
  MaskItem *first;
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

/* Frees a compiled pattern (null: nothing). */
void mask_free(MaskPattern *pattern);

#endif /* ZAM_MASK_PATTERN_H */
