#include "open_command.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "canvas_drawing.h"
#include "image.h"
#include "texwarp_state.h"
#include "zam_dialogs.h"
#include "zam_gl.h"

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

/* The reader has said why on the error stream; this says what it means. */
int not_opened(const char *path) {
  std::fprintf(stderr, "texwarp: no picture opened from %s\n", path);
  std::fflush(stderr);
  return 0;
}

}  // namespace

int open_picture_file(const char *path) {
  release_picture();
  if (!path) return 0;
  Image *read = imgReadBMP(path);
  std::fflush(stderr);
  if (!read) return not_opened(path);
  if (!kept_unpadded(read)) {
    /* A picture above the padding's limit is refused by the padding itself. */
    int width, height;
    if (imgPaddedSize(read->width, read->height, &width, &height) && !padding_fits(width, height)) {
      std::fprintf(stderr, "texwarp: not enough memory to pad the %d x %d picture to %d x %d\n", read->width,
                   read->height, width, height);
      imgFree(read);
      return not_opened(path);
    }
    Image *padded = imgPadToPowerOfTwo(read);
    imgFree(read);
    if (!padded) return not_opened(path);
    read = padded;
  }
  texwarp.picture = read;
  define_texture(texwarp.picture);
  left_repaint_cb(texwarp.leftCanvas, 0.0f, 0.0f);
  right_repaint_cb(texwarp.rightCanvas, 0.0f, 0.0f);
  return 1;
}

int open_cb(ZamElement *) {
  char path[1024] = ".\\*.*";
  /* From here on there is no picture until a new one is loaded: the
   * canvases repaint the empty frame while the dialog is up. */
  release_picture();
  const int result = ZamGetFileSized(path, sizeof path);
  if (result == -1) return ZAM_DEFAULT;
  if (result == -4) {
    std::fprintf(stderr, "texwarp: the chosen path is longer than %u bytes; no picture opened\n",
                 static_cast<unsigned>(sizeof path - 1));
    std::fflush(stderr);
    return ZAM_DEFAULT;
  }
  open_picture_file(path);
  return ZAM_DEFAULT;
}
