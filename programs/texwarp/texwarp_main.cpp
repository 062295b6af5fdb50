/* texwarp: the texture-warping window. The toolkit's entry point calls main;
 * a picture named on the command line is opened once the window is shown. */
#include "main_window.h"
#include "open_command.h"
#include "zam.h"

int main(int argc, char **argv) {
  startTexwarp();
  if (argc > 1 && argv[1] && argv[1][0]) open_picture_file(argv[1]);
  ZamMainLoop();
  stopTexwarp();
  return 0;
}
