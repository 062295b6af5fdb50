/* PNG output: the signature, the header chunk, the chunk checksums (the
 * empty IEND chunk's is the fixed AE 42 60 82) and a compressed stream that
 * shrinks an even picture to a small fraction of its raw size. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "image.h"
#include "picture_sink.h"
#include "test_image_util.h"

namespace {

unsigned be32(const std::vector<unsigned char> &b, size_t at) {
  return (unsigned(b[at]) << 24) | (unsigned(b[at + 1]) << 16) | (unsigned(b[at + 2]) << 8) | b[at + 3];
}

}  // namespace

TEST(ImagePng, WritesAWellFormedFile) {
  Image *image = imgNew(300, 200, 3);
  canvasFill(image, 0.25f, 0.5f, 1.0f);
  imgtest::TempFile file(".png");
  ASSERT_EQ(1, imgWritePNG(file.path(), image));
  imgFree(image);
  const std::vector<unsigned char> b = imgtest::read_file(file.path());
  ASSERT_GT(b.size(), 8u + 25u + 12u + 12u);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, b.begin()));
  /* IHDR: 13 bytes, 300 x 200, 8 bits, RGB. */
  EXPECT_EQ(13u, be32(b, 8));
  EXPECT_EQ(0, std::memcmp(&b[12], "IHDR", 4));
  EXPECT_EQ(300u, be32(b, 16));
  EXPECT_EQ(200u, be32(b, 20));
  EXPECT_EQ(8, b[24]);
  EXPECT_EQ(2, b[25]);
  /* The file ends with the empty IEND chunk and its well-known checksum. */
  const size_t end = b.size() - 12;
  EXPECT_EQ(0u, be32(b, end));
  EXPECT_EQ(0, std::memcmp(&b[end + 4], "IEND", 4));
  EXPECT_EQ(0xAE426082u, be32(b, end + 8));
  /* 180 000 raw bytes of one colour compress to a few kilobytes. */
  EXPECT_LT(b.size(), 8000u);
}

TEST(ImagePng, RefusesWhatItCannotWrite) {
  EXPECT_EQ(0, imgWritePNG("unused.png", nullptr));
  Image *empty = imgNew(0, 0, 3);
  EXPECT_EQ(0, imgWritePNG("unused.png", empty));
  imgFree(empty);
}
