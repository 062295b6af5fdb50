/* ZamAlarm: a question with up to three buttons, built from the toolkit's
 * own elements, popped up modally and destroyed before the call returns. */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zam_dialogs.h"
#include "zam_win.h"

namespace {

/* The pressed button's number goes onto its dialog; the popup ends. */
int alarm_button_pressed(ZamElement *button) {
  ZamStoreAttribute(ZamDialogOf(button), "_BUTTON_NUMBER", ZamGetAttribute(button, "_BUTTON_NUMBER"));
  return ZAM_CLOSE;
}

/* One centred label per line. Consecutive newlines give empty lines; a
 * final newline adds none. */
ZamElement *text_box(char *message) {
  ZamElement *box = ZamVbox(nullptr);
  ZamSetAttributes(box, "MARGIN=0x0, GAP=0, ALIGNMENT=ACENTER");
  char *line = message;
  while (*line) {
    char *newline = std::strchr(line, '\n');
    if (newline) *newline = '\0';
    ZamAppend(box, ZamHbox(ZamFill(), ZamLabel(line), ZamFill(), nullptr));
    if (!newline) break;
    line = newline + 1;
  }
  return box;
}

}  // namespace

int ZamAlarm(const char *title, const char *message, const char *button1, const char *button2, const char *button3) {
  if (!button1) return 0;
  const char *text = message ? message : "";
  size_t length = std::strlen(text);
  char *copy = static_cast<char *>(std::malloc(length + 1));
  if (!copy) return 0;
  std::memcpy(copy, text, length + 1);

  const char *titles[3] = {button1, button2, button3};
  ZamElement *buttons[3] = {nullptr, nullptr, nullptr};
  const char *last_name = nullptr;
  ZamElement *button_box = ZamHbox(nullptr);
  for (int i = 0; i < 3; ++i) {
    if (!titles[i]) continue;
    static const char *const names[3] = {"ZamAlarmButton1", "ZamAlarmButton2", "ZamAlarmButton3"};
    static const char *const numbers[3] = {"1", "2", "3"};
    buttons[i] = ZamButton(titles[i], nullptr);
    ZamSetHandle(names[i], buttons[i]);
    ZamSetAttribute(buttons[i], "_BUTTON_NUMBER", numbers[i]);
    ZamAppend(button_box, ZamFill());
    ZamAppend(button_box, buttons[i]);
    ZamSetCallback(buttons[i], "ACTION", alarm_button_pressed);
    last_name = names[i];
  }
  ZamAppend(button_box, ZamFill());

  ZamElement *top_fill = ZamFill();
  ZamElement *bottom_fill = ZamFill();
  ZamSetAttribute(top_fill, "SIZE", "1x");
  ZamSetAttribute(bottom_fill, "SIZE", "1x");
  ZamElement *content = ZamVbox(top_fill, text_box(copy), bottom_fill, button_box, nullptr);
  ZamSetAttributes(content, "MARGIN=10x10, GAP=5");

  ZamElement *dialog = ZamDialog(content);
  ZamStoreAttribute(dialog, "TITLE", title ? title : "");
  ZamSetAttributes(dialog, "MINBOX=NO, MAXBOX=NO, RESIZE=NO");
  ZamSetAttribute(dialog, "DEFAULTENTER", "ZamAlarmButton1");
  ZamSetAttribute(dialog, "DEFAULTESC", last_name);
  ZamStoreAttribute(dialog, "PARENTDIALOG", ZamGetGlobal("PARENTDIALOG"));
  ZamStoreAttribute(dialog, "ICON", ZamGetGlobal("ICON"));

  /* Mapped first, so that every button has its natural width; then all
   * take the widest one and the dialog is laid out again. */
  ZamMap(dialog);
  int widest = 0;
  for (ZamElement *button : buttons) {
    if (button && ZamGetInt(button, "SIZE") > widest) widest = ZamGetInt(button, "SIZE");
  }
  char size[32];
  std::snprintf(size, sizeof size, "%dx", widest);
  for (ZamElement *button : buttons) {
    if (button) ZamStoreAttribute(button, "SIZE", size);
  }
  ZamSetAttribute(dialog, "RASTERSIZE", nullptr);

  ZamPopup(dialog, ZAM_CENTER, ZAM_CENTER);

  int result = ZamGetInt(dialog, "_BUTTON_NUMBER");
  ZamDestroy(dialog);
  std::free(copy);
  return result;
}
