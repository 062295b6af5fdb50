/* "MASK" of single-line texts: the compiled pattern and the state of the
 * last match, kept in the text's "_ZAMWIN_TXTINFO__" while it is mapped.
 * The state is read again when the text loses the focus. */
#include <cstring>
#include <new>
#include <string>

#include "attributes.h"
#include "win_attributes.h"
#include "win_driver.h"

namespace {

const char *const mask_key = "_ZAMWIN_TXTINFO__";

void free_record(TextMask *mask) {
  if (!mask) return;
  mask_free(mask->pattern);
  delete mask;
}

}  // namespace

TextMask *text_mask_of(ZamElement *element) {
  if (!element || element->type_name != type_text) return nullptr;
  return reinterpret_cast<TextMask *>(win_kept(element, mask_key));
}

void free_text_mask(ZamElement *element) {
  TextMask *mask = text_mask_of(element);
  if (!mask) return;
  win_keep(element, mask_key, nullptr);
  free_record(mask);
}

void set_mask(ZamElement *element, const char *value) {
  /* Mapping applies the stored mask; until then there is no record (and
   * nothing to free for a text destroyed unmapped). */
  if (element->type_name != type_text || !element->native_handle) return;
  MaskPattern *pattern = mask_compile(value);
  TextMask *mask = text_mask_of(element);
  /* Out of the element while it is set up, so that the values set below
   * are not checked against the old pattern. */
  win_keep(element, mask_key, nullptr);
  if (!pattern) {
    free_record(mask);
    return;
  }
  if (mask) {
    mask_free(mask->pattern);
  } else {
    mask = new (std::nothrow) TextMask();
    if (!mask) {
      mask_free(pattern);
      return;
    }
  }
  mask->pattern = pattern;

  const char *current = ZamGetAttribute(element, "VALUE");
  const std::string text(current ? current : "");
  char completion[MASK_COMPLETION_SIZE] = "";
  mask->state = mask_match(pattern, text.c_str(), completion);
  if (mask->state == MASK_NO_MATCH) {
    /* A value the pattern refuses gives way to the pattern's fixed start. */
    mask->state = mask_match(pattern, "", completion);
    ZamStoreAttribute(element, "VALUE", completion);
  } else if (completion[0]) {
    ZamStoreAttribute(element, "VALUE", (text + completion).c_str());
  }
  win_keep(element, mask_key, mask);
}

size_t text_mask_longest(const TextMask *mask) { return mask && mask->pattern ? mask->pattern->longest : 0; }

int text_mask_match(const TextMask *mask, const char *text, char *completion) {
  if (completion) completion[0] = '\0';
  if (!mask) return MASK_COMPLETE;
  if (!text) text = "";
  /* The search backtracks over every count: a long text (a paste) that no
   * count of the pattern can reach is refused before it starts. */
  if (std::strlen(text) > text_mask_longest(mask)) return MASK_NO_MATCH;
  return mask_match(mask->pattern, text, completion);
}
