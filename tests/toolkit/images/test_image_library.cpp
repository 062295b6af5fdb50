/* ZamImageLibOpen and ZamImageLibClose: building, registering and
 * destroying the pictures, opened twice, closed without open, and next to
 * elements of the program's own under the same names. */
#include <vector>

#include "images_fixture.h"

namespace {

const char *const sample_names[] = {"ZAM_IMGBUT_TEXT", "ZAM_IMGBUT_OPEN",    "ZAM_IMGBUT_VIDEO",
                                    "ZAM_IMGSML_UP",   "ZAM_IMGLBL_TEXWARP", "ZAM_IMGLBL_QV"};

int registered_names() {
  char *names[128];
  return ZamGetAllNames(names, 128);
}

TEST_F(ImagesTest, CloseDestroysEveryPictureAndItsName) {
  ZamImageLibOpen();
  ASSERT_EQ(59, registered_names());
  ZamImageLibClose();
  EXPECT_EQ(0, registered_names());
  EXPECT_EQ(nullptr, ZamGetHandle("ZAM_IMGBUT_OPEN"));
  for (const char *name : sample_names) EXPECT_EQ(nullptr, ZamGetHandle(name)) << name;
  /* What Close missed would be reported as a leak by the sanitizer. */
}

TEST_F(ImagesTest, OpenTwiceKeepsTheFirstPictures) {
  ZamImageLibOpen();
  std::vector<ZamElement *> first;
  for (const char *name : sample_names) first.push_back(ZamGetHandle(name));
  ZamImageLibOpen();
  EXPECT_EQ(59, registered_names());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], ZamGetHandle(sample_names[i])) << sample_names[i];
  /* One close destroys them all: no second set was made. */
  ZamImageLibClose();
  EXPECT_EQ(0, registered_names());
}

TEST_F(ImagesTest, CloseWithoutOpenAndCloseTwiceDoNothing) {
  ZamElement *own = ZamLabel("kept");
  ZamSetHandle("my_label", own);
  ZamImageLibClose();
  EXPECT_EQ(own, ZamGetHandle("my_label"));
  ZamImageLibOpen();
  ZamImageLibClose();
  ZamImageLibClose();
  EXPECT_EQ(1, registered_names());
  EXPECT_EQ(own, ZamGetHandle("my_label"));
  ZamDestroy(own);
}

TEST_F(ImagesTest, OpenCloseOpenBuildsAFreshSet) {
  ZamImageLibOpen();
  ZamImageLibClose();
  ZamImageLibOpen();
  EXPECT_EQ(59, registered_names());
  ZamElement *open = ZamGetHandle("ZAM_IMGBUT_OPEN");
  ASSERT_NE(nullptr, open);
  EXPECT_EQ(20, ZamGetInt(open, "WIDTH"));
}

/* The program took a stock name over for an element of its own: closing
 * leaves that element alone (it is not a stock picture). */
TEST_F(ImagesTest, CloseLeavesAProgramsElementUnderAStockName) {
  ZamImageLibOpen();
  ZamElement *stock = ZamGetHandle("ZAM_IMGBUT_OPEN");
  ASSERT_NE(nullptr, stock);
  static const unsigned char pixel[1] = {0};
  ZamElement *own = ZamImage(1, 1, pixel);
  ZamSetHandle("ZAM_IMGBUT_OPEN", own);
  ZamImageLibClose();
  EXPECT_EQ(own, ZamGetHandle("ZAM_IMGBUT_OPEN"));
  EXPECT_EQ(1, ZamGetInt(own, "WIDTH"));
  EXPECT_EQ(1, registered_names());
  ZamDestroy(own);
  /* The stock picture lost its name to the program's element, so the
   * library cannot find it any more: it is the program's to destroy. */
  ZamDestroy(stock);
}

/* A name the program registered before opening: the library's picture
 * takes the name, and the program's element lives on. */
TEST_F(ImagesTest, OpenTakesOverANameTheProgramUsed) {
  ZamElement *own = ZamLabel("mine");
  ZamSetHandle("ZAM_IMGBUT_SAVE", own);
  ZamImageLibOpen();
  ZamElement *stock = ZamGetHandle("ZAM_IMGBUT_SAVE");
  ASSERT_NE(nullptr, stock);
  EXPECT_NE(own, stock);
  EXPECT_STREQ("image", ZamGetClassName(stock));
  ZamImageLibClose();
  EXPECT_EQ(nullptr, ZamGetHandle("ZAM_IMGBUT_SAVE"));
  EXPECT_STREQ("mine", ZamGetAttribute(own, "TITLE"));
  ZamDestroy(own);
}

/* A picture the program destroyed itself: Close skips its freed name. */
TEST_F(ImagesTest, ClosesAfterTheProgramDestroyedAPicture) {
  ZamImageLibOpen();
  ZamDestroy(ZamGetHandle("ZAM_IMGBUT_CUT"));
  EXPECT_EQ(nullptr, ZamGetHandle("ZAM_IMGBUT_CUT"));
  ZamImageLibClose();
  EXPECT_EQ(0, registered_names());
}

/* Without the toolkit open, nothing can be registered: the library builds
 * nothing that would be left behind (the sanitizer reports leaks). */
TEST(ImageLibraryClosedToolkit, OpenAndCloseBeforeZamOpenLeaveNothing) {
  ZamImageLibOpen();
  ZamImageLibClose();
  ASSERT_EQ(0, ZamOpen());
  EXPECT_EQ(0, registered_names());
  ZamClose();
}

}  // namespace
