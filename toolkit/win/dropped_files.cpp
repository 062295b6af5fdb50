/* Files dropped on a dialog or canvas: one "DROPFILES_CB" per name, the
 * last name first, so that the index counts down to 0. */
#include <vector>

#include "win_driver.h"

namespace {

typedef int (*DropFilesCallback)(ZamElement *element, char *name, int index, int x, int y);

}  // namespace

void drop_files(ZamElement *element, HWND window, HDROP drop) {
  UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  POINT point = {0, 0};
  DragQueryPoint(drop, &point);
  for (int index = static_cast<int>(count) - 1; index >= 0; --index) {
    UINT length = DragQueryFileA(drop, static_cast<UINT>(index), nullptr, 0);
    std::vector<char> name(length + 1, '\0');
    DragQueryFileA(drop, static_cast<UINT>(index), name.data(), length + 1);
    /* Looked up for each name: the previous call may have changed it. */
    DropFilesCallback callback = callback_of<DropFilesCallback>(element, "DROPFILES_CB");
    if (!callback) break;
    int result = dispatch_result(callback(element, name.data(), index, point.x, point.y));
    if (result != ZAM_DEFAULT) break;
    /* A callback that destroyed the element ends the list. */
    if (!element_still_at(window, element)) break;
  }
  DragFinish(drop);
}
