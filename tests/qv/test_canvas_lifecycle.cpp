/* Creating, activating and destroying canvases: defaults reach the driver,
 * one canvas is active at a time, and destroyed or refused canvases leave no
 * active canvas behind. */
#include <cstdio>
#include <cstdlib>

#include "qv_fixture.h"

TEST_F(QvTest, CreationHandsEveryDefaultToTheDriverAndLeavesTheCanvasInactive) {
  clear_log();
  // The default surface is named s on driver A, and the expected log shows the driver activated
  // only to receive each default and then deactivated again, so no canvas stays active after
  // creation.
  QvCanvas *canvas = make();
  ASSERT_NE(nullptr, canvas);
  EXPECT_EQ(nullptr, qvActiveCanvas());
  EXPECT_EQ(lines({"A activate s", "A background ffffff", "A foreground 000000", "A back_opacity 1", "A write_mode 0",
                   "A line_style 0", "A line_width 1", "A line_cap 0", "A line_join 0", "A hatch 0",
                   "A interior_style 0", "A font 0 0 12", "A text_alignment 9", "A text_orientation 0",
                   "A marker_type 1", "A marker_size 10", "A deactivate s"}),
            log());
  // Passing -1 to a setter only reads the current value, so these checks see the defaults without
  // changing them: black foreground, white background, line width 1.
  ASSERT_EQ(0, qvActivate(canvas));
  EXPECT_EQ(0, qvForeground(-1));
  EXPECT_EQ(0xFFFFFF, qvBackground(-1));
  EXPECT_EQ(1, qvBackOpacity(-1));
  EXPECT_EQ(0, qvWriteMode(-1));
  EXPECT_EQ(0, qvLineStyle(-1));
  EXPECT_EQ(1, qvLineWidth(-1));
  EXPECT_EQ(0, qvInteriorStyle(-1));
}

TEST_F(QvTest, CreationDuringAnActiveCanvasGivesTheDriverItsCanvasBack) {
  TestSurface first;
  first.name = "first";
  QvCanvas *canvas = active('A', first);
  TestSurface second;
  second.name = "second";
  make('A', second);
  // Making the second canvas borrows driver A from the active one; the last two log entries show
  // the new canvas deactivated and the first one activated again, so the caller's active canvas
  // survives.
  EXPECT_EQ("A deactivate second", log()[log().size() - 2]);
  EXPECT_EQ("A activate first", log().back());
  EXPECT_EQ(canvas, qvActiveCanvas());
}

TEST_F(QvTest, CreationFailsWithoutADriverCanvasOrContext) {
  TestSurface refused;
  refused.refuse_creation = true;
  clear_log();
  EXPECT_EQ(nullptr, make('A', refused));
  EXPECT_EQ(nullptr, qvCreateCanvas(recording_context('A'), nullptr));
  EXPECT_EQ(nullptr, qvCreateCanvas(nullptr, &refused));
  // Not one entry is logged: a refused driver canvas, a null surface or a null context fails
  // before any default or activation reaches the driver.
  EXPECT_TRUE(log().empty());
}

TEST_F(QvTest, SizeComesFromTheContextAndEachOutputIsOptional) {
  TestSurface surface;
  surface.width = 40;
  surface.height = 20;
  active('A', surface);
  int width = 0, height = 0;
  double width_mm = 0, height_mm = 0;
  qvGetCanvasSize(&width, &height, &width_mm, &height_mm);
  EXPECT_EQ(40, width);
  EXPECT_EQ(20, height);
  // The recording context reports a quarter millimetre per pixel, so 40 x 20 pixels give 10 x 5
  // mm.
  EXPECT_DOUBLE_EQ(10.0, width_mm);
  EXPECT_DOUBLE_EQ(5.0, height_mm);
  // Height gets a value no call would produce, so its surviving -7 proves that a null output is
  // skipped while the other outputs are still written.
  height = -7;
  qvGetCanvasSize(&width, nullptr, nullptr, nullptr);
  EXPECT_EQ(-7, height);
}

TEST_F(QvTest, ActivatingAnotherCanvasDeactivatesTheFirst) {
  TestSurface one, two;
  one.name = "one";
  two.name = "two";
  QvCanvas *a = make('A', one);
  QvCanvas *b = make('B', two);
  clear_log();
  ASSERT_EQ(0, qvActivate(a));
  ASSERT_EQ(0, qvActivate(b));
  // The old canvas on driver A is deactivated before driver B activates the new one.
  EXPECT_EQ(lines({"A activate one", "A deactivate one", "B activate two"}), log());
  EXPECT_EQ(b, qvActiveCanvas());
}

TEST_F(QvTest, ActivatingTheActiveCanvasAgainUpdatesIt) {
  QvCanvas *canvas = active();
  // Activating the canvas that is already active neither deactivates nor reactivates it; it only
  // calls the driver's update, as the lone log entry shows.
  EXPECT_EQ(0, qvActivate(canvas));
  EXPECT_EQ(lines({"A update s"}), log());

  TestSurface plain;
  plain.with_update = false;
  QvCanvas *other = active('A', plain);
  // Without an update function the repeat activation still answers 0, logs nothing and keeps the
  // canvas active.
  EXPECT_EQ(0, qvActivate(other));
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(other, qvActiveCanvas());
}

TEST_F(QvTest, ActivatingNullOrARefusingCanvasLeavesNoneActive) {
  active();
  // A null canvas answers -1 but still deactivates the current canvas, so nothing is active
  // afterwards.
  EXPECT_EQ(-1, qvActivate(nullptr));
  EXPECT_EQ(nullptr, qvActiveCanvas());
  EXPECT_EQ(lines({"A deactivate s"}), log());

  TestSurface refusing;
  refusing.refuse_activation = true;
  QvCanvas *canvas = make('A', refusing);
  active();
  // The refused activation does not fall back to the canvas that was active before it: none is
  // active.
  EXPECT_EQ(-1, qvActivate(canvas));
  EXPECT_EQ(nullptr, qvActiveCanvas());
}

TEST_F(QvTest, DestroyingTheActiveCanvasLeavesNoneActiveAndDrawingDoesNothing) {
  QvCanvas *canvas = active();
  qvKillCanvas(canvas);
  canvases.clear();
  // Killing the active canvas logs only kill_canvas, with no deactivate before it.
  EXPECT_EQ(lines({"A kill_canvas s"}), log());
  EXPECT_EQ(nullptr, qvActiveCanvas());

  clear_log();
  // With no active canvas every drawing call is ignored, setters answer -1 and lookups answer
  // null, and none of them reaches the driver.
  qvLine(0, 0, 5, 5);
  qvBox(0, 5, 0, 5);
  qvClear();
  EXPECT_EQ(-1, qvForeground(0xFF));
  EXPECT_EQ(nullptr, qvCreateImage(4, 4));
  EXPECT_EQ(nullptr, qvGetAttribute("NAME"));
  EXPECT_TRUE(log().empty());
}

TEST_F(QvTest, DestroyedHandlesAreRefused) {
  QvCanvas *canvas = make();
  qvKillCanvas(canvas);
  canvases.clear();
  clear_log();
  // A destroyed handle is recognised: activation answers -1, and killing it again or killing null
  // reaches no driver.
  EXPECT_EQ(-1, qvActivate(canvas));
  qvKillCanvas(canvas);
  qvKillCanvas(nullptr);
  EXPECT_TRUE(log().empty());
  EXPECT_EQ(nullptr, qvActiveCanvas());
}

TEST_F(QvTest, ForegroundQueryChangesNothingAndTheSameColourReachesTheDriverOnce) {
  active();
  // A setter answers the previous value: 0 for the default black, then 0x102030 when the same
  // colour is set again, and that repeat is not sent to the driver.
  EXPECT_EQ(0, qvForeground(0x102030));
  EXPECT_EQ(0x102030, qvForeground(0x102030));
  EXPECT_EQ(0x102030, qvForeground(-1));
  // The background setter likewise returns the old white, 0xFFFFFF.
  EXPECT_EQ(0xFFFFFF, qvBackground(0x405060));
  EXPECT_EQ(0x405060, qvBackground(-1));
  EXPECT_EQ(lines({"A foreground 102030", "A background 405060"}), log());
}

TEST_F(QvTest, DriverAttributesOfTheActiveCanvas) {
  TestSurface surface;
  surface.name = "named";
  active('A', surface);
  // Names are matched exactly: a lowercase name, WRITEONLY, an unknown name and a null name all
  // give null here.
  EXPECT_STREQ("named", qvGetAttribute("NAME"));
  EXPECT_EQ(nullptr, qvGetAttribute("WRITEONLY"));
  EXPECT_EQ(nullptr, qvGetAttribute("name"));
  EXPECT_EQ(nullptr, qvGetAttribute("UNKNOWN"));
  EXPECT_EQ(nullptr, qvGetAttribute(nullptr));
}

/* Sets or (value null) removes an environment variable on both builds. */
static void set_environment(const char *name, const char *value) {
#ifdef _WIN32
  // _putenv_s with an empty value removes the variable, matching unsetenv on the other build.
  _putenv_s(name, value ? value : "");
#else
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
#endif
}

/* Before the banner test: once printed, the banner never comes again. */
TEST_F(QvTest, NoBannerUnlessQuietIsExactlyNo) {
  // None of these is exactly NO: the unset variable, the lowercase word, another word and a
  // trailing space must each keep the banner off.
  const char *values[] = {nullptr, "no", "YES", "NO "};
  for (const char *value : values) {
    set_environment("QV_QUIET", value);
    testing::internal::CaptureStdout();
    make();
    EXPECT_EQ("", testing::internal::GetCapturedStdout()) << (value ? value : "(unset)");
  }
  // Removing the variable keeps later tests from inheriting it.
  set_environment("QV_QUIET", nullptr);
}

TEST_F(QvTest, VersionBannerIsPrintedOnceWhenAskedFor) {
  set_environment("QV_QUIET", "NO");
  testing::internal::CaptureStdout();
  // Two canvases are made, yet the captured output must hold the banner only once.
  make();
  make();
  std::string printed = testing::internal::GetCapturedStdout();
  set_environment("QV_QUIET", nullptr);
  EXPECT_EQ("Qv 1.0 - the Zam toolkit's drawing library\n", printed);
}
