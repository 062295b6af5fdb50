/* Layout meeting native windows: dialog frames around the computed client
 * size, controls moved to their computed rectangles, drop-down lists, the
 * live client size of a mapped dialog and laying out again. */
#include <string>
#include <vector>

#include "attributes.h"
#include "layout.h"
#include "win_test_fixture.h"

namespace {

// Compares a mapped element's native window, taken relative to its parent, with the rectangle
// layout stored on the element; it stops at the null-window check, so the rectangle checks only
// run when a window exists.
void expect_window_at_layout(ZamElement *element, const char *what) {
  SCOPED_TRACE(what);
  HWND window = hwnd(element);
  ASSERT_NE(nullptr, window);
  RECT rect = rect_in_parent(window);
  EXPECT_EQ(element->x, rect.left);
  EXPECT_EQ(element->y, rect.top);
  EXPECT_EQ(element->current_width, rect.right - rect.left);
  EXPECT_EQ(element->current_height, rect.bottom - rect.top);
}

}  // namespace

using LayoutNativeTest = DialogTest;

// Each case maps a fresh dialog with different frame attributes, so the border and decoration
// sizes the driver reports are checked against a real window of that style.
TEST_F(LayoutNativeTest, DialogWindowIsItsClientSizePlusDecoration) {
  struct Case {
    const char *label;
    const char *attributes;
  } cases[] = {
      {"resizable with title", "TITLE=Resizable"},
      {"fixed with title", "TITLE=Fixed, RESIZE=NO"},
      {"bare", "MAXBOX=NO, MINBOX=NO, MENUBOX=NO, RESIZE=NO, BORDER=NO"},
      {"border only", "MAXBOX=NO, MINBOX=NO, MENUBOX=NO, RESIZE=NO"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    ZamElement *dialog = keep(ZamDialog(ZamButton("Press me", nullptr)));
    ZamSetAttributes(dialog, c.attributes);
    ASSERT_EQ(0, ZamMap(dialog));
    HWND window = hwnd(dialog);
    ASSERT_NE(nullptr, window);
    RECT client;
    GetClientRect(window, &client);
    // The client rectangle starts at 0,0, so its right and bottom edges equal the client width and
    // height.
    EXPECT_EQ(dialog->current_width, client.right);
    EXPECT_EQ(dialog->current_height, client.bottom);
    RECT outer;
    GetWindowRect(window, &outer);
    // The outer window size must equal the computed client size plus the driver's own figures for
    // the frame, for every style in the table.
    EXPECT_EQ(driver_border_width(dialog) + dialog->current_width, outer.right - outer.left);
    EXPECT_EQ(driver_decoration_height(dialog) + dialog->current_height, outer.bottom - outer.top);
  }
}

TEST_F(LayoutNativeTest, ControlsAreMovedToTheirComputedRectangles) {
  ZamElement *canvas = ZamCanvas("");
  ZamElement *ok = ZamButton("OK", nullptr);
  ZamElement *cancel = ZamButton("Cancel", nullptr);
  ZamElement *toggle = ZamToggle("Option", nullptr);
  ZamElement *frame = ZamFrame(ZamRadio(ZamVbox(toggle, nullptr)));
  ZamSetAttribute(frame, "TITLE", "Choice");
  ZamElement *buttons = ZamHbox(ZamFill(), ok, cancel, nullptr);
  ZamElement *dialog = keep(ZamDialog(ZamVbox(canvas, frame, buttons, nullptr)));
  // RASTERSIZE fixes the client at 300x200, which the next checks confirm, so the later sums can
  // use these literal numbers.
  ZamSetAttributes(dialog, "RASTERSIZE=300x200, MARGIN=4x4, GAP=3");
  ASSERT_EQ(0, ZamMap(dialog));

  RECT client;
  GetClientRect(hwnd(dialog), &client);
  EXPECT_EQ(300, client.right);
  EXPECT_EQ(200, client.bottom);
  // Every control, the frame included, must sit exactly where layout put it.
  for (ZamElement *e : {canvas, ok, cancel, toggle, frame}) expect_window_at_layout(e, ZamGetClassName(e));

  /* The fill pushes the buttons to the right edge (less the margins). */
  EXPECT_EQ(300 - 4 - 4, cancel->x + cancel->current_width);
  /* The expanding canvas takes the height the others leave. */
  EXPECT_EQ(300 - 2 * 4, canvas->current_width);
  // Two gaps separate the three vbox children; with a frame 60 high and buttons 25 high the canvas
  // gets 200 - 8 - 6 - 60 - 25 = 101.
  EXPECT_EQ(200 - 2 * 4 - 2 * 3 - frame->current_height - buttons->current_height, canvas->current_height);
  /* The toggle sits inside the frame, below its title. */
  int char_width = 0, char_height = 0;
  driver_char_size(frame, &char_width, &char_height);
  EXPECT_EQ(frame->x + 2 + 4, toggle->x);
  // The title row adds exactly one character height on top of the offsets of 2 and 4 that x also
  // shows; with a 16-pixel character the toggle is 22 below the frame's top.
  EXPECT_EQ(frame->y + 2 + char_height + 4, toggle->y);
}

TEST_F(LayoutNativeTest, DropDownListGetsTheHeightOfItsOpenList) {
  struct Case {
    const char *visible_items;
    int rows;
  } cases[] = {{"5", 7}, {nullptr, 10}};
  // VISIBLE_ITEMS set to 5 is expected to size the list for 7 rows, and leaving it unset for 10,
  // though the list holds only three items.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.visible_items ? c.visible_items : "(unset)");
    ZamElement *list = ZamList(nullptr);
    ZamSetAttributes(list, "DROPDOWN=YES, 1=one, 2=two, 3=three");
    if (c.visible_items) ZamSetAttribute(list, "VISIBLE_ITEMS", c.visible_items);
    ZamElement *dialog = keep(ZamDialog(ZamVbox(ZamLabel("Pick one"), list, nullptr)));
    ASSERT_EQ(0, ZamMap(dialog));
    HWND window = hwnd(list);
    ASSERT_NE(nullptr, window);
    int char_width = 0, char_height = 0;
    driver_char_size(list, &char_width, &char_height);
    /* The combo box was sized for rows x character height + 7 when open.
     * Windows reports that height as the dropped rectangle; Wine reports
     * only the list part below the closed field. */
    RECT dropped = {0, 0, 0, 0};
    SendMessageA(window, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    RECT outer;
    GetWindowRect(window, &outer);
    // With a 16-pixel character and 7 rows the open combo box is 7 * 16 + 7 = 119 high.
    int expected = c.rows * char_height + 7;
    int dropped_height = dropped.bottom - dropped.top;
    int closed_height = outer.bottom - outer.top;
    // Either reading of the dropped rectangle is accepted, so the test passes on both systems the
    // comment above names.
    EXPECT_TRUE(dropped_height == expected || dropped_height + closed_height == expected)
        << "dropped " << dropped_height << ", closed " << closed_height << ", expected " << expected;
    // Both the open list and the closed field take the width layout computed.
    EXPECT_EQ(list->current_width, dropped.right - dropped.left);
    EXPECT_EQ(list->current_width, outer.right - outer.left);
    RECT rect = rect_in_parent(window);
    EXPECT_EQ(list->x, rect.left);
    EXPECT_EQ(list->y, rect.top);
  }
}

TEST_F(LayoutNativeTest, MappedDialogAnswersWithItsLiveClientSize) {
  ZamElement *dialog = keep(ZamDialog(ZamButton("Button", nullptr)));
  int width = -1, height = -1;
  // Before mapping no size is read, and the call returns 0.
  EXPECT_EQ(0, read_size_attributes(dialog, &width, &height)); /* unmapped, nothing stored */
  ASSERT_EQ(0, ZamMap(dialog));
  RECT client;
  GetClientRect(hwnd(dialog), &client);
  // Once mapped, the call returns 3 and both outputs hold the window's live client size.
  EXPECT_EQ(3, read_size_attributes(dialog, &width, &height));
  EXPECT_EQ(client.right, width);
  EXPECT_EQ(client.bottom, height);
}

TEST_F(LayoutNativeTest, RelayoutMovesTheWindowsOfTheWholeDialog) {
  ZamElement *label = ZamLabel("One line");
  ZamElement *button = ZamButton("Below", nullptr);
  ZamElement *dialog = keep(ZamDialog(ZamVbox(label, button, nullptr)));
  ASSERT_EQ(0, ZamMap(dialog));
  int first_y = button->y;
  int first_height = dialog->current_height;

  /* Three lines instead of one, stored without telling the driver. */
  ZamStoreAttribute(label, "TITLE", "One\nTwo\nThree");
  // Relayout is started from the button, yet the label above it and the dialog's own size change
  // too, so the whole dialog is laid out again.
  EXPECT_EQ(0, relayout(button));
  int char_width = 0, char_height = 0;
  driver_char_size(label, &char_width, &char_height);
  // Two more text lines push the button and grow the dialog by two character heights each.
  EXPECT_EQ(first_y + 2 * char_height, button->y);
  EXPECT_EQ(first_height + 2 * char_height, dialog->current_height);
  expect_window_at_layout(button, "button");
  expect_window_at_layout(label, "label");
  RECT client;
  GetClientRect(hwnd(dialog), &client);
  // The native client area follows the new height as well, not only the stored one.
  EXPECT_EQ(dialog->current_height, client.bottom);
}

TEST_F(LayoutNativeTest, LayoutResizingTheDialogIsNotTakenForAUserResize) {
  ZamElement *dialog = keep(ZamDialog(ZamButton("Press me", nullptr)));
  ZamSetAttribute(dialog, "SIZE", "100x50");
  ASSERT_EQ(0, ZamMap(dialog));
  // Relayout resizes the mapped dialog's window itself, which must not be stored as if a user had
  // resized it.
  relayout(dialog);
  /* A user resize would have stored the client size as "RASTERSIZE" and
   * dropped "SIZE". */
  EXPECT_EQ(nullptr, env_get_attribute(dialog, "RASTERSIZE"));
  EXPECT_STREQ("100x50", env_get_attribute(dialog, "SIZE"));
  // No _ZAMWIN_NOT_WM_SIZE attribute remains set once relayout returns.
  EXPECT_EQ(nullptr, env_get_attribute(dialog, "_ZAMWIN_NOT_WM_SIZE"));
}
