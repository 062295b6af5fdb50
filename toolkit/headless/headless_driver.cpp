/* Headless implementation of the driver seam. */
#include <cstring>

#include "driver.h"
#include "element.h"
#include "headless.h"
#include "text.h"
#include "type_traits.h"

namespace {

// Slot identifier-1 holds the period last started for timer identifiers 1 to 32, and 0 means
// stopped. driver_open_timer zeroes every slot and driver_timer_stop zeroes one.
int timer_periods[32];
// Stored by driver_set_idle_function and called only from driver_message_step, and only while the
// LOCKLOOP global is "YES".
ZamCallback idle_function = nullptr;
// Only driver_set_attribute raises this count, and only for calls with both an element and a name.
// Nothing resets it, so tests compare before and after values.
long attribute_calls = 0;
long destroyed_natives = 0;

/* Defaults the driver gives when nothing else answers, by attribute name
 * (compared ignoring case). */
struct DefaultRow {
  const char *name;
  const char *value;
};

// Searched in order, and the first name that matches wins. EXPAND is answered before this table is
// searched, so an EXPAND row here would never be reached.
const DefaultRow default_rows[] = {
    {"ACTIVE", "YES"},  {"POSY", "0.0"}, {"POSX", "0.0"}, {"MULTIPLE", "NO"}, {"CURSOR", "ARROW"}, {"NC", "32767"},
    {"VERTICAL", "NO"}, {"MIN", "0.0"},  {"MAX", "1.0"},  {"BORDER", "YES"},  {"XMIN", "0.0"},     {"XMAX", "1.0"},
    {"YMAX", "1.0"},    {"YMIN", "0.0"}, {"DY", "0.1"},   {"DX", "0.1"},      {"SCROLLBAR", "NO"},
};

}  // namespace

// Out-of-range identifiers read as 0, the same as a stopped timer. For example, identifier 1 reads
// slot 0, 32 reads slot 31 and 33 gives 0.
int headless_timer_period(int identifier) {
  if (identifier < 1 || identifier > 32) return 0;
  return timer_periods[identifier - 1];
}

ZamCallback headless_idle_function(void) { return idle_function; }

long headless_attribute_calls(void) { return attribute_calls; }

long headless_destroyed_natives(void) { return destroyed_natives; }

/* ---- Attributes ------------------------------------------------------------ */

int driver_set_attribute(ZamElement *element, const char *name, const char *) {
  if (element && name) ++attribute_calls;
  return 0;
}

char *driver_get_attribute(ZamElement *, const char *) { return nullptr; }

// Returns string literals cast to non-const, so callers must not write to or free the result. A
// name found neither as EXPAND nor in the table gives null.
char *driver_get_default_attribute(ZamElement *element, const char *name) {
  if (!element || !name) return nullptr;
  if (text_equal_nocase(name, "EXPAND"))
    return const_cast<char *>(type_expands_by_default(element->type_name) ? "YES" : "NO");
  for (const DefaultRow &row : default_rows) {
    if (text_equal_nocase(row.name, name)) return const_cast<char *>(row.value);
  }
  return nullptr;
}

/* ---- Native objects --------------------------------------------------------- */

int driver_map(ZamElement *, ZamElement *) { return 0; }

int driver_create_native(ZamElement *, ZamElement *) { return 0; }

// Clears native_handle so the element no longer refers to a native object, and counts the call. A
// null element is neither counted nor touched.
void driver_destroy_native(ZamElement *element) {
  if (element) {
    ++destroyed_natives;
    element->native_handle = nullptr;
  }
}

/* ---- Globals ------------------------------------------------------------------ */

int driver_set_global(const char *, const char *) { return 0; }

char *driver_get_global(const char *) { return nullptr; }

/* ---- Loop and timers ------------------------------------------------------------- */

void driver_set_idle_function(ZamCallback function) { idle_function = function; }

void driver_timer_start(int identifier, int period) {
  // Identifiers outside 1 to 32 are silently ignored, with no slot written.
  if (identifier >= 1 && identifier <= 32) timer_periods[identifier - 1] = period;
}

void driver_timer_stop(int identifier) {
  if (identifier >= 1 && identifier <= 32) timer_periods[identifier - 1] = 0;
}

/* ---- Measurement ------------------------------------------------------------------- */

void driver_char_size(ZamElement *, int *width, int *height) {
  if (width) *width = HEADLESS_CHAR_WIDTH;
  if (height) *height = HEADLESS_CHAR_HEIGHT;
}

void driver_line_extent(ZamElement *, const char *text, int *width, int *height) {
  // strlen counts bytes, so "abc" gives 3 * HEADLESS_CHAR_WIDTH and each byte of a multibyte
  // character adds a full width. Null text gives width 0 but still one line of height.
  if (width) *width = text ? HEADLESS_CHAR_WIDTH * static_cast<int>(std::strlen(text)) : 0;
  if (height) *height = HEADLESS_CHAR_HEIGHT;
}

void driver_block_extent(ZamElement *, const char *text, int *width, int *height) {
  int widest = 0;
  int lines = 1;
  int current = 0;
  // Null or empty text still counts as one line, so the height is one line and the width is 0. For
  // "ab\r\ncde" the width is 3 characters and the height is 2 lines.
  for (const char *p = text ? text : ""; *p; ++p) {
    if (*p == '\n') {
      ++lines;
      current = 0;
    } else if (!(*p == '\r' && p[1] == '\n')) {
      ++current;
    }
    // The check runs after every character, so the last line counts even without a trailing
    // newline.
    if (current > widest) widest = current;
  }
  if (width) *width = widest * HEADLESS_CHAR_WIDTH;
  if (height) *height = lines * HEADLESS_CHAR_HEIGHT;
}

int driver_button_border(ZamElement *) { return 3; }

/* driver_border_width, driver_decoration_height: headless_layout.cpp. */

void driver_screen_size(int *width, int *height) {
  if (width) *width = HEADLESS_SCREEN_WIDTH;
  if (height) *height = HEADLESS_SCREEN_HEIGHT;
}

/* ---- Open and close ---------------------------------------------------------------- */

void driver_open_system(void) {}

void driver_open_globals(void) {
  ZamSetGlobal("DRIVER", "Headless");
  ZamStoreGlobal("DEFAULTFONT", "Tahoma::8");
}

void driver_open_classes(void) {}

// Each of the 32 periods is set to 0, so no timer reads as running after open.
void driver_open_timer(void) {
  for (int &period : timer_periods) period = 0;
}

void driver_open_finish(void) {}

void driver_show_version(void) {}

void driver_close_system(void) {}

void driver_close_timer(void) {}

void driver_close_resources(void) {}

/* ---- The message loop ---------------------------------------------------------------
 * No dialog is ever visible and no message ever arrives. A step ends the loop
 * unless "LOCKLOOP" is "YES"; then the idle function runs when there is one,
 * and with none the loop ends as well, since nothing could ever wake it. */

ZamStepResult driver_message_step(ZamStepMode mode) {
  const char *lock = ZamGetGlobal("LOCKLOOP");
  if (!text_is_yes(lock)) return STEP_END_LOOP;
  if (idle_function) {
    // The callback is cast through a plain function pointer to one returning int, and ZAM_CLOSE
    // from it ends the loop.
    int result = reinterpret_cast<int (*)(void)>(reinterpret_cast<void (*)(void)>(idle_function))();
    return result == ZAM_CLOSE ? STEP_END_LOOP : STEP_IDLE_CALLED;
  }
  switch (mode) {
    case STEP_NO_WAIT: return STEP_QUEUE_EMPTY;
    case STEP_NO_WAIT_BUSY: return STEP_HANDLED;
    case STEP_WAIT: break;
  }
  // STEP_WAIT, or any mode the switch does not list, ends the loop.
  return STEP_END_LOOP;
}
