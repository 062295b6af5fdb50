/* ZamGetFile: one existing file chosen from a path pattern through a
 * "filedlg" element. (Scaffold: the dialog lane fills it in.) */
#include "zam_dialogs.h"

ZamElement *ZamFileDlg(void) { return ZamCreateNoArgs("filedlg"); }

int ZamGetFileSized(char *file, size_t size) {
  if (!file || size == 0) return -3;
  return -1;
}

int ZamGetFile(char *file) { return ZamGetFileSized(file, ZAM_GETFILE_MAX); }
