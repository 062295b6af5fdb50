/* Text measurement with the element's font, and the driver's measurement
 * services for layout. */
#include <cstring>

#include "win_attributes.h"

namespace {

/* A device context of the element's window (the screen's when it has none)
 * with the element's font selected, released on destruction. */
class MeasuringContext {
 public:
  explicit MeasuringContext(ZamElement *element) : window_(window_of(element)), dc_(GetDC(window_)) {
    HFONT font = element ? reinterpret_cast<HFONT>(ZamGetAttribute(element, "HFONT")) : nullptr;
    if (dc_ && font) previous_ = SelectObject(dc_, font);
  }
  ~MeasuringContext() {
    if (!dc_) return;
    if (previous_) SelectObject(dc_, previous_);
    ReleaseDC(window_, dc_);
  }
  MeasuringContext(const MeasuringContext &) = delete;
  MeasuringContext &operator=(const MeasuringContext &) = delete;

  /* Average character width and character height of the selected font. */
  void metrics(int *width, int *height) const {
    TEXTMETRICA tm;
    std::memset(&tm, 0, sizeof tm);
    if (dc_) GetTextMetricsA(dc_, &tm);
    if (width) *width = tm.tmAveCharWidth;
    if (height) *height = tm.tmHeight;
  }

  int width_of(const char *text, size_t length) const {
    SIZE size = {0, 0};
    if (dc_ && length > 0) GetTextExtentPoint32A(dc_, text, static_cast<int>(length), &size);
    return size.cx;
  }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace

void char_size(ZamElement *element, int *width, int *height) {
  MeasuringContext context(element);
  context.metrics(width, height);
}

void line_extent(ZamElement *element, const char *text, int *width, int *height) {
  MeasuringContext context(element);
  if (width) *width = text ? context.width_of(text, std::strlen(text)) : 0;
  if (height) context.metrics(nullptr, height);
}

void block_extent(ZamElement *element, const char *text, int *width, int *height) {
  MeasuringContext context(element);
  int character_height = 0;
  context.metrics(nullptr, &character_height);
  if (!text) text = "";

  int widest = 0;
  int lines = 0;
  const char *line = text;
  for (;;) {
    const char *end = std::strchr(line, '\n');
    size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
    /* A "\r" right before the "\n" is not part of the line. */
    if (end && length > 0 && line[length - 1] == '\r') --length;
    int line_width = context.width_of(line, length);
    if (line_width > widest) widest = line_width;
    ++lines;
    /* A "\n" at the very end does not start another line. */
    if (!end || end[1] == '\0') break;
    line = end + 1;
  }
  if (width) *width = widest;
  if (height) *height = lines * character_height;
}

int theme_margin(HWND window) {
  const ThemeFunctions &theme = theme_functions();
  if (!visual_styles_flag || !theme.open || !theme.margins) return 0;
  HANDLE data = theme.open(window, L"BUTTON");
  if (!data) return 0;
  MARGINS margins;
  std::memset(&margins, 0, sizeof margins);
  const int push_button = 1, normal = 1, content_margins = 3602;
  theme.margins(data, nullptr, push_button, normal, content_margins, nullptr, &margins);
  if (theme.close) theme.close(data);
  return margins.cxLeftWidth;
}

int button_border(ZamElement *element) {
  if (visual_styles_flag && theme_functions().open) return theme_margin(window_of(element)) + 1;
  return 3;
}

/* ---- The driver's measurement services ------------------------------------- */

void driver_char_size(ZamElement *element, int *width, int *height) { char_size(element, width, height); }

void driver_line_extent(ZamElement *element, const char *text, int *width, int *height) {
  line_extent(element, text, width, height);
}

void driver_block_extent(ZamElement *element, const char *text, int *width, int *height) {
  block_extent(element, text, width, height);
}

int driver_button_border(ZamElement *element) { return button_border(element); }

int driver_scrollbar_size(void) { return scrollbar_size(); }
