/* The public loop calls, built on the driver's message step. */
#include "driver.h"

int ZamMainLoop(void) {
  while (driver_message_step(STEP_WAIT) != STEP_END_LOOP) {}
  return 0;
}

int ZamLoopStep(void) { return driver_message_step(STEP_NO_WAIT) == STEP_END_LOOP ? ZAM_CLOSE : ZAM_DEFAULT; }

/* Handles what is pending; returns the step result that stopped it. */
int ZamFlush(void) {
  ZamStepResult result;
  while ((result = driver_message_step(STEP_NO_WAIT)) == STEP_HANDLED) {}
  return result;
}
