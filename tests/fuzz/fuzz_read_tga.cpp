// libFuzzer target: the uncompressed 24-bit TGA reader. A picture it accepts
// must be readable to its last value and survive being written and read again.
#include "fuzz_read_common.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_read::quiet_streams(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const fuzz_read::Files files("fuzz_read_tga", ".tga");
  return fuzz_read::read_one(files, data, size, imgReadTGA, imgWriteTGA);
}
