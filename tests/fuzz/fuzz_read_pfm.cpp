// libFuzzer target: the PFM reader, whose header is text with comment lines.
// A picture it accepts must be readable to its last value and survive being
// written and read again bit for bit.
#include "fuzz_read_common.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_read::quiet_streams(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const fuzz_read::Files files("fuzz_read_pfm", ".pfm");
  return fuzz_read::read_one(files, data, size, imgReadPFM, imgWritePFM);
}
