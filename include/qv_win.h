/* Qv's Windows contexts. C-compatible.
 *
 *   qvCreateCanvas(qvContextElement(), element)  a canvas on a mapped toolkit
 *       element's window (null while the element has no window); its size
 *       follows the window at every qvActivate. During the element's paint
 *       it draws into the paint context.
 *   qvCreateCanvas(qvContextImage(), image)      a canvas on an image made by
 *       qvCreateImage; what is drawn there can be copied to another canvas
 *       with qvPutImageRect (double buffering) or read back through the
 *       canvas's "HDC". Destroy the canvas before the image.
 *
 * Both canvases answer qvGetAttribute("HDC") with their device context. */
#ifndef QV_WIN_H
#define QV_WIN_H

#include "zam_export.h"

#include "qv.h"
#include "zam.h"

#ifdef __cplusplus
extern "C" {
#endif

ZAM_API QvContext *qvContextElement(void);
ZAM_API QvContext *qvContextImage(void);

/* The latest canvas made with qvContextElement on element and not yet
 * killed; null when there is none, for a null element, and for an element
 * destroyed or being destroyed. */
ZAM_API QvCanvas *qvElementCanvas(ZamElement *element);

#ifdef __cplusplus
}
#endif

#endif
