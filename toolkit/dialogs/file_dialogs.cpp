/* ZamGetFile: one file chosen from a path pattern through a "filedlg"
 * element, written back into the caller's buffer only when it fits. */
#include <cstring>
#include <string>

#include "zam_dialogs.h"
#include "zam_win.h"

namespace {

/* The longest file pattern taken from the caller's text. */
const size_t PATTERN_MAX = 4095;

}  // namespace

ZamElement *ZamFileDlg(void) { return ZamCreateNoArgs("filedlg"); }

int ZamGetFileSized(char *file, size_t size) {
  if (!file || size == 0) return -3;
  ZamElement *dialog = ZamFileDlg();
  if (!dialog) return -2;

  /* The caller's text may lack its terminator within size bytes. */
  const void *end = std::memchr(file, '\0', size);
  std::string pattern(file, end ? static_cast<const char *>(end) - file : size);
  size_t separator = pattern.find_last_of("\\/");
  std::string directory, filter;
  if (separator == std::string::npos) {
    filter = "*.*";
  } else {
    directory = pattern.substr(0, separator + 1);
    filter = pattern.substr(separator + 1, PATTERN_MAX);
  }
  ZamStoreAttribute(dialog, "DIRECTORY", directory.c_str());
  ZamStoreAttribute(dialog, "FILTER", filter.c_str());
  ZamSetAttribute(dialog, "ALLOWNEW", "YES");
  ZamSetAttribute(dialog, "NOCHANGEDIR", "YES");
  ZamStoreAttribute(dialog, "PARENTDIALOG", ZamGetGlobal("PARENTDIALOG"));
  ZamStoreAttribute(dialog, "ICON", ZamGetGlobal("ICON"));

  ZamPopup(dialog, ZAM_CENTER, ZAM_CENTER);

  int status = ZamGetInt(dialog, "STATUS");
  const char *value = ZamGetAttribute(dialog, "VALUE");
  if (value) {
    size_t length = std::strlen(value);
    /* A path that does not fit is refused like a failed choice: the
     * caller's buffer keeps its pattern. */
    if (length < size) {
      std::memcpy(file, value, length + 1);
    } else {
      status = -4;
    }
  }
  ZamDestroy(dialog);
  return status;
}

int ZamGetFile(char *file) { return ZamGetFileSized(file, ZAM_GETFILE_MAX); }
