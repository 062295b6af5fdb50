/* zdl_dialog.c - a dialog described in a ZDL file (zdl_dialog.zdl, looked
 * for beside the program, or the file named by the first argument that is
 * not an option) and its callbacks registered by name.
 *
 * Run with "--once" to show the dialog and end by itself (the install test
 * does so). */
#include <stdio.h>
#include <string.h>

#include "zam.h"
#include "zam_win.h"

static int greet_cb(ZamElement *button) {
  ZamElement *name = ZamGetHandle("zdl_name");
  ZamSetAttributeFormat(ZamGetHandle("zdl_greeting"), "TITLE", "Hello, %s!",
                        ZamGetAttribute(name, "VALUE"));
  (void)button;
  return ZAM_DEFAULT;
}

static int close_cb(ZamElement *button) {
  (void)button;
  return ZAM_CLOSE;
}

int main(int argc, char **argv) {
  const char *file = "zdl_dialog.zdl";
  int once = 0;
  int i;
  char *error;
  ZamElement *dialog;
  for (i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--once") == 0)
      once = 1;
    else
      file = argv[i];
  }
  if (ZamOpen() != 0) return 1;
  error = ZamLoad(file);
  if (error) {
    fprintf(stderr, "%s\n", error);
    ZamClose();
    return 1;
  }
  ZamSetFunction("greet_cb", greet_cb);
  ZamSetFunction("close_cb", close_cb);
  dialog = ZamGetHandle("zdl_dialog");
  if (!dialog) return 1;
  ZamShowXY(dialog, ZAM_CENTER, ZAM_CENTER);
  if (once) {
    ZamFlush();
    greet_cb(NULL);
    if (strcmp(ZamGetAttribute(ZamGetHandle("zdl_greeting"), "TITLE"), "Hello, world!") != 0) return 2;
  } else {
    ZamMainLoop();
  }
  ZamDestroy(dialog);
  ZamClose();
  return 0;
}
