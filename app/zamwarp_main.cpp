/* zamwarp: renders offline what the right canvas shows (see zamwarp --help). */
#include "zamwarp_cli.h"

int main(int argc, char **argv) { return zamwarpMain(argc, argv); }
