/*
 * zam_load.cpp - ZamLoad: builds elements from a ZDL interface file.
 *
 * Grammar (on top of the tokens of zdl_lexer.h):
 *
 *   file       := { definition } end-of-file
 *   definition := identifier "=" element
 *   element    := keyword [ "[" attribute-list "]" ] [ "(" [ argument { "," argument } ] ")" ]
 *   argument   := text | child
 *   text       := string | identifier | keyword        (read as its text)
 *   child      := element
 *               | identifier "=" element               (a named nested element)
 *               | identifier                           (an element named earlier)
 *
 * Which arguments are texts and which are children depends on the type:
 *
 *   button, toggle, item         (title, action)
 *   label                        (title)
 *   canvas, list, text, multiline (action)
 *   dialog, frame, radio         (child)
 *   submenu                      (title, menu)
 *   hbox, vbox, zbox, menu       (child, child, ...)
 *   fill, separator, user        ()
 *   color                        (red, green, blue)            numbers 0..255
 *   image                        (width, height, pixel, ...)   width x height
 *                                                              numbers 0..255
 *   a registered class           by its creation format: "s" and "n" a text,
 *                                "C" any number of children, others a text;
 *                                its CREATE method must place every child
 *                                it is given somewhere inside the element
 *                                it returns, directly or in a box of its
 *                                own there (texts it must copy)
 *
 * Arguments may be left off at the end. The attribute list is applied with
 * ZamSetAttributes after the element is built, so it can override a title.
 * Every definition registers its name as a handle name once the whole file
 * has loaded; a file with an error leaves nothing behind: the elements it
 * built are destroyed and elements named earlier are taken out again.
 *
 * A class's CREATE may hand back an element that this load did not make
 * (one it returned before, one of its parameters): the load treats it like
 * an element named earlier and never destroys it. A CREATE may itself load
 * a file: loads nest, up to kMaxLoadDepth files at a time.
 */
#include "zam.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core_state.h"
#include "element.h"
#include "zdl_lexer.h"

namespace {

/* Deeper nesting than this is refused (the parser and the tree calls
 * recurse once per level). */
const int kMaxDepth = 256;
/* Largest image side. */
const unsigned kMaxImageSide = 65535;
/* Files loaded at a time (a CREATE method that loads a file): bounds the
 * recursion of a class whose file uses the class again. */
const int kMaxLoadDepth = 8;

int load_depth = 0;
/* The message ZamLoad returned last: it outlives the reader state of its
 * load, which a nested load drops. */
std::string load_message;

struct Arg {
  bool is_element = false;
  std::string text;
  ZamElement *element = nullptr;
  int line = 0; /* where the argument is, for messages */
};

class Loader {
 public:
  bool load_file();
  void register_names();
  void roll_back();

 private:
  /* Reports a grammar message at the current line, or at the given one for
   * a token already read past. */
  bool fail(const char *format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  bool fail_at(int line, const char *format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 3, 4)))
#endif
      ;
  bool next() { return zdl_next() == 0; }
  bool expect(int token) { return zdl_match(token) == 0; }

  bool parse_definition_name(std::string *name);
  bool parse_element(ZamElement **out, int depth);
  bool parse_argument(char kind, Arg *arg, int depth);
  bool claim(const std::string &name, ZamElement *element, int line);
  bool place(ZamElement *element, int line);
  bool build(const char *type, ZamClass *element_class, const std::string &word, int line, std::vector<Arg> &args,
             ZamElement **out);
  bool build_color(std::vector<Arg> &args, int line, ZamElement **out);
  bool build_image(std::vector<Arg> &args, int line, ZamElement **out);
  void keep_created(ZamElement *element, const std::vector<Arg> &args, bool by_class);

  std::map<std::string, ZamElement *> defined_;                    // names of this file
  std::set<std::string> pending_;                                  // definitions being read
  std::vector<std::pair<std::string, ZamElement *>> definitions_;  // in completion order
  std::vector<ZamElement *> created_;                              // built by this load, each once
  std::set<ZamElement *> created_set_;
  std::set<ZamElement *> borrowed_;  // placed or returned, but not made by this load
  std::set<ZamElement *> claimed_;   // placed as children
};

bool Loader::fail(const char *format, ...) {
  char message[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  zdl_error(ZDL_ERR_MESSAGE, message);
  return false;
}

bool Loader::fail_at(int line, const char *format, ...) {
  char message[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  zdl_error_at(line, ZDL_ERR_MESSAGE, message);
  return false;
}

/* The argument kinds of a type: 't' a text, 'e' a child; an upper-case
 * letter repeats for all further arguments. Null: cannot be loaded. */
const char *signature_of(const char *type) {
  if (type == type_button || type == type_toggle || type == type_item) return "tt";
  if (type == type_label || type == type_canvas || type == type_list || type == type_text || type == type_multiline)
    return "t";
  if (type == type_dialog || type == type_frame || type == type_radio) return "e";
  if (type == type_submenu) return "te";
  if (type == type_hbox || type == type_vbox || type == type_zbox || type == type_menu) return "E";
  if (type == type_fill || type == type_separator || type == type_user) return "";
  if (type == type_color) return "ttt";
  if (type == type_image) return "ttT";
  return nullptr;
}

/* The argument kinds of a registered class, from its creation format. */
std::string class_signature(const ZamClass *element_class) {
  std::string sig;
  for (const char *f = element_class->format; f && *f; ++f) {
    if (*f == 'C') {
      sig += 'E';
      break;
    }
    sig += 't';
  }
  return sig;
}

/* Kind of argument index in a signature, or 0 when there is none. */
char kind_at(const std::string &sig, size_t index) {
  for (size_t j = 0; j < sig.size(); ++j) {
    if (sig[j] == 'E' || sig[j] == 'T') return (char)(sig[j] - 'A' + 'a');
    if (j == index) return sig[j];
  }
  return 0;
}

/* Whether the element lies in the tree below root (root itself does not
 * count). */
bool strictly_inside(const ZamElement *element, const ZamElement *root) {
  for (const ZamElement *p = element->parent; p; p = p->parent)
    if (p == root) return true;
  return false;
}

/* Whether any element above this one was built by the load. */
bool below_any(const ZamElement *element, const std::set<ZamElement *> &elements) {
  for (ZamElement *p = element->parent; p; p = p->parent)
    if (elements.count(p)) return true;
  return false;
}

/* A decimal number from 0 to max, digits only. */
bool read_number(const std::string &text, unsigned max, unsigned *value) {
  if (text.empty() || text.size() > 9) return false;
  unsigned v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (unsigned)(c - '0');
  }
  if (v > max) return false;
  *value = v;
  return true;
}

bool Loader::load_file() {
  while (!zdl_is(ZDL_END)) {
    if (!zdl_is(ZDL_IDENTIFIER)) {
      zdl_error(ZDL_ERR_EXPECTED, ZDL_IDENTIFIER);
      return false;
    }
    std::string name;
    if (!parse_definition_name(&name)) return false;
    ZamElement *element = nullptr;
    if (!parse_element(&element, 0)) return false;
    pending_.erase(name);
    defined_[name] = element;
    definitions_.emplace_back(name, element);
  }
  return true;
}

/* Reads "identifier =" and checks that the name is new in this file (a
 * definition still being read counts). */
bool Loader::parse_definition_name(std::string *name) {
  *name = zdl_text();
  if (defined_.count(*name) || pending_.count(*name)) return fail("%.200s is defined twice", name->c_str());
  pending_.insert(*name);
  return next() && expect(ZDL_EQUALS);
}

bool Loader::parse_element(ZamElement **out, int depth) {
  if (depth >= kMaxDepth) return fail("elements nested more than %d deep", kMaxDepth);
  if (!zdl_is(ZDL_KEYWORD)) {
    zdl_error(ZDL_ERR_EXPECTED, ZDL_KEYWORD);
    return false;
  }
  const char *type = zdl_type();
  ZamClass *element_class = zdl_class();
  const std::string word = zdl_text();
  const int line = zdl_line();
  std::string signature;
  if (element_class) {
    signature = class_signature(element_class);
  } else if (const char *sig = signature_of(type)) {
    signature = sig;
  } else {
    return fail("%.200s cannot be loaded from a file", word.c_str());
  }
  if (!next()) return false;

  bool has_attributes = false;
  std::string attributes;
  if (zdl_is(ZDL_ATTRIBUTES)) {
    has_attributes = true;
    attributes = zdl_text();
    if (!next()) return false;
  }

  std::vector<Arg> args;
  if (zdl_is(ZDL_LPAREN)) {
    if (!next()) return false;
    if (!zdl_is(ZDL_RPAREN)) {
      for (;;) {
        char kind = kind_at(signature, args.size());
        if (!kind) return fail("too many arguments for %.200s", word.c_str());
        args.emplace_back();
        if (!parse_argument(kind, &args.back(), depth)) return false;
        int error = 0;
        if (!zdl_accept(ZDL_COMMA, &error)) break;
        if (error) return false;
      }
    }
    if (!expect(ZDL_RPAREN)) return false;
  }

  ZamElement *element = nullptr;
  if (!build(type, element_class, word, line, args, &element)) return false;
  if (has_attributes) ZamSetAttributes(element, attributes.c_str());
  *out = element;
  return true;
}

bool Loader::parse_argument(char kind, Arg *arg, int depth) {
  arg->line = zdl_line();
  if (kind == 't') {
    if (!zdl_is(ZDL_STRING) && !zdl_is(ZDL_IDENTIFIER) && !zdl_is(ZDL_KEYWORD)) {
      zdl_error(ZDL_ERR_EXPECTED, ZDL_STRING);
      return false;
    }
    arg->text = zdl_text();
    return next();
  }

  arg->is_element = true;
  if (zdl_is(ZDL_KEYWORD)) return parse_element(&arg->element, depth + 1) && place(arg->element, arg->line);
  if (!zdl_is(ZDL_IDENTIFIER)) {
    zdl_error(ZDL_ERR_EXPECTED, ZDL_KEYWORD);
    return false;
  }
  std::string name = zdl_text();
  if (!next()) return false;
  if (zdl_is(ZDL_EQUALS)) {
    /* A named nested element. */
    if (defined_.count(name) || pending_.count(name))
      return fail_at(arg->line, "%.200s is defined twice", name.c_str());
    pending_.insert(name);
    if (!next()) return false;
    const int line = zdl_line();
    if (!parse_element(&arg->element, depth + 1) || !place(arg->element, line)) return false;
    pending_.erase(name);
    defined_[name] = arg->element;
    definitions_.emplace_back(name, arg->element);
    return true;
  }
  /* A reference to an element named before. */
  auto it = defined_.find(name);
  ZamElement *element = it != defined_.end() ? it->second : ZamGetHandle(name.c_str());
  if (!element) return fail_at(arg->line, "unknown name %.200s", name.c_str());
  if (!claim(name, element, arg->line)) return false;
  arg->element = element;
  return true;
}

/* An element named before may be placed once, and only while it is not a
 * child already. */
bool Loader::claim(const std::string &name, ZamElement *element, int line) {
  if (element->parent || claimed_.count(element))
    return fail_at(line, "%.200s is already inside another element", name.c_str());
  claimed_.insert(element);
  if (!created_set_.count(element)) borrowed_.insert(element);
  return true;
}

/* The same for an element just built: a class may have returned one that
 * is placed already. */
bool Loader::place(ZamElement *element, int line) {
  if (element->parent || !claimed_.insert(element).second) {
    const char *what = element->element_class ? element->element_class->name : element->type_name;
    return fail_at(line, "%.200s is already inside another element", what);
  }
  return true;
}

bool Loader::build_color(std::vector<Arg> &args, int line, ZamElement **out) {
  unsigned rgb[3];
  if (args.size() != 3) return fail_at(line, "color needs three numbers from 0 to 255");
  for (int i = 0; i < 3; ++i)
    if (!read_number(args[(size_t)i].text, 255, &rgb[i]))
      return fail_at(args[(size_t)i].line, "color needs three numbers from 0 to 255");
  *out = ZamColor(rgb[0], rgb[1], rgb[2]);
  return true;
}

bool Loader::build_image(std::vector<Arg> &args, int line, ZamElement **out) {
  unsigned width = 0, height = 0;
  if (args.size() < 2) return fail_at(line, "image needs a width and a height from 1 to %u", kMaxImageSide);
  if (!read_number(args[0].text, kMaxImageSide, &width) || width == 0)
    return fail_at(args[0].line, "image needs a width and a height from 1 to %u", kMaxImageSide);
  if (!read_number(args[1].text, kMaxImageSide, &height) || height == 0)
    return fail_at(args[1].line, "image needs a width and a height from 1 to %u", kMaxImageSide);
  /* The pixel count comes from the arguments actually read. */
  if ((unsigned long long)width * height != (unsigned long long)(args.size() - 2))
    return fail_at(line, "image of %ux%u needs %llu pixels", width, height, (unsigned long long)width * height);
  std::vector<unsigned char> pixels;
  pixels.reserve(args.size() - 2);
  for (size_t i = 2; i < args.size(); ++i) {
    unsigned v;
    if (!read_number(args[i].text, 255, &v)) return fail_at(args[i].line, "image pixels are numbers from 0 to 255");
    pixels.push_back((unsigned char)v);
  }
  *out = ZamImage(width, height, pixels.data());
  return true;
}

/* Takes an element a constructor returned into the load. A class's CREATE
 * may return an element this load does not own: one it returned before (in
 * this load: kept once; in an earlier one: named or placed), or one of its
 * parameters. Those are kept like elements named before, so a rollback
 * takes them out of the new elements and leaves them alive. */
void Loader::keep_created(ZamElement *element, const std::vector<Arg> &args, bool by_class) {
  if (created_set_.count(element) || borrowed_.count(element)) return;
  bool owned = true;
  if (by_class) {
    for (const Arg &a : args)
      if (a.is_element && a.element == element) owned = false;
    if (element->parent || ZamGetName(element)) owned = false;
  }
  if (owned) {
    created_.push_back(element);
    created_set_.insert(element);
  } else {
    borrowed_.insert(element);
  }
}

bool Loader::build(const char *type, ZamClass *element_class, const std::string &word, int line, std::vector<Arg> &args,
                   ZamElement **out) {
  ZamElement *element = nullptr;
  if (type == type_color) {
    if (!build_color(args, line, &element)) return false;
  } else if (type == type_image) {
    if (!build_image(args, line, &element)) return false;
  } else if (element_class) {
    /* Texts and children in argument order; the class copies what it
     * keeps. */
    std::vector<void *> parameters;
    for (Arg &a : args) parameters.push_back(a.is_element ? (void *)a.element : (void *)&a.text[0]);
    parameters.push_back(nullptr);
    element = class_create_element(element_class, parameters.data());
  } else {
    std::vector<void *> children;
    for (Arg &a : args)
      if (a.is_element) children.push_back(a.element);
    children.push_back(nullptr);
    element = ZamCreateFromArray(type, children.data());
  }
  if (!element) return fail_at(line, "cannot create %.200s", word.c_str());
  keep_created(element, args, element_class != nullptr);

  const char *first = args.size() > 0 && !args[0].is_element ? args[0].text.c_str() : nullptr;
  const char *second = args.size() > 1 && !args[1].is_element ? args[1].text.c_str() : nullptr;
  if (type == type_button || type == type_toggle || type == type_item) {
    if (first) ZamStoreAttribute(element, "TITLE", first);
    if (second) ZamStoreAttribute(element, "ACTION", second);
  } else if (type == type_label || type == type_submenu) {
    if (first) ZamStoreAttribute(element, "TITLE", first);
  } else if (type == type_canvas || type == type_list || type == type_text || type == type_multiline) {
    if (first) ZamStoreAttribute(element, "ACTION", first);
  }
  /* A class that was given children must take them all, into the element
   * itself or into a box inside it (as the boxes that place their children
   * in an inner box do); a child left outside would be lost or owned by
   * another tree. */
  for (Arg &a : args)
    if (a.is_element && !strictly_inside(a.element, element))
      return fail_at(line, "%.200s did not take its child elements", word.c_str());
  *out = element;
  return true;
}

void Loader::register_names() {
  for (auto &d : definitions_) ZamSetHandle(d.first.c_str(), d.second);
}

/* Undoes a failed load: elements not made here go back out of the new
 * elements (also out of a box a class made inside one of them), and those
 * this load placed go back out of wherever a class put them (they had no
 * parent before); new elements come out of elements not made here, then
 * every tree built here is destroyed, each element once. */
void Loader::roll_back() {
  for (ZamElement *b : borrowed_)
    if (b->parent && (claimed_.count(b) || below_any(b, created_set_))) detach_element(b);
  std::vector<ZamElement *> roots;
  for (ZamElement *c : created_)
    if (!below_any(c, created_set_)) roots.push_back(c);
  for (ZamElement *r : roots) detach_element(r);
  for (ZamElement *r : roots) ZamDestroy(r);
}

/* A load refused before its file is opened, in the usual message form. */
char *refuse(const char *file_name, const std::string &text) {
  load_message = std::string("zdl(") + (file_name ? file_name : "") + "): bad input at line 1 - " + text + "\n";
  return &load_message[0];
}

/* Reads and builds one file with the lexer's current (fresh) state. */
char *load(const char *file_name) {
  if (zdl_open(file_name) != 0) {
    load_message = zdl_message();
    zdl_close();
    return &load_message[0];
  }
  Loader loader;
  bool ok = loader.load_file();
  std::string message = ok ? std::string() : std::string(zdl_message());
  zdl_close();
  if (!ok) {
    /* Set after the rollback: a class's DESTROY may load a file too. */
    loader.roll_back();
    load_message = message;
    return &load_message[0];
  }
  loader.register_names();
  return nullptr;
}

}  // namespace

char *ZamLoad(const char *file_name) {
  /* Without the toolkit's tables nothing could be registered. */
  if (!core_is_open()) return refuse(file_name, "the toolkit is not open");
  if (load_depth >= kMaxLoadDepth)
    return refuse(file_name, "loads nested more than " + std::to_string(kMaxLoadDepth) + " deep");
  /* A load inside a load (a CREATE method loading its own file) reads with
   * a reader state of its own; the outer file stays open and goes on. */
  zdl_push();
  ++load_depth;
  char *message = load(file_name);
  --load_depth;
  zdl_pop();
  return message;
}
