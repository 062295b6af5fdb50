/* How many pixels a dialog's borders, caption and menu bar add to its client
 * area, from its style attributes alone (mapped or not). */
#include "text.h"
#include "win_attributes.h"

namespace {

/* The frame kind decides both the border width and the frame term of the
 * height: 0 none, 1 single border, 2 dialog frame, 3 sizing frame. */
enum FrameKind { FRAME_NONE, FRAME_BORDER, FRAME_DIALOG, FRAME_SIZING };

bool has_caption(ZamElement *dialog) {
  return text_flag(ZamGetAttribute(dialog, "MAXBOX")) != 0 || text_flag(ZamGetAttribute(dialog, "MINBOX")) != 0 ||
         text_flag(ZamGetAttribute(dialog, "MENUBOX")) != 0 || ZamGetAttribute(dialog, "TITLE") != nullptr;
}

// The checks run in order: "RESIZE" beats a caption, which beats "BORDER". Example: a resizable
// dialog with a title gets the sizing frame.
FrameKind frame_kind(ZamElement *dialog) {
  if (text_flag(ZamGetAttribute(dialog, "RESIZE")) != 0) return FRAME_SIZING;
  if (has_caption(dialog)) return FRAME_DIALOG;
  if (text_flag(ZamGetAttribute(dialog, "BORDER")) != 0) return FRAME_BORDER;
  return FRAME_NONE;
}

int frame_width(FrameKind kind) {
  switch (kind) {
    case FRAME_SIZING: return GetSystemMetrics(SM_CXFRAME);
    case FRAME_DIALOG: return GetSystemMetrics(SM_CXDLGFRAME);
    case FRAME_BORDER: return GetSystemMetrics(SM_CXBORDER);
    default: return 0;
  }
}

int frame_height(FrameKind kind) {
  switch (kind) {
    case FRAME_SIZING: return GetSystemMetrics(SM_CYFRAME);
    case FRAME_DIALOG: return GetSystemMetrics(SM_CYDLGFRAME);
    case FRAME_BORDER: return GetSystemMetrics(SM_CYBORDER);
    default: return 0;
  }
}

/* Caption and menu bar, without any frame term. */
int caption_and_menu(ZamElement *dialog) {
  int height = 0;
  if (has_caption(dialog)) {
    // The small caption is used only for a toolbox that has a parent dialog.
    bool toolbox = text_flag(ZamGetAttribute(dialog, "TOOLBOX")) == 1 && ZamGetAttribute(dialog, "PARENTDIALOG");
    height = GetSystemMetrics(toolbox ? SM_CYSMCAPTION : SM_CYCAPTION);
  }
  if (ZamGetAttribute(dialog, "MENU")) height += GetSystemMetrics(SM_CYMENU);
  return height;
}

void desktop_size(int *width, int *height) {
  RECT rect = {0, 0, 0, 0};
  // If GetWindowRect fails, the zeroed rectangle gives 0 by 0.
  GetWindowRect(GetDesktopWindow(), &rect);
  if (width) *width = rect.right - rect.left;
  if (height) *height = rect.bottom - rect.top;
}

}  // namespace

// The frame width of one side; border_width doubles it for left and right.
int border_left(ZamElement *dialog) {
  if (!dialog) return 0;
  return frame_width(frame_kind(dialog));
}

int border_width(ZamElement *dialog) { return 2 * border_left(dialog); }

int caption_height(ZamElement *dialog) {
  if (!dialog) return 0;
  // The top decoration is caption, menu and one frame height. decoration_height adds the bottom
  // frame too. Example: caption 23, menu 20 and frame 4 give 47 here and 51 there.
  return caption_and_menu(dialog) + frame_height(frame_kind(dialog));
}

int decoration_height(ZamElement *dialog) {
  if (!dialog) return 0;
  return caption_and_menu(dialog) + 2 * frame_height(frame_kind(dialog));
}

int screen_fraction_width(ZamElement *dialog, int n) {
  if (n <= 0) return 0;
  int width = 0;
  desktop_size(&width, nullptr);
  // Example: a 1920-pixel desktop with n=2 and 4-pixel sizing frames gives 1921/2 - 8 = 952. The
  // width is the client area that lets the whole window fit in its share.
  return (width + 1) / n - border_width(dialog);
}

int screen_fraction_height(ZamElement *dialog, int n) {
  if (n <= 0) return 0;
  int height = 0;
  desktop_size(nullptr, &height);
  return (height + 1) / n - decoration_height(dialog);
}

/* ---- The driver's services ---------------------------------------------------- */

int driver_border_width(ZamElement *dialog) { return border_width(dialog); }

// The driver's services only forward to the metrics above.
int driver_decoration_height(ZamElement *dialog) { return decoration_height(dialog); }

void driver_screen_size(int *width, int *height) { desktop_size(width, height); }
