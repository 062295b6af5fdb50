/* The spin controls: two arrow buttons in a vertical box, and the spin box
 * that puts them beside another element. A left press on an arrow reports
 * one increment and starts the shared repeat timer; the release stops it.
 * The space bar on a focused arrow reports one increment per key press. */
#include <cstdio>

#include "spin.h"
#include "zam_controls.h"

namespace {

int direction_of(ZamElement *arrow) { return ZamGetInt(arrow, "_ZAMSPIN_DIR"); }

int arrow_button(ZamElement *arrow, int button, int pressed, int, int, char *status) {
  if (button != '1') return ZAM_DEFAULT;
  ZamElement *timer = spin_shared_timer();
  if (!pressed) {
    if (timer) ZamSetAttribute(timer, "RUN", "NO");
    return ZAM_DEFAULT;
  }
  if (timer) {
    /* A new press replaces whatever was held before. */
    ZamSetAttribute(timer, "RUN", "NO");
    /* The window that holds the mouse while the arrow is held: the repeat
     * handler stops as soon as it no longer belongs to the arrow or has
     * lost the capture, so a destroyed arrow is never called through and a
     * release that went elsewhere does not leave the timer running. */
    spin_hold(timer, arrow, ZamGetNativeHandle(arrow));
    ZamStoreOwnAttribute(timer, "_ZAMSPIN_STATUS", status);
    ZamStoreOwnAttribute(timer, "_ZAMSPIN_DIR", ZamGetOwnAttribute(arrow, "_ZAMSPIN_DIR"));
    ZamSetOwnAttribute(timer, "_ZAMSPIN_COUNT", "0");
    ZamSetAttribute(timer, "TIME", "400");
    ZamSetAttribute(timer, "RUN", "YES");
  }
  return spin_call(arrow, spin_increment(direction_of(arrow), status));
}

int arrow_space(ZamElement *arrow, int) { return spin_call(arrow, direction_of(arrow)); }
int arrow_shift_space(ZamElement *arrow, int) { return spin_call(arrow, 2 * direction_of(arrow)); }
int arrow_control_space(ZamElement *arrow, int) { return spin_call(arrow, 10 * direction_of(arrow)); }

ZamElement *make_arrow(const char *image, const char *direction) {
  ZamElement *arrow = ZamButton("", nullptr);
  if (!arrow) return nullptr;
  ZamSetAttribute(arrow, "EXPAND", "NO");
  ZamSetAttribute(arrow, "IMAGE", image);
  ZamSetOwnAttribute(arrow, "_ZAMSPIN_DIR", direction);
  ZamSetCallback(arrow, "BUTTON_CB", ZAM_CALLBACK(&arrow_button));
  ZamSetCallback(arrow, "K_SP", ZAM_CALLBACK(&arrow_space));
  ZamSetCallback(arrow, "K_sSP", ZAM_CALLBACK(&arrow_shift_space));
  ZamSetCallback(arrow, "K_cSP", ZAM_CALLBACK(&arrow_control_space));
  return arrow;
}

}  // namespace

ZamElement *ZamSpin(void) {
  ZamElement *up = make_arrow("ZamSpinUpImage", "1");
  ZamElement *down = make_arrow("ZamSpinDownImage", "-1");
  ZamElement *box = up && down ? ZamVbox(up, down, nullptr) : nullptr;
  if (!box) {
    ZamDestroy(up);
    ZamDestroy(down);
    return nullptr;
  }
  ZamSetAttribute(box, "GAP", "0");
  ZamSetAttribute(box, "MARGIN", "0x0");
  spin_link(box, box);
  return box;
}

ZamElement *ZamSpinbox(ZamElement *child) {
  if (!child) return nullptr;
  ZamElement *spin = ZamSpin();
  ZamElement *box = spin ? ZamHbox(child, spin, nullptr) : nullptr;
  if (!box) {
    ZamDestroy(spin);
    return nullptr;
  }
  ZamSetAttribute(box, "GAP", "0");
  ZamSetAttribute(box, "MARGIN", "0x0");
  ZamSetAttribute(box, "ALIGNMENT", "ACENTER");
  spin_link(spin, box);
  return box;
}
