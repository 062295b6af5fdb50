/* The program's state: one instance for the process, shared by the window's
 * files. Everything runs on the toolkit's one thread. */
#ifndef ZAM_APP_WINDOW_TEXWARP_STATE_H
#define ZAM_APP_WINDOW_TEXWARP_STATE_H

#include <string>

#include "image.h"
#include "zam.h"

struct TexwarpState {
  Image *picture = nullptr; /* padded to power-of-two sides; null without one */
  ZamElement *leftCanvas = nullptr;
  ZamElement *rightCanvas = nullptr;
  ZamElement *statusLabel = nullptr;
  ZamElement *mainDialog = nullptr;
  int linearOn = 1;
  int bilinearOn = 0;
  int ewaOn = 0;
  int openglOn = 0;
  double value1 = 0.0;
  double value2 = 0.0;
  /* Whether the right canvas's default texture holds the current picture: a
   * picture too large for GL leaves it empty, and the texture path then
   * draws nothing rather than a previous picture. */
  int textureDefined = 0;
  /* The folder the file dialogs start in (with its separator): that of the
   * last file chosen or opened; empty for the current folder. */
  std::string folder;
  /* The 1-based filter the last file dialog closed with. */
  int filterUsed = 0;
};

extern TexwarpState texwarp;

#endif
