/* The open command: a picture read, padded and shown; files the reader
 * rejects leave no picture and say why on the error stream; a cancelled
 * dialog leaves no picture; a huge picture keeps the program running. */
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "open_command.h"
#include "texwarp_test_fixture.h"

using namespace texwarp_test;

namespace {

/* Answers a file dialog of this thread, should one come up, with Cancel:
 * the command is then driven to its end whatever the dialog does. */
BOOL CALLBACK cancel_file_dialog(HWND window, LPARAM) {
  char class_name[16] = "";
  GetClassNameA(window, class_name, sizeof class_name);
  if (IsWindowVisible(window) && std::strcmp(class_name, "#32770") == 0) PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  return TRUE;
}
void CALLBACK cancel_timer(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), cancel_file_dialog, 0);
}

/* A user at the system's file dialog, on a thread of its own: waits for the
 * dialog of this process, types text into its file name box and presses
 * Open. */
class TypeIntoFileDialog {
 public:
  explicit TypeIntoFileDialog(std::string text) : text_(std::move(text)), thread_([this] { run(); }) {}
  ~TypeIntoFileDialog() {
    done_ = true;
    thread_.join();
  }
  bool answered() const { return answered_; }

 private:
  void run() {
    while (!done_) {
      HWND dialog = own_file_dialog();
      if (dialog) {
        Sleep(100);                           /* let it finish initialising */
        HWND box = GetDlgItem(dialog, 0x47C); /* the explorer style's file name box */
        if (!box) box = GetDlgItem(dialog, 0x480);
        SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text_.c_str()));
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        answered_ = true;
        return;
      }
      Sleep(20);
    }
  }
  std::string text_;
  std::atomic<bool> done_{false};
  std::atomic<bool> answered_{false};
  std::thread thread_;
};

void expect_empty_frame(ZamElement *canvas, const char *what) {
  repaint(canvas);
  Shot shot = read_canvas(canvas);
  ImagePtr mask = outline_mask(256, 256, 0.0, 0.0);
  ImagePtr black = black_canvas();
  EXPECT_EQ(0, picture_mismatches(shot, black.get(), mask.get(), 0, what));
  EXPECT_EQ(0, outline_mismatches(shot, mask.get(), what));
}

}  // namespace

TEST_F(TexwarpTest, PicturesArePaddedToPowersOfTwo) {
  struct Case {
    int width, height, padded_width, padded_height;
  };
  const Case cases[] = {{300, 200, 512, 256}, {256, 256, 256, 256}, {1, 1, 1, 1}, {3, 129, 4, 256}};
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    ImagePtr picture = ramp_picture(c.width, c.height);
    ASSERT_EQ(1, open_picture_file(write_bmp("padded.bmp", picture.get()).c_str()));
    ASSERT_NE(nullptr, texwarp.picture);
    EXPECT_EQ(c.padded_width, texwarp.picture->width);
    EXPECT_EQ(c.padded_height, texwarp.picture->height);
    EXPECT_EQ(1, texwarp.textureDefined);
    /* The picture at the lower left, black beyond it. */
    float r, g, b;
    imgFetchPixel(texwarp.picture, c.width - 1, c.height - 1, &r, &g, &b);
    float er, eg, eb;
    imgFetchPixel(picture.get(), c.width - 1, c.height - 1, &er, &eg, &eb);
    EXPECT_EQ(er, r);
    EXPECT_EQ(eb, b);
    if (c.padded_width > c.width) {
      imgFetchPixel(texwarp.picture, c.padded_width - 1, 0, &r, &g, &b);
      EXPECT_EQ(0.0f, r + g + b);
    }
  }
}

/* Whatever the file, the program goes on without a picture, the reader's
 * reason and the program's own line on the error stream. */
TEST_F(TexwarpTest, RejectedFilesLeaveNoPictureAndSayWhy) {
  ImagePtr picture = ramp_picture(16, 16);
  const std::string good = write_bmp("good.bmp", picture.get());
  std::string truncated;
  {
    FILE *file = std::fopen(good.c_str(), "rb");
    ASSERT_NE(nullptr, file);
    std::string bytes(200, '\0');
    bytes.resize(std::fread(&bytes[0], 1, bytes.size(), file));
    std::fclose(file);
    truncated = write_text("truncated.bmp", bytes);
  }
  /* The header of a 20000 x 3 picture, whose rows the padding would refuse
   * however many follow: refused before they are read. */
  std::string too_wide(54, '\0');
  {
    auto put32 = [&](size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) too_wide[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    too_wide[0] = 'B';
    too_wide[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, 20000);
    put32(22, 3);
    too_wide[26] = 1;
    too_wide[28] = 24;
  }
  struct Case {
    std::string path;
    const char *reason; /* what the error stream says */
    const char *user;   /* what the message box says */
  };
  const Case cases[] = {
      {temp_file("does_not_exist.bmp"), "The file does not exist.", "The file does not exist."},
      {write_text("text.bmp", "this is not a picture\n"), "is not a picture this program can open",
       "The file is not a picture this program can open"},
      {truncated, "Unexpected end of file", "The file is damaged (truncated): it holds 200 bytes of the 822"},
      {write_text("empty.bmp", ""), "The file is empty.", "The file is empty."},
      {write_text("too_wide.bmp", too_wide), "The picture is too large for this program (20000 x 3 pixels).",
       "The picture is too large for this program (20000 x 3 pixels)."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_EQ(1, open_picture_file(good.c_str()));
    told.clear();
    StderrCapture capture;
    EXPECT_EQ(0, open_picture_file(c.path.c_str()));
    const std::string said = capture.finish();
    EXPECT_EQ(nullptr, texwarp.picture);
    EXPECT_NE(std::string::npos, said.find(c.reason)) << said;
    EXPECT_NE(std::string::npos, said.find("texwarp: no picture opened from " + c.path)) << said;
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(0u, told[0].find("Open: No picture was opened from\n" + c.path + "\n\n")) << told[0];
    EXPECT_NE(std::string::npos, told[0].find(c.user)) << told[0];
  }
  expect_empty_frame(texwarp.leftCanvas, "left after a rejected file");
  expect_empty_frame(texwarp.rightCanvas, "right after a rejected file");
}

/* The toolbar's open button with the real file dialog: the path typed into
 * it is read, padded (300 x 200 becomes 512 x 256) and shown on the left in
 * the middle of the canvas; the right canvas shows the warp. */
TEST_F(TexwarpTest, OpenButtonShowsThePictureTypedIntoTheFileDialog) {
  ImagePtr picture = ramp_picture(300, 200);
  const std::string path = write_bmp("typed.bmp", picture.get());
  {
    TypeIntoFileDialog user(path);
    click(find_element(texwarp.mainDialog, "button", nullptr));
    EXPECT_TRUE(user.answered());
  }
  ASSERT_NE(nullptr, texwarp.picture);
  EXPECT_EQ(512, texwarp.picture->width);
  EXPECT_EQ(256, texwarp.picture->height);
  repaint(texwarp.leftCanvas);
  ImagePtr left = expected_left();
  ImagePtr left_outline = outline_mask(512, 256, 0.0, 0.0);
  EXPECT_EQ(0,
            picture_mismatches(read_canvas(texwarp.leftCanvas), left.get(), left_outline.get(), 1, "left after open"));
  repaint(texwarp.rightCanvas);
  ImagePtr right = expected_right();
  ImagePtr right_outline = outline_mask(512, 256, texwarp.value1, texwarp.value2);
  EXPECT_EQ(
      0, picture_mismatches(read_canvas(texwarp.rightCanvas), right.get(), right_outline.get(), 1, "right after open"));
}

/* The toolbar's open button with the dialog cancelled: the old picture is
 * gone and the canvases show the empty frame at their next repaint. */
TEST_F(TexwarpTest, CancelledOpenLeavesNoPicture) {
  ImagePtr picture = ramp_picture(64, 64);
  ASSERT_EQ(1, open_picture_file(write_bmp("before_cancel.bmp", picture.get()).c_str()));
  const UINT_PTR timer = SetTimer(nullptr, 0, 300, cancel_timer);
  click(find_element(texwarp.mainDialog, "button", nullptr));
  KillTimer(nullptr, timer);
  EXPECT_EQ(nullptr, texwarp.picture);
  expect_empty_frame(texwarp.leftCanvas, "left after cancel");
  expect_empty_frame(texwarp.rightCanvas, "right after cancel");
}

/* An 8192 x 8192 picture: read, shown by both canvases, warped by the point
 * scan, and the texture path either draws it or (a GL that cannot hold it)
 * nothing, with a diagnostic; then the next picture replaces it. */
TEST_F(TexwarpTest, HugePictureKeepsTheProgramRunning) {
  const int side = 8192;
  std::string path;
  {
    ImagePtr huge(imgNew(side, side, 3));
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        imgPutBytes(huge.get(), x, y, static_cast<unsigned char>(x >> 5), static_cast<unsigned char>(y >> 5), 200);
    path = write_bmp("huge.bmp", huge.get());
  }
  StderrCapture capture;
  ASSERT_EQ(1, open_picture_file(path.c_str()));
  const std::string said = capture.finish();
  DeleteFileA(path.c_str());
  ASSERT_NE(nullptr, texwarp.picture);
  EXPECT_EQ(side, texwarp.picture->width);
  if (!texwarp.textureDefined) {
    EXPECT_NE(std::string::npos, said.find("texwarp: OpenGL cannot hold the 8192 x 8192 picture")) << said;
  }
  /* The canvases (384 x 384) show the middle of the picture: canvas pixel
   * (x, y) is picture pixel (x - offset, y - offset). */
  const int offset = centred(side);
  ASSERT_EQ(-3904, offset);
  use_flags(1, 0, 0, 0);
  repaint(texwarp.rightCanvas);
  Shot right = read_canvas(texwarp.rightCanvas);
  EXPECT_TRUE(right.is(164, 164, (164 - offset) >> 5, (164 - offset) >> 5, 200));
  Shot left = read_canvas(texwarp.leftCanvas);
  EXPECT_TRUE(left.is(364, 264, (364 - offset) >> 5, (264 - offset) >> 5, 200));
  EXPECT_TRUE(left.is(0, 0, (0 - offset) >> 5, (0 - offset) >> 5, 200));
  use_flags(0, 0, 0, 1);
  repaint(texwarp.rightCanvas);
  right = read_canvas(texwarp.rightCanvas);
  if (texwarp.textureDefined) {
    EXPECT_NEAR(200, right.at(164, 164)[2], 1);
  } else {
    EXPECT_TRUE(right.black(164, 164)) << "no texture: nothing drawn";
  }
  /* A new picture replaces the huge one. */
  ImagePtr small = ramp_picture(32, 32);
  ASSERT_EQ(1, open_picture_file(write_bmp("after_huge.bmp", small.get()).c_str()));
  EXPECT_EQ(32, texwarp.picture->width);
  EXPECT_EQ(1, texwarp.textureDefined);
}

/* A picture wider than the GL's largest texture: the texture is refused, the
 * program says so and keeps the picture for the point scan, and the texture
 * path draws nothing (not a previous picture's texture). Needs a GL whose
 * limit lies below the padding's own limit of 16384. */
TEST_F(TexwarpTest, PictureTooLargeForTheTextureStillWarps) {
  ZamGLMakeCurrent(texwarp.rightCanvas);
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (largest >= 16384) GTEST_SKIP() << "this GL takes textures of " << largest << " texels, the padding's limit";
  ImagePtr small = ramp_picture(64, 64);
  ASSERT_EQ(1, open_picture_file(write_bmp("before_wide.bmp", small.get()).c_str()));
  ASSERT_EQ(1, texwarp.textureDefined);
  ImagePtr wide = ramp_picture(largest * 2, 2);
  StderrCapture capture;
  ASSERT_EQ(1, open_picture_file(write_bmp("wide.bmp", wide.get()).c_str()));
  const std::string said = capture.finish();
  EXPECT_EQ(0, texwarp.textureDefined);
  EXPECT_NE(std::string::npos, said.find("texwarp: OpenGL cannot hold the")) << said;
  use_flags(1, 0, 0, 0);
  repaint(texwarp.rightCanvas);
  EXPECT_EQ(0, picture_mismatches(read_canvas(texwarp.rightCanvas), expected_right().get(),
                                  outline_mask(largest * 2, 2, 0.0, 0.0).get(), 1, "point scan"));
  use_flags(0, 0, 0, 1);
  repaint(texwarp.rightCanvas);
  /* Picture point (192 - ox, 1) lies on canvas pixel (192, oy + 1). */
  EXPECT_TRUE(read_canvas(texwarp.rightCanvas).black(192, centred(2) + 1)) << "no texture, no quadrilateral";
}
