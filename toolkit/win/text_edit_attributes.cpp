/* Editing attributes of texts, multilines and lists with an edit box:
 * caret, selection, selected text, insertion, and the drop-down state. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "attributes.h"
#include "text.h"
#include "win_attributes.h"

namespace {

bool is_edit_type(const ZamElement *element) {
  const char *t = element->type_name;
  return t == type_text || t == type_multiline || t == type_list;
}

/* The mapped control's window, null otherwise. */
HWND edit_control(ZamElement *element) { return is_edit_type(element) ? window_of(element) : nullptr; }

/* The window that holds the text: the control itself, or the edit box of a
 * list with one. Lists without an edit box have no text to edit: null. */
HWND text_window(ZamElement *element) {
  HWND window = edit_control(element);
  if (!window || element->type_name != type_list) return window;
  return reinterpret_cast<HWND>(win_kept(element, "_ZAMWIN_EDITBOX"));
}

/* Text editing callbacks in progress: the environment answers instead. */
bool ignoring_edit_text(ZamElement *element) {
  return env_get_attribute(element, "_ZAMWIN_IGNORE_EDITTEXT") != nullptr;
}

/* The selection, zero-based. Asked of the combo box with pointers, not
 * from the packed result, whose 16-bit halves cut long texts. */
void selection_of(ZamElement *element, HWND window, int *start, int *end) {
  DWORD first = 0, last = 0;
  UINT message = element->type_name == type_list ? CB_GETEDITSEL : EM_GETSEL;
  SendMessageA(window, message, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  *start = static_cast<int>(first);
  *end = static_cast<int>(last);
}

/* Selects first..last (zero-based) in the control, or in a list's edit box:
 * EM_SETSEL there takes whole positions where CB_SETEDITSEL packs them into
 * 16 bits. */
void select_range(ZamElement *element, HWND window, int first, int last) {
  HWND target = element->type_name == type_list ? text_window(element) : window;
  if (target) SendMessageA(target, EM_SETSEL, static_cast<WPARAM>(first), last);
}

/* Character index of a 1-based line and column of a multiline; a line past
 * the end is the last line, a column past a line's end is its end. */
int index_of_line_column(HWND window, int line, int column) {
  int count = static_cast<int>(SendMessageA(window, EM_GETLINECOUNT, 0, 0));
  if (line > count) line = count;
  if (line < 1) line = 1;
  if (column < 1) column = 1;
  int start = static_cast<int>(SendMessageA(window, EM_LINEINDEX, static_cast<WPARAM>(line - 1), 0));
  int length = static_cast<int>(SendMessageA(window, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
  if (column > length + 1) column = length + 1;
  return start + column - 1;
}

void line_column_of_index(HWND window, int index, int *line, int *column) {
  int zero_based = static_cast<int>(SendMessageA(window, EM_LINEFROMCHAR, static_cast<WPARAM>(index), 0));
  int start = static_cast<int>(SendMessageA(window, EM_LINEINDEX, static_cast<WPARAM>(zero_based), 0));
  *line = zero_based + 1;
  *column = index - start + 1;
}

/* The number at the start of text as "%i" reads it (decimal, octal, hex),
 * held to the range of an int so that a far position is simply far. False
 * when there is no number. */
bool scan_position(const char *text, int *number) {
  char *end = nullptr;
  long long value = std::strtoll(text, &end, 0);
  if (end == text) return false;
  if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
  if (value < -0x7FFFFFFFLL) value = -0x7FFFFFFFLL;
  *number = static_cast<int>(value);
  return true;
}

char *formatted(const char *format, int a, int b, int c = 0, int d = 0) {
  char *buffer = scratch_buffer(64);
  if (buffer) std::snprintf(buffer, 65, format, a, b, c, d);
  return buffer;
}

}  // namespace

void set_caret(ZamElement *element, const char *value) {
  HWND window = edit_control(element);
  if (!window) return;
  if (element->type_name == type_multiline) {
    int line = 1, column = 1;
    const char *comma = value ? std::strchr(value, ',') : nullptr;
    if (comma) {
      scan_position(value, &line);
      scan_position(comma + 1, &column);
    }
    int count = static_cast<int>(SendMessageA(window, EM_GETLINECOUNT, 0, 0));
    if (line > count) column = 0x7FFFFFFF; /* the end of the last line */
    int index = index_of_line_column(window, line, column);
    SetFocus(window);
    SendMessageA(window, EM_SETSEL, static_cast<WPARAM>(index), index);
    SendMessageA(window, EM_SCROLLCARET, 0, 0);
    return;
  }
  int position;
  if (!value || !scan_position(value, &position)) return;
  if (element->type_name == type_list && !text_window(element)) return;
  /* Before the first character at most; the control stops at the end. */
  if (position < 1) position = 1;
  /* Focus first: a combo box gaining the focus selects all of its text. */
  SetFocus(window);
  select_range(element, window, position - 1, position - 1);
}

char *get_caret(ZamElement *element) {
  HWND window = edit_control(element);
  if (!window || !text_window(element) || ignoring_edit_text(element)) return nullptr;
  int start, end;
  selection_of(element, window, &start, &end);
  if (element->type_name == type_multiline) {
    int line = static_cast<int>(SendMessageA(window, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0)) + 1;
    int first = static_cast<int>(SendMessageA(window, EM_LINEINDEX, static_cast<WPARAM>(-1), 0));
    return formatted("%i,%i", line, start - first + 1);
  }
  return formatted("%i", start + 1, 0);
}

void set_selection(ZamElement *element, const char *value) {
  HWND window = edit_control(element);
  if (!window || !text_window(element) || !value) return;
  int first, last;
  if (element->type_name == type_multiline) {
    int l1, c1, l2, c2;
    if (std::sscanf(value, "%d,%d:%d,%d", &l1, &c1, &l2, &c2) != 4) return;
    if (l1 < 1 || c1 < 1 || l2 < 1 || c2 < 1) return;
    first = index_of_line_column(window, l1, c1);
    last = index_of_line_column(window, l2, c2);
  } else {
    int a, b;
    if (std::sscanf(value, "%d:%d", &a, &b) != 2 || a < 1 || b < 1) return;
    first = a - 1;
    last = b - 1;
  }
  /* Focus first, as for the caret: a combo box that gains the focus
   * selects all of its text, which would undo the selection. */
  SetFocus(window);
  select_range(element, window, first, last);
}

char *get_selection(ZamElement *element) {
  HWND window = edit_control(element);
  if (!window || !text_window(element) || ignoring_edit_text(element)) return nullptr;
  int start, end;
  selection_of(element, window, &start, &end);
  if (element->type_name == type_multiline) {
    int l1, c1, l2, c2;
    line_column_of_index(window, start, &l1, &c1);
    line_column_of_index(window, end, &l2, &c2);
    return formatted("%i,%i:%i,%i", l1, c1, l2, c2);
  }
  return formatted("%i:%i", start + 1, end + 1);
}

void set_selected_text(ZamElement *element, const char *value) {
  HWND target = text_window(element);
  if (!target || !value) return;
  bool read_only = (GetWindowLongPtrA(target, GWL_STYLE) & ES_READONLY) != 0;
  if (read_only) SendMessageA(target, EM_SETREADONLY, FALSE, 0);
  for (const char *p = value; *p; ++p)
    SendMessageA(target, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*p)), 1);
  if (read_only) SendMessageA(target, EM_SETREADONLY, TRUE, 0);
}

char *get_selected_text(ZamElement *element) {
  HWND window = edit_control(element);
  if (!window || !text_window(element)) return nullptr;
  int start, end;
  selection_of(element, window, &start, &end);
  int length = GetWindowTextLengthA(window);
  if (length < 0) length = 0;
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(window, &text[0], length + 1);
  text.resize(std::strlen(text.c_str()));
  if (start < 0) start = 0;
  if (end > static_cast<int>(text.size())) end = static_cast<int>(text.size());
  std::string selected = start < end ? text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)) : "";
  char *buffer = scratch_buffer(static_cast<int>(selected.size()));
  if (!buffer) return nullptr;
  std::memcpy(buffer, selected.data(), selected.size());
  text_remove_cr(buffer);
  return buffer;
}

void set_insert(ZamElement *element, const char *value) {
  HWND window = text_window(element);
  if (!window) return;
  std::string text = text_with_crlf(value);
  SendMessageA(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void set_show_dropdown(ZamElement *element, const char *value) {
  if (element->type_name != type_list || !value) return;
  HWND window = window_of(element);
  if (!window || text_flag(ZamGetAttribute(element, "DROPDOWN")) != 1) return;
  SendMessageA(window, CB_SHOWDROPDOWN, text_is_yes_nocase(value) ? TRUE : FALSE, 0);
}
