/*
 * zam_images.h - the stock image library: 59 built-in pictures (46 button
 * pictures, 8 small arrows, 5 labels) created as "image" elements and
 * registered under fixed handle names, so that an element can name one in
 * its "IMAGE" attribute (for example "ZAM_IMGBUT_OPEN"). Plain C: usable
 * from C and C++.
 *
 * Every picture has palette index 0 = "BGCOLOR": it shows the background of
 * the element that displays it.
 */
#ifndef ZAM_IMAGES_H
#define ZAM_IMAGES_H

#include "zam_export.h"

#include "zam.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Builds and registers every stock picture, in a fixed order. Call it after
 * ZamOpen. A name that already holds its stock picture keeps it, so a second
 * call adds nothing. */
ZAM_API void ZamImageLibOpen(void);

/* Destroys every stock picture still registered under its name, which also
 * removes the names. Names the program registered for elements of its own
 * are left alone. Safe without ZamImageLibOpen and when called twice. Call
 * it before ZamClose, and only while no mapped element shows a picture. */
ZAM_API void ZamImageLibClose(void);

#ifdef __cplusplus
}
#endif

#endif /* ZAM_IMAGES_H */
