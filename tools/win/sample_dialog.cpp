/* Shows a sample dialog with the built-in controls laid out by the toolkit's
 * rules: boxes, a frame with a title, buttons, toggles in a radio, a list, a
 * text, a multi-line text and labels. It closes by itself after the number
 * of seconds given as the first argument (default 5), or with its buttons;
 * a second argument "dump" prints the computed geometry first.
 * tools/screenshot.sh photographs it. */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <windows.h>

#include "zam.h"
#include "zam_win.h"

namespace {

int close_loop(ZamElement *) { return ZAM_CLOSE; }

/* Prints the computed geometry of the tree, one element a line. */
void dump(ZamElement *element, int depth) {
  for (; element; element = ZamNextSibling(element)) {
    std::printf("%*s%s x=%d y=%d w=%d h=%d natural=%dx%d\n", depth * 2, "", ZamGetClassName(element), ZamGetX(element),
                ZamGetY(element), ZamGetCurrentWidth(element), ZamGetCurrentHeight(element),
                ZamGetNaturalWidth(element), ZamGetNaturalHeight(element));
    dump(ZamNextChild(element, nullptr), depth + 1);
  }
}

}  // namespace

int main(int argc, char **argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
  if (seconds <= 0) seconds = 5;
  ZamOpen();

  ZamElement *radio = ZamRadio(ZamVbox(ZamToggle("Linear", nullptr), ZamToggle("Bilinear", nullptr),
                                       ZamToggle("EWA", nullptr), ZamToggle("OpenGL", nullptr), nullptr));
  ZamSetAttribute(ZamNextChild(radio, nullptr), "MARGIN", "6x4");
  ZamElement *filter_frame = ZamFrame(radio);
  ZamSetAttribute(filter_frame, "TITLE", "Filter");

  ZamElement *list = ZamList(nullptr);
  ZamSetAttributes(list, "1=Red, 2=Green, 3=Blue, 4=Cyan, VALUE=2, SIZE=60x40, EXPAND=VERTICAL");
  ZamElement *dropdown = ZamList(nullptr);
  ZamSetAttributes(dropdown, "1=Small, 2=Medium, 3=Large, DROPDOWN=YES");
  ZamElement *lists = ZamVbox(list, dropdown, nullptr);
  ZamSetAttributes(lists, "GAP=4, MARGIN=6x4");
  ZamElement *lists_frame = ZamFrame(lists);
  ZamSetAttribute(lists_frame, "TITLE", "Colour");

  ZamElement *name_label = ZamLabel("Name:");
  ZamElement *name_text = ZamText(nullptr);
  ZamSetAttributes(name_text, "VALUE=texture.bmp, EXPAND=HORIZONTAL");
  ZamElement *name_row = ZamHbox(name_label, name_text, nullptr);
  ZamSetAttributes(name_row, "GAP=4, MARGIN=0x0, ALIGNMENT=ACENTER");

  ZamElement *notes = ZamMultiLine(nullptr);
  ZamSetAttribute(notes, "VALUE", "First line\nSecond line");
  ZamSetAttributes(notes, "SIZE=x40, EXPAND=HORIZONTAL");

  ZamElement *check = ZamToggle("Show outline", nullptr);
  ZamElement *separator = ZamLabel(nullptr);
  ZamSetAttribute(separator, "SEPARATOR", "HORIZONTAL");

  ZamElement *ok = ZamButton("OK", nullptr);
  ZamSetCallback(ok, "ACTION", close_loop);
  ZamElement *cancel = ZamButton("Cancel", nullptr);
  ZamSetCallback(cancel, "ACTION", close_loop);
  ZamSetAttribute(ok, "SIZE", "40x");
  ZamSetAttribute(cancel, "SIZE", "40x");
  ZamElement *buttons = ZamHbox(ZamFill(), ok, cancel, nullptr);
  ZamSetAttributes(buttons, "GAP=6, MARGIN=0x0");

  ZamElement *status = ZamLabel("Status: ready");
  ZamSetAttribute(status, "EXPAND", "HORIZONTAL");

  ZamElement *top = ZamHbox(filter_frame, lists_frame, nullptr);
  ZamSetAttributes(top, "GAP=6, MARGIN=0x0");
  ZamElement *content = ZamVbox(top, name_row, notes, check, separator, buttons, status, nullptr);
  ZamSetAttributes(content, "MARGIN=8x8, GAP=6");

  ZamElement *dialog = ZamDialog(content);
  ZamSetAttribute(dialog, "TITLE", "Zam sample dialog");
  ZamSetCallback(dialog, "CLOSE_CB", close_loop);

  ZamElement *timer = ZamTimer();
  ZamSetAttributeFormat(timer, "TIME", "%d", seconds * 1000);
  ZamSetCallback(timer, "ACTION_CB", close_loop);
  ZamSetAttribute(timer, "RUN", "YES");

  ZamMap(dialog);
  if (argc > 2 && std::strcmp(argv[2], "dump") == 0) {
    dump(dialog, 0);
    std::fflush(stdout);
  }
  HWND window = static_cast<HWND>(ZamGetNativeHandle(dialog));
  if (window) SetWindowPos(window, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
  ZamSetAttribute(dialog, "VISIBLE", "YES");
  if (window) UpdateWindow(window);
  ZamMainLoop();

  ZamDestroy(timer);
  ZamDestroy(dialog);
  ZamClose();
  return 0;
}
