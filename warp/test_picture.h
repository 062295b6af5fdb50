/* A generated picture for studying the filters: a checkerboard whose cells are
 * filled with lines of tiny digits, one-pixel strokes that show aliasing and
 * blurring at once. */
#ifndef ZAM_APP_TEST_PICTURE_H
#define ZAM_APP_TEST_PICTURE_H

#include "image.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { testPictureMinSize = 8, testPictureMaxSize = 16384 };

/* A size x size RGB picture, the same for the same size on every build.
 * Returns null for a size outside [testPictureMinSize, testPictureMaxSize]. */
Image *makeTestPicture(int size);

#ifdef __cplusplus
}
#endif

#endif
