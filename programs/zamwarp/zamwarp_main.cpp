/* zamwarp: renders offline what the right canvas shows (see zamwarp --help). */
#include <cstdio>

#include "zamwarp_cli.h"

int main(int argc, char **argv) {
  int status = zamwarpMain(argc, argv);
  /* The last chance to see that the standard output could not be written. */
  if (std::fclose(stdout) != 0 && status == 0) {
    std::fputs("zamwarp: cannot write the standard output\n", stderr);
    status = 1;
  }
  return status;
}
