/* Fonts: the two description forms (portable names and Windows font texts),
 * the driver-wide font cache, and the "FONT"/"WINFONT" handlers. */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "attributes.h"
#include "text.h"
#include "win_attributes.h"
#include "layout.h"

namespace {

/* The portable font names: three families, four sizes, three styles. */
struct FontName {
  // The portable name, such as "HELVETICA_BOLD_10", matched exactly and case-sensitively by
  // font_lookup.
  const char *name;
  // The Windows font text it stands for, in the form "face:styles:size", for example
  // "Arial:BOLD:10".
  const char *text;
};

// Stringizes SIZE into three rows, one per style. For example FONT_ROWS("COURIER", "Courier New",
// 12) gives "COURIER_ITALIC_12" mapped to "Courier New:ITALIC:12"; the normal row leaves the style
// part empty, as in "Courier New::12".
#define FONT_ROWS(FAMILY, FACE, SIZE)                                                             \
  {FAMILY "_NORMAL_" #SIZE, FACE "::" #SIZE}, {FAMILY "_ITALIC_" #SIZE, FACE ":ITALIC:" #SIZE}, { \
    FAMILY "_BOLD_" #SIZE, FACE ":BOLD:" #SIZE                                                    \
  }
#define FONT_FAMILY(FAMILY, FACE) \
  FONT_ROWS(FAMILY, FACE, 8), FONT_ROWS(FAMILY, FACE, 10), FONT_ROWS(FAMILY, FACE, 12), FONT_ROWS(FAMILY, FACE, 14)

// Three families times four sizes times three styles gives the 36 rows that the static_assert
// below checks.
const FontName font_names[] = {
    FONT_FAMILY("HELVETICA", "Arial"),
    FONT_FAMILY("COURIER", "Courier New"),
    FONT_FAMILY("TIMES", "Times New Roman"),
};

#undef FONT_FAMILY
#undef FONT_ROWS

static_assert(sizeof font_names / sizeof font_names[0] == 36, "36 portable font names");

/* One cached font: the description it was made from and the font object. */
struct FontEntry {
  FontSpec desc;
  HFONT font;
};

/* Grows 2, 4, 8, ... entries; entries live until the toolkit closes. */
std::vector<FontEntry> font_cache;

// Faces are compared with strcmp, so "arial" and "Arial" become two cache entries with two font
// objects.
bool same_desc(const FontSpec &a, const FontSpec &b) {
  return std::strcmp(a.face, b.face) == 0 && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
         a.underline == b.underline && a.strikeout == b.strikeout;
}

/* Copies at most the face buffer's capacity, always terminated. */
void copy_face(char (&face)[36], const char *begin, size_t length) {
  // The face buffer holds 36 bytes, so a longer face keeps its first 35 characters plus the
  // terminator.
  if (length > sizeof face - 1) length = sizeof face - 1;
  std::memcpy(face, begin, length);
  face[length] = '\0';
}

/* Style words are at most 11 characters; longer ones cannot be a known word
 * and are skipped. */
void apply_style_word(FontSpec *desc, const char *word, size_t length) {
  // The 12-byte buffer fits 11 characters and a terminator. Matching is case-sensitive, so "bold"
  // or an unknown word changes nothing.
  if (length == 0 || length > 11) return;
  char buffer[12];
  std::memcpy(buffer, word, length);
  buffer[length] = '\0';
  if (std::strcmp(buffer, "BOLD") == 0)
    desc->bold = 1;
  else if (std::strcmp(buffer, "ITALIC") == 0)
    desc->italic = 1;
  else if (std::strcmp(buffer, "UNDERLINE") == 0)
    desc->underline = 1;
  else if (std::strcmp(buffer, "STRIKEOUT") == 0)
    desc->strikeout = 1;
}

bool serves_fonts(const ZamElement *element) {
  const char *t = element->type_name;
  return t == type_button || t == type_canvas || t == type_dialog || t == type_label || t == type_list ||
         t == type_text || t == type_toggle || t == type_multiline || t == type_frame;
}

/* A portable name becomes its Windows text; anything else is kept. */
const char *translate(const char *value) {
  const char *text = font_lookup(value);
  return text ? text : value;
}

}  // namespace

// Fills desc from "face:styles:size"; desc is zeroed with size 8 before anything is read. Returns
// 0 for a null desc or text, or for text without a colon (face only), else 1. Traces:
// "Arial:BOLD,ITALIC:12" gives Arial, bold, italic, 12; "Arial::10" gives plain 10; "Arial:BOLD"
// ends without a second colon and keeps size 8.
int parse_font_text(const char *text, FontSpec *desc) {
  if (!desc) return 0;
  std::memset(desc, 0, sizeof *desc);
  desc->size = 8;
  if (!text) return 0;

  const char *p;
  // A leading colon leaves the face empty.
  if (*text == ':') {
    p = text + 1;
  } else {
    const char *colon = std::strchr(text, ':');
    if (!colon) {
      /* Malformed: the whole text names the face. */
      copy_face(desc->face, text, std::strlen(text));
      return 0;
    }
    copy_face(desc->face, text, static_cast<size_t>(colon - text));
    p = colon + 1;
  }

  bool size_follows = false;
  // An empty style section, as in "Arial::10", jumps straight to the size.
  if (*p == ':') {
    size_follows = true;
    ++p;
  } else {
    // Words are split at commas and colons; the first colon ends the styles and starts the size.
    while (*p) {
      size_t length = std::strcspn(p, ",:");
      apply_style_word(desc, p, length);
      p += length;
      if (*p == ':') {
        size_follows = true;
        ++p;
        break;
      }
      if (*p == ',') ++p;
    }
  }
  if (size_follows && *p) {
    int size;
    // sscanf reads the leading integer only, so "12pt" gives 12; text without a number keeps 8.
    if (std::sscanf(p, "%d", &size) == 1) desc->size = size;
  }
  return 1;
}

const char *font_lookup(const char *name) {
  if (!name) return nullptr;
  for (const FontName &row : font_names) {
    if (std::strcmp(row.name, name) == 0) return row.text;
  }
  return nullptr;
}

// Turns points into pixels, rounding halves up. At 96 dpi, 10 points gives 13.33, so 13; 12 points
// gives exactly 16. Size 0 gives 0, which get_font refuses.
int font_pixel_height(int dots_per_inch, int size) {
  double height = static_cast<double>(dots_per_inch) * static_cast<double>(size) * (1.0 / 72.0);
  return static_cast<int>(std::floor(height + 0.5));
}

// The cache is keyed by description alone, so a hit returns the font whose height was worked out
// from the dpi of the element that first asked for it. Fonts returned belong to the cache and are
// deleted only by font_cache_free.
HFONT get_font(ZamElement *element, const FontSpec *desc) {
  if (!desc) return nullptr;
  for (const FontEntry &entry : font_cache) {
    if (same_desc(entry.desc, *desc)) return entry.font;
  }

  try {
    // The room is reserved before a font object exists: a failed allocation returns here with
    // nothing to delete, and the push_back below then fits in the capacity.
    if (font_cache.capacity() == 0)
      font_cache.reserve(2);
    else if (font_cache.size() == font_cache.capacity())
      font_cache.reserve(font_cache.capacity() * 2);
  } catch (const std::bad_alloc &) {
    return nullptr;
  }

  HWND window = window_of(element);
  HDC dc = GetDC(window);
  // GetDC(nullptr), used when the element has no window, gives the screen's context; 96 dpi is
  // assumed if no context is obtained.
  int dots_per_inch = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(window, dc);

  int height = font_pixel_height(dots_per_inch, desc->size);
  if (height == 0) return nullptr;

  // The negative height asks for that character height rather than cell height; weight 700 is
  // bold, 400 normal.
  HFONT font = CreateFontA(-height, 0, 0, 0, desc->bold ? 700 : 400, desc->italic ? TRUE : FALSE,
                           desc->underline ? TRUE : FALSE, desc->strikeout ? TRUE : FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, desc->face);
  if (!font) return nullptr;
  font_cache.push_back(FontEntry{*desc, font});
  return font;
}

void apply_font(ZamElement *element, const char *text) {
  if (!element || !text || !serves_fonts(element)) return;
  HWND window = window_of(element);
  if (!window) return;

  /* The text may be the element's own "WINFONT" entry, which is replaced
   * below: work on a copy. */
  std::string description(text);
  FontSpec desc;
  parse_font_text(description.c_str(), &desc);

  HFONT font = get_font(element, &desc);
  if (font) {
    env_set_attribute(element, "HFONT", reinterpret_cast<const char *>(font));
    // The TRUE in the low word of lparam makes the control redraw with the new font.
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(TRUE, 0));
  }
  // Both attributes keep the Windows text even when a portable name was given, so setting
  // "HELVETICA_BOLD_10" reads back as "Arial:BOLD:10". They are stored even when no font could be
  // made.
  env_store_attribute(element, "WINFONT", description.c_str());
  env_store_attribute(element, "FONT", description.c_str());

  // A new font changes the element's natural size, so the dialog is laid out again, except while
  // the element is being mapped.
  if (!is_being_mapped(element)) {
    ZamElement *dialog = ZamDialogOf(element);
    if (dialog) {
      layout(dialog);
      apply_geometry(dialog);
    }
  }
}

// Precedence: an inherited "WINFONT", then an inherited "FONT" translated, then the global
// "DEFAULTFONT".
void apply_initial_font(ZamElement *element) {
  if (!element) return;
  const char *text = env_get_inherited(element, "WINFONT");
  if (!text) {
    const char *portable = env_get_inherited(element, "FONT");
    if (portable) text = translate(portable);
  }
  if (!text) text = ZamGetGlobal("DEFAULTFONT");
  apply_font(element, text);
}

void set_font(ZamElement *element, const char *value) {
  // A null value goes back to the global "DEFAULTFONT".
  const char *text = value ? translate(value) : ZamGetGlobal("DEFAULTFONT");
  apply_font(element, text);
}

char *get_font_text(ZamElement *element) { return env_get_inherited(element, "WINFONT"); }

void font_cache_free(void) {
  while (!font_cache.empty()) {
    DeleteObject(font_cache.back().font);
    font_cache.pop_back();
  }
  // Swapping with an empty vector releases the capacity as well, so the next get_font starts again
  // from a reserve of 2.
  std::vector<FontEntry>().swap(font_cache);
}
