/* Pictures read through the Windows Imaging Component: the first frame,
 * converted to premultiplied 8-bit BGRA (so that transparent parts show the
 * black of the canvas), then into the program's picture record. */
#include <windows.h>
#include <wincodec.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "com_pointer.h"
#include "picture_files.h"

namespace {

/* COM for this thread while a picture is read; the toolkit has usually
 * started it already, and then this only counts up and down. */
struct ComScope {
  HRESULT started;
  ComScope() : started(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(started)) CoUninitialize();
  }
};

/* The kind of picture the file's first bytes announce, or null. */
const char *kind_of(const unsigned char *b, size_t n) {
  if (n >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) return "PNG";
  if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return "JPEG";
  if (n >= 4 && std::memcmp(b, "GIF8", 4) == 0) return "GIF";
  if (n >= 4 && (std::memcmp(b, "II*\0", 4) == 0 || std::memcmp(b, "MM\0*", 4) == 0)) return "TIFF";
  if (n >= 2 && b[0] == 'B' && b[1] == 'M') return "BMP";
  return nullptr;
}

const char *kind_of_file(const std::wstring &path) {
  unsigned char bytes[8] = {};
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  DWORD got = 0;
  const BOOL read = ReadFile(file, bytes, sizeof bytes, &got, nullptr);
  CloseHandle(file);
  return read ? kind_of(bytes, got) : nullptr;
}

/* The reason for a decoder that failed: a file that looks like a picture
 * the component knows is damaged; anything else is not a picture. */
std::string failure(const std::wstring &path) {
  const char *kind = kind_of_file(path);
  if (!kind) return "The file is not a picture this program can open (PNG, JPEG, GIF, TIFF or BMP).";
  return std::string("The file is damaged (truncated or corrupt): it cannot be read as a ") + kind + " picture.";
}

}  // namespace

Image *wicReadPicture(const std::wstring &path, std::string *reason) {
  ComScope com;
  Com<IWICImagingFactory> factory;
  HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void **>(factory.out()));
  if (FAILED(hr)) {
    *reason = "The system's picture decoders (Windows Imaging Component) are not available.";
    return nullptr;
  }
  Com<IWICBitmapDecoder> decoder;
  hr = factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                          decoder.out());
  Com<IWICBitmapFrameDecode> frame;
  if (SUCCEEDED(hr)) hr = decoder->GetFrame(0, frame.out());
  if (FAILED(hr)) {
    *reason = failure(path);
    return nullptr;
  }
  UINT width = 0, height = 0;
  hr = frame->GetSize(&width, &height);
  if (FAILED(hr) || width == 0 || height == 0) {
    *reason = failure(path);
    return nullptr;
  }
  const std::uint64_t stride = 4ull * width;
  const std::uint64_t bytes = stride * height;
  const std::uint64_t floats = 3ull * width * height * sizeof(float);
  if (width > IMG_MAX_PADDED_SIDE || height > IMG_MAX_PADDED_SIDE || bytes > 0xffffffffu || !memoryAvailable(bytes + floats)) {
    *reason = "The picture is too large for this program (" + std::to_string(width) + " x " + std::to_string(height) +
              " pixels).";
    return nullptr;
  }
  Com<IWICFormatConverter> converter;
  hr = factory->CreateFormatConverter(converter.out());
  if (SUCCEEDED(hr))
    hr = converter->Initialize(frame.p, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                               WICBitmapPaletteTypeCustom);
  std::vector<unsigned char> pixels;
  if (SUCCEEDED(hr)) {
    pixels.resize(static_cast<size_t>(bytes));
    hr = converter->CopyPixels(nullptr, static_cast<UINT>(stride), static_cast<UINT>(bytes), pixels.data());
  }
  if (FAILED(hr)) {
    *reason = failure(path);
    return nullptr;
  }
  /* The component gives the top row first; the record keeps it last. */
  Image *picture = imgNew(static_cast<int>(width), static_cast<int>(height), 3);
  for (UINT row = 0; row < height; ++row) {
    const unsigned char *from = &pixels[static_cast<size_t>(row * stride)];
    const int y = static_cast<int>(height - 1 - row);
    for (UINT x = 0; x < width; ++x, from += 4) imgPutBytes(picture, static_cast<int>(x), y, from[2], from[1], from[0]);
  }
  return picture;
}
