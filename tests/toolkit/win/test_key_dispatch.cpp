/* Key presses reach the elements' key callbacks through the thread's
 * message hook: the key's own callback before "K_ANY", ZAM_CONTINUE passing
 * the key up the tree, no callbacks for labels, Enter reaching a canvas
 * before the dialog manager, a closing callback ending the loop, and
 * nothing while the hook is suspended. Keys are real WM_KEYDOWN messages
 * taken from the queue; the modifier states are the thread's key states. */
#include <string>
#include <vector>

#include "win_test_fixture.h"

namespace {

std::vector<std::string> calls;
int answer = ZAM_DEFAULT;

int record(const char *what, ZamElement *element, int code) {
  calls.push_back(std::string(what) + " " + (ZamGetName(element) ? ZamGetName(element) : "?") + " " +
                  std::to_string(code));
  return answer;
}
int own_key(ZamElement *element, int code) { return record("own", element, code); }
int any_key(ZamElement *element, int code) { return record("any", element, code); }
int continue_key(ZamElement *element, int code) {
  record("continue", element, code);
  return ZAM_CONTINUE;
}
int keypress(ZamElement *element, int code, int pressed) { return record(pressed ? "down" : "up", element, code); }

template <typename F>
void on(ZamElement *element, const char *name, F function) {
  ZamSetCallback(element, name, reinterpret_cast<ZamCallback>(reinterpret_cast<void (*)(void)>(function)));
}

/* Sets the thread's state of the modifiers ("c" Control, "s" Shift). */
void hold(const char *keys) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_CONTROL] = std::string(keys).find('c') != std::string::npos ? 0x80 : 0;
  state[VK_SHIFT] = std::string(keys).find('s') != std::string::npos ? 0x80 : 0;
  state[VK_MENU] = 0;
  state[VK_CAPITAL] = 0;
  SetKeyboardState(state);
}

void press(ZamElement *element, WPARAM key) {
  PostMessageA(hwnd(element), WM_KEYDOWN, key, 1);
  ZamFlush();
}

}  // namespace

class KeyDispatchTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    calls.clear();
    answer = ZAM_DEFAULT;
    hold("");
  }
  void TearDown() override {
    hold("");
    DialogTest::TearDown();
  }
  /* A dialog "dlg" of a button "btn", a text "txt", a label "lbl" and a
   * canvas "cnv". */
  ZamElement *build() {
    ZamElement *children[] = {ZamButton("b", nullptr), ZamText(nullptr), ZamLabel("l"), ZamCanvas(nullptr)};
    const char *names[] = {"btn", "txt", "lbl", "cnv"};
    for (int i = 0; i < 4; ++i) ZamSetHandle(names[i], children[i]);
    ZamElement *dialog = dialog_of(ZamVbox(children[0], children[1], children[2], children[3], nullptr));
    ZamSetHandle("dlg", dialog);
    return dialog;
  }
};

TEST_F(KeyDispatchTest, OwnKeyCallbackBeforeAnyKey) {
  build();
  ZamElement *button = ZamGetHandle("btn");
  on(button, "K_cS", own_key);
  on(button, "K_ANY", any_key);
  hold("c");
  press(button, 'S');
  hold("");
  press(button, 'X');
  EXPECT_EQ((std::vector<std::string>{"own btn 19", "any btn 120"}), calls);
}

TEST_F(KeyDispatchTest, ContinuePassesTheKeyToTheParents) {
  ZamElement *dialog = build();
  on(ZamGetHandle("txt"), "K_ANY", continue_key);
  on(dialog, "K_ANY", any_key);
  hold("s");
  press(ZamGetHandle("txt"), VK_F1);
  EXPECT_EQ((std::vector<std::string>{"continue txt 340", "any dlg 340"}), calls);
}

TEST_F(KeyDispatchTest, NamesMustMatchExactly) {
  build();
  ZamElement *button = ZamGetHandle("btn");
  on(button, "K_semicolon", own_key); /* without the name's trailing blank */
  press(button, VK_OEM_1);
  EXPECT_TRUE(calls.empty());
  on(button, "K_semicolon ", own_key);
  press(button, VK_OEM_1);
  EXPECT_EQ((std::vector<std::string>{"own btn 59"}), calls);
}

TEST_F(KeyDispatchTest, LabelsTakeNoKeys) {
  ZamElement *dialog = build();
  on(dialog, "K_ANY", any_key);
  press(ZamGetHandle("lbl"), 'A');
  EXPECT_TRUE(calls.empty());
  press(ZamGetHandle("btn"), 'A');
  EXPECT_EQ((std::vector<std::string>{"any dlg 97"}), calls);
}

/* The dialog manager would turn Enter into the default button's action;
 * the canvas sees it first, once. */
TEST_F(KeyDispatchTest, CanvasSeesEnterOnce) {
  build();
  ZamElement *canvas = ZamGetHandle("cnv");
  on(canvas, "KEYPRESS_CB", keypress);
  press(canvas, VK_RETURN);
  EXPECT_EQ((std::vector<std::string>{"down cnv 13"}), calls);
}

TEST_F(KeyDispatchTest, ClosingKeyCallbackEndsTheLoop) {
  build();
  on(ZamGetHandle("btn"), "K_ESC", own_key);
  answer = ZAM_CLOSE;
  ZamSetGlobal("LOCKLOOP", "YES");
  PostMessageA(hwnd(ZamGetHandle("btn")), WM_KEYDOWN, VK_ESCAPE, 1);
  ZamMainLoop();
  ZamSetGlobal("LOCKLOOP", nullptr);
  EXPECT_EQ((std::vector<std::string>{"own btn 27"}), calls);
}

TEST_F(KeyDispatchTest, SuspendedHookPassesKeysUntouched) {
  build();
  on(ZamGetHandle("btn"), "K_ANY", any_key);
  EXPECT_FALSE(keyboard_hook_suspend(true));
  press(ZamGetHandle("btn"), 'A');
  EXPECT_TRUE(keyboard_hook_suspend(false));
  EXPECT_TRUE(calls.empty());
  press(ZamGetHandle("btn"), 'A');
  EXPECT_EQ((std::vector<std::string>{"any btn 97"}), calls);
}

/* A callback that destroys its own dialog and passes the key on does not
 * reach freed elements. */
TEST_F(KeyDispatchTest, CallbackDestroyingItsDialog) {
  ZamElement *dialog = build();
  dialogs.clear();
  on(
      ZamGetHandle("btn"), "K_ANY", +[](ZamElement *element, int) {
        ZamDestroy(ZamDialogOf(element));
        return ZAM_DEFAULT;
      });
  press(ZamGetHandle("btn"), 'A');
  EXPECT_EQ(nullptr, ZamGetHandle("dlg"));
  (void)dialog;
}
