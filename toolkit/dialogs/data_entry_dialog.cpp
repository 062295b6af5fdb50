/* ZamDataEntry: a form of labelled single-line fields; every field's final
 * text goes back to the caller as a new string, confirmed or not. */
#include <cstdlib>
#include <cstring>

#include "confirm_cancel.h"
#include "zam_dialogs.h"
#include "zam_win.h"

namespace {

char *copy_of(const char *text) {
  const size_t length = text ? std::strlen(text) : 0;
  char *copy = static_cast<char *>(std::malloc(length + 1));
  if (!copy) return nullptr;
  if (length) std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

ZamElement *field_row(const char *prompt, ZamElement *field) {
  ZamElement *row = ZamHbox(ZamLabel(prompt ? prompt : ""), ZamFill(), field, nullptr);
  ZamSetAttributes(row, "MARGIN=0x0, ALIGNMENT=ACENTER");
  return row;
}

}  // namespace

int ZamDataEntry(int count, const int *max_chars, const int *columns, const char *title, const char *const *prompts,
                 char **values) {
  if (count < 1 || !max_chars || !columns || !prompts || !values) return -3;
  ZamElement **fields = static_cast<ZamElement **>(std::calloc(static_cast<size_t>(count), sizeof(ZamElement *)));
  char **copies = static_cast<char **>(std::calloc(static_cast<size_t>(count), sizeof(char *)));
  if (!fields || !copies) {
    std::free(fields);
    std::free(copies);
    return -2;
  }

  ZamElement *rows = ZamVbox(nullptr);
  for (int i = 0; i < count; ++i) {
    fields[i] = ZamText("do_nothing");
    ZamSetAttribute(fields[i], "VALUE", values[i] ? values[i] : "");
    ZamSetAttributeFormat(fields[i], "SIZE", "%d", columns[i] * 4 + 4);
    ZamSetAttributeFormat(fields[i], "NC", "%d", max_chars[i]);
    ZamAppend(rows, field_row(prompts[i], fields[i]));
  }

  ZamElement *dialog =
      confirm_cancel_dialog(ZamFrame(rows), title, {"zamDataEntryOkButton", "zamDataEntryCancelButton"}, false);
  int status = confirm_cancel_popup(dialog);

  /* Every copy is made before any value is replaced: when one fails the
   * caller's strings stay as they were. */
  bool copied = true;
  for (int i = 0; i < count && copied; ++i) {
    copies[i] = copy_of(ZamGetAttribute(fields[i], "VALUE"));
    copied = copies[i] != nullptr;
  }
  if (copied) {
    for (int i = 0; i < count; ++i) values[i] = copies[i];
  } else {
    for (int i = 0; i < count; ++i) std::free(copies[i]);
    status = -2;
  }
  std::free(copies);
  std::free(fields);
  ZamDestroy(dialog);
  return status;
}
