// Flag words, line breaks and blanks: the small text readings shared by the
// core, the drivers and layout.
#include "text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// ---- Flags: every reading of one value in one row ---------------------------

struct FlagCase {
  const char *value;
  int flag;        // text_flag: any case, YES/ON and NO/OFF
  int flag_exact;  // text_flag_exact: upper case only
  int yes;         // text_is_yes: exactly "YES"
  int no;          // text_is_no: exactly "NO"
  int yes_nocase;  // text_is_yes_nocase: "YES" any case
  int on_nocase;   // text_is_on_nocase: "ON" any case
};

std::string shown(const char *value) { return value ? "\"" + std::string(value) + "\"" : "null"; }

class FlagReadings : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagReadings, EachReadingKeepsItsCaseRule) {
  const FlagCase &c = GetParam();
  EXPECT_EQ(text_flag(c.value), c.flag) << shown(c.value);
  EXPECT_EQ(text_flag_exact(c.value), c.flag_exact) << shown(c.value);
  EXPECT_EQ(text_is_yes(c.value), c.yes) << shown(c.value);
  EXPECT_EQ(text_is_no(c.value), c.no) << shown(c.value);
  EXPECT_EQ(text_is_yes_nocase(c.value), c.yes_nocase) << shown(c.value);
  EXPECT_EQ(text_is_on_nocase(c.value), c.on_nocase) << shown(c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlagReadings,
    ::testing::Values(
        //       value      flag exact yes no yes~ on~
        FlagCase{"YES", 1, 1, 1, 0, 1, 0}, FlagCase{"yes", 1, -1, 0, 0, 1, 0}, FlagCase{"yEs", 1, -1, 0, 0, 1, 0},
        FlagCase{"ON", 1, 1, 0, 0, 0, 1}, FlagCase{"on", 1, -1, 0, 0, 0, 1}, FlagCase{"oN", 1, -1, 0, 0, 0, 1},
        FlagCase{"NO", 0, 0, 0, 1, 0, 0}, FlagCase{"no", 0, -1, 0, 0, 0, 0}, FlagCase{"nO", 0, -1, 0, 0, 0, 0},
        FlagCase{"OFF", 0, 0, 0, 0, 0, 0}, FlagCase{"off", 0, -1, 0, 0, 0, 0}, FlagCase{"Off", 0, -1, 0, 0, 0, 0},
        // Not flag words: near misses, other words, nothing.
        FlagCase{nullptr, -1, -1, 0, 0, 0, 0}, FlagCase{"", -1, -1, 0, 0, 0, 0}, FlagCase{"Y", -1, -1, 0, 0, 0, 0},
        FlagCase{"YESS", -1, -1, 0, 0, 0, 0}, FlagCase{"YES ", -1, -1, 0, 0, 0, 0}, FlagCase{" NO", -1, -1, 0, 0, 0, 0},
        FlagCase{"OF", -1, -1, 0, 0, 0, 0}, FlagCase{"ONE", -1, -1, 0, 0, 0, 0}, FlagCase{"TRUE", -1, -1, 0, 0, 0, 0},
        FlagCase{"1", -1, -1, 0, 0, 0, 0}, FlagCase{"NOTDEF", -1, -1, 0, 0, 0, 0}));

// ---- Line breaks -------------------------------------------------------------

struct LineBreakCase {
  const char *text;
  const char *with_crlf;   // text_with_crlf(text)
  const char *without_cr;  // text_remove_cr on a copy of text
};

class LineBreaks : public ::testing::TestWithParam<LineBreakCase> {};

TEST_P(LineBreaks, ConvertBothWays) {
  const LineBreakCase &c = GetParam();
  std::string label = c.text ? c.text : "(null)";
  EXPECT_EQ(text_with_crlf(c.text), c.with_crlf) << label;
  if (!c.text) {
    text_remove_cr(nullptr);  // nothing to do, nothing touched
    return;
  }
  std::string copy(c.text);
  text_remove_cr(&copy[0]);
  EXPECT_STREQ(copy.c_str(), c.without_cr) << label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineBreaks,
    ::testing::Values(LineBreakCase{nullptr, "", nullptr}, LineBreakCase{"", "", ""},
                      LineBreakCase{"plain", "plain", "plain"}, LineBreakCase{"\n", "\r\n", "\n"},
                      LineBreakCase{"a\nb\n", "a\r\nb\r\n", "a\nb\n"}, LineBreakCase{"\n\n", "\r\n\r\n", "\n\n"},
                      // Breaks already written "\r\n" are kept as they are.
                      LineBreakCase{"a\r\nb", "a\r\nb", "a\nb"}, LineBreakCase{"\r\n\n", "\r\n\r\n", "\n\n"},
                      // A lone "\r" is left alone one way and dropped the other.
                      LineBreakCase{"a\rb\r", "a\rb\r", "ab"}, LineBreakCase{"\r\r\n", "\r\r\n", "\n"}));

TEST(LineBreaks, RemovingCarriageReturnsUndoesTheConversion) {
  const char *texts[] = {"one\ntwo", "\nstart", "end\n", "\n\n\nthree"};
  for (const char *text : texts) {
    std::string converted = text_with_crlf(text);
    text_remove_cr(&converted[0]);
    EXPECT_STREQ(converted.c_str(), text);
  }
}

// ---- Blanks --------------------------------------------------------------------

struct BlankCase {
  int c;
  int blank;
};

class Blanks : public ::testing::TestWithParam<BlankCase> {};

TEST_P(Blanks, OnlyTheSixSpaceCharacters) {
  EXPECT_EQ(text_is_blank(GetParam().c), GetParam().blank) << "character " << GetParam().c;
}

INSTANTIATE_TEST_SUITE_P(Table, Blanks,
                         ::testing::Values(BlankCase{' ', 1}, BlankCase{'\t', 1}, BlankCase{'\n', 1},
                                           BlankCase{'\v', 1}, BlankCase{'\f', 1}, BlankCase{'\r', 1},
                                           BlankCase{'\0', 0}, BlankCase{'a', 0}, BlankCase{'_', 0}, BlankCase{EOF, 0},
                                           BlankCase{0x85, 0}, BlankCase{0xA0, 0}, BlankCase{' ' + 256, 0}));

}  // namespace
