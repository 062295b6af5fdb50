/*
 * Saves the right canvas's view to a file. save_view_cb asks for a name, adds an extension and
 * hands the name to saveViewFile. saveViewFile refuses the OpenGL view and oversized PNGs, probes
 * the path with unwritable, draws with renderView and writes with the image library. Every refusal
 * passes through not_saved, which reports on stderr and through tellUser and returns 0; only a
 * successful save remembers the folder.
 */
#include "save_view.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "canvas_drawing.h"
#include "open_command.h"
#include "picture_files.h"
#include "picture_sink.h"
#include "texwarp_state.h"
#include "user_messages.h"
#include "warp.h"

namespace {

// BMP is the second entry, which save_view_cb reads back as filterUsed 2.
const char *const save_filter = "PNG picture (*.png)|*.png|BMP picture (*.bmp)|*.bmp|";

/* The largest side imgWritePNG writes. */
const int png_side_limit = 16384;

bool ends_with_nocase(const std::string &text, const char *end) {
  // Compares the last n characters without regard to case: "VIEW.PNG" matches ".png", and a text
  // shorter than end never matches.
  const size_t n = std::char_traits<char>::length(end);
  return text.size() >= n && _stricmp(text.c_str() + text.size() - n, end) == 0;
}

int not_saved(const char *path, const std::string &reason) {
  std::fprintf(stderr, "texwarp: view not saved to %s: %s\n", path, reason.c_str());
  std::fflush(stderr);
  const std::string text = std::string("The view was not saved to\n") + path + "\n\n" + reason;
  tellUser("Save view", text.c_str());
  return 0;
}

/* Why the file cannot be written, asked of the system before the writer
 * runs (the writers only say that they failed). Empty when it can be. A
 * file the question itself made is removed again: a view that is not
 * saved after all leaves nothing behind. */
std::string unwritable(const char *path) {
  const std::wstring wide = widePath(path);
  // OPEN_ALWAYS creates a missing file and leaves an existing one as it is, so GetLastError after
  // success tells which happened. Share mode 0 makes a file that is open elsewhere fail with a
  // sharing violation.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    CloseHandle(file);
    // Only a file that this probe created is deleted; an existing file is left untouched.
    if (!existed) DeleteFileW(wide.c_str());
    return std::string();
  }
  switch (const DWORD error = GetLastError()) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME: return "The folder does not exist.";
    case ERROR_ACCESS_DENIED: return "Access is denied: the file is read-only or the folder is protected.";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "The file is in use by another program.";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "The disk is full.";
    default: return "The file cannot be created (system error " + std::to_string(error) + ").";
  }
}

}  // namespace

Image *renderView(int width, int height) {
  // Three float channels of 4 bytes each, counted in 64 bits: 16384 x 16384 gives 3,221,225,472
  // bytes without overflow. The side check comes first, so a side below 1 is never probed.
  const std::uint64_t floats = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 3u * 4u;
  if (width < 1 || height < 1 || !memoryAvailable(floats)) return nullptr;
  Image *canvas = imgNew(width, height, 3);
  canvasFill(canvas, 0.0f, 0.0f, 0.0f);
  const Image *picture = texwarp.picture;
  // Without a picture, the outline is drawn for a 256 x 256 frame with both values at 0.
  const int W = picture ? picture->width : 256;
  const int H = picture ? picture->height : 256;
  PictureSink sink;
  pictureSinkInit(&sink, canvas, W, H);
  if (picture) {
    WarpRequest request = rightCanvasRequest();
    warpScanIntoPicture(&request, &sink);
  }
  drawTrapezoidOutline(&sink, W, H, picture ? texwarp.value1 : 0.0, picture ? texwarp.value2 : 0.0);
  return canvas;
}

int saveViewFile(const char *path) {
  if (!path || !*path) return 0;
  if (texwarp.openglOn)
    return not_saved(path,
                     "The OpenGL reconstruction is drawn by the graphics card and cannot be saved; "
                     "choose Linear, Bilinear or EWA to save the view.");
  RECT client = {0, 0, 0, 0};
  // Left and top of a client rectangle are 0, so right and bottom are the canvas's width and
  // height.
  GetClientRect(static_cast<HWND>(ZamGetNativeHandle(texwarp.rightCanvas)), &client);
  const bool bmp = ends_with_nocase(path, ".bmp");
  /* The PNG writer's limit, known before the view is drawn. */
  if (!bmp && (client.right > png_side_limit || client.bottom > png_side_limit))
    return not_saved(path, "The view is " + std::to_string(client.right) + " x " + std::to_string(client.bottom) +
                               " pixels; a PNG picture has at most " + std::to_string(png_side_limit) +
                               " pixels a side. Save it as BMP or make the window smaller.");
  // Whether the path can be written is asked before the view is drawn, so no drawing is spent on a
  // file that cannot be made.
  const std::string reason = unwritable(path);
  if (!reason.empty()) return not_saved(path, reason);
  Image *view = renderView(client.right, client.bottom);
  if (!view) return not_saved(path, "There is not enough memory for the view.");
  const int written = bmp ? imgWriteBMP(path, view) : imgWritePNG(path, view);
  imgFree(view);
  std::fflush(stdout);
  if (!written) return not_saved(path, "The file could not be written completely (is the disk full?).");
  // The folder is remembered only after a complete write.
  rememberFolderOf(path);
  return 1;
}

int save_view_cb(ZamElement *) {
  std::string path = chooseFile("SAVE", "Save the view", save_filter, "view.png");
  if (path.empty()) return ZAM_DEFAULT;
  /* A name without either extension takes the one of the filter in use. */
  if (!ends_with_nocase(path, ".png") && !ends_with_nocase(path, ".bmp"))
    path += texwarp.filterUsed == 2 ? ".bmp" : ".png";
  saveViewFile(path.c_str());
  return ZAM_DEFAULT;
}
