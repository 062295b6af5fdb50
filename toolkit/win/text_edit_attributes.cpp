/* Editing attributes of texts, multilines and lists with an edit box:
 * caret, selection, selected text, insertion, and the drop-down state. */
#include <cstdio>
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

/* Text editing callbacks in progress: the environment answers instead. */
bool ignoring_edit_text(ZamElement *element) {
  return env_get_attribute(element, "_ZAMWIN_IGNORE_EDITTEXT") != nullptr;
}

void selection_of(ZamElement *element, HWND window, int *start, int *end) {
  DWORD first = 0, last = 0;
  if (element->type_name == type_list) {
    LRESULT packed = SendMessageA(window, CB_GETEDITSEL, 0, 0);
    first = LOWORD(packed);
    last = HIWORD(packed);
  } else {
    SendMessageA(window, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  }
  *start = static_cast<int>(first);
  *end = static_cast<int>(last);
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
      std::sscanf(value, "%i", &line);
      std::sscanf(comma + 1, "%i", &column);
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
  if (!value || std::sscanf(value, "%i", &position) != 1) return;
  SetFocus(window);
  if (element->type_name == type_list)
    SendMessageA(window, CB_SETEDITSEL, 0, MAKELPARAM(position - 1, position - 1));
  else
    SendMessageA(window, EM_SETSEL, static_cast<WPARAM>(position - 1), position - 1);
}

char *get_caret(ZamElement *element) {
  HWND window = edit_control(element);
  if (!window || ignoring_edit_text(element)) return nullptr;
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
  if (!window || !value) return;
  if (element->type_name == type_multiline) {
    int l1, c1, l2, c2;
    if (std::sscanf(value, "%d,%d:%d,%d", &l1, &c1, &l2, &c2) != 4) return;
    if (l1 < 1 || c1 < 1 || l2 < 1 || c2 < 1) return;
    int first = index_of_line_column(window, l1, c1);
    int last = index_of_line_column(window, l2, c2);
    SendMessageA(window, EM_SETSEL, static_cast<WPARAM>(first), last);
  } else {
    int a, b;
    if (std::sscanf(value, "%d:%d", &a, &b) != 2 || a < 1 || b < 1) return;
    if (element->type_name == type_list)
      SendMessageA(window, CB_SETEDITSEL, 0, MAKELPARAM(a - 1, b - 1));
    else
      SendMessageA(window, EM_SETSEL, static_cast<WPARAM>(a - 1), b - 1);
  }
  SetFocus(window);
}

char *get_selection(ZamElement *element) {
  HWND window = edit_control(element);
  if (!window || ignoring_edit_text(element)) return nullptr;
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
  HWND window = edit_control(element);
  if (!window || !value) return;
  HWND target = window;
  if (element->type_name == type_list) {
    HWND edit = reinterpret_cast<HWND>(env_get_attribute(element, "_ZAMWIN_EDITBOX"));
    if (edit) target = edit;
  }
  bool read_only = (GetWindowLongPtrA(target, GWL_STYLE) & ES_READONLY) != 0;
  if (read_only) SendMessageA(target, EM_SETREADONLY, FALSE, 0);
  for (const char *p = value; *p; ++p)
    SendMessageA(target, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*p)), 1);
  if (read_only) SendMessageA(target, EM_SETREADONLY, TRUE, 0);
}

char *get_selected_text(ZamElement *element) {
  HWND window = edit_control(element);
  if (!window) return nullptr;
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
  HWND window = edit_control(element);
  if (!window) return;
  if (element->type_name == type_list) window = reinterpret_cast<HWND>(env_get_attribute(element, "_ZAMWIN_EDITBOX"));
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
