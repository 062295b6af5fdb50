/* Small string utilities and the ring of scratch buffers shared by the
 * whole toolkit. */
#ifndef ZAM_CORE_TEXT_H
#define ZAM_CORE_TEXT_H

/* 1 when both are the same pointer or both are non-null and equal. */
int text_equal(const char *a, const char *b);
/* The same, comparing characters converted to lower case. */
int text_equal_nocase(const char *a, const char *b);
/* 1 when the same pointer, or both non-null and text begins with prefix. */
int text_has_prefix(const char *text, const char *prefix);
/* A new copy (free with free()), null for null or out of memory. */
char *text_copy(const char *text);

/* Number of buffers in the scratch ring. */
#define SCRATCH_RING_SIZE 20

/* A zero-filled buffer of at least size + 1 bytes from a ring of 20 buffers
 * reused in turn; valid for the next 19 calls. scratch_buffer(-1) frees the
 * ring and returns null. */
char *scratch_buffer(int size);

#endif
