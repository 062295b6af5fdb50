/*
 * zdl_lexer.cpp - character reader and tokeniser of the interface
 * description language.
 */
#include "zdl_lexer.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core_state.h"
#include "element.h"
#include "table.h"
#include "text.h"

namespace {

/* One character from the reader. */
struct Char {
  int c;            /* the character, or EOF */
  bool escaped;     /* came after a backslash: never a delimiter */
  // A backslash followed by a real newline byte is still counted as a line, while the two letters
  // backslash and "n" give a newline character that is not counted.
  bool raw_newline; /* a newline byte of the file (counted as a line) */
};

// All per-file state in one struct, so that zdl_push and zdl_pop can move it aside and back as a
// unit.
struct Reader {
  FILE *file = nullptr;
  std::string file_name;
  int line = 1;
  int token = ZDL_NONE;
  const char *type = nullptr;
  ZamClass *element_class = nullptr;
  std::string message;
  // One character of lookahead only: a second unread_char before a read overwrites the first.
  bool has_pushback = false;
  Char pushback = {EOF, false, false};
  // Once set, read_char returns EOF without touching the file, even when bytes follow.
  bool ended = false;  /* the character 26 ends the file for good */
  bool failed = false; /* a read error: no end of file, reported by zdl_next */
};

Reader reader;
// Kept outside Reader, so zdl_push saves it separately as a std::string.
char token_text[ZDL_TEXT_SIZE];

/* States set aside by zdl_push, with their token texts. */
struct SavedReader {
  Reader reader;
  std::string text;
};
std::vector<SavedReader> saved_readers;

/* fgetc, telling a read error from the end of the file. */
int get_byte() {
  int c = std::fgetc(reader.file);
  if (c == EOF && std::ferror(reader.file)) reader.failed = true;
  return c;
}

/* Type keywords and the element type each stands for. */
struct Keyword {
  const char *word;
  const char *type;
};

const Keyword keywords[] = {
    {"user", type_user},       {"color", type_color},   {"image", type_image},         {"button", type_button},
    {"canvas", type_canvas},   {"dialog", type_dialog}, {"fill", type_fill},           {"frame", type_frame},
    {"hbox", type_hbox},       {"item", type_item},     {"hotkeys", type_keyaction},   {"label", type_label},
    {"list", type_list},       {"menu", type_menu},     {"radio", type_radio},         {"separator", type_separator},
    {"submenu", type_submenu}, {"text", type_text},     {"multiline", type_multiline}, {"toggle", type_toggle},
    {"vbox", type_vbox},       {"zbox", type_zbox},
};

/* Reads one byte; a backslash escapes the next one ("\n" is a newline). */
Char read_char() {
  if (reader.has_pushback) {
    reader.has_pushback = false;
    // unread_char took this line back, so returning the newline counts it again and the line
    // number stays exact.
    if (reader.pushback.raw_newline) reader.line++;
    return reader.pushback;
  }
  Char ch = {EOF, false, false};
  // After the end marker or a read error, every read yields EOF.
  if (!reader.file || reader.ended || reader.failed) return ch;
  ch.c = get_byte();
  if (ch.c == '\\') {
    int next = get_byte();
    // A backslash as the last byte is dropped and reads as end of file.
    if (next == EOF) {
      ch.c = EOF;
      return ch;
    }
    ch.escaped = true;
    ch.c = next == 'n' ? '\n' : next;
    ch.raw_newline = next == '\n';
  } else {
    ch.raw_newline = ch.c == '\n';
  }
  if (ch.raw_newline) reader.line++;
  return ch;
}

/* Gives a character back; the next read_char returns it again. */
void unread_char(const Char &ch) {
  reader.has_pushback = true;
  reader.pushback = ch;
  if (ch.raw_newline) reader.line--;
}

bool ends_word(const Char &ch) {
  if (ch.c == EOF) return true;
  if (ch.escaped) return false;
  return text_is_blank(ch.c) || std::strchr("=[](),", ch.c) != nullptr;
}

/* Appends to the token text; a text longer than the buffer is cut. */
void put_text(size_t &length, int c) {
  // Keeps at most ZDL_TEXT_SIZE - 1 characters, leaving room for the terminator; later characters
  // are silently dropped.
  if (length < ZDL_TEXT_SIZE - 1) token_text[length++] = (char)c;
}

/* Sets the token for a word: a type keyword, a registered class, or an
 * identifier. */
int classify_word(size_t length) {
  for (const Keyword &k : keywords) {
    // Keywords match regardless of case, and the class is cleared so zdl_class is null for
    // built-in types.
    if (text_equal_nocase(token_text, k.word)) {
      reader.type = k.type;
      reader.element_class = nullptr;
      return ZDL_KEYWORD;
    }
  }
  // The lookup copies the terminator too (i <= length), so at most 80 bytes fill lower; longer
  // words are never looked up and become identifiers.
  if (length <= ZDL_CLASS_NAME_MAX && zdl_class_table) {
    char lower[ZDL_CLASS_NAME_MAX + 1];
    for (size_t i = 0; i <= length; ++i) lower[i] = (char)std::tolower((unsigned char)token_text[i]);
    ZamClass *found = (ZamClass *)table_get(zdl_class_table, lower);
    if (found) {
      reader.type = type_control;
      reader.element_class = found;
      return ZDL_KEYWORD;
    }
  }
  return ZDL_IDENTIFIER;
}

}  // namespace

int zdl_open(const char *file_name) {
  // Closing first means a second zdl_open never leaves the previous file open.
  zdl_close();
  reader.file_name = file_name ? file_name : "";
  reader.message.clear();
  reader.line = 1;
  reader.token = ZDL_NONE;
  reader.type = nullptr;
  reader.element_class = nullptr;
  reader.has_pushback = false;
  reader.ended = false;
  reader.failed = false;
  token_text[0] = '\0';
  if (file_name) reader.file = std::fopen(file_name, "rb");
  // A null name leaves the file null and reports ZDL_ERR_OPEN with an empty name.
  if (!reader.file) return zdl_error(ZDL_ERR_OPEN, reader.file_name.c_str());
  return zdl_next();
}

void zdl_close(void) {
  if (reader.file) std::fclose(reader.file);
  reader.file = nullptr;
  reader.has_pushback = false;
}

void zdl_push(void) {
  // The FILE pointer moves with the saved state, so the outer file stays open while a fresh closed
  // reader takes over.
  saved_readers.push_back(SavedReader{std::move(reader), token_text});
  reader = Reader();
  token_text[0] = '\0';
}

void zdl_pop(void) {
  zdl_close();
  // With nothing set aside, only the current file is closed and the rest of the state is kept.
  if (saved_readers.empty()) return;
  reader = std::move(saved_readers.back().reader);
  const std::string &text = saved_readers.back().text;
  // The saved text came from token_text, so it fits with its terminator.
  std::memcpy(token_text, text.c_str(), text.size() + 1);
  saved_readers.pop_back();
}

int zdl_token(void) { return reader.token; }

int zdl_is(int token) { return reader.token == token; }

namespace {

int read_token() {
  size_t length = 0;
  token_text[0] = '\0';
  for (;;) {
    Char ch = read_char();
    // An escaped 26 is an ordinary character; an unescaped one ends the file.
    if (ch.c == EOF || (ch.c == 26 && !ch.escaped)) {
      reader.ended = true;
      reader.token = ZDL_END;
      return 0;
    }
    if (!ch.escaped && text_is_blank(ch.c)) continue;
    if (!ch.escaped && (ch.c == '#' || ch.c == '%')) {
      // Comments run to an unescaped newline, which is consumed with them, so an escaped newline
      // continues the comment onto the next line.
      do {
        ch = read_char();
      } while (ch.c != EOF && !(ch.c == '\n' && !ch.escaped));
      continue;
    }
    if (!ch.escaped && (ch.c == '"' || ch.c == '\'')) {
      const int quote = ch.c;
      for (;;) {
        Char in = read_char();
        // A string still open at end of file is accepted with the text read so far; escaped quotes
        // are kept in the text.
        if (in.c == EOF || (in.c == quote && !in.escaped)) break;
        put_text(length, in.c);
      }
      token_text[length] = '\0';
      reader.token = ZDL_STRING;
      return 0;
    }
    if (!ch.escaped) {
      switch (ch.c) {
        case '(': reader.token = ZDL_LPAREN; return 0;
        case ')': reader.token = ZDL_RPAREN; return 0;
        case ',': reader.token = ZDL_COMMA; return 0;
        case '=': reader.token = ZDL_EQUALS; return 0;
        case ']': reader.token = ZDL_RBRACKET; return 0;
        case '[': {
          bool quoted = false;
          for (;;) {
            Char in = read_char();
            if (in.c == EOF) {
              token_text[length] = '\0';
              reader.token = ZDL_NONE;
              return zdl_error(ZDL_ERR_BRACKET);
            }
            // A ']' between double quotes does not close the list; the quotes themselves stay in
            // the text, e.g. [TITLE="a]b"] gives TITLE="a]b".
            if (!in.escaped && in.c == '"')
              quoted = !quoted;
            else if (!in.escaped && in.c == ']' && !quoted)
              break;
            put_text(length, in.c);
          }
          token_text[length] = '\0';
          reader.token = ZDL_ATTRIBUTES;
          return 0;
        }
        default: break;
      }
    }
    // Words start with an escaped character or any byte above space, including bytes 128 and up.
    if (ch.escaped || (unsigned char)ch.c > ' ') {
      while (!ends_word(ch)) {
        put_text(length, ch.c);
        ch = read_char();
      }
      // The delimiter is given back so it becomes the next token: "hbox(" yields "hbox" and then
      // "(".
      if (ch.c != EOF) unread_char(ch);
      token_text[length] = '\0';
      reader.token = classify_word(length);
      return 0;
    }
    /* Any other control character stands for itself. */
    reader.token = ch.c;
    return 0;
  }
}

}  // namespace

int zdl_next(void) {
  int code = read_token();
  // A read error replaces whatever token was being built, even a complete one.
  if (!reader.failed) return code;
  /* Whatever was read before the failure is no token. */
  token_text[0] = '\0';
  reader.token = ZDL_NONE;
  return zdl_error(ZDL_ERR_READ, reader.file_name.c_str());
}

int zdl_match(int token) {
  if (reader.token != token) return zdl_error(ZDL_ERR_EXPECTED, token);
  return zdl_next();
}

int zdl_accept(int token, int *error) {
  if (reader.token != token) return 0;
  // Returns 1 even if reading the following token fails; that failure is only visible through
  // *error.
  int e = zdl_next();
  if (error) *error = e;
  return 1;
}

char *zdl_text(void) { return token_text; }

char *zdl_text_copy(void) { return text_copy(token_text); }

int zdl_int(void) {
  // Text that is not a number gives 0; values outside int are clamped to INT_MAX or INT_MIN.
  long v = std::strtol(token_text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return (int)v;
}

const char *zdl_type(void) { return reader.type; }

ZamClass *zdl_class(void) { return reader.element_class; }

const char *zdl_token_name(int token) {
  switch (token) {
    case ZDL_END: return "end of file";
    case ZDL_NONE: return "";
    case ZDL_LPAREN: return "(";
    case ZDL_RPAREN: return ")";
    case ZDL_ATTRIBUTES: return "[";
    case ZDL_STRING: return "string";
    case ZDL_IDENTIFIER: return "identifier";
    case ZDL_NUMBER: return "number";
    case ZDL_EQUALS: return "=";
    case ZDL_COMMA: return ",";
    case ZDL_KEYWORD: return "type keyword";
    case ZDL_RBRACKET: return "]";
    default: return "control character";
  }
}

namespace {

int format_error(int line, int code, va_list args) {
  std::string text;
  switch (code) {
    case ZDL_ERR_OPEN: {
      const char *name = va_arg(args, const char *);
      text = "cannot open file ";
      text += name ? name : "";
      break;
    }
    case ZDL_ERR_EXPECTED: {
      int expected = va_arg(args, int);
      text = "expected ";
      text += zdl_token_name(expected);
      text += " but found ";
      // The token found is the current one, so ZDL_ERR_EXPECTED must be reported before reading
      // on.
      text += zdl_token_name(reader.token);
      break;
    }
    case ZDL_ERR_BRACKET: text = "missing ']'"; break;
    case ZDL_ERR_READ: {
      const char *name = va_arg(args, const char *);
      text = "cannot read file ";
      text += name ? name : "";
      break;
    }
    case ZDL_ERR_MESSAGE: {
      const char *m = va_arg(args, const char *);
      // A null message gives an empty text; longer messages are cut after 255 characters.
      for (size_t i = 0; m && m[i] && i < 255; ++i) text += m[i];
      break;
    }
    default: text = "unknown error"; break;
  }
  reader.message = "zdl(" + reader.file_name + "): bad input at line " + std::to_string(line) + " - " + text + "\n";
  return code;
}

}  // namespace

int zdl_error(int code, ...) {
  va_list args;
  va_start(args, code);
  // The current line is that after the token was read, which can already be past it; zdl_error_at
  // takes the line explicitly.
  format_error(reader.line, code, args);
  va_end(args);
  return code;
}

int zdl_error_at(int line, int code, ...) {
  va_list args;
  va_start(args, code);
  format_error(line, code, args);
  va_end(args);
  return code;
}

// Points into the string itself, so it is valid only until the next error, zdl_push or zdl_pop.
char *zdl_message(void) { return &reader.message[0]; }

int zdl_line(void) { return reader.line; }
