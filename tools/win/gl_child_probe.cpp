/* Draws known colours into an OpenGL child window so that a picture of the
 * screen shows whether GL child windows reach it: the child's left half red,
 * its right half green, in a blue top-level window. It prints the child's
 * client rectangle in screen coordinates ("child X Y W H") once it has drawn,
 * and closes by itself after the number of seconds given as the first
 * argument (default 5). tools/check-gl-screen.sh runs it. */
#include <cstdio>
#include <cstdlib>

#include <windows.h>
#include <GL/gl.h>

namespace {

const int kChildX = 40, kChildY = 30, kChildW = 240, kChildH = 160;

void draw(HWND hwnd) {
  RECT rc;
  GetClientRect(hwnd, &rc);
  int w = rc.right, h = rc.bottom;
  glViewport(0, 0, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, w / 2, h);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glScissor(w / 2, 0, w - w / 2, h);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glFinish();
  SwapBuffers(GetDC(hwnd));
}

LRESULT CALLBACK child_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    draw(hwnd);
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK top_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER || msg == WM_CLOSE) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

bool setup_gl(HWND child) {
  HDC dc = GetDC(child);
  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.iLayerType = PFD_MAIN_PLANE;
  int format = ChoosePixelFormat(dc, &pfd);
  if (!format || !SetPixelFormat(dc, format, &pfd)) return false;
  HGLRC rc = wglCreateContext(dc);
  return rc && wglMakeCurrent(dc, rc);
}

}  // namespace

int main(int argc, char **argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
  if (seconds <= 0) seconds = 5;
  HINSTANCE inst = GetModuleHandleA(nullptr);

  WNDCLASSA top_class = {};
  top_class.lpfnWndProc = top_proc;
  top_class.hInstance = inst;
  top_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  top_class.hbrBackground = CreateSolidBrush(RGB(0, 0, 255));
  top_class.lpszClassName = "ZamGlProbeTop";
  WNDCLASSA child_class = {};
  child_class.style = CS_OWNDC;
  child_class.lpfnWndProc = child_proc;
  child_class.hInstance = inst;
  child_class.lpszClassName = "ZamGlProbeChild";
  if (!RegisterClassA(&top_class) || !RegisterClassA(&child_class)) return 1;

  RECT frame = {0, 0, kChildX * 2 + kChildW, kChildY * 2 + kChildH};
  DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  AdjustWindowRect(&frame, style, FALSE);
  HWND top = CreateWindowA("ZamGlProbeTop", "GL child probe", style, 60, 60, frame.right - frame.left,
                           frame.bottom - frame.top, nullptr, nullptr, inst, nullptr);
  HWND child = CreateWindowA("ZamGlProbeChild", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, kChildX, kChildY, kChildW,
                             kChildH, top, nullptr, inst, nullptr);
  if (!top || !child || !setup_gl(child)) {
    std::fprintf(stderr, "gl_child_probe: cannot create the GL child window\n");
    return 1;
  }
  ShowWindow(top, SW_SHOW);
  UpdateWindow(top);
  draw(child);

  POINT origin = {0, 0};
  ClientToScreen(child, &origin);
  std::printf("child %ld %ld %d %d\n", (long)origin.x, (long)origin.y, kChildW, kChildH);
  std::fflush(stdout);

  SetTimer(top, 1, (UINT)seconds * 1000, nullptr);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
