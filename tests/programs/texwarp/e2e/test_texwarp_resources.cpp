/* texwarp.exe as Windows shows it in a file's properties: its version
 * resource (product, description, the toolkit's version) and its icon, read
 * from the file beside this test program. */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

/* The toolkit's one definition of its version, which the resource carries. */
#include "../../../../toolkit/core/zam_version.h"

namespace {

std::string beside_this_program(const char *name) {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  folder = folder.substr(0, folder.find_last_of("\\/") + 1);
  return folder + name;
}

/* version.dll's readers, looked up at run time. */
struct VersionReader {
  using SizeFn = DWORD(WINAPI *)(LPCSTR, LPDWORD);
  using InfoFn = BOOL(WINAPI *)(LPCSTR, DWORD, DWORD, LPVOID);
  using QueryFn = BOOL(WINAPI *)(LPCVOID, LPCSTR, LPVOID *, PUINT);
  SizeFn size = nullptr;
  InfoFn info = nullptr;
  QueryFn query = nullptr;
  VersionReader() {
    HMODULE library = LoadLibraryA("version.dll");
    if (!library) return;
    size = reinterpret_cast<SizeFn>(reinterpret_cast<void (*)(void)>(GetProcAddress(library, "GetFileVersionInfoSizeA")));
    info = reinterpret_cast<InfoFn>(reinterpret_cast<void (*)(void)>(GetProcAddress(library, "GetFileVersionInfoA")));
    query = reinterpret_cast<QueryFn>(reinterpret_cast<void (*)(void)>(GetProcAddress(library, "VerQueryValueA")));
  }
};

class TexwarpResources : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(reader.size && reader.info && reader.query) << "version.dll's readers not found";
    DWORD ignored = 0;
    DWORD size = reader.size(program.c_str(), &ignored);
    ASSERT_GT(size, 0u) << program << " has no version resource";
    block.resize(size);
    ASSERT_TRUE(reader.info(program.c_str(), 0, size, block.data()));
  }
  /* A string of the U.S. English, Unicode table; empty when missing. */
  std::string text(const char *name) {
    char path[128];
    std::snprintf(path, sizeof path, "\\StringFileInfo\\040904B0\\%s", name);
    void *value = nullptr;
    UINT length = 0;
    if (!reader.query(block.data(), path, &value, &length) || !value) return std::string();
    return static_cast<const char *>(value);
  }
  VersionReader reader;
  std::string program = beside_this_program("texwarp.exe");
  std::vector<char> block;
};

}  // namespace

TEST_F(TexwarpResources, NamesTheProductAndTheToolkitsVersion) {
  EXPECT_EQ("texwarp", text("ProductName"));
  EXPECT_EQ(ZAM_VERSION_TEXT, text("ProductVersion"));
  EXPECT_EQ(ZAM_VERSION_TEXT, text("FileVersion"));
  EXPECT_EQ("texwarp.exe", text("OriginalFilename"));
  EXPECT_NE(std::string::npos, text("FileDescription").find("texture warping")) << text("FileDescription");
}

TEST_F(TexwarpResources, FixedVersionIsTheToolkitsVersion) {
  void *value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(reader.query(block.data(), "\\", &value, &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  const VS_FIXEDFILEINFO *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
  EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
  EXPECT_EQ(static_cast<DWORD>(ZAM_VERSION_MAJOR << 16 | ZAM_VERSION_MINOR), fixed->dwFileVersionMS);
  EXPECT_EQ(static_cast<DWORD>(ZAM_VERSION_PATCH << 16), fixed->dwFileVersionLS);
  EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
  EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
  EXPECT_EQ(static_cast<DWORD>(VFT_APP), fixed->dwFileType);
}

TEST(TexwarpIcon, HasItsIconAtTheThreeSizes) {
  /* Loaded as data, not run: its icon group lists 16, 32 and 48 pixels,
   * and the shell's look-up finds an icon of each size. */
  std::string program = beside_this_program("texwarp.exe");
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(nullptr, module);
  for (int size : {16, 32, 48}) {
    HICON icon = static_cast<HICON>(LoadImageA(module, "ZAM_PROGRAM", IMAGE_ICON, size, size, 0));
    EXPECT_NE(nullptr, icon) << size;
    if (!icon) continue;
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour;
    ASSERT_NE(0, GetObjectA(info.hbmColor, sizeof colour, &colour));
    EXPECT_EQ(size, colour.bmWidth);
    EXPECT_EQ(size, colour.bmHeight);
    EXPECT_EQ(32, colour.bmBitsPixel) << size;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  HRSRC group = FindResourceA(module, "ZAM_PROGRAM", MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */);
  ASSERT_NE(nullptr, group);
  const unsigned char *bytes = static_cast<const unsigned char *>(LockResource(LoadResource(module, group)));
  ASSERT_NE(nullptr, bytes);
  /* The group: reserved, type 1, count, then 14-byte entries (width first). */
  ASSERT_EQ(3, bytes[4] | bytes[5] << 8);
  EXPECT_EQ(16, bytes[6]);
  EXPECT_EQ(32, bytes[6 + 14]);
  EXPECT_EQ(48, bytes[6 + 28]);
  FreeLibrary(module);
}
