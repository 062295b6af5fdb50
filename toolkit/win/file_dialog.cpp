/* The "filedlg" class: its POPUP runs the system's open, save or folder
 * dialog modally and leaves the result in the element's attributes.
 * (Scaffold: the dialog lane fills it in.) */
#include <windows.h>

#include "win_driver.h"

namespace {

int file_dialog_popup(ZamElement *element, int, int) {
  ZamStoreAttribute(element, "VALUE", nullptr);
  ZamStoreAttribute(element, "FILEEXIST", nullptr);
  ZamStoreAttribute(element, "STATUS", "-1");
  return 0;
}

}  // namespace

void file_dialog_register(void) {
  ZamClass *element_class = ZamNewClass("filedlg", nullptr);
  if (element_class) ZamSetClassMethod(element_class, "POPUP", reinterpret_cast<ZamMethod>(&file_dialog_popup));
}
