/* zamwarp's command line read into a record before anything runs, so that the
 * tests can check what each option sets. */
#ifndef ZAM_APP_ZAMWARP_OPTIONS_H
#define ZAM_APP_ZAMWARP_OPTIONS_H

#include <string>

#include "reconstruction_study.h"
#include "warp.h"

namespace zamwarp {

/* The reconstructions, with the warp library's values. */
enum class Filter { linear = WARP_LINEAR, bilinear = WARP_BILINEAR, ewa = WARP_EWA };

struct Options {
  std::string input, output, compare;
  Filter filter = Filter::ewa;
  double value1 = 0.0, value2 = 0.0;
  int canvasWidth = 384, canvasHeight = 384;
  bool outline = false;
  int threads = 0;      /* 0: chosen by the filter when the run starts */
  study::Options study; /* what "--study" and its options ask for */
};

/* What a command line asks for once it has been read. */
enum class Action { warp, help, makeTestPicture, study, wrongCommandLine };

/* Reads argv[1] onwards into options. Arguments are taken in order, so the
 * first wrong one is the one reported (on stderr, as wrongCommandLine), and
 * "--help" wins only when nothing before it was wrong. "--make-test-picture"
 * leaves its own arguments, from argv[2] on, to the test picture command;
 * "--study" reads its own, from argv[2] on, into options->study. Every
 * option of either mode takes its value as the next argument or after '='.
 * "--" ends the warp's options: every later argument is a file name. */
Action parseCommandLine(int argc, char **argv, Options *options);

}  // namespace zamwarp

#endif
