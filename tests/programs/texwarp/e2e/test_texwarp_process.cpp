/* The built program as its own process, driven from outside as a user
 * would: a toggle clicked, a slider dragged, the status line read, About
 * opened from the menu and dismissed, Open chosen from the menu (the file
 * dialog, when one comes up, answered with a picture's path), Exit chosen;
 * the process ends with status 0. The in-process tests check the details;
 * this one proves that the real program runs. */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "../../../other_process_windows.h"
#include "test_image_util.h"
#include "zamwarp_cli.h"

namespace {

using namespace other_process;

/* The status line: the label whose text starts "status" or "flags:". */
HWND status_label(HWND dialog) {
  for (HWND child : children_of(dialog)) {
    const std::string text = text_of(child);
    if (_stricmp(class_of(child).c_str(), "Static") == 0 && (text == "status" || text.rfind("flags:", 0) == 0))
      return child;
  }
  return nullptr;
}

/* The two sliders: the toolkit's canvases that are not the 384-pixel GL
 * canvases, left to right. */
std::vector<HWND> sliders(HWND dialog) {
  std::vector<HWND> found;
  for (HWND child : children_of(dialog)) {
    RECT rect;
    GetClientRect(child, &rect);
    if (class_of(child).rfind("ZAMCnv", 0) == 0 && rect.bottom < 100) found.push_back(child);
  }
  std::sort(found.begin(), found.end(), [](HWND a, HWND b) {
    RECT ra, rb;
    GetWindowRect(a, &ra);
    GetWindowRect(b, &rb);
    return ra.left < rb.left;
  });
  return found;
}

/* The status text once it differs from before (or the last one read). */
std::string wait_for_change(HWND label, const std::string &before) {
  std::string now = text_of(label);
  for (DWORD waited = 0; now == before && waited < patience_ms; waited += 50) {
    Sleep(50);
    now = text_of(label);
  }
  return now;
}

/* A 24-bit BMP of 64 x 64 grey pixels written from scratch. */
std::string write_picture() {
  char folder[MAX_PATH] = "";
  GetTempPathA(sizeof folder, folder);
  std::string path = std::string(folder) + "texwarp_e2e.bmp";
  FILE *file = std::fopen(path.c_str(), "wb");
  if (!file) return path;
  const int side = 64, row = side * 3, size = 54 + row * side;
  unsigned char header[54] = {'B', 'M'};
  auto put32 = [&](int at, int value) {
    for (int k = 0; k < 4; ++k) header[at + k] = static_cast<unsigned char>(value >> (8 * k));
  };
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, side);
  put32(22, side);
  header[26] = 1;
  header[28] = 24;
  std::fwrite(header, 1, sizeof header, file);
  std::vector<unsigned char> pixels(static_cast<size_t>(row) * side, 128);
  std::fwrite(pixels.data(), 1, pixels.size(), file);
  std::fclose(file);
  return path;
}

/* A menu choice as the keyboard makes it: the menu key (F10), then arrows
 * and Enter, posted to the window's queue, where the menu's own loop reads
 * them. (Wine keeps a menu's items in its process: GetMenuItemID from
 * another process answers nothing, so the identifiers cannot be read.) */
void choose_from_menu(HWND dialog, std::initializer_list<WPARAM> keys) {
  PostMessageA(dialog, WM_SYSCOMMAND, SC_KEYMENU, 0);
  for (WPARAM key : keys) {
    PostMessageA(dialog, WM_KEYDOWN, key, 1);
    PostMessageA(dialog, WM_KEYUP, key, 0xC0000001);
  }
}

/* Starts texwarp.exe with the command line's argument; false when it
 * cannot be started. */
bool start_program(const std::string &argument, PROCESS_INFORMATION *process) {
  const std::string program = beside_this_program("texwarp.exe");
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  std::string line = "\"" + program + "\" \"" + argument + "\"";
  std::vector<char> command(line.begin(), line.end());
  command.push_back('\0');
  return CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        process) != 0;
}

std::string temp_path(const char *name) {
  char folder[MAX_PATH] = "";
  GetTempPathA(sizeof folder, folder);
  return std::string(folder) + name;
}

/* Ends the program if the test leaves it running. */
struct ProcessGuard {
  PROCESS_INFORMATION *process;
  ~ProcessGuard() {
    if (process->hProcess && WaitForSingleObject(process->hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(process->hProcess, 99);
  }
};

}  // namespace

TEST(TexwarpProcess, RunsFromStartToExit) {
  const std::string program = beside_this_program("texwarp.exe");
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::vector<char> command(program.begin(), program.end());
  command.push_back('\0');
  ASSERT_TRUE(
      CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
      << program;
  ProcessGuard guard{&process};
  HWND dialog = wait_for_window(process.dwProcessId, "ZAMRUZeridez", nullptr);
  ASSERT_NE(nullptr, dialog) << "the main window did not appear";

  HWND label = status_label(dialog);
  ASSERT_NE(nullptr, label);
  EXPECT_EQ("status", text_of(label));

  /* "EWA" selected: "Linear" goes off, "EWA" on. */
  HWND ewa = child_with_text(dialog, "Button", "EWA");
  ASSERT_NE(nullptr, ewa);
  SendMessageA(ewa, BM_CLICK, 0, 0);
  EXPECT_EQ("flags:001 value1: 0.00  value2: 0.00", wait_for_change(label, "status"));

  /* The first slider dragged from its low end to the middle. */
  std::vector<HWND> found = sliders(dialog);
  ASSERT_EQ(2u, found.size());
  RECT client;
  GetClientRect(found[0], &client);
  const int y = client.bottom / 2, from = 12, to = 12 + (client.right - 24) / 2;
  PostMessageA(found[0], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, y));
  PostMessageA(found[0], WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to, y));
  PostMessageA(found[0], WM_LBUTTONUP, 0, MAKELPARAM(to, y));
  const std::string dragged = wait_for_change(label, "flags:001 value1: 0.00  value2: 0.00");
  char expected[96];
  std::snprintf(expected, sizeof expected, "flags:001 value1: %.2f  value2: 0.00",
                static_cast<double>(to - 12) / (client.right - 24));
  EXPECT_EQ(expected, dragged);

  /* The menu bar: File (Open, Exit), Help (About...). */
  ASSERT_NE(nullptr, GetMenu(dialog));
  choose_from_menu(dialog, {VK_RIGHT, VK_DOWN, VK_RETURN});
  HWND about = wait_for_window(process.dwProcessId, "About", nullptr);
  ASSERT_NE(nullptr, about) << "no About message";
  bool names_gl = false;
  for (HWND child : children_of(about))
    if (text_of(child).find("OpenGL version:") != std::string::npos) names_gl = true;
  EXPECT_TRUE(names_gl);
  PostMessageA(about, WM_COMMAND, IDOK, 0);
  for (DWORD waited = 0; IsWindow(about) && IsWindowVisible(about) && waited < patience_ms; waited += 50) Sleep(50);
  EXPECT_FALSE(IsWindow(about) && IsWindowVisible(about)) << "About was not dismissed";

  /* Open: the file dialog, where there is one, gets the picture's path. */
  const std::string picture = write_picture();
  choose_from_menu(dialog, {VK_DOWN, VK_RETURN});
  HWND chooser = wait_for_window(process.dwProcessId, nullptr, "#32770", 3000);
  if (chooser) {
    HWND edit = nullptr;
    for (HWND child : children_of(chooser))
      if (_stricmp(class_of(child).c_str(), "Edit") == 0 && IsWindowVisible(child)) edit = child;
    ASSERT_NE(nullptr, edit);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(picture.c_str()));
    PostMessageA(chooser, WM_COMMAND, IDOK, 0);
    for (DWORD waited = 0; IsWindow(chooser) && waited < patience_ms; waited += 50) Sleep(50);
    EXPECT_FALSE(IsWindow(chooser)) << "the file dialog stayed";
  }
  /* The status line is not touched by Open. */
  EXPECT_EQ(dragged, text_of(label));

  /* Exit: below Open, Save view... and the separator. */
  choose_from_menu(dialog, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, patience_ms)) << "the program did not end";
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  EXPECT_EQ(0u, status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  DeleteFileA(picture.c_str());
}

/* A picture named on the command line is open when the window appears:
 * Save view (sent as its menu command, 18) writes what zamwarp draws for
 * it with the start's filter and values; Exit (command 14) ends it. */
TEST(TexwarpProcess, OpensThePictureNamedOnTheCommandLine) {
  const std::string picture = write_picture();
  const std::string saved = temp_path("texwarp_e2e_view.bmp");
  const std::string reference = temp_path("texwarp_e2e_zamwarp.bmp");
  DeleteFileA(saved.c_str());
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(start_program(picture, &process));
  ProcessGuard guard{&process};
  HWND dialog = wait_for_window(process.dwProcessId, "ZAMRUZeridez", nullptr);
  ASSERT_NE(nullptr, dialog) << "the main window did not appear";

  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(18, 0), 0);
  HWND chooser = wait_for_window(process.dwProcessId, nullptr, "#32770");
  ASSERT_NE(nullptr, chooser) << "no save dialog";
  HWND edit = nullptr;
  for (DWORD waited = 0; !edit && waited < patience_ms; waited += 50) {
    for (HWND child : children_of(chooser))
      if (_stricmp(class_of(child).c_str(), "Edit") == 0 && IsWindowVisible(child)) edit = child;
    if (!edit) Sleep(50);
  }
  ASSERT_NE(nullptr, edit);
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(saved.c_str()));
  PostMessageA(chooser, WM_COMMAND, IDOK, 0);
  const size_t size = 54 + 384 * 384 * 3;
  imgtest::Bytes written;
  for (DWORD waited = 0; written.size() < size && waited < patience_ms; waited += 50) {
    Sleep(50);
    written = imgtest::read_file(saved);
  }

  std::vector<std::string> words = {"zamwarp", picture,    reference, "--filter", "linear",  "--value1",
                                    "0",       "--value2", "0",       "--canvas", "384x384", "--outline"};
  std::vector<char *> argv;
  for (std::string &word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  ASSERT_EQ(0, zamwarpMain(static_cast<int>(words.size()), argv.data()));
  const imgtest::Bytes expected = imgtest::read_file(reference);
  ASSERT_EQ(size, expected.size());
  EXPECT_TRUE(written == expected) << "the saved view differs from zamwarp's (" << written.size() << " bytes)";
  /* Grey inside the picture's square, so the picture was there. */
  EXPECT_EQ(128, static_cast<unsigned char>(written[54 + (192 * 384 + 192) * 3]));

  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(14, 0), 0);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, patience_ms)) << "the program did not end";
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  process = {};
  DeleteFileA(picture.c_str());
  DeleteFileA(saved.c_str());
  DeleteFileA(reference.c_str());
}

/* A damaged file named on the command line: the window comes, and a
 * message box owned by it says why. */
TEST(TexwarpProcess, DamagedPictureOnTheCommandLineIsReportedInTheWindow) {
  const std::string path = temp_path("texwarp_e2e_cut.png");
  {
    FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    const unsigned char start[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    std::fwrite(start, 1, sizeof start, file);
    std::fclose(file);
  }
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(start_program(path, &process));
  ProcessGuard guard{&process};
  HWND dialog = wait_for_window(process.dwProcessId, "ZAMRUZeridez", nullptr);
  ASSERT_NE(nullptr, dialog) << "the main window did not appear";
  HWND box = wait_for_window(process.dwProcessId, "Open", nullptr);
  ASSERT_NE(nullptr, box) << "no message box";
  EXPECT_EQ(dialog, GetWindow(box, GW_OWNER));
  std::string said;
  for (HWND child : children_of(box))
    if (_stricmp(class_of(child).c_str(), "Static") == 0) said += text_of(child);
  EXPECT_NE(std::string::npos, said.find("The file is damaged (truncated or corrupt)")) << said;
  EXPECT_NE(std::string::npos, said.find(path)) << said;
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  for (DWORD waited = 0; IsWindow(box) && waited < patience_ms; waited += 50) Sleep(50);
  EXPECT_FALSE(IsWindow(box));
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(14, 0), 0);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, patience_ms)) << "the program did not end";
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  process = {};
  DeleteFileA(path.c_str());
}
