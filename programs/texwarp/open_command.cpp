#include "open_command.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "canvas_drawing.h"
#include "image.h"
#include "picture_files.h"
#include "texwarp_state.h"
#include "user_messages.h"
#include "zam_dialogs.h"
#include "zam_gl.h"
#include "zam_win.h"

namespace {

/* Whether the picture is kept as it is read: each side a power of two, or
 * empty. One with power-of-two sides above the padding's limit is kept
 * too; the texture then refuses it, and the point scan still draws it. */
bool kept_unpadded(const Image *picture) {
  for (int side : {picture->width, picture->height})
    if (side != 0 && (side & (side - 1)) != 0) return false;
  return true;
}

void release_picture() {
  imgFree(texwarp.picture);
  texwarp.picture = nullptr;
}

/* Whether the padded copy can be allocated: the image module stops the
 * program when memory runs out, and no file may stop the program. */
bool padding_fits(int width, int height) {
  const std::uint64_t bytes =
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 3u * sizeof(float);
  if (bytes > SIZE_MAX) return false;
  void *probe = std::malloc(static_cast<size_t>(bytes));
  if (!probe) return false;
  std::free(probe);
  return true;
}

/* The picture becomes the default texture of the right canvas's context. A
 * picture the GL refuses (too large, out of memory) leaves the texture
 * empty: the point scan still draws it, the texture path draws nothing. */
void define_texture(const Image *picture) {
  texwarp.textureDefined = 0;
  ZamGLMakeCurrent(texwarp.rightCanvas);
  if (!ZamGLContextIsCurrent(texwarp.rightCanvas)) return;
  while (glGetError() != GL_NO_ERROR) {}
  glEnable(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, 3, picture->width, picture->height, 0, GL_RGB, GL_FLOAT, picture->pixels);
  const GLenum error = glGetError();
  if (error == GL_NO_ERROR) {
    texwarp.textureDefined = 1;
  } else {
    std::fprintf(stderr,
                 "texwarp: OpenGL cannot hold the %d x %d picture as a texture (error 0x%04x); "
                 "the OpenGL reconstruction shows nothing for it\n",
                 picture->width, picture->height, static_cast<unsigned>(error));
    std::fflush(stderr);
    /* A failed definition keeps the previous picture's texture: drop it. */
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 0, 0, 0, GL_RGB, GL_FLOAT, nullptr);
    while (glGetError() != GL_NO_ERROR) {}
  }
  glDisable(GL_TEXTURE_2D);
}

/* Says why on the error stream and in a message box owned by the main
 * window. */
int not_opened(const char *path, const std::string &reason) {
  std::fprintf(stderr, "texwarp: %s: %s\n", path, reason.c_str());
  std::fprintf(stderr, "texwarp: no picture opened from %s\n", path);
  std::fflush(stderr);
  const std::string text = std::string("No picture was opened from\n") + path + "\n\n" + reason;
  tellUser("Open", text.c_str());
  return 0;
}

/* The extensions the open dialog lists, each kind of picture by itself. */
const char *const open_filter =
    "Pictures (*.bmp; *.png; *.jpg; *.jpeg; *.gif; *.tif; *.tiff)|*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.tif;*.tiff|"
    "BMP pictures (*.bmp)|*.bmp|PNG pictures (*.png)|*.png|JPEG pictures (*.jpg; *.jpeg)|*.jpg;*.jpeg|"
    "GIF pictures (*.gif)|*.gif|TIFF pictures (*.tif; *.tiff)|*.tif;*.tiff|All files (*.*)|*.*|";

}  // namespace

void rememberFolderOf(const char *path) {
  if (!path) return;
  const std::string text = path;
  const size_t separator = text.find_last_of("\\/");
  if (separator != std::string::npos) texwarp.folder = text.substr(0, separator + 1);
}

int open_picture_file(const char *path) {
  release_picture();
  if (!path) return 0;
  std::string reason;
  Image *read = readPictureFile(path, &reason);
  std::fflush(stderr);
  if (!read) return not_opened(path, reason);
  if (!kept_unpadded(read)) {
    const std::string size = std::to_string(read->width) + " x " + std::to_string(read->height);
    /* A picture above the padding's limit is refused by the padding itself. */
    int width, height;
    if (imgPaddedSize(read->width, read->height, &width, &height) && !padding_fits(width, height)) {
      std::fprintf(stderr, "texwarp: not enough memory to pad the %d x %d picture to %d x %d\n", read->width,
                   read->height, width, height);
      imgFree(read);
      return not_opened(path, "There is not enough memory for the " + size + " picture.");
    }
    Image *padded = imgPadToPowerOfTwo(read);
    imgFree(read);
    if (!padded) return not_opened(path, "The picture is too large for this program (" + size + " pixels).");
    read = padded;
  }
  rememberFolderOf(path);
  texwarp.picture = read;
  define_texture(texwarp.picture);
  left_repaint_cb(texwarp.leftCanvas, 0.0f, 0.0f);
  right_repaint_cb(texwarp.rightCanvas, 0.0f, 0.0f);
  return 1;
}

std::string chooseFile(const char *type, const char *title, const char *filter, const char *file) {
  ZamElement *dialog = ZamFileDlg();
  if (!dialog) return std::string();
  ZamSetAttribute(dialog, "DIALOGTYPE", type);
  ZamSetAttribute(dialog, "TITLE", title);
  ZamStoreAttribute(dialog, "DIRECTORY", texwarp.folder.empty() ? "." : texwarp.folder.c_str());
  ZamSetAttribute(dialog, "EXTFILTER", filter);
  if (file) ZamStoreAttribute(dialog, "FILE", file);
  /* The open dialog takes new names, as it always has; the save dialog
   * asks only before overwriting. */
  if (std::strcmp(type, "SAVE") != 0) ZamSetAttribute(dialog, "ALLOWNEW", "YES");
  ZamSetAttribute(dialog, "NOCHANGEDIR", "YES");
  ZamStoreAttribute(dialog, "PARENTDIALOG", ZamGetGlobal("PARENTDIALOG"));
  ZamStoreAttribute(dialog, "ICON", ZamGetGlobal("ICON"));
  ZamPopup(dialog, ZAM_CENTER, ZAM_CENTER);
  const char *value = ZamGetAttribute(dialog, "VALUE");
  const char *status = ZamGetAttribute(dialog, "STATUS");
  std::string chosen = value && status && std::atoi(status) != -1 ? value : "";
  const char *used = ZamGetAttribute(dialog, "FILTERUSED");
  texwarp.filterUsed = used ? std::atoi(used) : 0;
  ZamDestroy(dialog);
  if (!chosen.empty()) rememberFolderOf(chosen.c_str());
  return chosen;
}

int open_cb(ZamElement *) {
  /* From here on there is no picture until a new one is loaded: the
   * canvases repaint the empty frame while the dialog is up. */
  release_picture();
  const std::string path = chooseFile("OPEN", "Open a picture", open_filter, nullptr);
  if (path.empty()) return ZAM_DEFAULT;
  open_picture_file(path.c_str());
  return ZAM_DEFAULT;
}

int drop_cb(ZamElement *, char *name, int index, int, int) {
  /* Several files dropped at once: the first one is opened. */
  if (index == 0) open_picture_file(name);
  return ZAM_DEFAULT;
}
