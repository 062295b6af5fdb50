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
  /* The name typed and OK pressed; again while the dialog stays open, in
   * case it was still filling in its own default name when the first came. */
  auto answer = [&] {
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(saved.c_str()));
    PostMessageA(chooser, WM_COMMAND, IDOK, 0);
  };
  answer();
  const size_t size = 54 + 384 * 384 * 3;
  imgtest::Bytes written;
  for (DWORD waited = 0; written.size() < size && waited < patience_ms; waited += 50) {
    Sleep(50);
    if (waited % 2000 == 1950 && IsWindow(chooser) && IsWindowVisible(chooser)) answer();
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

namespace {

/* One line of the program's repaint log (TEXWARP_REPAINT_LOG). */
struct LogLine {
  bool repaint = false;
  bool put_off = false;
  std::string value1, value2; /* as written, 17 digits */
  std::string flags, image, status;
  bool stale = false;
};

std::vector<LogLine> read_log(const std::string &path) {
  std::vector<LogLine> lines;
  const imgtest::Bytes bytes = imgtest::read_file(path);
  const std::string text(bytes.begin(), bytes.end());
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) break; /* a line still being written */
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    LogLine entry;
    char kind[16] = "", v1[40] = "", v2[40] = "", flags[8] = "", image[24] = "";
    int stale = 0, used = 0;
    if (std::sscanf(line.c_str(), "%15s %39s %39s%n", kind, v1, v2, &used) < 3) continue;
    entry.value1 = v1;
    entry.value2 = v2;
    entry.put_off = std::strcmp(kind, "put-off") == 0;
    if (std::strcmp(kind, "repaint") == 0) {
      const size_t bar = line.find('|');
      if (bar == std::string::npos ||
          std::sscanf(line.c_str() + used, " %7s %23s %d", flags, image, &stale) != 3)
        continue;
      entry.repaint = true;
      entry.flags = flags;
      entry.image = image;
      entry.stale = stale != 0;
      entry.status = line.substr(bar + 1);
    }
    lines.push_back(entry);
  }
  return lines;
}

/* The status line the program shows for flags "LBEO" and the values. */
std::string status_for(const LogLine &line) {
  char text[96];
  std::snprintf(text, sizeof text, "flags:%c%c%c value1: %.2f  value2: %.2f", line.flags[0], line.flags[1],
                line.flags[2], std::strtod(line.value1.c_str(), nullptr), std::strtod(line.value2.c_str(), nullptr));
  return text;
}

/* FNV-1a of bytes from offset on, as the log hashes the canvas image. */
std::string hash_of(const imgtest::Bytes &bytes, size_t offset) {
  unsigned long long hash = 14695981039346656037ull;
  for (size_t i = offset; i < bytes.size(); ++i) {
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= 1099511628211ull;
  }
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", hash);
  return text;
}

/* The mouse at a screen point, by real input. */
INPUT mouse_at(POINT point, DWORD buttons) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(point.x, 65536, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = MulDiv(point.y, 65536, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
  return input;
}

}  // namespace

/* A slider dragged with real mouse input, 60 moves a second for 3 seconds,
 * over a 512 x 512 picture filtered with EWA: whatever the number of frames
 * the program manages, the canvas ends showing the drag's last values, the
 * very image zamwarp renders for them, and every frame drawn agrees with
 * the status line of its moment. The counts are printed: moves sent, values
 * taken, frames drawn, frames begun while input was already waiting. */
TEST(TexwarpProcess, CanvasFollowsAContinuousDragToItsLastValues) {
  const std::string picture = temp_path("texwarp_e2e_drag.bmp");
  const std::string log = temp_path("texwarp_e2e_repaints.log");
  const std::string reference = temp_path("texwarp_e2e_drag_zamwarp.bmp");
  {
    std::vector<std::string> words = {"zamwarp", "--make-test-picture", picture, "512"};
    std::vector<char *> argv;
    for (std::string &word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    ASSERT_EQ(0, zamwarpMain(static_cast<int>(words.size()), argv.data()));
  }
  DeleteFileA(log.c_str());
  SetEnvironmentVariableA("TEXWARP_REPAINT_LOG", log.c_str());
  PROCESS_INFORMATION process = {};
  const bool started = start_program(picture, &process);
  SetEnvironmentVariableA("TEXWARP_REPAINT_LOG", nullptr);
  ASSERT_TRUE(started);
  ProcessGuard guard{&process};
  HWND dialog = wait_for_window(process.dwProcessId, "ZAMRUZeridez", nullptr);
  ASSERT_NE(nullptr, dialog) << "the main window did not appear";
  HWND label = status_label(dialog);
  ASSERT_NE(nullptr, label);
  HWND ewa = child_with_text(dialog, "Button", "EWA");
  ASSERT_NE(nullptr, ewa);
  SendMessageA(ewa, BM_CLICK, 0, 0);
  ASSERT_EQ("flags:001 value1: 0.00  value2: 0.00", wait_for_change(label, "status"));

  std::vector<HWND> found = sliders(dialog);
  ASSERT_EQ(2u, found.size());
  SetForegroundWindow(dialog);
  Sleep(200);
  RECT client;
  GetClientRect(found[0], &client);
  /* The handle's travel: 12 pixels in from each end. */
  auto at = [&](double value) {
    POINT point = {12 + static_cast<LONG>(value * (client.right - 24) + 0.5), client.bottom / 2};
    ClientToScreen(found[0], &point);
    return point;
  };
  INPUT press[2] = {mouse_at(at(0.0), 0), mouse_at(at(0.0), MOUSEEVENTF_LEFTDOWN)};
  ASSERT_EQ(2u, SendInput(2, press, sizeof(INPUT)));
  /* Up to the far end in two seconds, then back to 0.7 in one. */
  const int moves = 180;
  for (int i = 1; i <= moves; ++i) {
    Sleep(1000 / 60);
    const double value = i <= 120 ? i / 120.0 : 1.0 - 0.3 * (i - 120) / 60.0;
    INPUT move = mouse_at(at(value), 0);
    SendInput(1, &move, sizeof(INPUT));
  }
  INPUT release = mouse_at(at(0.7), MOUSEEVENTF_LEFTUP);
  SendInput(1, &release, sizeof(INPUT));

  /* Until a frame follows the last value taken, and nothing has changed for
   * half a second. */
  std::vector<LogLine> lines;
  size_t settled_at = 0;
  for (DWORD waited = 0; waited < patience_ms; waited += 100) {
    Sleep(100);
    lines = read_log(log);
    if (!lines.empty() && lines.back().repaint && lines.size() == settled_at) break;
    settled_at = lines.size();
  }
  const std::string shown = text_of(label);
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(14, 0), 0);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, patience_ms)) << "the program did not end";
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  process = {};
  lines = read_log(log);

  int values_taken = 0, frames = 0, put_off = 0, stale = 0, disagreeing = 0;
  const LogLine *last_value = nullptr, *last_frame = nullptr;
  for (const LogLine &line : lines) {
    if (line.put_off) {
      ++put_off;
      continue;
    }
    if (!line.repaint) {
      ++values_taken;
      last_value = &line;
      continue;
    }
    if (!last_value) continue; /* the frames before the drag */
    ++frames;
    last_frame = &line;
    if (line.stale) ++stale;
    if (line.status != status_for(line)) ++disagreeing;
  }
  std::printf("drag: %d moves sent, %d values taken, %d frames drawn, %d put off while input waited, %d drawn "
              "with input waiting\n",
              moves, values_taken, frames, put_off, stale);
  ASSERT_GT(values_taken, 10) << "the drag did not reach the slider";
  ASSERT_NE(nullptr, last_frame);
  EXPECT_EQ(0, disagreeing) << "frames whose status line showed other values";
  /* The last frame shows the last values, as the status line does. */
  EXPECT_EQ(last_value->value1, last_frame->value1);
  EXPECT_EQ(last_value->value2, last_frame->value2);
  EXPECT_NEAR(0.7, std::strtod(last_frame->value1.c_str(), nullptr), 0.02);
  EXPECT_EQ(status_for(*last_frame), shown);
  EXPECT_EQ(shown, last_frame->status);
  /* Its image is zamwarp's for those values. */
  std::vector<std::string> words = {"zamwarp",  picture,           reference,         "--filter",
                                    "ewa",      "--value1",        last_frame->value1, "--value2",
                                    last_frame->value2, "--canvas", "384x384"};
  std::vector<char *> argv;
  for (std::string &word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  ASSERT_EQ(0, zamwarpMain(static_cast<int>(words.size()), argv.data()));
  EXPECT_EQ(hash_of(imgtest::read_file(reference), 54), last_frame->image) << "the last frame is not zamwarp's image";
  DeleteFileA(picture.c_str());
  DeleteFileA(log.c_str());
  DeleteFileA(reference.c_str());
}
