/* PNG output: 8-bit RGB, rows filtered with "none" and compressed with a
 * small deflate of its own (fixed Huffman code, one match candidate per
 * position), so the writer needs no compression library. */
#include <cstdint>
#include <cstdio>
#include <vector>

#include "image_internal.h"

namespace {

using zam_image::OutputFile;

std::uint32_t crc_table_entry(std::uint32_t n) {
  std::uint32_t c = n;
  for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  return c;
}

std::uint32_t crc32(const unsigned char *data, size_t size, std::uint32_t crc = 0) {
  static std::uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (std::uint32_t n = 0; n < 256; ++n) table[n] = crc_table_entry(n);
    ready = true;
  }
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void put_u32be(std::vector<unsigned char> &out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v >> 24));
  out.push_back(static_cast<unsigned char>(v >> 16));
  out.push_back(static_cast<unsigned char>(v >> 8));
  out.push_back(static_cast<unsigned char>(v));
}

/* Length, type, data and the CRC of type and data. */
void put_chunk(std::vector<unsigned char> &out, const char type[4], const std::vector<unsigned char> &data) {
  put_u32be(out, static_cast<std::uint32_t>(data.size()));
  std::vector<unsigned char> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  put_u32be(out, crc32(typed.data(), typed.size()));
}

/* Bits written from the least significant end, as deflate packs them. */
class BitWriter {
 public:
  explicit BitWriter(std::vector<unsigned char> &out) : out_(out) {}
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      if ((value >> i) & 1) byte_ |= static_cast<unsigned char>(1u << used_);
      if (++used_ == 8) flush();
    }
  }
  /* Huffman codes go most significant bit first. */
  void code(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) bits((value >> i) & 1, 1);
  }
  void finish() {
    if (used_) flush();
  }

 private:
  void flush() {
    out_.push_back(byte_);
    byte_ = 0;
    used_ = 0;
  }
  std::vector<unsigned char> &out_;
  unsigned char byte_ = 0;
  int used_ = 0;
};

/* A literal or length symbol in the fixed Huffman code. */
void fixed_symbol(BitWriter &w, int symbol) {
  if (symbol < 144)
    w.code(0x30u + static_cast<std::uint32_t>(symbol), 8);
  else if (symbol < 256)
    w.code(0x190u + static_cast<std::uint32_t>(symbol - 144), 9);
  else if (symbol < 280)
    w.code(static_cast<std::uint32_t>(symbol - 256), 7);
  else
    w.code(0xC0u + static_cast<std::uint32_t>(symbol - 280), 8);
}

const int length_base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int length_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int distance_base[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                               193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int distance_extra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void put_match(BitWriter &w, int length, int distance) {
  int l = 28;
  while (length_base[l] > length) --l;
  fixed_symbol(w, 257 + l);
  w.bits(static_cast<std::uint32_t>(length - length_base[l]), length_extra[l]);
  int d = 29;
  while (distance_base[d] > distance) --d;
  w.code(static_cast<std::uint32_t>(d), 5);
  w.bits(static_cast<std::uint32_t>(distance - distance_base[d]), distance_extra[d]);
}

/* A zlib stream of one deflate block with the fixed Huffman code and
 * matches found through a hash of the next three bytes (the last position
 * with that hash, within the 32 KiB window): simple, and plenty for
 * figures with large even areas. */
std::vector<unsigned char> zlib_compress(const std::vector<unsigned char> &raw) {
  std::vector<unsigned char> z = {0x78, 0x01};
  BitWriter w(z);
  w.bits(1, 1); /* the last block */
  w.bits(1, 2); /* fixed Huffman codes */
  const size_t n = raw.size();
  const int hash_bits = 15;
  std::vector<std::int64_t> last(static_cast<size_t>(1) << hash_bits, -1);
  auto hash = [&](size_t i) {
    const std::uint32_t v = raw[i] | (raw[i + 1] << 8) | (raw[i + 2] << 16);
    return (v * 2654435761u) >> (32 - hash_bits);
  };
  size_t i = 0;
  while (i < n) {
    int best = 0;
    size_t from = 0;
    if (i + 3 <= n) {
      const std::uint32_t h = hash(i);
      const std::int64_t candidate = last[h];
      last[h] = static_cast<std::int64_t>(i);
      if (candidate >= 0 && i - static_cast<size_t>(candidate) <= 32768) {
        from = static_cast<size_t>(candidate);
        const size_t most = n - i < 258 ? n - i : 258;
        size_t length = 0;
        while (length < most && raw[from + length] == raw[i + length]) ++length;
        if (length >= 3) best = static_cast<int>(length);
      }
    }
    if (best) {
      put_match(w, best, static_cast<int>(i - from));
      for (size_t k = 1; k < static_cast<size_t>(best); ++k)
        if (i + k + 3 <= n) last[hash(i + k)] = static_cast<std::int64_t>(i + k);
      i += static_cast<size_t>(best);
    } else {
      fixed_symbol(w, raw[i]);
      ++i;
    }
  }
  fixed_symbol(w, 256);
  w.finish();
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521u;
    b = (b + a) % 65521u;
  }
  put_u32be(z, (b << 16) | a);
  return z;
}

}  // namespace

int imgWritePNG(const char *path, const Image *image) {
  if (!image || image->width <= 0 || image->height <= 0) return 0;
  const int width = image->width, height = image->height;
  if (width > 16384 || height > 16384) {
    std::fprintf(stderr, "imgWritePNG: picture too large: %d x %d\n", width, height);
    return 0;
  }
  /* Rows from the top: the picture's last row first. */
  std::vector<unsigned char> raw;
  raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  for (int y = height - 1; y >= 0; --y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      unsigned char r = 0, g = 0, b = 0;
      imgFetchBytes(image, x, y, &r, &g, &b);
      raw.push_back(r);
      raw.push_back(g);
      raw.push_back(b);
    }
  }
  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  put_u32be(header, static_cast<std::uint32_t>(width));
  put_u32be(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0}); /* 8 bits, RGB, deflate, no filter choice, no interlace */
  put_chunk(file, "IHDR", header);
  put_chunk(file, "IDAT", zlib_compress(raw));
  put_chunk(file, "IEND", {});

  OutputFile out(path);
  bool ok = out && std::fwrite(file.data(), 1, file.size(), out.get()) == file.size();
  if (ok) ok = out.commit();
  if (!ok) std::fprintf(stderr, "imgWritePNG: %s: write failed\n", path ? path : "(null)");
  return ok ? 1 : 0;
}
