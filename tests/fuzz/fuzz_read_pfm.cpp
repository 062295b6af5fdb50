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
  const std::string &in = files.in;
  const std::string &out = files.out;
  if (!fuzz_read::write_input(in, data, size)) return 0;
  Image *img = imgReadPFM(in.c_str());
  if (img) {
    fuzz_read::check_picture(img);
    if (fuzz_read::small(img)) {
      if (imgWritePFM(out.c_str(), img) != 1) __builtin_trap();
      Image *again = imgReadPFM(out.c_str());
      if (!again || !fuzz_read::same_picture(img, again)) __builtin_trap();
      imgFree(again);
      std::remove(out.c_str());
    }
    imgFree(img);
  }
  std::remove(in.c_str());
  return 0;
}
