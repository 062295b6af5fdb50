/* texwarp: the texture-warping window. The toolkit's entry point calls main;
 * the command line is ignored. */
#include "main_window.h"
#include "zam.h"

int main(int, char **) {
  startTexwarp();
  ZamMainLoop();
  stopTexwarp();
  return 0;
}
