/* The "filedlg" class: its POPUP runs the system's open, save or folder
 * dialog modally and leaves the result in the element's attributes. With
 * a "FILE_CB" the dialog reports its selection through a hook (and may
 * carry a preview area); otherwise a hook only places it. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "attributes.h"
#include "text.h"
#include "win_driver.h"
/* After windows.h, which they need. */
#include <commdlg.h>
#include <shlobj.h>

namespace {

typedef int (*FileCallback)(ZamElement *element, const char *file, const char *status);

/* The system allows this many characters of file names, terminator apart. */
const size_t FILE_NAME_MAX = 65000;
/* The preview area of the "zamPreviewDlg" template. */
const int PREVIEW_CONTROL = 3000;

int flag_of(ZamElement *element, const char *name) { return text_flag(ZamGetAttribute(element, name)); }

void store_int(ZamElement *element, const char *name, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  ZamStoreAttribute(element, name, text);
}

/* Moves a system dialog to the popup position stored in "_SH_X"/"_SH_Y",
 * keeping its size. */
void place_system_dialog(ZamElement *element, HWND window) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return;
  POINT place = screen_position(ZamGetInt(element, "_SH_X"), ZamGetInt(element, "_SH_Y"), rect.right - rect.left,
                                rect.bottom - rect.top);
  SetWindowPos(window, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

/* ---- Folder browser ------------------------------------------------------- */

int CALLBACK browse_callback(HWND window, UINT message, LPARAM, LPARAM data) {
  if (message != BFFM_INITIALIZED) return 0;
  auto *element = reinterpret_cast<ZamElement *>(data);
  place_system_dialog(element, window);
  const char *directory = ZamGetAttribute(element, "DIRECTORY");
  if (directory && *directory) SendMessageA(window, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(directory));
  return 0;
}

void browse_folder(ZamElement *element) {
  char display_name[MAX_PATH] = "";
  BROWSEINFOA info = {};
  info.hwndOwner = GetActiveWindow();
  info.pszDisplayName = display_name;
  info.lpszTitle = ZamGetAttribute(element, "TITLE");
  info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_RETURNONLYFSDIRS;
  info.lpfn = browse_callback;
  info.lParam = reinterpret_cast<LPARAM>(element);

  const bool keyboard = keyboard_hook_suspend(true);
  LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
  keyboard_hook_suspend(keyboard);

  char path[MAX_PATH] = "";
  /* A virtual folder (no path in the file system) counts as cancelled. */
  bool found = chosen && SHGetPathFromIDListA(chosen, path);
  if (chosen) CoTaskMemFree(chosen);
  if (found) {
    ZamStoreAttribute(element, "VALUE", path);
    ZamSetAttribute(element, "STATUS", "0");
  } else {
    ZamStoreAttribute(element, "VALUE", nullptr);
    ZamSetAttribute(element, "STATUS", "-1");
  }
}

/* ---- Hook of the open and save dialogs ------------------------------------ */

ZamElement *hook_element(HWND hook) { return reinterpret_cast<ZamElement *>(GetWindowLongPtrA(hook, GWLP_USERDATA)); }

int call_file_callback(ZamElement *element, const char *file, const char *status) {
  FileCallback callback = callback_of<FileCallback>(element, "FILE_CB");
  return callback ? callback(element, file, status) : ZAM_DEFAULT;
}

/* The file selected in the dialog: false when there is none, when it is a
 * folder or when its path is longer than MAX_PATH - 1 characters. */
bool current_file(HWND dialog, char (&path)[MAX_PATH]) {
  path[0] = '\0';
  LRESULT length = SendMessageA(dialog, CDM_GETFILEPATH, MAX_PATH, reinterpret_cast<LPARAM>(path));
  if (length <= 0 || length > MAX_PATH) return false;
  path[MAX_PATH - 1] = '\0';
  DWORD attributes = GetFileAttributesA(path);
  return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void redraw_preview(HWND hook) {
  HWND preview = GetDlgItem(hook, PREVIEW_CONTROL);
  if (preview) InvalidateRect(preview, nullptr, TRUE);
}

void paint_preview(ZamElement *element, HWND hook, HDC dc) {
  char path[MAX_PATH];
  bool has_file = current_file(GetParent(hook), path);
  env_set_attribute(element, "PREVIEWDC", reinterpret_cast<const char *>(dc));
  call_file_callback(element, has_file ? path : nullptr, "PAINT");
  env_set_attribute(element, "PREVIEWDC", nullptr);
}

/* The user widened or narrowed the dialog: the preview area keeps its place
 * and height and follows the width. */
void resize_preview(ZamElement *element, HWND hook) {
  HWND preview = GetDlgItem(hook, PREVIEW_CONTROL);
  if (!preview) return;
  RECT dialog_rect;
  GetWindowRect(GetParent(hook), &dialog_rect);
  int dialog_width = dialog_rect.right - dialog_rect.left;
  const char *old_width = env_get_attribute(element, "_ZAMWIN_OLD_WIDTH");
  if (old_width) {
    RECT rect;
    GetWindowRect(preview, &rect);
    MapWindowPoints(nullptr, hook, reinterpret_cast<POINT *>(&rect), 2);
    int width = rect.right - rect.left + dialog_width - std::atoi(old_width);
    if (width < 0) width = 0;
    SetWindowPos(preview, nullptr, rect.left, rect.top, width, rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(preview, &client);
    store_int(element, "PREVIEWWIDTH", client.right - client.left);
  }
  store_int(element, "_ZAMWIN_OLD_WIDTH", dialog_width);
  if (old_width) redraw_preview(hook);
}

/* Explorer-style hook: the procedure of the (maybe empty) child dialog that
 * the system dialog creates inside itself. The system dialog is its parent. */
UINT_PTR CALLBACK file_dialog_hook(HWND hook, UINT message, WPARAM, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto *element = reinterpret_cast<ZamElement *>(reinterpret_cast<OPENFILENAMEA *>(lparam)->lCustData);
    SetWindowLongPtrA(hook, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(element));
    place_system_dialog(element, GetParent(hook));
    HWND preview = GetDlgItem(hook, PREVIEW_CONTROL);
    if (preview) {
      RECT client;
      GetClientRect(preview, &client);
      store_int(element, "PREVIEWWIDTH", client.right - client.left);
      store_int(element, "PREVIEWHEIGHT", client.bottom - client.top);
    }
    return TRUE;
  }
  ZamElement *element = hook_element(hook);
  if (!element) return 0;
  switch (message) {
    case WM_NOTIFY: {
      const auto *notice = reinterpret_cast<const OFNOTIFYA *>(lparam);
      HWND dialog = GetParent(hook);
      char path[MAX_PATH];
      switch (notice->hdr.code) {
        case CDN_INITDONE:
          /* The system dialog has its final size only now. */
          place_system_dialog(element, dialog);
          call_file_callback(element, nullptr, "INIT");
          redraw_preview(hook);
          break;
        case CDN_SELCHANGE:
          if (current_file(dialog, path)) call_file_callback(element, path, "SELECT");
          redraw_preview(hook);
          break;
        case CDN_FILEOK:
          if (current_file(dialog, path) && call_file_callback(element, path, "OK") == ZAM_IGNORE) {
            SetWindowLongPtrA(hook, DWLP_MSGRESULT, 1);
            return TRUE;
          }
          break;
        default: break;
      }
      return 0;
    }
    case WM_DRAWITEM: {
      const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lparam);
      if (item->CtlID != PREVIEW_CONTROL) return 0;
      paint_preview(element, hook, item->hDC);
      return TRUE;
    }
    case WM_SIZE: resize_preview(element, hook); return 0;
    case WM_DESTROY:
      call_file_callback(element, nullptr, "FINISH");
      SetWindowLongPtrA(hook, GWLP_USERDATA, 0);
      return 0;
    default: return 0;
  }
}

/* The filter list: description and pattern pairs, each ending with a zero,
 * the list with another; empty when there is no filter. */
std::string filter_list(ZamElement *element) {
  std::string list;
  const char *extended = ZamGetAttribute(element, "EXTFILTER");
  const char *filter = ZamGetAttribute(element, "FILTER");
  if (extended) {
    list = extended;
    for (char &c : list) {
      if (c == '|') c = '\0';
    }
    list.push_back('\0');
  } else if (filter) {
    const char *info = ZamGetAttribute(element, "FILTERINFO");
    list = info ? info : filter;
    list.push_back('\0');
    list += filter;
    list.push_back('\0');
  } else {
    return list;
  }
  list.push_back('\0');
  return list;
}

/* Several files come as the folder and the names, each ending with a zero,
 * and a final zero: written as one text with a "|" after each part. */
void join_multiple(std::vector<char> &buffer) {
  size_t first_end = std::strlen(buffer.data());
  if (first_end + 1 >= buffer.size() || buffer[first_end + 1] == '\0') return;
  for (size_t i = 0; i + 1 < buffer.size(); ++i) {
    if (buffer[i] != '\0') continue;
    bool last = buffer[i + 1] == '\0';
    buffer[i] = '|';
    if (last) break;
  }
}

void run_file_dialog(ZamElement *element, int x, int y) {
  const bool save = text_equal(ZamGetAttribute(element, "DIALOGTYPE"), "SAVE");
  std::string filters = filter_list(element);

  /* Heap-allocated and always terminated: the system writes at most
   * nMaxFile bytes, names included. */
  std::vector<char> file(FILE_NAME_MAX + 1, '\0');
  const char *initial = ZamGetAttribute(element, "FILE");
  if (initial) std::snprintf(file.data(), file.size(), "%s", initial);

  OPENFILENAMEA info = {};
  info.lStructSize = sizeof info;
  info.hwndOwner = static_cast<HWND>(ZamGetNativeHandle(ZamGetHandle(ZamGetAttribute(element, "PARENTDIALOG"))));
  if (!info.hwndOwner || !IsWindow(info.hwndOwner)) info.hwndOwner = GetActiveWindow();
  info.lpstrFile = file.data();
  info.nMaxFile = static_cast<DWORD>(file.size());
  info.lpstrInitialDir = ZamGetAttribute(element, "DIRECTORY");
  info.lpstrTitle = ZamGetAttribute(element, "TITLE");
  if (!filters.empty()) {
    info.lpstrFilter = filters.data();
    int used = ZamGetInt(element, "FILTERUSED");
    info.nFilterIndex = used > 0 ? used : 1;
  }

  DWORD flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (flag_of(element, "NOOVERWRITEPROMPT") != 1) flags |= OFN_OVERWRITEPROMPT;
  int allow_new = flag_of(element, "ALLOWNEW");
  if (allow_new == 1) {
    flags |= OFN_CREATEPROMPT;
  } else if (allow_new == 0 || (allow_new == -1 && !save)) {
    flags |= OFN_FILEMUSTEXIST;
  }
  if (flag_of(element, "NOCHANGEDIR") != 0) flags |= OFN_NOCHANGEDIR;
  const bool multiple = flag_of(element, "MULTIPLEFILES") == 1;
  if (multiple) flags |= OFN_ALLOWMULTISELECT | OFN_EXPLORER;

  const bool has_callback = get_callback(element, "FILE_CB") != nullptr;
  if (has_callback || (x != ZAM_CURRENT && y != ZAM_CURRENT)) {
    flags |= OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING;
    info.lpfnHook = file_dialog_hook;
    info.lCustData = reinterpret_cast<LPARAM>(element);
  }
  if (text_equal(ZamGetAttribute(element, "SHOWPREVIEW"), "YES")) {
    /* An explorer-style template is added to the dialog; without that style
     * it would replace the whole dialog. */
    flags |= OFN_ENABLETEMPLATE | OFN_EXPLORER;
    info.hInstance = GetModuleHandleA(nullptr);
    info.lpTemplateName = "zamPreviewDlg";
  }
  info.Flags = flags;

  const bool keyboard = keyboard_hook_suspend(true);
  BOOL chosen = save ? GetSaveFileNameA(&info) : GetOpenFileNameA(&info);
  keyboard_hook_suspend(keyboard);

  file.back() = '\0';
  if (!chosen) {
    ZamStoreAttribute(element, "VALUE", nullptr);
    ZamStoreAttribute(element, "FILEEXIST", nullptr);
    ZamSetAttribute(element, "STATUS", "-1");
    return;
  }
  const bool exists = GetFileAttributesA(file.data()) != INVALID_FILE_ATTRIBUTES;
  ZamSetAttribute(element, "FILEEXIST", exists ? "YES" : "NO");
  ZamSetAttribute(element, "STATUS", exists ? "0" : "1");
  if (multiple) join_multiple(file);
  ZamStoreAttribute(element, "VALUE", file.data());
  store_int(element, "FILTERUSED", static_cast<int>(info.nFilterIndex));
}

int file_dialog_popup(ZamElement *element, int x, int y) {
  store_int(element, "_SH_X", x);
  store_int(element, "_SH_Y", y);
  if (text_equal(ZamGetAttribute(element, "DIALOGTYPE"), "DIR")) {
    browse_folder(element);
  } else {
    run_file_dialog(element, x, y);
  }
  return 0;
}

}  // namespace

void file_dialog_register(void) {
  ZamClass *element_class = ZamNewClass("filedlg", nullptr);
  if (element_class) ZamSetClassMethod(element_class, "POPUP", ZAM_METHOD(&file_dialog_popup));
}
