/* "IMAGE" of toggles, buttons and labels: the picture a toggle shows for
 * its state and activation, and the repaint of owner-drawn buttons and
 * picture labels. */
#include <cstring>

#include "attributes.h"
#include "element.h"
#include "text.h"
#include "win_attributes.h"

#include <commctrl.h>

namespace {

// Null for unknown names and for handles of other types, so a name that is not an image shows no
// picture.
ZamElement *image_named(const char *name) {
  ZamElement *image = ZamGetHandle(name);
  return image && image->type_name == type_image ? image : nullptr;
}

// Both compare text_flag's result exactly, so a value it reads as neither 0 nor 1 is neither off
// nor on.
bool reads_off(const char *value) { return text_flag(value) == 0; }
bool reads_on(const char *value) { return text_flag(value) == 1; }

/* Themed toggles show their picture through an image list; each toggle
 * keeps its own, so that toggles sharing a picture never lose theirs. */
void give_image_list(ZamElement *toggle, HWND window, ZamElement *picture, HBITMAP bitmap) {
  int width = 0, height = 0;
  image_size(picture, &width, &height);
  HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR24, 1, 0);
  if (!list) return;
  ImageList_Add(list, bitmap, nullptr);
  BUTTON_IMAGELIST request;
  std::memset(&request, 0, sizeof request);
  request.himl = list;
  request.uAlign = BUTTON_IMAGELIST_ALIGN_CENTER;
  SendMessageA(window, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&request));
  // The old list is released only after the control has taken the new one, and the new list is
  // kept for the next release.
  release_toggle_picture(toggle);
  win_keep(toggle, "_ZAMWIN_HIMAGELIST", list);
}

// Picks the picture: an inactive toggle shows "IMINACTIVE", else a greyed "IMAGE"; an active
// toggle that is on shows "IMPRESS" when set; otherwise "IMAGE". For example, ACTIVE=NO with no
// "IMINACTIVE" and a valid "IMAGE" gives the greyed "IMAGE".
void set_toggle_image(ZamElement *toggle, const char *value) {
  HWND window = window_of(toggle);
  ZamElement *picture = image_named(value);
  bool greyed = false;
  if (reads_off(ZamGetAttribute(toggle, "ACTIVE"))) {
    ZamElement *inactive = image_named(ZamGetAttribute(toggle, "IMINACTIVE"));
    if (inactive) {
      picture = inactive;
    } else {
      greyed = picture != nullptr;
    }
  } else if (reads_on(ZamGetAttribute(toggle, "VALUE"))) {
    ZamElement *pressed = image_named(ZamGetAttribute(toggle, "IMPRESS"));
    if (pressed) picture = pressed;
  }
  if (!picture) return;
  // The flag is raised only around this call, so the cached inactive bitmap is chosen and other
  // users of the same image still get the normal one.
  if (greyed) env_set_attribute(picture, "_ZAMWIN_MAKE_INACTIVE", "1");
  HBITMAP bitmap = image_bitmap_cached(picture, toggle);
  if (greyed) env_set_attribute(picture, "_ZAMWIN_MAKE_INACTIVE", nullptr);
  if (!bitmap) return;
  if (visual_styles_flag) {
    give_image_list(toggle, window, picture, bitmap);
  } else {
    SendMessageA(window, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  }
  InvalidateRect(window, nullptr, FALSE);
}

}  // namespace

void set_image(ZamElement *element, const char *value) {
  if (!element || !window_of(element)) return;
  const char *t = element->type_name;
  if (t == type_toggle) {
    set_toggle_image(element, value);
  } else if (t == type_button || t == type_label) {
    HWND window = window_of(element);
    /* A label made without a picture draws it from now on, unless it is a
     * separator line. */
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    LONG_PTR kind = style & SS_TYPEMASK;
    // A label switches to owner drawing only when a picture is given and it is neither already
    // owner-drawn nor an etched line.
    if (t == type_label && value && kind != SS_OWNERDRAW && kind != SS_ETCHEDHORZ && kind != SS_ETCHEDVERT)
      SetWindowLongPtrA(window, GWL_STYLE, (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) | SS_OWNERDRAW);
    /* Owner-drawn: the next paint picks the picture up. */
    InvalidateRect(window, nullptr, FALSE);
  }
}

void release_toggle_picture(ZamElement *toggle) {
  if (!toggle) return;
  HIMAGELIST list = reinterpret_cast<HIMAGELIST>(win_kept(toggle, "_ZAMWIN_HIMAGELIST"));
  if (!list) return;
  win_keep(toggle, "_ZAMWIN_HIMAGELIST", nullptr);
  ImageList_Destroy(list);
}

// Picks the picture as toggles do, with pressed in place of "VALUE". image_bitmap makes a new
// bitmap on every call without caching it, so the caller owns the result.
HBITMAP button_picture(ZamElement *button, HDC dc, int pressed) {
  if (!button || !dc) return nullptr;
  ZamElement *picture = image_named(ZamGetAttribute(button, "IMAGE"));
  if (!picture) return nullptr;
  bool greyed = false;
  if (reads_off(ZamGetAttribute(button, "ACTIVE"))) {
    ZamElement *inactive = image_named(ZamGetAttribute(button, "IMINACTIVE"));
    if (inactive) {
      picture = inactive;
    } else {
      greyed = true;
    }
  } else if (pressed) {
    ZamElement *image_pressed = image_named(ZamGetAttribute(button, "IMPRESS"));
    if (image_pressed) picture = image_pressed;
  }
  if (greyed) env_set_attribute(picture, "_ZAMWIN_MAKE_INACTIVE", "1");
  HBITMAP bitmap = image_bitmap(picture, dc, button);
  if (greyed) env_set_attribute(picture, "_ZAMWIN_MAKE_INACTIVE", nullptr);
  return bitmap;
}
