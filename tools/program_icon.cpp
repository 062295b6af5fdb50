/* Draws a 30 x 30 stock picture as a Windows icon file with 16, 32 and 48
 * pixel images (32-bit colour with alpha, and the 1-bit mask that older
 * readers use), for the icons the Windows programs carry:
 *
 *   build/native/program_icon PICTURE ICON.ico            writes the icon
 *   build/native/program_icon PICTURE ICON.ico --check    fails unless ICON.ico
 *                                                         is what it would write
 *
 * The picture takes 15/16 of each side, 1 pixel in from the top left (none
 * at 16): 30 pixels at 32, and at 16 and 48 each icon pixel averages the
 * part of the picture it covers, colours weighted by their opacity. The
 * background ("BGCOLOR") is transparent. */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "zam.h"
#include "zam_images.h"

namespace {

/* Red, green, blue and opacity of one picture pixel, 0..1. */
struct Colour {
  double r, g, b, a;
};

/* The picture's pixels, or an empty vector when it is not a readable
 * indexed picture. */
std::vector<Colour> picture_pixels(ZamElement *image, int &width, int &height) {
  width = ZamGetInt(image, "WIDTH"), height = ZamGetInt(image, "HEIGHT");
  const unsigned char *indices = static_cast<const unsigned char *>(ZamGetData(image));
  std::vector<Colour> pixels;
  if (!indices || width <= 0 || height <= 0) return pixels;
  pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "%d", indices[i]);
    const char *value = ZamGetAttribute(image, name);
    unsigned r, g, b;
    if (value && std::sscanf(value, "%u %u %u", &r, &g, &b) == 3 && r < 256 && g < 256 && b < 256)
      pixels[i] = Colour{r / 255.0, g / 255.0, b / 255.0, 1.0};
    else
      pixels[i] = Colour{0, 0, 0, 0};
  }
  return pixels;
}

/* The length of [a0, a1) inside [b0, b1). */
double overlap(double a0, double a1, double b0, double b1) {
  double low = a0 > b0 ? a0 : b0, high = a1 < b1 ? a1 : b1;
  return high > low ? high - low : 0.0;
}

/* One icon image: size x size pixels, top row first, as B, G, R, A bytes. */
std::vector<uint8_t> icon_pixels(const std::vector<Colour> &picture, int width, int height, int size) {
  int side = size * 15 / 16;
  int offset = size > 16 ? 1 : 0;
  std::vector<uint8_t> bgra(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      /* The picture's rectangle under icon pixel (x, y). */
      double px0 = static_cast<double>(x) * width / side, px1 = static_cast<double>(x + 1) * width / side;
      double py0 = static_cast<double>(y) * height / side, py1 = static_cast<double>(y + 1) * height / side;
      double r = 0, g = 0, b = 0, a = 0, area = 0;
      for (int sy = static_cast<int>(py0); sy < height && sy < py1; ++sy) {
        double wy = overlap(py0, py1, sy, sy + 1);
        for (int sx = static_cast<int>(px0); sx < width && sx < px1; ++sx) {
          double w = wy * overlap(px0, px1, sx, sx + 1);
          const Colour &c = picture[static_cast<size_t>(sy) * width + sx];
          r += w * c.r * c.a, g += w * c.g * c.a, b += w * c.b * c.a, a += w * c.a;
          area += w;
        }
      }
      uint8_t *out = &bgra[(static_cast<size_t>(y + offset) * size + x + offset) * 4];
      if (a <= 0) continue;
      auto byte = [](double v) { return static_cast<uint8_t>(std::lround(v < 0 ? 0 : v > 1 ? 255 : v * 255)); };
      out[0] = byte(b / a), out[1] = byte(g / a), out[2] = byte(r / a), out[3] = byte(a / area);
    }
  }
  return bgra;
}

void put16(std::vector<uint8_t> &out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<uint8_t> &out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

/* The icon file: the directory, then each image as a bitmap header, its
 * colour rows bottom up and its mask rows (1 = transparent) bottom up, each
 * mask row padded to 4 bytes. */
std::vector<uint8_t> icon_file(const std::vector<Colour> &picture, int width, int height) {
  const int sizes[] = {16, 32, 48};
  const int count = sizeof sizes / sizeof sizes[0];
  std::vector<std::vector<uint8_t>> images;
  for (int size : sizes) {
    std::vector<uint8_t> bgra = icon_pixels(picture, width, height, size);
    std::vector<uint8_t> image;
    put32(image, 40);
    put32(image, static_cast<uint32_t>(size));
    put32(image, static_cast<uint32_t>(size * 2)); /* colour and mask */
    put16(image, 1);
    put16(image, 32);
    put32(image, 0); /* BI_RGB */
    int mask_row = (size + 31) / 32 * 4;
    put32(image, static_cast<uint32_t>(size * size * 4 + mask_row * size));
    for (int i = 0; i < 4; ++i) put32(image, 0);
    for (int y = size - 1; y >= 0; --y)
      image.insert(image.end(), bgra.begin() + static_cast<long>(y) * size * 4,
                   bgra.begin() + static_cast<long>(y + 1) * size * 4);
    for (int y = size - 1; y >= 0; --y) {
      std::vector<uint8_t> row(static_cast<size_t>(mask_row), 0);
      for (int x = 0; x < size; ++x)
        if (bgra[(static_cast<size_t>(y) * size + x) * 4 + 3] == 0) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      image.insert(image.end(), row.begin(), row.end());
    }
    images.push_back(image);
  }
  std::vector<uint8_t> file;
  put16(file, 0);
  put16(file, 1); /* icon */
  put16(file, count);
  uint32_t offset = 6 + 16 * count;
  for (int i = 0; i < count; ++i) {
    file.push_back(static_cast<uint8_t>(sizes[i]));
    file.push_back(static_cast<uint8_t>(sizes[i]));
    file.push_back(0); /* no palette */
    file.push_back(0);
    put16(file, 1);  /* planes */
    put16(file, 32); /* bits per pixel */
    put32(file, static_cast<uint32_t>(images[i].size()));
    put32(file, offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const auto &image : images) file.insert(file.end(), image.begin(), image.end());
  return file;
}

bool read_file(const char *path, std::vector<uint8_t> &bytes) {
  FILE *file = std::fopen(path, "rb");
  if (!file) return false;
  uint8_t buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

}  // namespace

int main(int argc, char **argv) {
  bool check = argc == 4 && std::strcmp(argv[3], "--check") == 0;
  if (argc != 3 && !check) {
    std::fprintf(stderr, "usage: %s PICTURE ICON.ico [--check]\n", argv[0]);
    return 2;
  }
  if (ZamOpen() != 0) return 1;
  ZamImageLibOpen();
  ZamElement *image = ZamGetHandle(argv[1]);
  int width = 0, height = 0;
  std::vector<Colour> picture;
  if (image) picture = picture_pixels(image, width, height);
  ZamImageLibClose();
  ZamClose();
  if (picture.empty()) {
    std::fprintf(stderr, "%s: no such stock picture\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> icon = icon_file(picture, width, height);

  if (check) {
    std::vector<uint8_t> existing;
    if (!read_file(argv[2], existing)) {
      std::perror(argv[2]);
      return 1;
    }
    if (existing != icon) {
      std::fprintf(stderr, "%s differs from the icon drawn from %s (%zu bytes, %zu expected): run\n  %s %s %s\n",
                   argv[2], argv[1], existing.size(), icon.size(), argv[0], argv[1], argv[2]);
      return 1;
    }
    return 0;
  }
  FILE *file = std::fopen(argv[2], "wb");
  if (!file) {
    std::perror(argv[2]);
    return 1;
  }
  size_t written = std::fwrite(icon.data(), 1, icon.size(), file);
  if (std::fclose(file) != 0 || written != icon.size()) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
