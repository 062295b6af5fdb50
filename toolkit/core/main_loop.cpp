/* The public loop calls, built on the driver's message step. */
#include "driver.h"

int ZamMainLoop(void) {
  while (driver_message_step(0) != 2) {
  }
  return 0;
}

int ZamLoopStep(void) { return driver_message_step(1) == 2 ? ZAM_CLOSE : ZAM_DEFAULT; }

int ZamFlush(void) {
  int result;
  while ((result = driver_message_step(1)) == 1) {
  }
  return result;
}
