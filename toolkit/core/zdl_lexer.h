/*
 * zdl_lexer.h - the tokeniser of ZDL, the interface description language.
 *
 * One file is read at a time; the reader state (file, line number, current
 * token, token text, last keyword, error message) is toolkit-wide. A load
 * that starts inside another sets the outer state aside with zdl_push and
 * takes it back with zdl_pop.
 */
#ifndef ZAM_CORE_ZDL_LEXER_H
#define ZAM_CORE_ZDL_LEXER_H

#include "zam.h"

/* Token codes. Any other control character in the file comes back as its
 * own character code. */
enum {
  ZDL_END = -1,       /* "end of file": the end, or the character 26 */
  ZDL_NONE = 0,       /* an error while reading a token */
  ZDL_LPAREN = 1,     /* "(" */
  ZDL_RPAREN = 2,     /* ")" */
  ZDL_ATTRIBUTES = 3, /* "[": a whole attribute list, text without brackets */
  ZDL_STRING = 4,     /* "string": quoted text, without the quotes */
  ZDL_IDENTIFIER = 5, /* "identifier": a word that is no type keyword */
  ZDL_NUMBER = 6,     /* "number": never produced by the reader */
  ZDL_EQUALS = 7,     /* "=" */
  ZDL_COMMA = 8,      /* "," */
  ZDL_KEYWORD = 9,    /* "type keyword": a type or registered class name */
  ZDL_RBRACKET = 10   /* "]" */
};

/* Error codes. */
enum {
  ZDL_ERR_OPEN = 1,     /* "cannot open file %s"; argument: const char *name */
  ZDL_ERR_EXPECTED = 2, /* "expected %s but found %s"; argument: int token
                           expected (the current token is the one found) */
  ZDL_ERR_BRACKET = 3,  /* "missing ']'"; no argument */
  ZDL_ERR_MESSAGE = 5,  /* a message of the grammar, at most 255 characters;
                           argument: const char *message */
  ZDL_ERR_READ = 6      /* "cannot read file %s"; argument: const char *name;
                           the current token is ZDL_NONE afterwards */
};

/* Size of the token text buffer; longer texts are cut. */
#define ZDL_TEXT_SIZE 40960
/* Longest registered class name. */
#define ZDL_CLASS_NAME_MAX 79

/* Opens a file and reads its first token. Returns 0, ZDL_ERR_OPEN when the
 * file cannot be opened, or the error of reading the first token. */
int zdl_open(const char *file_name);
/* Closes the file (if open). */
void zdl_close(void);
/* Sets the whole reader state aside (its file stays open) and leaves a
 * closed reader with an empty message; zdl_pop closes the current file and
 * takes the last state set aside back. */
void zdl_push(void);
void zdl_pop(void);

int zdl_token(void);
int zdl_is(int token);
/* Reads the next token; returns 0 or an error code. */
int zdl_next(void);
/* Current token must be token: reads the next one and returns its error
 * code; otherwise reports ZDL_ERR_EXPECTED and returns it. */
int zdl_match(int token);
/* Current token is token: reads the next one, stores its error code in
 * *error (when error is not null) and returns 1. Otherwise returns 0. */
int zdl_accept(int token, int *error);

/* The token text: the buffer itself, a new copy (free with free()), and the
 * text read as a decimal integer. */
char *zdl_text(void);
char *zdl_text_copy(void);
int zdl_int(void);

/* Element type (a shared type-name string) and registered class (null for
 * built-in types) of the last keyword token. */
const char *zdl_type(void);
ZamClass *zdl_class(void);

/* The name of a token as used in messages. */
const char *zdl_token_name(int token);

/* Formats error code into the message buffer as
 * "zdl(FILE): bad input at line N - MESSAGE\n" and returns code. */
int zdl_error(int code, ...);
/* The same with the given line instead of the current one: for an error
 * found after the offending token was read past. */
int zdl_error_at(int line, int code, ...);
/* The message buffer (the empty text before any error). */
char *zdl_message(void);
/* The current line number, counted from 1. */
int zdl_line(void);

#endif /* ZAM_CORE_ZDL_LEXER_H */
