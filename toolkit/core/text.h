/* Small string utilities and the ring of scratch buffers shared by the
 * whole toolkit. */
#ifndef ZAM_CORE_TEXT_H
#define ZAM_CORE_TEXT_H

#include <string>

/* 1 when both are the same pointer or both are non-null and equal. */
int text_equal(const char *a, const char *b);
/* The same, comparing characters converted to lower case. */
int text_equal_nocase(const char *a, const char *b);
/* 1 when the same pointer, or both non-null and text begins with prefix. */
int text_has_prefix(const char *text, const char *prefix);
/* A new copy (free with free()), null for null or out of memory. */
char *text_copy(const char *text);

/* ---- Flags ------------------------------------------------------------------
 * A flag is written "YES" or "ON" for true and "NO" or "OFF" for false.
 * Readers differ on purpose in how strictly they take it, so each reading
 * has its own name; null is never a flag word:
 *   text_flag          any case, all four words: 1 true, 0 false, -1 other.
 *   text_flag_exact    the same, but upper case only ("yes" gives -1).
 *   text_is_yes        exactly "YES": not "yes", not "ON".
 *   text_is_no         exactly "NO": not "no", not "OFF".
 *   text_is_yes_nocase "YES" in any case, but not "ON".
 *   text_is_on_nocase  "ON" in any case, but not "YES". */
int text_flag(const char *value);
int text_flag_exact(const char *value);
int text_is_yes(const char *value);
int text_is_no(const char *value);
int text_is_yes_nocase(const char *value);
int text_is_on_nocase(const char *value);

/* ---- Line breaks and blanks --------------------------------------------- */

/* A copy with every "\n" not already preceded by "\r" written "\r\n", as
 * native text controls want it; empty for null. */
std::string text_with_crlf(const char *text);
/* Removes every "\r" in place (native text back to plain "\n" lines);
 * nothing for null. */
void text_remove_cr(char *text);
/* 1 for space, tab, newline, vertical tab, form feed and carriage return,
 * whatever the locale; 0 for anything else, EOF included. */
int text_is_blank(int c);

/* Number of buffers in the scratch ring. */
#define SCRATCH_RING_SIZE 20

/* A zero-filled buffer of at least size + 1 bytes from a ring of 20 buffers
 * reused in turn; valid for the next 19 calls. scratch_buffer(-1) frees the
 * ring and returns null. */
char *scratch_buffer(int size);

#endif
