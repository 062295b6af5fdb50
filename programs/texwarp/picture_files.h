/* Reading a picture file of any kind the program knows: a 24-bit BMP by the
 * warp library's reader, everything else (PNG, JPEG, GIF, TIFF, BMP of
 * other depths) through the Windows Imaging Component. A file that cannot
 * be read comes back with the reason in words a user understands. */
#ifndef ZAM_APP_WINDOW_PICTURE_FILES_H
#define ZAM_APP_WINDOW_PICTURE_FILES_H

#include <cstdint>
#include <string>

#include "image.h"

/* The file name in the code page the toolkit's narrow calls use, as wide
 * text for the system's wide calls. */
std::wstring widePath(const char *path);

/* Whether the file's header is one that imgReadBMP takes: "BM", a 40-byte
 * info header, the pixels at offset 54, one plane, 24 bits, no compression,
 * width and height not negative. */
bool isReaderBmp(const unsigned char *header, size_t size);

/* The picture in path (row 0 at the bottom, unpadded); null with the reason
 * in *reason (one sentence, for the user) when it cannot be read. */
Image *readPictureFile(const char *path, std::string *reason);

/* The picture through the Windows Imaging Component alone (the first frame
 * of the file; transparent parts over black); null with the reason. */
Image *wicReadPicture(const std::wstring &path, std::string *reason);

/* Whether a block of that many bytes can be had now: the picture record
 * stops the program when memory runs out, and neither a file nor a canvas
 * may do that. */
bool memoryAvailable(std::uint64_t bytes);

#endif
