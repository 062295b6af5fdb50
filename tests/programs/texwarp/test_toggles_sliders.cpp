/* The four toggles and the two sliders driven as a user drives them: each
 * step's status line and flags, in one sequence from the start state. */
#include "texwarp_test_fixture.h"

using namespace texwarp_test;

TEST_F(TexwarpTest, TogglesAndSlidersSetFlagsValuesAndStatus) {
  /* From the start state: "Linear" on, flags 1 0 0 0. */
  if (!texwarp.linearOn) click(toggle("Linear"));
  ASSERT_EQ(1, texwarp.linearOn);
  ASSERT_EQ(0, texwarp.bilinearOn + texwarp.ewaOn + texwarp.openglOn);

  struct Step {
    const char *toggle; /* clicked, or null for a slider drag */
    int slider;         /* 0 value1, 1 value2 */
    double value;       /* where the drag ends */
    const char *status; /* the label afterwards; value1 and value2 from the drags */
    int opengl;         /* openglOn afterwards */
  };
  const Step steps[] = {
      /* "Linear" goes off (0), "EWA" on (1): both flags invert. */
      {"EWA", 0, 0, "flags:001 value1: 0.00  value2: 0.00", 0},
      {"Linear", 0, 0, "flags:100 value1: 0.00  value2: 0.00", 0},
      /* The toggle already on is reported on again: its flag drops to 0. */
      {"Linear", 0, 0, "flags:000 value1: 0.00  value2: 0.00", 0},
      {"Linear", 0, 0, "flags:100 value1: 0.00  value2: 0.00", 0},
      /* "OpenGL" is not among the shown flags. */
      {"OpenGL", 0, 0, "flags:000 value1: 0.00  value2: 0.00", 1},
      {"Bilinear", 0, 0, "flags:010 value1: 0.00  value2: 0.00", 0},
      {nullptr, 0, 0.25, "flags:010 value1: 0.25  value2: 0.00", 0},
      {nullptr, 1, 0.5, "flags:010 value1: 0.25  value2: 0.50", 0},
      {"Linear", 0, 0, "flags:100 value1: 0.25  value2: 0.50", 0},
      {nullptr, 0, 1.0, "flags:100 value1: 1.00  value2: 0.50", 0},
      {nullptr, 1, 0.0, "flags:100 value1: 1.00  value2: 0.00", 0},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.toggle ? step.toggle : (step.slider == 0 ? "slider 1" : "slider 2"));
    if (step.toggle) {
      click(toggle(step.toggle));
    } else {
      ZamElement *s = slider(step.slider);
      const int from = slider_x_for(s, step.slider == 0 ? texwarp.value1 : texwarp.value2);
      drag(s, from, slider_x_for(s, step.value));
      EXPECT_NEAR(step.value, step.slider == 0 ? texwarp.value1 : texwarp.value2, 0.005);
      EXPECT_DOUBLE_EQ(ZamGetFloat(s, "VALUE"), static_cast<float>(step.slider == 0 ? texwarp.value1 : texwarp.value2));
    }
    EXPECT_EQ(step.status, status_text());
    EXPECT_EQ(step.opengl, texwarp.openglOn);
  }
}

/* Every change redraws both canvases before its callback returns. */
TEST_F(TexwarpTest, EveryChangeRepaintsBothCanvases) {
  /* A magenta frame shown in each canvas first: the drag must replace it. */
  for (ZamElement *canvas : {texwarp.leftCanvas, texwarp.rightCanvas}) {
    ZamGLMakeCurrent(canvas);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ZamGLSwapBuffers(canvas);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(read_canvas(canvas).is(5, 5, 255, 0, 255));
  }
  ZamElement *s = slider(0);
  drag(s, slider_x_for(s, 0.0), slider_x_for(s, 0.5));
  for (ZamElement *canvas : {texwarp.leftCanvas, texwarp.rightCanvas})
    EXPECT_TRUE(read_canvas(canvas).black(5, 5)) << "the canvas was drawn again";
}

/* A press without a drag moves the slider's handle but not value1 (only
 * "MOUSEMOVE_CB" is the program's). */
TEST_F(TexwarpTest, SliderClickWithoutDragLeavesTheValue) {
  ZamElement *s = slider(0);
  const std::string before = status_text();
  HWND window = window_of_element(s);
  const int x = slider_x_for(s, 0.8);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 5));
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
  ZamFlush();
  EXPECT_NEAR(0.8, ZamGetFloat(s, "VALUE"), 0.01);
  EXPECT_EQ(0.0, texwarp.value1);
  EXPECT_EQ(before, status_text());
}
