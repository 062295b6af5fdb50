/* Save view: the right canvas written as BMP or PNG is what zamwarp draws
 * for the same picture, filter and values at the canvas's size, outline
 * included; a view that cannot be saved says why in a message box. */
#include <string>
#include <vector>

#include "picture_files.h"
#include "open_command.h"
#include "save_view.h"
#include "test_image_util.h"
#include "texwarp_test_fixture.h"

using namespace texwarp_test;

/* Each filter, at values that bend the trapezoid, with a picture that is
 * padded (300 x 200 becomes 512 x 256, wider than the canvas): the BMP is
 * zamwarp's file byte for byte, the PNG holds the same pixels. */
TEST_F(TexwarpTest, SavedViewIsWhatZamwarpDraws) {
  ImagePtr picture = ramp_picture(300, 200);
  const std::string input = write_bmp("view_input.bmp", picture.get());
  struct Case {
    const char *filter;
    int linear, bilinear, ewa;
  };
  const Case cases[] = {{"linear", 1, 0, 0}, {"bilinear", 0, 1, 0}, {"ewa", 0, 0, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.filter);
    ASSERT_EQ(1, open_picture_file(input.c_str()));
    use_flags(c.linear, c.bilinear, c.ewa, 0);
    texwarp.value1 = 0.3;
    texwarp.value2 = 0.4;
    const std::string reference = temp_file("zamwarp_view.bmp");
    ASSERT_EQ(0, run_zamwarp(input, reference, c.filter, 0.3, 0.4, true));
    const imgtest::Bytes expected = imgtest::read_file(reference);
    ASSERT_GT(expected.size(), 54u + 384u * 384u * 3u - 1u);

    const std::string bmp = temp_file("saved_view.BMP");
    ASSERT_EQ(1, saveViewFile(bmp.c_str()));
    EXPECT_TRUE(imgtest::read_file(bmp) == expected) << "the BMP differs from zamwarp's";

    const std::string png = temp_file("saved_view.png");
    ASSERT_EQ(1, saveViewFile(png.c_str()));
    const imgtest::Bytes png_bytes = imgtest::read_file(png);
    EXPECT_EQ("\x89PNG", std::string(png_bytes.begin(), png_bytes.begin() + std::min<size_t>(4, png_bytes.size())));
    std::string reason;
    ImagePtr read(wicReadPicture(widePath(png.c_str()), &reason));
    ImagePtr zamwarp(imgReadBMP(reference.c_str()));
    ASSERT_NE(nullptr, read) << reason;
    ASSERT_NE(nullptr, zamwarp);
    ASSERT_EQ(384, read->width);
    ASSERT_EQ(384, read->height);
    int differences = 0;
    for (int y = 0; y < 384; ++y)
      for (int x = 0; x < 384; ++x) {
        unsigned char a[3], b[3];
        imgFetchBytes(read.get(), x, y, &a[0], &a[1], &a[2]);
        imgFetchBytes(zamwarp.get(), x, y, &b[0], &b[1], &b[2]);
        if ((a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) && differences++ < 3)
          ADD_FAILURE() << "PNG pixel " << x << "," << y << " differs";
      }
    EXPECT_EQ(0, differences);
    EXPECT_TRUE(told.empty());
  }
}

/* Without a picture the view is the empty frame, as the canvas shows it. */
TEST_F(TexwarpTest, SavedViewWithoutPictureIsTheEmptyFrame) {
  texwarp.value1 = 0.5;
  const std::string path = temp_file("empty_view.bmp");
  ASSERT_EQ(1, saveViewFile(path.c_str()));
  ImagePtr saved(imgReadBMP(path.c_str()));
  ASSERT_NE(nullptr, saved);
  ImagePtr mask = outline_mask(256, 256, 0.0, 0.0);
  for (int y = 0; y < 384; ++y)
    for (int x = 0; x < 384; ++x) {
      unsigned char r, g, b;
      imgFetchBytes(saved.get(), x, y, &r, &g, &b);
      const bool on_outline = mask->pixels[(static_cast<size_t>(y) * 384 + x) * 3] > 0.5f;
      ASSERT_EQ(on_outline ? 255 : 0, r) << x << "," << y;
      ASSERT_EQ(on_outline ? 255 : 0, g) << x << "," << y;
      ASSERT_EQ(0, b) << x << "," << y;
    }
}

/* What cannot be saved writes nothing and says why. */
TEST_F(TexwarpTest, ViewThatCannotBeSavedSaysWhy) {
  ImagePtr picture = ramp_picture(64, 64);
  ASSERT_EQ(1, open_picture_file(write_bmp("unsaved_input.bmp", picture.get()).c_str()));
  struct Case {
    std::string path;
    int opengl;
    const char *reason;
  };
  const Case cases[] = {
      {temp_file("no_such_folder\\view.png"), 0, "The folder does not exist."},
      {temp_file("opengl_view.png"), 1, "The OpenGL reconstruction is drawn by the graphics card"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    use_flags(c.opengl ? 0 : 1, 0, 0, c.opengl);
    told.clear();
    StderrCapture capture;
    EXPECT_EQ(0, saveViewFile(c.path.c_str()));
    const std::string said = capture.finish();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(c.path.c_str())) << "nothing written";
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(0u, told[0].find("Save view: The view was not saved to\n" + c.path)) << told[0];
    EXPECT_NE(std::string::npos, told[0].find(c.reason)) << told[0];
    EXPECT_NE(std::string::npos, said.find(c.reason)) << said;
  }
}

/* A view wider than a PNG picture can be is refused before it is drawn,
 * with the reason, and leaves no file; as BMP the same view is saved. */
TEST_F(TexwarpTest, ViewWiderThanAPngIsRefusedBeforeItIsDrawn) {
  ImagePtr picture = ramp_picture(64, 64);
  ASSERT_EQ(1, open_picture_file(write_bmp("wide_view_input.bmp", picture.get()).c_str()));
  use_flags(1, 0, 0, 0);
  HWND canvas = static_cast<HWND>(ZamGetNativeHandle(texwarp.rightCanvas));
  RECT before;
  GetWindowRect(canvas, &before);
  MapWindowPoints(nullptr, GetParent(canvas), reinterpret_cast<POINT *>(&before), 2);
  ASSERT_TRUE(SetWindowPos(canvas, nullptr, 0, 0, 16400, 4, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE));
  RECT client;
  GetClientRect(canvas, &client);
  const std::string png = temp_file("wide_view.png"), bmp = temp_file("wide_view.bmp");
  if (client.right > 16384) {
    told.clear();
    StderrCapture capture;
    EXPECT_EQ(0, saveViewFile(png.c_str()));
    const std::string said = capture.finish();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(png.c_str())) << "nothing written";
    const std::string reason = "The view is " + std::to_string(client.right) + " x " + std::to_string(client.bottom) +
                               " pixels; a PNG picture has at most 16384 pixels a side.";
    ASSERT_EQ(1u, told.size());
    EXPECT_NE(std::string::npos, told[0].find(reason)) << told[0];
    EXPECT_NE(std::string::npos, said.find(reason)) << said;
    EXPECT_EQ(said.find("imgWritePNG"), std::string::npos) << said;
    EXPECT_EQ(1, saveViewFile(bmp.c_str()));
    ImagePtr saved(imgReadBMP(bmp.c_str()));
    ASSERT_NE(nullptr, saved.get());
    EXPECT_EQ(client.right, saved->width);
    DeleteFileA(bmp.c_str());
  }
  SetWindowPos(canvas, nullptr, before.left, before.top, before.right - before.left, before.bottom - before.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_GT(client.right, 16384) << "the window system kept the canvas narrower";
}
