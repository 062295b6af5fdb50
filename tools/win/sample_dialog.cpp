/* Shows a sample dialog with the built-in controls laid out by the toolkit's
 * rules: a menu bar, boxes, a frame with a title, buttons, toggles in a
 * radio, a list, a text, a multi-line text, labels and a canvas whose mouse
 * callbacks are printed into the label under it. "Popup..." (button or menu
 * item) pops up a small dialog over the disabled main one. It closes by
 * itself after the number of seconds given as the first argument (default
 * 5), or with its buttons or File > Exit. A second argument chooses what
 * happens one second after it appears: "dump" prints the computed geometry
 * first, "menu" opens the File menu, "popup" pops up the small dialog,
 * "mouse" moves the pointer into the canvas and presses its left button,
 * "form" opens the form beside it and types a telephone number into its
 * masked text, "list" opens the list dialog. "List..." pops up the
 * toolkit's list dialog of colours and prints the choice into the status
 * line. "Form..." opens a small form: texts with input masks (the
 * mask types the fixed characters itself), an upper-case code, a
 * multiline, lists of each kind, and OK and Cancel as the buttons of Enter
 * and Escape. tools/screenshot.sh photographs it. */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <windows.h>

#include "zam.h"
#include "zam_dialogs.h"
#include "zam_win.h"

namespace {

int close_loop(ZamElement *) { return ZAM_CLOSE; }

ZamElement *mouse_label = nullptr;
ZamElement *popup_dialog = nullptr;
ZamElement *canvas_element = nullptr;
ZamElement *main_dialog = nullptr;
const char *demo_mode = "";

int show_mouse(const char *what, int x, int y, const char *status) {
  ZamSetAttributeFormat(mouse_label, "TITLE", "%s at %d, %d  status [%s]", what, x, y, status);
  return ZAM_DEFAULT;
}

int canvas_motion(ZamElement *, int x, int y, char *status) { return show_mouse("motion", x, y, status); }

int canvas_button(ZamElement *, int button, int pressed, int x, int y, char *status) {
  char what[32];
  std::snprintf(what, sizeof what, "button %c %s", button, pressed ? "pressed" : "released");
  return show_mouse(what, x, y, status);
}

int canvas_wheel(ZamElement *, float delta, int x, int y, char *status) {
  char what[32];
  std::snprintf(what, sizeof what, "wheel %+.1f", delta);
  return show_mouse(what, x, y, status);
}

ZamElement *form_dialog = nullptr;
ZamElement *form_phone = nullptr;
ZamElement *status_label = nullptr;

/* The code field types upper-case letters whatever the keyboard gives. */
int upper_case_code(ZamElement *, int c, char *) {
  if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
  return ZAM_DEFAULT;
}

int form_refused(ZamElement *, int state) {
  ZamSetAttribute(status_label, "TITLE", state ? "Form: the telephone number is unfinished" : "Form: refused a key");
  return ZAM_DEFAULT;
}

int form_ok(ZamElement *) {
  ZamSetAttributeFormat(status_label, "TITLE", "Form: OK, telephone %s", ZamGetAttribute(form_phone, "VALUE"));
  ZamHide(form_dialog);
  return ZAM_DEFAULT;
}

int form_cancel(ZamElement *) {
  ZamSetAttribute(status_label, "TITLE", "Form: cancelled");
  ZamHide(form_dialog);
  return ZAM_DEFAULT;
}

/* To the right of the main dialog. */
int open_form(ZamElement *) {
  RECT rect = {40, 40, 340, 40};
  GetWindowRect(static_cast<HWND>(ZamGetNativeHandle(main_dialog)), &rect);
  ZamShowXY(form_dialog, rect.right + 20, rect.top);
  return ZAM_DEFAULT;
}

ZamElement *form_row(const char *title, ZamElement *field) {
  ZamElement *label = ZamLabel(title);
  ZamSetAttribute(label, "SIZE", "50x");
  ZamSetAttribute(field, "EXPAND", "HORIZONTAL");
  ZamElement *row = ZamHbox(label, field, nullptr);
  ZamSetAttributes(row, "GAP=4, MARGIN=0x0, ALIGNMENT=ACENTER");
  return row;
}

ZamElement *make_form(void) {
  form_phone = ZamText(nullptr);
  ZamSetAttribute(form_phone, "MASK", "(\\(3-3)#) \\(3-3)#-\\(4-4)#");
  ZamSetCallback(form_phone, "MASK_CB", ZAM_CALLBACK(form_refused));
  ZamElement *date = ZamText(nullptr);
  ZamSetAttribute(date, "MASK", "\\(2-2)#/\\(2-2)#/\\(4-4)#");
  ZamSetAttribute(date, "VALUE", "14/12/2026");
  ZamElement *code = ZamText(nullptr);
  ZamSetCallback(code, "ACTION", ZAM_CALLBACK(upper_case_code));
  ZamSetAttribute(code, "VALUE", "ZAM");
  ZamElement *notes = ZamMultiLine(nullptr);
  ZamSetAttributes(notes, "VALUE=\"Ctrl+Tab leaves\nthese notes.\", SIZE=x36, EXPAND=HORIZONTAL");

  ZamElement *plain = ZamList(nullptr);
  ZamSetAttributes(plain, "1=Red, 2=Green, 3=Blue, VALUE=1, SIZE=50x44");
  ZamElement *multiple = ZamList(nullptr);
  ZamSetAttributes(multiple, "1=Bold, 2=Italic, 3=Under, MULTIPLE=YES, VALUE=+-+, SIZE=50x44");
  ZamElement *editable = ZamList(nullptr);
  ZamSetAttributes(editable, "1=Arial, 2=Courier, EDITBOX=YES, VALUE=Times, SIZE=60x44");
  ZamElement *choices = ZamHbox(plain, multiple, editable, nullptr);
  ZamSetAttributes(choices, "GAP=4, MARGIN=0x0");
  ZamElement *dropdown = ZamList(nullptr);
  ZamSetAttributes(dropdown, "1=Small, 2=Medium, 3=Large, DROPDOWN=YES, VALUE=2");
  ZamElement *combo = ZamList(nullptr);
  ZamSetAttributes(combo, "1=10, 2=12, 3=14, DROPDOWN=YES, EDITBOX=YES, VALUE=11");
  ZamElement *drops = ZamHbox(dropdown, combo, nullptr);
  ZamSetAttributes(drops, "GAP=4, MARGIN=0x0");

  ZamElement *ok = ZamButton("OK", nullptr);
  ZamSetCallback(ok, "ACTION", form_ok);
  ZamSetHandle("form_ok", ok);
  ZamElement *cancel = ZamButton("Cancel", nullptr);
  ZamSetCallback(cancel, "ACTION", form_cancel);
  ZamSetHandle("form_cancel", cancel);
  ZamSetAttribute(ok, "SIZE", "40x");
  ZamSetAttribute(cancel, "SIZE", "40x");
  ZamElement *buttons = ZamHbox(ZamFill(), ok, cancel, nullptr);
  ZamSetAttributes(buttons, "GAP=6, MARGIN=0x0");

  ZamElement *content = ZamVbox(form_row("Phone:", form_phone), form_row("Date:", date), form_row("Code:", code), notes,
                                choices, drops, buttons, nullptr);
  ZamSetAttributes(content, "MARGIN=8x8, GAP=6");
  ZamElement *form = ZamDialog(content);
  ZamSetAttributes(form,
                   "TITLE=\"Zam sample form\", DEFAULTENTER=form_ok, DEFAULTESC=form_cancel, MINBOX=NO, MAXBOX=NO");
  ZamSetCallback(form, "CLOSE_CB", form_cancel);
  return form;
}

/* ---- The list dialog ---- */

const char *const list_colours[] = {"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow", "Black", "White"};

/* The toolkit's list dialog, owned by the main dialog; the choice goes into
 * the status line. */
int open_list(ZamElement *) {
  ZamSetGlobal("PARENTDIALOG", "sample_dialog");
  const int count = static_cast<int>(sizeof list_colours / sizeof list_colours[0]);
  int chosen = ZamListDialog(1, "Zam sample list", count, list_colours, 2, 16, 8, nullptr);
  ZamSetGlobal("PARENTDIALOG", nullptr);
  if (chosen < 0) {
    ZamSetAttribute(status_label, "TITLE", "List: cancelled");
  } else {
    ZamSetAttributeFormat(status_label, "TITLE", "List: chose %s", list_colours[chosen]);
  }
  return ZAM_DEFAULT;
}

/* Keys typed as on the keyboard, into the window with the focus. */
void type_keys(const char *text) {
  for (const char *p = text; *p; ++p) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = static_cast<WORD>(VkKeyScanA(*p) & 0xFF);
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof input[0]);
  }
}

/* Over the lower part of the main dialog, so that its disabled look shows. */
int open_popup(ZamElement *) {
  ZamPopup(popup_dialog, ZamGetInt(main_dialog, "X") + 60, ZamGetInt(main_dialog, "Y") + 300);
  return ZAM_DEFAULT;
}

int toggle_outline(ZamElement *item, int checked) {
  ZamSetAttribute(item, "VALUE", checked ? "OFF" : "ON");
  return ZAM_DEFAULT;
}

bool closing = false;

/* The closing timer ends a running popup first, then the main loop. */
int close_all(ZamElement *) {
  closing = true;
  EndMenu(); /* a menu open on the bar runs a loop of its own */
  if (ZamGetInt(popup_dialog, "VISIBLE")) ZamHide(popup_dialog);
  if (ZamElement *list_button = ZamGetHandle("ZamListOkButton")) ZamHide(ZamDialogOf(list_button));
  if (ZamGetInt(form_dialog, "VISIBLE")) ZamHide(form_dialog);
  return ZAM_CLOSE;
}

/* What the second argument asks for, a second after the dialog appears. */
int demonstrate(ZamElement *timer) {
  ZamSetAttribute(timer, "RUN", "NO");
  if (std::strcmp(demo_mode, "menu") == 0) {
    HWND window = static_cast<HWND>(ZamGetNativeHandle(main_dialog));
    PostMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, 'f');
  } else if (std::strcmp(demo_mode, "popup") == 0) {
    open_popup(nullptr);
  } else if (std::strcmp(demo_mode, "list") == 0) {
    /* The list dialog's own loop runs inside this callback; once the
     * closing timer ended it, the main loop ends too. */
    open_list(nullptr);
    if (closing) return ZAM_CLOSE;
  } else if (std::strcmp(demo_mode, "form") == 0) {
    open_form(nullptr);
    SetForegroundWindow(static_cast<HWND>(ZamGetNativeHandle(form_dialog)));
    SetFocus(static_cast<HWND>(ZamGetNativeHandle(form_phone)));
    ZamSetAttribute(form_phone, "CARET", "99"); /* after the "(" the mask put there */
    type_keys("5551234567");
  } else if (std::strcmp(demo_mode, "mouse") == 0) {
    /* The pointer moved into the canvas and its left button pressed. */
    RECT rect;
    GetWindowRect(static_cast<HWND>(ZamGetNativeHandle(canvas_element)), &rect);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE;
    input[0].mi.dx = 1;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(2, input, sizeof input[0]);
  }
  return ZAM_DEFAULT;
}

ZamElement *make_menu_bar(void) {
  ZamElement *popup_item = ZamItem("Popup...", nullptr);
  ZamSetCallback(popup_item, "ACTION", open_popup);
  ZamElement *exit_item = ZamItem("Exit", nullptr);
  ZamSetCallback(exit_item, "ACTION", close_loop);
  ZamSetAttribute(exit_item, "KEY", "K_x");
  ZamElement *file = ZamSubmenu("File", ZamMenu(popup_item, ZamSeparator(), exit_item, nullptr));
  ZamSetAttribute(file, "KEY", "K_F");
  ZamElement *outline = ZamItem("Show outline", nullptr);
  ZamSetAttribute(outline, "VALUE", "ON");
  ZamSetCallback(outline, "ACTION", ZAM_CALLBACK(toggle_outline));
  ZamElement *view = ZamSubmenu("View", ZamMenu(outline, nullptr));
  ZamSetAttribute(view, "KEY", "K_V");
  ZamElement *bar = ZamMenu(file, view, nullptr);
  ZamSetHandle("sample_menu", bar);
  return bar;
}

ZamElement *make_popup(void) {
  ZamElement *close = ZamButton("Close", nullptr);
  ZamSetCallback(close, "ACTION", close_loop);
  ZamSetAttribute(close, "SIZE", "40x");
  ZamElement *text = ZamLabel("This popup disables the dialog under it.");
  ZamElement *box = ZamVbox(text, ZamHbox(ZamFill(), close, nullptr), nullptr);
  ZamSetAttributes(box, "MARGIN=10x10, GAP=8");
  ZamElement *popup = ZamDialog(box);
  ZamSetAttributes(popup, "TITLE=\"Zam sample popup\", PARENTDIALOG=sample_dialog, MINBOX=NO, MAXBOX=NO");
  ZamSetCallback(popup, "CLOSE_CB", close_loop);
  return popup;
}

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
  ZamSetLanguage("ENGLISH"); /* the list dialog's buttons read "OK" and "Cancel" */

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

  ZamElement *popup_button = ZamButton("Popup...", nullptr);
  ZamSetCallback(popup_button, "ACTION", open_popup);
  ZamElement *ok = ZamButton("OK", nullptr);
  ZamSetCallback(ok, "ACTION", close_loop);
  ZamElement *cancel = ZamButton("Cancel", nullptr);
  ZamSetCallback(cancel, "ACTION", close_loop);
  ZamSetAttribute(ok, "SIZE", "40x");
  ZamSetAttribute(cancel, "SIZE", "40x");
  ZamElement *form_button = ZamButton("Form...", nullptr);
  ZamSetCallback(form_button, "ACTION", open_form);
  ZamElement *list_button = ZamButton("List...", nullptr);
  ZamSetCallback(list_button, "ACTION", open_list);
  ZamElement *buttons = ZamHbox(popup_button, form_button, list_button, ZamFill(), ok, cancel, nullptr);
  ZamSetAttributes(buttons, "GAP=6, MARGIN=0x0");

  ZamElement *canvas = ZamCanvas(nullptr);
  canvas_element = canvas;
  ZamSetAttributes(canvas, "RASTERSIZE=200x60, BGCOLOR=\"255 255 224\", EXPAND=HORIZONTAL");
  ZamSetCallback(canvas, "MOTION_CB", ZAM_CALLBACK(canvas_motion));
  ZamSetCallback(canvas, "BUTTON_CB", ZAM_CALLBACK(canvas_button));
  ZamSetCallback(canvas, "WHEEL_CB", ZAM_CALLBACK(canvas_wheel));
  mouse_label = ZamLabel("Move the mouse over the canvas");
  ZamSetAttribute(mouse_label, "EXPAND", "HORIZONTAL");

  ZamElement *status = ZamLabel("Status: ready");
  status_label = status;
  ZamSetAttribute(status, "EXPAND", "HORIZONTAL");

  ZamElement *top = ZamHbox(filter_frame, lists_frame, nullptr);
  ZamSetAttributes(top, "GAP=6, MARGIN=0x0");
  ZamElement *content = ZamVbox(top, name_row, notes, check, canvas, mouse_label, separator, buttons, status, nullptr);
  ZamSetAttributes(content, "MARGIN=8x8, GAP=6");

  make_menu_bar();
  ZamElement *dialog = ZamDialog(content);
  main_dialog = dialog;
  ZamSetHandle("sample_dialog", dialog);
  ZamSetAttributes(dialog, "TITLE=\"Zam sample dialog\", MENU=sample_menu");
  ZamSetCallback(dialog, "CLOSE_CB", close_loop);
  popup_dialog = make_popup();
  form_dialog = make_form();
  if (argc > 2) demo_mode = argv[2];

  ZamElement *timer = ZamTimer();
  ZamSetAttributeFormat(timer, "TIME", "%d", seconds * 1000);
  ZamSetCallback(timer, "ACTION_CB", close_all);
  ZamSetAttribute(timer, "RUN", "YES");
  ZamElement *demo_timer = ZamTimer();
  ZamSetAttribute(demo_timer, "TIME", "1000");
  ZamSetCallback(demo_timer, "ACTION_CB", demonstrate);
  ZamSetAttribute(demo_timer, "RUN", "YES");

  ZamMap(dialog);
  if (std::strcmp(demo_mode, "dump") == 0) {
    dump(dialog, 0);
    std::fflush(stdout);
  }
  HWND window = static_cast<HWND>(ZamGetNativeHandle(dialog));
  if (window) SetWindowPos(window, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
  ZamSetAttribute(dialog, "VISIBLE", "YES");
  if (window) UpdateWindow(window);
  ZamMainLoop();

  ZamDestroy(demo_timer);
  ZamDestroy(timer);
  ZamDestroy(popup_dialog);
  ZamDestroy(form_dialog);
  ZamDestroy(dialog);
  ZamClose();
  return 0;
}
