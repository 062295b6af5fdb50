/*
 * Builds the program's one window: a toolbar of open and exit buttons, four filter toggles in a
 * radio and two sliders, then two GL canvases side by side, a status label and a File and Help
 * menu bar. Every callback is bound to a name with ZamSetFunction, and elements refer to callbacks
 * only by name. The canvases and the label go into the shared texwarp state, where callbacks and
 * the open command reach them. Nothing has native windows until buildMainDialog's final ZamShowXY
 * maps the dialog.
 */
#include "main_window.h"

#include <initializer_list>

#include "callbacks.h"
#include "canvas_drawing.h"
#include "open_command.h"
#include "save_view.h"
#include "texwarp_state.h"
#include "zam_controls.h"
#include "zam_gl.h"
#include "zam_win.h"

ZamElement *buildToolbar(void) {
  ZamElement *open = ZamButton("", "open_cb");
  ZamSetAttribute(open, "IMAGE", "ZAM_IMGBUT_OPEN");
  ZamSetAttribute(open, "TIP", "Opens image file.");
  ZamSetFunction("open_cb", ZAM_CALLBACK(open_cb));

  ZamElement *exit = ZamButton("exit", "exit_cb");
  ZamSetAttribute(exit, "TIP", "Exits the program.");
  ZamSetFunction("exit_cb", ZAM_CALLBACK(exit_cb));

  ZamElement *value2 = ZamVal("HORIZONTAL");
  // Each slider move reports its value here; user_val2_cb keeps only values up to 1.
  ZamSetAttribute(value2, "MOUSEMOVE_CB", "user_val2_cb");
  ZamSetFunction("user_val2_cb", ZAM_CALLBACK(user_val2_cb));
  ZamElement *value1 = ZamVal("HORIZONTAL");
  ZamSetAttribute(value1, "MOUSEMOVE_CB", "user_val1_cb");
  ZamSetFunction("user_val1_cb", ZAM_CALLBACK(user_val1_cb));

  ZamElement *opengl = ZamToggle("OpenGL", "opengl_cb");
  ZamElement *ewa = ZamToggle("EWA", "ewa_cb");
  ZamElement *bilinear = ZamToggle("Bilinear", "bilinear_cb");
  ZamElement *linear = ZamToggle("Linear", "linear_cb");
  // The radio keeps one toggle on, so toggle_cb hears the one going off and then the one going on.
  ZamElement *filters = ZamFrame(ZamRadio(ZamHbox(linear, bilinear, ewa, opengl, nullptr)));

  ZamElement *toolbar = ZamHbox(open, ZamFill(), filters, ZamFill(), value1, value2, ZamFill(), exit, nullptr);
  ZamSetAttribute(filters, "TITLE", "Filter Type");
  ZamSetAttribute(toolbar, "ALIGNMENT", "ACENTER");
  ZamSetAttribute(toolbar, "MARGIN", "2x2");
  /* One action under each toggle's own name. */
  for (const char *name : {"linear_cb", "bilinear_cb", "ewa_cb", "opengl_cb"})
    ZamSetFunction(name, ZAM_CALLBACK(toggle_cb));
  return toolbar;
}

void buildMenu(void) {
  ZamElement *open = ZamItem("Open", "open_cb");
  ZamElement *save = ZamItem("Save view...", "save_view_cb");
  ZamSetAttribute(save, "COMMANDID", SAVE_VIEW_COMMAND);
  ZamElement *exit = ZamItem("Exit", "exit_cb");
  ZamElement *about = ZamItem("About...", "about_cb");
  ZamElement *line = ZamSeparator();
  ZamSetAttribute(line, "COMMANDID", SAVE_VIEW_LINE);
  ZamElement *file = ZamMenu(open, save, line, exit, nullptr);
  ZamElement *help = ZamMenu(about, nullptr);
  ZamElement *bar = ZamMenu(ZamSubmenu("File", file), ZamSubmenu("Help", help), nullptr);
  // The dialog's "MENU" attribute names this handle, so buildMenu runs before that attribute is
  // set.
  ZamSetHandle("menu", bar);
  // The toolbar binds exit_cb under the same name, and this binds the same function again.
  ZamSetFunction("exit_cb", ZAM_CALLBACK(exit_cb));
  ZamSetFunction("about_cb", ZAM_CALLBACK(about_cb));
  ZamSetFunction("save_view_cb", ZAM_CALLBACK(save_view_cb));
}

/* A GL canvas of the main dialog: 384 x 384, double-buffered, no border,
 * with the program's own resize handler. */
static ZamElement *main_canvas(const char *action) {
  ZamElement *canvas = ZamGLCanvas(action);
  ZamSetAttribute(canvas, "BORDER", "NO");
  ZamSetAttribute(canvas, "BUFFER", "DOUBLE");
  ZamSetAttribute(canvas, "RESIZE_CB", "resize_cb");
  ZamSetAttribute(canvas, "RASTERSIZE", "384x384");
  return canvas;
}

void buildMainDialog(void) {
  ZamElement *toolbar = buildToolbar();

  // updateStatus and open_picture_file repaint these canvases directly, and define_texture loads
  // the texture into the right canvas's context.
  texwarp.leftCanvas = main_canvas("left_repaint_cb");
  texwarp.rightCanvas = main_canvas("right_repaint_cb");
  ZamSetFunction("resize_cb", ZAM_CALLBACK(resize_cb));
  ZamSetFunction("left_repaint_cb", ZAM_CALLBACK(left_repaint_cb));
  ZamSetFunction("right_repaint_cb", ZAM_CALLBACK(right_repaint_cb));

  ZamElement *status = ZamLabel("status");
  ZamSetAttribute(status, "EXPAND", "HORIZONTAL");
  ZamSetAttribute(status, "FONT", "COURIER_NORMAL_10");
  ZamElement *status_box = ZamSetAttributes(ZamHbox(ZamFrame(ZamHbox(status, nullptr)), nullptr), "MARGIN=5x5");
  // updateStatus writes the flags and slider values into this label's title.
  texwarp.statusLabel = status;

  ZamElement *canvases = ZamSetAttributes(ZamHbox(texwarp.leftCanvas, texwarp.rightCanvas, nullptr), "GAP=5");
  ZamElement *content = ZamVbox(toolbar, canvases, status_box, nullptr);

  buildMenu();

  ZamElement *dialog = ZamDialog(content);
  ZamSetAttribute(dialog, "TITLE", "ZAMRUZeridez");
  /* The program's own icon (its resources), in the title bar and the task bar. */
  ZamSetAttribute(dialog, "ICON", "ZAM_PROGRAM");
  ZamSetAttribute(dialog, "MENU", "menu");
  ZamSetAttribute(dialog, "CLOSE_CB", "exit_cb");
  ZamSetAttribute(dialog, "RASTERSIZE", nullptr);
  ZamSetAttribute(dialog, "DROPFILES_CB", "drop_cb");
  ZamSetFunction("drop_cb", ZAM_CALLBACK(drop_cb));
  ZamSetHandle("dialog", dialog);
  // chooseFile reads this global, so the file dialogs belong to the main dialog.
  ZamSetGlobal("PARENTDIALOG", "dialog");
  texwarp.mainDialog = dialog;

  // Mapping happens here and creates the canvases' GL contexts; until then make_current fails and
  // the repaints draw nothing.
  ZamShowXY(dialog, ZAM_CENTER, ZAM_CENTER);
}
