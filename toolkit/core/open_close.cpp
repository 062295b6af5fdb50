/* ZamOpen and ZamClose: the core's tables and settings, with the driver's
 * steps called where they belong in the sequence. */
#include <cstdio>
#include <cstdlib>

#include "attributes.h"
#include "core_state.h"
#include "driver.h"
#include "element.h"
#include "names.h"
#include "text.h"
#include "timer.h"
#include "zam_version.h"

ZamTable *name_table = nullptr;
ZamTable *element_name_table = nullptr;
ZamTable *callback_table = nullptr;
ZamTable *zdl_class_table = nullptr;
ZamTable *class_table = nullptr;
ZamTable *global_table = nullptr;
ZamTable *native_handle_table = nullptr;

namespace {

int open_flag = 0;
int banner_flag = 1; /* the banner is printed at most once per process */

void free_table(ZamTable **table) {
  table_free(*table);
  *table = nullptr;
}

}  // namespace

int core_is_open(void) { return open_flag; }

int ZamOpen(void) {
  if (open_flag) return -1;
  open_flag = 1;

  driver_open_system();

  name_table = table_new(KEY_STRING);
  element_name_table = table_new(KEY_POINTER);
  callback_table = table_new(KEY_STRING);
  zdl_class_table = table_new(KEY_STRING);
  class_table = table_new(KEY_STRING);
  global_table = table_new(KEY_STRING);
  native_handle_table = table_new(KEY_POINTER);

  if (!current_language()) ZamSetLanguage("PORTUGUESE");

  ZamSetGlobal("VERSION", ZAM_VERSION_TEXT);
  ZamSetGlobal("COPYRIGHT", ZAM_COPYRIGHT_TEXT);
  driver_open_globals();

  driver_open_classes();
  timer_register();

  driver_open_finish();

  const char *quiet = std::getenv("ZAM_QUIET");
  if (text_is_no(quiet) && banner_flag) {
    std::printf("Zam %s - %s\n", ZamVersion(), ZamVersionDate());
    std::fflush(stdout);
    banner_flag = 0;
  }

  if (std::getenv("ZAM_VERSION")) driver_show_version();
  return 0;
}

void ZamClose(void) {
  if (!open_flag) return;
  open_flag = 0;

  driver_close_system();
  scratch_buffer(-1);
  driver_close_timer();
  free_table(&native_handle_table);
  driver_close_resources();

  free_table(&global_table);
  free_table(&name_table);
  free_table(&element_name_table);
  forget_all_names();
  free_table(&zdl_class_table);
  free_all_classes();
  free_table(&class_table);
  free_table(&callback_table);
}
