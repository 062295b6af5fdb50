/* A program whose manifest leaves Common Controls 6 out (this one) keeps
 * the classic look: the driver finds version 5 and draws its own faces. */
#include "win_test_fixture.h"

#include <commctrl.h>

using ClassicLook = WinTest;

TEST_F(ClassicLook, DriverFindsNoVisualStyles) {
  EXPECT_EQ(0, visual_styles_flag);
  /* The buttons this program gets do not know a message of version 6. */
  HWND button = CreateWindowA("BUTTON", "Ok", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, GetModuleHandleA(nullptr),
                              nullptr);
  ASSERT_NE(nullptr, button);
  SIZE ideal = {0, 0};
  EXPECT_EQ(0, SendMessageA(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
  DestroyWindow(button);
}

TEST_F(ClassicLook, RestOfTheManifestStillApplies) {
  /* Only the visual styles are left out: text stays UTF-8. */
  EXPECT_EQ(65001u, GetACP());
}
