/*
 * Stores and reads element attributes, globals and version data. Element values sit in each
 * element's attributes table, and each entry carries a mode: pointer, copied string or function.
 * The env_ functions touch only that table. The Zam setters write the table first and then pass
 * the value to class_set_attribute. ZamGetAttribute asks the class first, then the element and its
 * ancestors, then the class default. ZamSetAttributes parses a comma-separated NAME=value list
 * with a small lexer and applies each pair the same way. Formatting and listing write into static
 * buffers shared by all calls, so each result lasts only until the next call.
 */
#include "attributes.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core_state.h"
#include "driver.h"
#include "element.h"
#include "names.h"
#include "text.h"
#include "zam_version.h"

namespace {

// Names in this list are looked up on the element itself only, because env_get_inherited stops
// after the first element for them.
const char *const non_inheritable[] = {"SIZE", "RASTERSIZE", "X", "Y", "VALUE", "TITLE", "ALIGNMENT"};

// These are the names is_pointer_attribute matches; ZamListAttributes prints their values with
// "%p" instead of as text.
const char *const pointer_valued[] = {"CONID",     "WID",      "HFONT",       "NATIVEPARENT",         "PREVIEWDC",
                                      "HINSTANCE", "IUNKNOWN", "HDC_WMPAINT", "_ZAMVOR_STATE_CONTEXT"};

template <size_t N>
bool in_list(const char *const (&list)[N], const char *name) {
  for (const char *entry : list) {
    if (text_equal_nocase(entry, name)) return true;
  }
  return false;
}

/* The element's own entry and its mode; null when absent. */
void *own_entry(ZamElement *element, const char *name, int *mode) {
  if (!element || !name) return nullptr;
  return table_get_mode(element->attributes, name, mode);
}

}  // namespace

// A null name gives 0 here and in is_pointer_attribute.
int is_inheritable(const char *name) { return name && !in_list(non_inheritable, name); }

int is_pointer_attribute(const char *name) { return name && in_list(pointer_valued, name); }

/* ---- Environment-only access ---------------------------------------------- */

int env_set_attribute(ZamElement *element, const char *name, const char *value) {
  if (!element || !name) return 0;
  // A null value removes the entry instead of storing null, so a later read finds nothing and
  // inheritance can reach the parent.
  if (!value) return table_remove(element->attributes, name);
  // This differs from env_store_attribute only in the mode handed to table_set.
  return table_set(element->attributes, name, value, VALUE_POINTER);
}

int env_store_attribute(ZamElement *element, const char *name, const char *value) {
  if (!element || !name) return 0;
  if (!value) return table_remove(element->attributes, name);
  return table_set(element->attributes, name, value, VALUE_STRING);
}

char *env_get_attribute(ZamElement *element, const char *name) {
  int mode = VALUE_POINTER;
  void *value = own_entry(element, name, &mode);
  // Entries set by ZamSetCallback hold a function rather than text, so they read as absent.
  if (!value || mode == VALUE_FUNCTION) return nullptr;
  return static_cast<char *>(value);
}

char *env_get_inherited(ZamElement *element, const char *name) {
  if (!element || !name) return nullptr;
  bool inherit = is_inheritable(name);
  // The walk follows parent links, and the first element holding the name decides the result, even
  // when its entry is a function and the result is null.
  for (ZamElement *e = element; e; e = e->parent) {
    int mode = VALUE_POINTER;
    void *value = own_entry(e, name, &mode);
    if (value) return mode == VALUE_FUNCTION ? nullptr : static_cast<char *>(value);
    // For non-inheritable names only the element's own entry counts.
    if (!inherit) break;
  }
  return nullptr;
}

int env_get_inherited_int(ZamElement *element, const char *name) {
  const char *value = env_get_inherited(element, name);
  // atoi reads the leading digits, so "12px" gives 12; text with no leading digits gives 0, the
  // same as an absent value.
  return value ? std::atoi(value) : 0;
}

int ZamSetOwnAttribute(ZamElement *element, const char *name, const char *value) {
  return env_set_attribute(element, name, value);
}

int ZamStoreOwnAttribute(ZamElement *element, const char *name, const char *value) {
  return env_store_attribute(element, name, value);
}

char *ZamGetOwnAttribute(ZamElement *element, const char *name) { return env_get_attribute(element, name); }

char *ZamGetInheritedAttribute(ZamElement *element, const char *name) { return env_get_inherited(element, name); }

/* ---- Setting ---------------------------------------------------------------- */

int ZamSetAttribute(ZamElement *element, const char *name, const char *value) {
  if (!element || !name) return 0;
  // The element's table is written before the class sees the value, so the class method can read
  // it back with ZamGetOwnAttribute.
  env_set_attribute(element, name, value);
  return class_set_attribute(element, name, value);
}

int ZamStoreAttribute(ZamElement *element, const char *name, const char *value) {
  if (!element || !name) return 0;
  env_store_attribute(element, name, value);
  /* The class sees the stored copy: value may have pointed into the copy
   * that storing just replaced. */
  const char *stored = value ? env_get_attribute(element, name) : nullptr;
  return class_set_attribute(element, name, value ? (stored ? stored : value) : nullptr);
}

namespace {
// One buffer serves every call, so its text is passed to ZamStoreAttribute rather than set by
// pointer, since the next call overwrites it.
char format_buffer[FORMAT_BUFFER_SIZE];
}

int ZamSetAttributeFormat(ZamElement *element, const char *name, const char *format, ...) {
  if (!element || !name || !format) return 0;
  va_list args;
  va_start(args, format);
  /* Bounded: a text that does not fit is cut. */
  std::vsnprintf(format_buffer, sizeof format_buffer, format, args);
  va_end(args);
  format_buffer[sizeof format_buffer - 1] = '\0';
  return ZamStoreAttribute(element, name, format_buffer);
}

int ZamSetAttributeHandle(ZamElement *element, const char *name, ZamElement *other) {
  if (!element || !name || !other) return 0;
  const char *handle_name = handle_name_of(other);
  // An element without a handle name cannot be referred to by name, so nothing is stored and 0 is
  // returned.
  if (!handle_name) return 0;
  return ZamStoreAttribute(element, name, handle_name);
}

/* ---- Attribute lists ---------------------------------------------------------- */

namespace {

enum ListToken { LIST_END, LIST_SEPARATOR, LIST_ASSIGN, LIST_WORD };

// Longer words are cut to their first 255 characters, but the rest of the word is still consumed
// from the list.
const size_t kMaxWord = 255;

/* The lexer's state, one per parse: a class method run while a list is being
 * applied may apply a list of its own. */
struct ListLexer {
  const char *cursor;
  char word[kMaxWord + 1];
};

void add_to_word(ListLexer *lexer, size_t *length, char c) {
  // Characters past the limit are dropped, so word always keeps room for its terminator.
  if (*length < kMaxWord) lexer->word[(*length)++] = c;
}

ListToken next_list_token(ListLexer *lexer) {
  const char *&cursor = lexer->cursor;
  // Blanks and every byte of 128 or above are skipped between tokens.
  while (*cursor && (text_is_blank(static_cast<unsigned char>(*cursor)) || static_cast<unsigned char>(*cursor) >= 128))
    ++cursor;
  char c = *cursor;
  if (c == '\0') return LIST_END;
  if (c == ',') {
    ++cursor;
    return LIST_SEPARATOR;
  }
  if (c == '=') {
    ++cursor;
    return LIST_ASSIGN;
  }
  size_t length = 0;
  // A quoted word may hold commas, equals signs and blanks; a missing closing quote ends the word
  // at the end of the list.
  if (c == '"') {
    ++cursor;
    while (*cursor && *cursor != '"') add_to_word(lexer, &length, *cursor++);
    if (*cursor == '"') ++cursor;
  } else {
    // An unquoted word ends at '=', ',' or a blank, and that character is left for the next token.
    while (*cursor && *cursor != '=' && *cursor != ',' && !text_is_blank(static_cast<unsigned char>(*cursor)))
      add_to_word(lexer, &length, *cursor++);
  }
  lexer->word[length] = '\0';
  return LIST_WORD;
}

}  // namespace

ZamElement *ZamSetAttributes(ZamElement *element, const char *list) {
  if (!element || !list) return element;
  /* The list may be one of the element's own values (or anything else that
   * the assignments below or the class's methods replace): parse a private
   * copy. */
  const std::string text(list);
  ListLexer lexer;
  lexer.cursor = text.c_str();
  char name[kMaxWord + 1];
  char value[kMaxWord + 1];
  bool have_name = false;
  bool have_value = false;
  bool expecting_value = false;
  // For A=1, B="x y", C the loop sets A to "1" and B to "x y", then calls the class for C with
  // null and leaves C's own entry unchanged. Without an '=', a second word replaces the name, so
  // "A B=1" sets only B.
  for (;;) {
    ListToken token = next_list_token(&lexer);
    if (token == LIST_WORD) {
      char *target = expecting_value ? value : name;
      // The whole buffer, terminator included, is copied into a target of the same size.
      std::memcpy(target, lexer.word, sizeof lexer.word);
      (expecting_value ? have_value : have_name) = true;
    } else if (token == LIST_ASSIGN) {
      expecting_value = true;
    } else {
      // A separator or the end closes the pending pair; "A=" with no value reaches the class as
      // null.
      if (have_name) {
        const char *applied = nullptr;
        if (have_value) {
          env_store_attribute(element, name, value);
          // The class gets the stored copy from the element's table, not the lexer's buffer.
          applied = env_get_attribute(element, name);
        }
        class_set_attribute(element, name, applied);
      }
      have_name = have_value = expecting_value = false;
      if (token == LIST_END) break;
    }
  }
  return element;
}

/* ---- Reading ------------------------------------------------------------------ */

char *ZamGetAttribute(ZamElement *element, const char *name) {
  if (!element || !name) return nullptr;
  // The first non-null result wins: the class getter, then the element's own or inherited value,
  // then the class default.
  char *value = class_get_attribute(element, name);
  if (!value) value = env_get_inherited(element, name);
  if (!value) value = class_get_default_attribute(element, name);
  return value;
}

int ZamGetInt(ZamElement *element, const char *name) {
  const char *value = ZamGetAttribute(element, name);
  if (!value) return 0;
  // A value that text_flag_exact rates as 1 gives 1 before any number is read; otherwise the
  // leading decimal is returned, or 0 when there is none.
  if (text_flag_exact(value) == 1) return 1;
  int number = 0;
  if (std::sscanf(value, "%d", &number) != 1) return 0;
  return number;
}

float ZamGetFloat(ZamElement *element, const char *name) {
  const char *value = ZamGetAttribute(element, name);
  float number = 0.0f;
  if (!value || std::sscanf(value, "%f", &number) != 1) return 0.0f;
  return number;
}

int ZamGetBoolean(ZamElement *element, const char *name) { return text_flag(ZamGetAttribute(element, name)); }

int ZamGetSecondInt(ZamElement *element, const char *name) {
  const char *value = ZamGetAttribute(element, name);
  if (!value) return 0;
  // For "124x28", strchr finds the first 'x' and the number after it, 28, is returned; no 'x' or
  // no number there gives 0.
  const char *x = std::strchr(value, 'x');
  int number = 0;
  if (!x || std::sscanf(x + 1, "%d", &number) != 1) return 0;
  return number;
}

int parse_color(const char *value, unsigned char *red, unsigned char *green, unsigned char *blue) {
  if (!value) return 0;
  unsigned r = 0, g = 0, b = 0;
  // This takes three unsigned numbers separated by blanks, such as "255 128 0"; each is cast to
  // unsigned char, so 256 becomes 0.
  if (std::sscanf(value, "%u %u %u", &r, &g, &b) == 3) {
    if (red) *red = static_cast<unsigned char>(r);
    if (green) *green = static_cast<unsigned char>(g);
    if (blue) *blue = static_cast<unsigned char>(b);
    return 1;
  }
  // Otherwise the text is taken as the name of an element, which must be of the color type.
  ZamElement *color = ZamGetHandle(value);
  if (!color || color->type_name != type_color) return 0;
  if (red) *red = static_cast<unsigned char>(ZamGetInt(color, "255 0 0"));
  if (green) *green = static_cast<unsigned char>(ZamGetInt(color, "0 255 0"));
  if (blue) *blue = static_cast<unsigned char>(ZamGetInt(color, "0 0 255"));
  return 1;
}

int ZamParseRGB(const char *value, unsigned char *red, unsigned char *green, unsigned char *blue) {
  return parse_color(value, red, green, blue);
}

void ZamGetRGB(ZamElement *element, const char *name, unsigned char *red, unsigned char *green, unsigned char *blue) {
  parse_color(ZamGetAttribute(element, name), red, green, blue);
}

ZamElement *ZamGetAttributeHandle(ZamElement *element, const char *name) {
  return ZamGetHandle(ZamGetAttribute(element, name));
}

/* ---- Listing ------------------------------------------------------------------- */

namespace {
char list_buffer[LIST_BUFFER_SIZE];
}

char *ZamListAttributes(ZamElement *element) {
  if (!element || !element->attributes) return nullptr;
  ZamTable *table = element->attributes;
  size_t used = 0;
  list_buffer[0] = '\0';
  /* Collect the names first: the lookups below may run class or driver code
   * that must not disturb this walk. */
  std::vector<std::string> names;
  for (void *key = table_first(table); key; key = table_next(table)) names.emplace_back(static_cast<char *>(key));
  for (const std::string &n : names) {
    int mode = VALUE_POINTER;
    void *own = table_get_mode(table, n.c_str(), &mode);
    // snprintf cuts each entry to the buffer size before the fit test below.
    char entry[LIST_BUFFER_SIZE];
    // Function entries print their stored address, and pointer attributes print the address
    // ZamGetAttribute returns.
    if (mode == VALUE_FUNCTION || is_pointer_attribute(n.c_str())) {
      void *address = mode == VALUE_FUNCTION ? own : static_cast<void *>(ZamGetAttribute(element, n.c_str()));
      std::snprintf(entry, sizeof entry, "%s%s=\"%p\"", used ? "," : "", n.c_str(), address);
    } else {
      const char *value = ZamGetAttribute(element, n.c_str());
      std::snprintf(entry, sizeof entry, "%s%s=\"%s\"", used ? "," : "", n.c_str(), value ? value : "");
    }
    size_t length = std::strlen(entry);
    /* A listing longer than the buffer ends with the last whole entry. */
    if (used + length >= sizeof list_buffer) break;
    std::memcpy(list_buffer + used, entry, length + 1);
    used += length;
  }
  // An empty table gives "", and the listing stays valid only until the next call.
  return list_buffer;
}

/* ---- Globals and toolkit-wide settings --------------------------------------- */

namespace {

int set_global(const char *name, const char *value, int mode) {
  if (!name) return 0;
  // The driver sees the name first; a nonzero return means it handled the name, and the global
  // table is left unchanged.
  int handled = driver_set_global(name, value);
  if (handled) return handled;
  if (!value) {
    table_remove(global_table, name);
  } else {
    table_set(global_table, name, value, mode);
  }
  return 0;
}

// ZamSetLanguage keeps the pointer as given, without copying it.
const char *language = nullptr;

}  // namespace

int ZamSetGlobal(const char *name, const char *value) { return set_global(name, value, VALUE_POINTER); }

int ZamStoreGlobal(const char *name, const char *value) { return set_global(name, value, VALUE_STRING); }

char *ZamGetGlobal(const char *name) {
  if (!name) return nullptr;
  // A value from the driver takes precedence over the global table.
  char *value = driver_get_global(name);
  if (value) return value;
  return static_cast<char *>(table_get(global_table, name));
}

void ZamSetLanguage(const char *name) { language = name; }

char *ZamGetLanguage(void) { return const_cast<char *>(language); }

const char *current_language(void) { return language; }

char *ZamVersion(void) { return const_cast<char *>(ZAM_VERSION_TEXT); }

char *ZamVersionDate(void) { return const_cast<char *>(ZAM_VERSION_DATE); }

int ZamVersionNumber(void) { return ZAM_VERSION_NUMBER; }
