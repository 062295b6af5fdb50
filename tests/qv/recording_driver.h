/* A Qv driver for the tests that draws nothing and writes down every call
 * it receives, in device coordinates, so that the library's conversions,
 * defaults and canvas rules can be checked exactly. Two drivers ('A' and
 * 'B') with separate function tables tell which driver a call reached. */
#ifndef QV_TEST_RECORDING_DRIVER_H
#define QV_TEST_RECORDING_DRIVER_H

#include <string>
#include <vector>

#include "qv.h"
#include "qv_driver.h"

/* What a recording canvas is created on. */
struct TestSurface {
  int width = 124, height = 28;
  int invert_y = 1;
  bool refuse_creation = false;   /* the context leaves the driver canvas empty */
  bool refuse_activation = false; /* activate answers -1 */
  bool with_update = true;        /* the driver has an update function */
  const char *name = "s";
};

/* Every call the drivers received since the last clear, one text each. */
std::vector<std::string> &driver_log(void);
inline void clear_log(void) { driver_log().clear(); }

/* The recording context of driver 'A' or 'B'. */
QvContext *recording_context(char driver);

/* The colour map last handed to put_image_rect_map. */
const long *last_colour_map(void);

#endif
