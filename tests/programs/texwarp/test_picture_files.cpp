/* Pictures reach the program the usual ways: every kind the system's
 * decoders read (written here by its encoders), a damaged one refused in a
 * message box owned by the main window, a file dropped on the window, a
 * name outside ASCII, and the file dialog that starts in the folder of the
 * last picture and lists the kinds it opens. */
#include <wincodec.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "com_pointer.h"
#include "open_command.h"
#include "picture_files.h"
#include "test_image_util.h"
#include "texwarp_test_fixture.h"

using namespace texwarp_test;

namespace {

const int side = 32;

/* The test picture, by quadrants aligned on JPEG's 16-pixel blocks: red
 * bottom left, green bottom right, blue top left, white top right (row 0 at
 * the bottom), so that a flipped or mirrored picture shows. */
void colour_at(int x, int y, unsigned char rgb[3]) {
  static const unsigned char colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  const unsigned char *c = colours[(x >= side / 2 ? 1 : 0) + (y >= side / 2 ? 2 : 0)];
  rgb[0] = c[0];
  rgb[1] = c[1];
  rgb[2] = c[2];
}

std::wstring wide(const std::string &narrow) { return widePath(narrow.c_str()); }

/* The name in the code page the toolkit hands to the program. */
std::string narrow(const std::wstring &name) {
  const int count = WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(count), '\0');
  WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, &text[0], count, nullptr, nullptr);
  text.resize(static_cast<size_t>(count - 1));
  return text;
}

/* The test picture in the file format's container and pixel format,
 * through the system's encoders. Indexed formats get a palette of the four
 * colours. Returns an empty text on success, else what failed. */
std::string write_with_encoder(const std::wstring &path, const GUID &container, const GUID &format) {
  Com<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void **>(factory.out()))))
    return "no imaging factory";
  Com<IWICStream> stream;
  Com<IWICBitmapEncoder> encoder;
  Com<IWICBitmapFrameEncode> frame;
  Com<IPropertyBag2> options;
  if (FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)))
    return "no stream";
  if (FAILED(factory->CreateEncoder(container, nullptr, encoder.out())) ||
      FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)))
    return "no encoder";
  if (FAILED(encoder->CreateNewFrame(frame.out(), options.out())) || FAILED(frame->Initialize(options.p)) ||
      FAILED(frame->SetSize(side, side)))
    return "no frame";
  WICPixelFormatGUID chosen = format;
  if (FAILED(frame->SetPixelFormat(&chosen)) || chosen != format) return "pixel format refused";
  UINT bits = 0;
  std::vector<unsigned char> rows;
  const bool indexed = format == GUID_WICPixelFormat8bppIndexed;
  if (indexed) {
    Com<IWICPalette> palette;
    WICColor colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    if (FAILED(factory->CreatePalette(palette.out())) || FAILED(palette->InitializeCustom(colours, 4)) ||
        FAILED(frame->SetPalette(palette.p)))
      return "palette refused";
    bits = 8;
  } else if (format == GUID_WICPixelFormat16bppBGR555) {
    bits = 16;
  } else if (format == GUID_WICPixelFormat24bppBGR) {
    bits = 24;
  } else {
    bits = 32;
  }
  const UINT stride = (side * bits / 8 + 3) / 4 * 4;
  rows.assign(static_cast<size_t>(stride) * side, 0);
  for (int top = 0; top < side; ++top)
    for (int x = 0; x < side; ++x) {
      unsigned char rgb[3];
      colour_at(x, side - 1 - top, rgb);
      unsigned char *at = &rows[static_cast<size_t>(top) * stride + static_cast<size_t>(x) * bits / 8];
      if (indexed) {
        at[0] = static_cast<unsigned char>((x >= side / 2 ? 1 : 0) + (side - 1 - top >= side / 2 ? 2 : 0));
      } else if (bits == 16) {
        const unsigned value = ((rgb[0] >> 3) << 10) | ((rgb[1] >> 3) << 5) | (rgb[2] >> 3);
        at[0] = static_cast<unsigned char>(value);
        at[1] = static_cast<unsigned char>(value >> 8);
      } else {
        at[0] = rgb[2];
        at[1] = rgb[1];
        at[2] = rgb[0];
        if (bits == 32) at[3] = 255;
      }
    }
  if (FAILED(frame->WritePixels(side, stride, static_cast<UINT>(rows.size()), rows.data())) ||
      FAILED(frame->Commit()) || FAILED(encoder->Commit()))
    return "not written";
  return std::string();
}

/* Every pixel of the program's picture against the test picture: the
 * number of channels more than tolerance levels away. */
int picture_differences(const Image *picture, int tolerance) {
  int differences = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      unsigned char expected[3], shown[3];
      colour_at(x, y, expected);
      imgFetchBytes(picture, x, y, &shown[0], &shown[1], &shown[2]);
      for (int k = 0; k < 3; ++k)
        if (std::abs(expected[k] - shown[k]) > tolerance && differences++ < 3)
          ADD_FAILURE() << "pixel " << x << "," << y << " channel " << k << ": " << int(shown[k]) << ", expected "
                        << int(expected[k]);
    }
  return differences;
}

/* Runs check on the system's file dialog of this process from a thread of
 * its own, then cancels the dialog. */
class AtTheFileDialog {
 public:
  explicit AtTheFileDialog(std::function<void(HWND)> check) : check_(std::move(check)), thread_([this] { run(); }) {}
  ~AtTheFileDialog() {
    done_ = true;
    thread_.join();
  }
  bool seen() const { return seen_; }

 private:
  void run() {
    while (!done_) {
      HWND dialog = own_file_dialog();
      if (dialog) {
        Sleep(100); /* let it finish initialising */
        check_(dialog);
        seen_ = true;
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      Sleep(20);
    }
  }
  std::function<void(HWND)> check_;
  std::atomic<bool> done_{false};
  std::atomic<bool> seen_{false};
  std::thread thread_;
};

/* The message box shown while the loop runs: its owner and texts, then
 * closed with OK. A thread timer, so that the box's own loop runs it. */
HWND box_owner = nullptr;
std::string box_title, box_text;
BOOL CALLBACK close_box(HWND window, LPARAM) {
  char class_name[16] = "";
  GetClassNameA(window, class_name, sizeof class_name);
  if (!IsWindowVisible(window) || std::strcmp(class_name, "#32770") != 0) return TRUE;
  box_owner = GetWindow(window, GW_OWNER);
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  box_title = text;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    GetClassNameA(child, class_name, sizeof class_name);
    GetWindowTextA(child, text, sizeof text);
    if (_stricmp(class_name, "Static") == 0) box_text += text;
  }
  PostMessageA(window, WM_COMMAND, IDOK, 0);
  return FALSE;
}
void CALLBACK box_timer(HWND, UINT, UINT_PTR, DWORD) {
  if (box_title.empty()) EnumThreadWindows(GetCurrentThreadId(), close_box, 0);
}

}  // namespace

/* Each kind of picture the system's decoders read opens as the same
 * picture, upright; lossless kinds to the level, JPEG nearly. */
TEST_F(TexwarpTest, EveryKindOfPictureOpens) {
  struct Case {
    const char *name;
    const wchar_t *file;
    GUID container, format;
    int tolerance;
  };
  const Case cases[] = {
      {"PNG", L"kind.png", GUID_ContainerFormatPng, GUID_WICPixelFormat24bppBGR, 0},
      {"JPEG", L"kind.jpg", GUID_ContainerFormatJpeg, GUID_WICPixelFormat24bppBGR, 24},
      {"GIF", L"kind.gif", GUID_ContainerFormatGif, GUID_WICPixelFormat8bppIndexed, 0},
      {"TIFF", L"kind.tif", GUID_ContainerFormatTiff, GUID_WICPixelFormat24bppBGR, 0},
      {"BMP 32 bits", L"kind32.bmp", GUID_ContainerFormatBmp, GUID_WICPixelFormat32bppBGR, 0},
      {"BMP 16 bits", L"kind16.bmp", GUID_ContainerFormatBmp, GUID_WICPixelFormat16bppBGR555, 0},
      {"BMP 8 bits", L"kind8.bmp", GUID_ContainerFormatBmp, GUID_WICPixelFormat8bppIndexed, 0},
      {"PNG named outside ASCII", L"p\u00f4r-do-sol.png", GUID_ContainerFormatPng, GUID_WICPixelFormat24bppBGR, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring path = wide(temp_folder()) + L"\\" + c.file;
    const std::string name = narrow(path);
    ASSERT_EQ(path, wide(name)) << "the name survives the toolkit's code page";
    ASSERT_EQ("", write_with_encoder(path, c.container, c.format));
    told.clear();
    ASSERT_EQ(1, open_picture_file(name.c_str())) << (told.empty() ? "" : told[0]);
    ASSERT_NE(nullptr, texwarp.picture);
    EXPECT_EQ(side, texwarp.picture->width);
    EXPECT_EQ(side, texwarp.picture->height);
    EXPECT_EQ(0, picture_differences(texwarp.picture, c.tolerance));
    EXPECT_EQ(1, texwarp.textureDefined);
    EXPECT_TRUE(told.empty());
    DeleteFileW(path.c_str());
  }
}

/* A 24-bit BMP still goes to the warp library's reader: the same bytes
 * give the very floats imgReadBMP gives. */
TEST_F(TexwarpTest, TwentyFourBitBmpIsReadByTheLibrarysReader) {
  ImagePtr picture = ramp_picture(24, 8);
  const std::string path = write_bmp("reader.bmp", picture.get());
  const imgtest::Bytes bytes = imgtest::read_file(path);
  ASSERT_TRUE(isReaderBmp(bytes.data(), bytes.size()));
  std::string reason;
  ImagePtr read(readPictureFile(path.c_str(), &reason));
  ImagePtr direct(imgReadBMP(path.c_str()));
  ASSERT_NE(nullptr, read) << reason;
  ASSERT_NE(nullptr, direct);
  ASSERT_EQ(direct->width, read->width);
  ASSERT_EQ(direct->height, read->height);
  EXPECT_EQ(0, std::memcmp(direct->pixels, read->pixels, sizeof(float) * 3 * 24 * 8));
  /* A header the reader refuses is not one it is given. */
  imgtest::Bytes other = bytes;
  other[28] = 32;
  EXPECT_FALSE(isReaderBmp(other.data(), other.size()));
  EXPECT_FALSE(isReaderBmp(bytes.data(), 53));
}

/* A PNG cut short: no picture, and the reason in a message box owned by
 * the main window, besides the error stream. */
TEST_F(TexwarpTest, TruncatedPngIsRefusedInAMessageBox) {
  const std::wstring whole = wide(temp_file("whole.png"));
  ASSERT_EQ("", write_with_encoder(whole, GUID_ContainerFormatPng, GUID_WICPixelFormat24bppBGR));
  const imgtest::Bytes bytes = imgtest::read_file(narrow(whole));
  ASSERT_GT(bytes.size(), 100u);
  const std::string path = write_text("cut.png", std::string(bytes.begin(), bytes.begin() + bytes.size() / 2));
  ImagePtr good = ramp_picture(16, 16);
  ASSERT_EQ(1, open_picture_file(write_bmp("before_cut.bmp", good.get()).c_str()));

  setUserMessageHook(nullptr);
  box_owner = nullptr;
  box_title.clear();
  box_text.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, box_timer);
  StderrCapture capture;
  EXPECT_EQ(0, open_picture_file(path.c_str()));
  const std::string said = capture.finish();
  KillTimer(nullptr, timer);
  EXPECT_EQ(nullptr, texwarp.picture);
  EXPECT_EQ(window_of_element(texwarp.mainDialog), box_owner);
  EXPECT_EQ("Open", box_title);
  EXPECT_NE(std::string::npos, box_text.find(path)) << box_text;
  EXPECT_NE(std::string::npos, box_text.find("The file is damaged (truncated or corrupt)")) << box_text;
  EXPECT_NE(std::string::npos, box_text.find("PNG picture")) << box_text;
  EXPECT_NE(std::string::npos, said.find("The file is damaged")) << said;
  EXPECT_NE(std::string::npos, said.find("texwarp: no picture opened from " + path)) << said;
}

/* Files dropped on the window, as the shell sends them: the first one is
 * opened; one that is no picture leaves none and says why. */
TEST_F(TexwarpTest, DroppedFileIsOpened) {
  ImagePtr first = ramp_picture(20, 10);
  ImagePtr second = ramp_picture(8, 8);
  const std::string first_path = write_bmp("dropped_first.bmp", first.get());
  const std::string second_path = write_bmp("dropped_second.bmp", second.get());
  HWND dialog = window_of_element(texwarp.mainDialog);
  EXPECT_NE(0, GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  SendMessageA(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({first_path, second_path})), 0);
  ZamFlush();
  ASSERT_NE(nullptr, texwarp.picture);
  EXPECT_EQ(32, texwarp.picture->width) << "20 x 10 padded";
  EXPECT_EQ(16, texwarp.picture->height);
  float r, g, b, er, eg, eb;
  imgFetchPixel(texwarp.picture, 19, 9, &r, &g, &b);
  imgFetchPixel(first.get(), 19, 9, &er, &eg, &eb);
  EXPECT_EQ(er, r);
  EXPECT_EQ(eb, b);
  EXPECT_TRUE(told.empty());

  const std::string text = write_text("dropped.txt", "no picture\n");
  SendMessageA(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop({text})), 0);
  ZamFlush();
  EXPECT_EQ(nullptr, texwarp.picture);
  ASSERT_EQ(1u, told.size());
  EXPECT_NE(std::string::npos, told[0].find("not a picture this program can open")) << told[0];
}

/* The open dialog starts in the folder of the last picture opened, and
 * lists the kinds of picture the program opens. */
TEST_F(TexwarpTest, FileDialogStartsInTheLastFolderAndListsThePictureKinds) {
  const std::string folder = temp_file("remembered");
  CreateDirectoryA(folder.c_str(), nullptr);
  ImagePtr picture = ramp_picture(8, 8);
  ASSERT_EQ(1, open_picture_file(write_bmp("remembered\\inside.bmp", picture.get()).c_str()));
  std::string shown_folder;
  std::vector<std::string> filters;
  {
    AtTheFileDialog user([&](HWND dialog) {
      char text[MAX_PATH] = "";
      SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof text, reinterpret_cast<LPARAM>(text));
      shown_folder = text;
      HWND types = GetDlgItem(dialog, 0x470);
      const int count = static_cast<int>(SendMessageA(types, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        char item[256] = "";
        SendMessageA(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
        filters.push_back(item);
      }
    });
    click(find_element(texwarp.mainDialog, "button", nullptr));
    EXPECT_TRUE(user.seen());
  }
  EXPECT_EQ(nullptr, texwarp.picture) << "cancelled";
  char expected[MAX_PATH] = "", shown[MAX_PATH] = "";
  GetLongPathNameA(folder.c_str(), expected, sizeof expected);
  GetLongPathNameA(shown_folder.c_str(), shown, sizeof shown);
  EXPECT_EQ(0, _stricmp(expected, shown)) << shown_folder;
  std::string all;
  for (const std::string &filter : filters) all += filter + "\n";
  for (const char *pattern : {"*.bmp", "*.png", "*.jpg", "*.gif", "*.tif"})
    EXPECT_NE(std::string::npos, all.find(pattern)) << all;
}
