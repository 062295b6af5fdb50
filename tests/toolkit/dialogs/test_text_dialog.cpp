/* ZamGetTextSized and ZamGetText answered with real keys and mouse input:
 * the edited text comes back only when confirmed and only when it fits,
 * never past the buffer. */
#include "dialogs_test_fixture.h"

namespace {

class TextDialogTest : public DialogTest {};

typedef std::function<bool(void)> Step;

const size_t guard_size = 16;

struct TextCase {
  const char *what;
  const char *language;
  size_t size; /* 0: ZamGetText with a buffer of ZAM_GETTEXT_MAX bytes */
  std::vector<Step> user;
  int result;
  std::string text; /* the buffer's text afterwards */
  const char *confirm, *cancel;
};

/* Typed at the end of "hello": the multiline takes Enter as a line break;
 * Escape and the cancel button leave the buffer alone; an edited text that
 * does not fit is refused with -4, the buffer untouched. */
TEST_F(TextDialogTest, EditedTextComesBackWhenItFits) {
  const Step to_end = input(control_key(VK_END));
  const TextCase cases[] = {
      {"typed lines, confirmed with the button",
       "ENGLISH",
       0,
       {to_end, input(typing("ab")), input(key_press(VK_RETURN)), input(typing("c")),
        click_named("ZamGetTextOkButton")},
       1,
       "helloab\nc",
       "OK",
       "Cancel"},
      {"an overlong text is refused",
       "PORTUGUESE",
       8,
       {to_end, input(typing("world")), click_named("ZamGetTextOkButton")},
       -4,
       "hello",
       "Confirma",
       "Cancela"},
      {"a text that just fits",
       "PORTUGUESE",
       11,
       {to_end, input(typing("world")), click_named("ZamGetTextOkButton")},
       1,
       "helloworld",
       "Confirma",
       "Cancela"},
      {"Escape cancels",
       "ENGLISH",
       32,
       {to_end, input(typing("x")), input(key_press(VK_ESCAPE))},
       -1,
       "hello",
       "OK",
       "Cancel"},
      {"an unterminated buffer is read up to its size",
       "ENGLISH",
       5,
       {click_named("ZamGetTextCancelButton")},
       -1,
       "hello",
       "OK",
       "Cancel"},
  };
  for (const TextCase &c : cases) {
    SCOPED_TRACE(c.what);
    ZamSetLanguage(c.language);
    const size_t size = c.size ? c.size : ZAM_GETTEXT_MAX;
    std::vector<char> buffer(size + guard_size, '#');
    std::memcpy(buffer.data(), "hello", size > 5 ? 6 : 5);
    std::string title, confirm, cancel, shown, typed;
    FrameStyle frame = {false, true, true};
    ZamElement *field = nullptr;
    std::vector<Step> steps = {until_in_front("ZamGetTextOkButton"), note([&] {
                                 ZamElement *ok = ZamGetHandle("ZamGetTextOkButton");
                                 title = text_of(ZamDialogOf(ok));
                                 frame = frame_style(hwnd(ZamDialogOf(ok)));
                                 confirm = text_of(ok);
                                 cancel = text_of(ZamGetHandle("ZamGetTextCancelButton"));
                                 field = ZamNextChild(ZamNextChild(ZamDialogOf(ok), nullptr), nullptr);
                                 shown = attribute(field, "VALUE");
                               })};
    for (size_t i = 0; i < c.user.size(); ++i) {
      /* Before the last step (which ends the dialog), the typing has
       * arrived: the field shows more than "hello". */
      if (i > 0 && i + 1 == c.user.size())
        steps.push_back([&] {
          typed = attribute(field, "VALUE");
          return typed.size() > 5;
        });
      steps.push_back(c.user[i]);
    }
    UserScript script(steps);
    const int result = c.size ? ZamGetTextSized("Notes", buffer.data(), c.size) : ZamGetText("Notes", buffer.data());
    EXPECT_EQ(c.result, result);
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(script.gave_up);
    EXPECT_EQ("hello", shown);
    EXPECT_EQ(c.text, std::string(buffer.data(), strnlen(buffer.data(), size)));
    EXPECT_EQ(std::string(guard_size, '#'), std::string(buffer.data() + size, guard_size));
    EXPECT_EQ("Notes", title);
    EXPECT_TRUE((FrameStyle{true, false, false}) == frame) << "resizable, no boxes";
    EXPECT_EQ(c.confirm, confirm);
    EXPECT_EQ(c.cancel, cancel);
    EXPECT_EQ(nullptr, ZamGetHandle("ZamGetTextOkButton"));
    EXPECT_EQ(nullptr, ZamGetHandle("ZamGetTextCancelButton"));
  }
}

/* A buffer that is not there, or of no size, shows nothing. */
TEST_F(TextDialogTest, NoBufferShowsNothing) {
  char buffer[4] = {'a', 'b', 'c', '\0'};
  EXPECT_EQ(-3, ZamGetTextSized("t", nullptr, 10));
  EXPECT_EQ(-3, ZamGetTextSized("t", buffer, 0));
  EXPECT_EQ(nullptr, ZamGetHandle("ZamGetTextOkButton"));
}

}  // namespace
