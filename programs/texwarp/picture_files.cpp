/* Which reader a picture file goes to, and why a file could not be read. */
#include "picture_files.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Reads four little-endian bytes; the top byte is widened to 32 bits before its shift so it never
// lands in the sign bit of an int. For example, bytes 36 00 00 00 give 54.
std::uint32_t u32le(const unsigned char *b) {
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
std::uint16_t u16le(const unsigned char *b) { return static_cast<std::uint16_t>(b[0] | (b[1] << 8)); }

// The 14-byte file header plus the 40-byte info header; in a reader BMP the pixel rows start right
// after them.
const size_t header_size = 54;

/* Why the file cannot even be opened, from the system's error code. */
std::string cannot_open(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return "The file does not exist.";
    case ERROR_ACCESS_DENIED: return "The file cannot be read: access is denied.";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "The file is in use by another program.";
    default: return "The file cannot be opened (system error " + std::to_string(error) + ").";
  }
}

/* Why imgReadBMP refused a file whose header it takes: the rows the header
 * announces are not all there, or they would not fit in memory. */
std::string bmp_refusal(const unsigned char *header, std::uint64_t file_size) {
  // The sides are widened to 64 bits so width * 3 cannot overflow. Rows are padded to 4 bytes:
  // width 5 gives 15 bytes, and (15 + 3) / 4 * 4 = 16, so needed = 54 + 16 * height.
  const std::uint64_t width = u32le(header + 18), height = u32le(header + 22);
  const std::uint64_t stride = (width * 3 + 3) / 4 * 4;
  const std::uint64_t needed = header_size + stride * height;
  // A file that holds every announced byte was refused for memory instead, which is the only other
  // reason reported.
  if (file_size < needed)
    return "The file is damaged (truncated): it holds " + std::to_string(file_size) + " bytes of the " +
           std::to_string(needed) + " its header announces.";
  return "The picture is too large for this program (" + std::to_string(width) + " x " + std::to_string(height) +
         " pixels).";
}

}  // namespace

std::wstring widePath(const char *path) {
  if (!path) return std::wstring();
  // With -1 as the length, the first call counts the terminating null too; a count of 0 means the
  // conversion failed and gives an empty name.
  const int count = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
  if (count <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path, -1, &wide[0], count);
  // Drops the null that the second call wrote, so the string's length is that of the text alone.
  wide.resize(static_cast<size_t>(count - 1));
  return wide;
}

bool memoryAvailable(std::uint64_t bytes) {
  // A request beyond size_t cannot be made at all. A smaller one is probed by allocating and
  // freeing at once, so the answer holds only for this moment.
  if (bytes > SIZE_MAX) return false;
  void *probe = std::malloc(static_cast<size_t>(bytes));
  if (!probe) return false;
  std::free(probe);
  return true;
}

bool isReaderBmp(const unsigned char *h, size_t size) {
  if (size < header_size) return false;
  // The side limits of 0x7fffffff refuse sides that would be negative when read as the signed
  // values the format stores.
  return h[0] == 'B' && h[1] == 'M' && u16le(h + 6) == 0 && u16le(h + 8) == 0 && u32le(h + 10) == 54 &&
         u32le(h + 14) == 40 && u32le(h + 18) <= 0x7fffffffu && u32le(h + 22) <= 0x7fffffffu && u16le(h + 26) == 1 &&
         u16le(h + 28) == 24 && u32le(h + 30) == 0;
}

Image *readPictureFile(const char *path, std::string *reason) {
  const std::wstring wide = widePath(path);
  HANDLE file =
      CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *reason = cannot_open(GetLastError());
    return nullptr;
  }
  unsigned char header[header_size] = {};
  DWORD got = 0;
  LARGE_INTEGER size = {};
  // A file shorter than 54 bytes reads fine with got below 54; isReaderBmp then refuses it and the
  // file goes to the imaging component. The header is zeroed beforehand, so no unread bytes are
  // looked at.
  const bool read = ReadFile(file, header, sizeof header, &got, nullptr) && GetFileSizeEx(file, &size);
  CloseHandle(file);
  if (!read) {
    *reason = "The file cannot be read.";
    return nullptr;
  }
  // An empty file is caught here, before either reader, with its own reason.
  if (size.QuadPart == 0) {
    *reason = "The file is empty.";
    return nullptr;
  }
  if (isReaderBmp(header, got)) {
    /* A picture the padding would refuse is refused before its rows are
     * read: reading them could take long and all the memory there is. */
    const std::uint32_t width = u32le(header + 18), height = u32le(header + 22);
    // A power of two has one bit set: 256 & 255 is 0, but 300 & 299 is 296, so 300 is not a power
    // of two.
    const bool power_of_two_sides = (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
    int padded_width, padded_height;
    // Only sides that need padding are checked against the padding limit; the casts are in range
    // because isReaderBmp kept both sides at or below 0x7fffffff.
    if (!power_of_two_sides &&
        !imgPaddedSize(static_cast<int>(width), static_cast<int>(height), &padded_width, &padded_height)) {
      *reason = "The picture is too large for this program (" + std::to_string(width) + " x " + std::to_string(height) +
                " pixels).";
      return nullptr;
    }
    Image *picture = imgReadBMP(path);
    // The header explains the refusal only after the reader has actually returned null.
    if (!picture) *reason = bmp_refusal(header, static_cast<std::uint64_t>(size.QuadPart));
    return picture;
  }
  // Every file that is not a reader BMP, including BMPs of other depths, goes to the imaging
  // component under its wide name.
  return wicReadPicture(wide, reason);
}
