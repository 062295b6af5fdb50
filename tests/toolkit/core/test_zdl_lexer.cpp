// The ZDL tokeniser: tokens, texts, keywords, line numbers and messages.
#include "zdl_lexer.h"

#include "element.h"
#include "zam.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Each test writes a ZDL text to a fixture file, opens it with zdl_open and walks it with
// zdl_token, zdl_text, zdl_line and zdl_next, checking token kinds, texts, line numbers and the
// formatted error messages. The fixture opens the toolkit before each test and, after it, closes
// the lexer, deletes the file and closes the toolkit, so each test starts with its own file and
// lexer. One table-driven suite covers how text splits into tokens, and another maps keyword
// spellings to the type-name strings. Single tests cover registered classes, length limits, match
// and accept, error reports, and setting one file aside while another is read.
const char kFile[] = "zdl_lexer_fixture.zdl";

// The file is written in binary mode so that newlines and bytes such as Ctrl-Z reach the lexer
// unchanged. ASSERT_TRUE in a void helper only returns from the helper, so after a failed fopen
// the test goes on and fails later at zdl_open.
void write_file(const std::string &content) {
  FILE *f = std::fopen(kFile, "wb");
  ASSERT_TRUE(f);
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
}

class ZdlLexer : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no lexer call runs without the
  // toolkit open.
  void SetUp() override { ASSERT_EQ(ZamOpen(), 0); }
  // The lexer is closed before its file is deleted and before ZamClose runs.
  void TearDown() override {
    zdl_close();
    std::remove(kFile);
    ZamClose();
  }
  // The result is zdl_open's, which already covers reading the first token: MissingBracket shows
  // an unclosed list at the start reported here rather than by zdl_next.
  int open(const std::string &content) {
    write_file(content);
    return zdl_open(kFile);
  }
};

// One expected token. A null text skips the text check, which suits punctuation. A line of 0 skips
// the line check, and 0 is free for this because the expected lines start at 1.
struct Tok {
  int token;
  const char *text;  // null: not checked
  int line;          // 0: not checked
};

// A named row of the token table; the name is also the gtest parameter name, so every name must be
// unique and a valid identifier.
struct TokenCase {
  const char *name;
  std::string content;
  std::vector<Tok> tokens;  // ZDL_END is checked after them
};

// gtest finds this overload by argument-dependent lookup in this namespace, so failure output
// shows only the case name and not the raw bytes of the struct.
void PrintTo(const TokenCase &c, std::ostream *os) { *os << c.name; }

class ZdlTokens : public ZdlLexer, public ::testing::WithParamInterface<TokenCase> {};

// For each expected token, the test checks the kind, that zdl_is agrees with it, and the optional
// text and line, then advances. Each zdl_next must return 0, including the one that reaches the
// end. Once at ZDL_END, a further zdl_next returns 0 and stays there.
TEST_P(ZdlTokens, Sequence) {
  const TokenCase &c = GetParam();
  ASSERT_EQ(open(c.content), 0) << zdl_message();
  for (size_t i = 0; i < c.tokens.size(); ++i) {
    const Tok &t = c.tokens[i];
    EXPECT_EQ(zdl_token(), t.token) << "token " << i;
    EXPECT_TRUE(zdl_is(t.token)) << "token " << i;
    if (t.text) {
      EXPECT_EQ(std::string(zdl_text()), std::string(t.text)) << "token " << i;
    }
    if (t.line) {
      EXPECT_EQ(zdl_line(), t.line) << "token " << i;
    }
    ASSERT_EQ(zdl_next(), 0) << "token " << i << ": " << zdl_message();
  }
  EXPECT_EQ(zdl_token(), ZDL_END);
  // The end stays the end.
  EXPECT_EQ(zdl_next(), 0);
  EXPECT_EQ(zdl_token(), ZDL_END);
}

// Words end only at blanks and at ( ) , = [ ]. Quote and comment signs inside a word stay part of
// it, so "a#b" is one word, while # after a blank starts a comment. Numbers come back as
// identifiers. A string's or list's line is the line where it ends: "a\nb" reports 2. Inside
// brackets, only double quotes protect ]: in "[A='x]' ]" the list ends at the first ], and the
// next quote opens a string that runs to the end of the file. Ctrl-Z ends the file only between
// words. Byte 0x0e comes back as token 14 with an empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, ZdlTokens,
    ::testing::Values(
        TokenCase{"Punctuation",
                  "( ) , = ]",
                  {{ZDL_LPAREN, nullptr, 1},
                   {ZDL_RPAREN, nullptr, 1},
                   {ZDL_COMMA, nullptr, 1},
                   {ZDL_EQUALS, nullptr, 1},
                   {ZDL_RBRACKET, nullptr, 1}}},
        TokenCase{"WordsEndAtDelimiters",
                  "a=b[c](d),e]f",
                  {{ZDL_IDENTIFIER, "a", 1},
                   {ZDL_EQUALS, nullptr, 1},
                   {ZDL_IDENTIFIER, "b", 1},
                   {ZDL_ATTRIBUTES, "c", 1},
                   {ZDL_LPAREN, nullptr, 1},
                   {ZDL_IDENTIFIER, "d", 1},
                   {ZDL_RPAREN, nullptr, 1},
                   {ZDL_COMMA, nullptr, 1},
                   {ZDL_IDENTIFIER, "e", 1},
                   {ZDL_RBRACKET, nullptr, 1},
                   {ZDL_IDENTIFIER, "f", 1}}},
        TokenCase{"WordsKeepQuotesAndCommentSigns",
                  "it's a#b 50%",
                  {{ZDL_IDENTIFIER, "it's", 1}, {ZDL_IDENTIFIER, "a#b", 1}, {ZDL_IDENTIFIER, "50%", 1}}},
        TokenCase{"Strings",
                  "\"a b, c\" 'd=e' \"it's\" ''",
                  {{ZDL_STRING, "a b, c", 1}, {ZDL_STRING, "d=e", 1}, {ZDL_STRING, "it's", 1}, {ZDL_STRING, "", 1}}},
        TokenCase{"EscapedNewlineAndQuote",
                  "\"one\\ntwo\" \"say \\\"hi\\\"\" 'a\\'b'",
                  {{ZDL_STRING, "one\ntwo", 1}, {ZDL_STRING, "say \"hi\"", 1}, {ZDL_STRING, "a'b", 1}}},
        TokenCase{"EscapedDelimiterInWord", "a\\(b\\ c d", {{ZDL_IDENTIFIER, "a(b c", 1}, {ZDL_IDENTIFIER, "d", 1}}},
        TokenCase{"StringRunsToEndOfFile", "x \"abc", {{ZDL_IDENTIFIER, "x", 1}, {ZDL_STRING, "abc", 1}}},
        TokenCase{"MultiLineString", "\"a\nb\" c", {{ZDL_STRING, "a\nb", 2}, {ZDL_IDENTIFIER, "c", 2}}},
        TokenCase{"AttributeListKeepsQuotedBracket",
                  "[TITLE=\"a]b\", X=1] (",
                  {{ZDL_ATTRIBUTES, "TITLE=\"a]b\", X=1", 1}, {ZDL_LPAREN, nullptr, 1}}},
        TokenCase{"AttributeListEscapedBracket", "[A=x\\]y]", {{ZDL_ATTRIBUTES, "A=x]y", 1}}},
        TokenCase{
            "AttributeListSingleQuotesDoNotCount", "[A='x]' ]", {{ZDL_ATTRIBUTES, "A='x", 1}, {ZDL_STRING, " ]", 1}}},
        TokenCase{
            "AttributeListOverLines", "[A=1,\nB=2]\nx", {{ZDL_ATTRIBUTES, "A=1,\nB=2", 2}, {ZDL_IDENTIFIER, "x", 3}}},
        TokenCase{"CommentsAndLines",
                  "# first\n% second\n\n  word # trailing\nnext",
                  {{ZDL_IDENTIFIER, "word", 4}, {ZDL_IDENTIFIER, "next", 5}}},
        TokenCase{"PercentCommentFirstLine", "% comment\nhbox", {{ZDL_KEYWORD, "hbox", 2}}},
        TokenCase{
            "WordBeforeNewlineKeepsItsLine", "abc\n\n\ndef", {{ZDL_IDENTIFIER, "abc", 1}, {ZDL_IDENTIFIER, "def", 4}}},
        TokenCase{"AllBlanks", "\t\v\f\r \na", {{ZDL_IDENTIFIER, "a", 2}}},
        TokenCase{"CtrlZEndsTheFile", "a \x1a b", {{ZDL_IDENTIFIER, "a", 1}}},
        TokenCase{"CtrlZInsideAWord",
                  "a\x1a"
                  "b",
                  {{ZDL_IDENTIFIER,
                    "a\x1a"
                    "b",
                    1}}},
        TokenCase{"ControlCharacterIsItsOwnCode",
                  "a \x0e b",
                  {{ZDL_IDENTIFIER, "a", 1}, {14, "", 1}, {ZDL_IDENTIFIER, "b", 1}}},
        TokenCase{"Numbers", "255 -3", {{ZDL_IDENTIFIER, "255", 1}, {ZDL_IDENTIFIER, "-3", 1}}},
        TokenCase{"HighBytesFormWords", "\xc3\xa9t\xc3\xa9", {{ZDL_IDENTIFIER, "\xc3\xa9t\xc3\xa9", 1}}},
        TokenCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<TokenCase> &info) { return std::string(info.param.name); });

// The type is compared as a pointer, not with strcmp, so zdl_type must return the shared type_*
// string itself.
struct KeywordCase {
  const char *word;
  const char *type;
};

class ZdlKeywords : public ZdlLexer, public ::testing::WithParamInterface<KeywordCase> {};

// Keywords match in any letter case, zdl_class stays null for built-in types, and zdl_text keeps
// the spelling as written.
TEST_P(ZdlKeywords, TypeOfKeyword) {
  const KeywordCase &c = GetParam();
  ASSERT_EQ(open(c.word), 0);
  EXPECT_EQ(zdl_token(), ZDL_KEYWORD) << c.word;
  EXPECT_EQ(zdl_type(), c.type) << c.word;  // the shared type-name string
  EXPECT_EQ(zdl_class(), nullptr);
  EXPECT_STREQ(zdl_text(), c.word);
}

INSTANTIATE_TEST_SUITE_P(Table, ZdlKeywords,
                         ::testing::Values(KeywordCase{"hbox", type_hbox}, KeywordCase{"HBOX", type_hbox},
                                           KeywordCase{"HBox", type_hbox}, KeywordCase{"hotkeys", type_keyaction},
                                           KeywordCase{"user", type_user}, KeywordCase{"color", type_color},
                                           KeywordCase{"image", type_image}, KeywordCase{"button", type_button},
                                           KeywordCase{"canvas", type_canvas}, KeywordCase{"Dialog", type_dialog},
                                           KeywordCase{"fill", type_fill}, KeywordCase{"frame", type_frame},
                                           KeywordCase{"item", type_item}, KeywordCase{"label", type_label},
                                           KeywordCase{"list", type_list}, KeywordCase{"menu", type_menu},
                                           KeywordCase{"radio", type_radio}, KeywordCase{"separator", type_separator},
                                           KeywordCase{"submenu", type_submenu}, KeywordCase{"text", type_text},
                                           KeywordCase{"multiline", type_multiline}, KeywordCase{"toggle", type_toggle},
                                           KeywordCase{"vbox", type_vbox}, KeywordCase{"zbox", type_zbox}));

// The loop advances once for each of the four words. "keyaction" and "control" are type names but
// not keywords (the keyaction type is spelled "hotkeys"), and "hboxes" does not match "hbox" by
// prefix.
TEST_F(ZdlLexer, TypeNamesThatAreNoKeywordsAreIdentifiers) {
  ASSERT_EQ(open("keyaction control unknown hboxes"), 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(zdl_token(), ZDL_IDENTIFIER) << zdl_text();
    zdl_next();
  }
  EXPECT_EQ(zdl_token(), ZDL_END);
}

// A name registered with ZamNewClass becomes a keyword of type_control, in any case, and zdl_class
// returns that class. "vals" has the class name only as a prefix and stays an identifier.
TEST_F(ZdlLexer, RegisteredClassIsAControlKeyword) {
  ZamClass *val = ZamNewClass("val", "s");
  ASSERT_TRUE(val);
  ASSERT_EQ(open("Val VAL vals hbox"), 0);
  EXPECT_EQ(zdl_token(), ZDL_KEYWORD);
  EXPECT_EQ(zdl_type(), type_control);
  EXPECT_EQ(zdl_class(), val);
  EXPECT_STREQ(zdl_text(), "Val");
  zdl_next();
  EXPECT_EQ(zdl_token(), ZDL_KEYWORD);
  EXPECT_EQ(zdl_class(), val);
  zdl_next();
  EXPECT_EQ(zdl_token(), ZDL_IDENTIFIER);
  // An identifier leaves the last keyword's type and class as they were.
  EXPECT_EQ(zdl_type(), type_control);
  EXPECT_EQ(zdl_class(), val);
  zdl_next();
  // The next keyword, a built-in one, sets the type to hbox and clears the class back to null.
  EXPECT_EQ(zdl_type(), type_hbox);
  EXPECT_EQ(zdl_class(), nullptr);
  // The lexer is closed before the class is freed, and then a fresh file is opened to check the
  // lookup again.
  zdl_close();

  // A freed class is no keyword any more.
  ZamFreeClass(val);
  ASSERT_EQ(open("val"), 0);
  EXPECT_EQ(zdl_token(), ZDL_IDENTIFIER);
}

// Only the 79-character name is registered. The 80-character word shares those 79 characters, so
// the lookup must compare whole words, not a cut prefix.
TEST_F(ZdlLexer, LongClassNames) {
  std::string name79(79, 'k');
  std::string name80(80, 'k');
  ASSERT_TRUE(ZamNewClass(name79.c_str(), nullptr));
  ASSERT_EQ(open(name79 + " " + name80), 0);
  EXPECT_EQ(zdl_token(), ZDL_KEYWORD);
  zdl_next();
  EXPECT_EQ(zdl_token(), ZDL_IDENTIFIER);
}

// Strings, words and attribute lists longer than ZDL_TEXT_SIZE keep ZDL_TEXT_SIZE - 1 characters,
// which leaves room for the terminating null. The rest of each token is skipped and is not
// returned as an extra token, so the word that follows the three long ones is "end".
TEST_F(ZdlLexer, LongTextsAreCut) {
  std::string long_text(ZDL_TEXT_SIZE + 100, 'x');
  ASSERT_EQ(open("\"" + long_text + "\" " + long_text + " [" + long_text + "] end"), 0);
  for (int token : {ZDL_STRING, ZDL_IDENTIFIER, ZDL_ATTRIBUTES}) {
    EXPECT_EQ(zdl_token(), token);
    EXPECT_EQ(std::string(zdl_text()), std::string(ZDL_TEXT_SIZE - 1, 'x'));
    zdl_next();
  }
  EXPECT_EQ(zdl_token(), ZDL_IDENTIFIER);
  EXPECT_STREQ(zdl_text(), "end");
}

// zdl_text_copy returns a separate buffer that outlives zdl_next and is released with free.
// zdl_int converts the current text whether it came as a string or as a word, and gives 0 for "x".
TEST_F(ZdlLexer, TextCopyAndInt) {
  ASSERT_EQ(open("'1234' -17 x"), 0);
  char *copy = zdl_text_copy();
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, zdl_text());
  EXPECT_EQ(zdl_int(), 1234);
  zdl_next();
  EXPECT_STREQ(copy, "1234");
  std::free(copy);
  EXPECT_EQ(zdl_int(), -17);
  zdl_next();
  EXPECT_EQ(zdl_int(), 0);
}

// On a mismatch, zdl_accept returns 0 and leaves *error alone. On a match it consumes the token,
// returns 1 and stores the result of advancing, here 0. On a match, zdl_match advances and returns
// 0. On a mismatch, it keeps the token and writes the message. zdl_accept also takes a null error
// pointer.
TEST_F(ZdlLexer, MatchAndAccept) {
  ASSERT_EQ(open("a = \"s\""), 0);
  int error = -7;
  EXPECT_EQ(zdl_accept(ZDL_EQUALS, &error), 0);
  EXPECT_EQ(error, -7);  // untouched
  EXPECT_EQ(zdl_match(ZDL_IDENTIFIER), 0);
  EXPECT_EQ(zdl_accept(ZDL_EQUALS, &error), 1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(zdl_token(), ZDL_STRING);
  EXPECT_EQ(zdl_match(ZDL_IDENTIFIER), ZDL_ERR_EXPECTED);
  EXPECT_EQ(zdl_token(), ZDL_STRING);  // not consumed
  EXPECT_EQ(std::string(zdl_message()),
            std::string("zdl(") + kFile + "): bad input at line 1 - expected identifier but found string\n");
  EXPECT_EQ(zdl_accept(ZDL_STRING, nullptr), 1);
  EXPECT_EQ(zdl_token(), ZDL_END);
}

TEST_F(ZdlLexer, ErrorMessagesCarryTheLine) {
  ASSERT_EQ(open("% header\n\nhbox"), 0);
  EXPECT_EQ(zdl_match(ZDL_STRING), ZDL_ERR_EXPECTED);
  EXPECT_EQ(std::string(zdl_message()),
            std::string("zdl(") + kFile + "): bad input at line 3 - expected string but found type keyword\n");
  zdl_next();
  EXPECT_EQ(zdl_match(ZDL_RPAREN), ZDL_ERR_EXPECTED);
  EXPECT_EQ(std::string(zdl_message()),
            std::string("zdl(") + kFile + "): bad input at line 3 - expected ) but found end of file\n");
}

TEST_F(ZdlLexer, MissingBracket) {
  EXPECT_EQ(open("x\n[A=\"]\"\n"), 0);
  EXPECT_EQ(zdl_next(), ZDL_ERR_BRACKET);
  EXPECT_EQ(zdl_token(), ZDL_NONE);
  EXPECT_EQ(std::string(zdl_message()), std::string("zdl(") + kFile + "): bad input at line 3 - missing ']'\n");
  // As the first token, zdl_open reports it.
  zdl_close();
  EXPECT_EQ(open("[abc"), ZDL_ERR_BRACKET);
  EXPECT_EQ(zdl_token(), ZDL_NONE);
}

// A failed open puts the given name both inside zdl(...) and after "cannot open file", and a null
// name prints as empty. Reading after the failure returns 0 and ZDL_END, not an error.
TEST_F(ZdlLexer, CannotOpen) {
  EXPECT_EQ(zdl_open("no_such_file.zdl"), ZDL_ERR_OPEN);
  EXPECT_STREQ(zdl_message(), "zdl(no_such_file.zdl): bad input at line 1 - cannot open file no_such_file.zdl\n");
  EXPECT_EQ(zdl_open(nullptr), ZDL_ERR_OPEN);
  EXPECT_STREQ(zdl_message(), "zdl(): bad input at line 1 - cannot open file \n");
  // Reading after a failed open gives the end.
  EXPECT_EQ(zdl_next(), 0);
  EXPECT_EQ(zdl_token(), ZDL_END);
}

// Where opening a directory succeeds, reading it fails. That gives ZDL_ERR_READ and ZDL_NONE
// rather than an end of file, and the error repeats on every later zdl_next.
TEST_F(ZdlLexer, ReadErrorIsNoEndOfFile) {
  const char kDir[] = "zdl_lexer_fixture_dir";
  std::filesystem::create_directory(kDir);
#ifdef _WIN32
  // Windows already refuses to open a directory as a file.
  EXPECT_EQ(zdl_open(kDir), ZDL_ERR_OPEN);
  EXPECT_EQ(std::string(zdl_message()),
            std::string("zdl(") + kDir + "): bad input at line 1 - cannot open file " + kDir + "\n");
#else
  EXPECT_EQ(zdl_open(kDir), ZDL_ERR_READ);
  EXPECT_EQ(zdl_token(), ZDL_NONE);
  EXPECT_EQ(std::string(zdl_message()),
            std::string("zdl(") + kDir + "): bad input at line 1 - cannot read file " + kDir + "\n");
  // It stays an error, never the end.
  EXPECT_EQ(zdl_next(), ZDL_ERR_READ);
  EXPECT_EQ(zdl_token(), ZDL_NONE);
#endif
  zdl_close();
  std::filesystem::remove(kDir);
}

// zdl_push sets aside the current file together with its token, text, line and message, and starts
// with an empty message. zdl_pop brings all of these back, and reading then resumes after
// "second".
TEST_F(ZdlLexer, PushSetsTheFileAsideAndPopTakesItBack) {
  ASSERT_EQ(open("first\n\nsecond [A=1] third"), 0);
  ASSERT_EQ(zdl_next(), 0);
  EXPECT_STREQ(zdl_text(), "second");
  EXPECT_EQ(zdl_match(ZDL_STRING), ZDL_ERR_EXPECTED);
  const std::string outer_message = zdl_message();

  zdl_push();
  EXPECT_STREQ(zdl_message(), "");
  const char kInner[] = "zdl_lexer_inner.zdl";
  FILE *f = std::fopen(kInner, "wb");
  ASSERT_TRUE(f);
  std::fputs("inner (", f);
  std::fclose(f);
  ASSERT_EQ(zdl_open(kInner), 0);
  EXPECT_STREQ(zdl_text(), "inner");
  EXPECT_EQ(zdl_match(ZDL_STRING), ZDL_ERR_EXPECTED);
  zdl_pop();
  std::remove(kInner);

  // The outer file goes on where it was, with its token, line and message.
  EXPECT_EQ(zdl_token(), ZDL_IDENTIFIER);
  EXPECT_STREQ(zdl_text(), "second");
  EXPECT_EQ(zdl_line(), 3);
  EXPECT_EQ(std::string(zdl_message()), outer_message);
  ASSERT_EQ(zdl_next(), 0);
  EXPECT_EQ(zdl_token(), ZDL_ATTRIBUTES);
  EXPECT_STREQ(zdl_text(), "A=1");
  ASSERT_EQ(zdl_next(), 0);
  EXPECT_STREQ(zdl_text(), "third");
  ASSERT_EQ(zdl_next(), 0);
  EXPECT_EQ(zdl_token(), ZDL_END);
}

// zdl_error_at writes the message for the given line and returns the code it was given. It does
// not move the current line, which stays 4.
TEST_F(ZdlLexer, ErrorAtAGivenLine) {
  ASSERT_EQ(open("a\n\n\nb"), 0);
  ASSERT_EQ(zdl_next(), 0);
  EXPECT_EQ(zdl_error_at(1, ZDL_ERR_MESSAGE, "late"), ZDL_ERR_MESSAGE);
  EXPECT_EQ(std::string(zdl_message()), std::string("zdl(") + kFile + "): bad input at line 1 - late\n");
  EXPECT_EQ(zdl_line(), 4);
}

// The caller's text is cut at 255 characters. A later, shorter message replaces the whole message,
// with nothing left over from the long one.
TEST_F(ZdlLexer, GrammarMessagesAreCutAt255) {
  ASSERT_EQ(open("x"), 0);
  std::string long_message(300, 'm');
  EXPECT_EQ(zdl_error(ZDL_ERR_MESSAGE, long_message.c_str()), ZDL_ERR_MESSAGE);
  EXPECT_EQ(std::string(zdl_message()),
            std::string("zdl(") + kFile + "): bad input at line 1 - " + std::string(255, 'm') + "\n");
  EXPECT_EQ(zdl_error(ZDL_ERR_MESSAGE, "short"), ZDL_ERR_MESSAGE);
  EXPECT_EQ(std::string(zdl_message()), std::string("zdl(") + kFile + "): bad input at line 1 - short\n");
}

// These are the names used in "expected X but found Y". ZDL_NONE has an empty name, and an
// attribute list is named by its opening bracket.
TEST(ZdlTokenNames, MessagesNames) {
  const struct {
    int token;
    const char *name;
  } names[] = {{ZDL_END, "end of file"},
               {ZDL_NONE, ""},
               {ZDL_LPAREN, "("},
               {ZDL_RPAREN, ")"},
               {ZDL_ATTRIBUTES, "["},
               {ZDL_STRING, "string"},
               {ZDL_IDENTIFIER, "identifier"},
               {ZDL_NUMBER, "number"},
               {ZDL_EQUALS, "="},
               {ZDL_COMMA, ","},
               {ZDL_KEYWORD, "type keyword"},
               {ZDL_RBRACKET, "]"}};
  for (const auto &n : names) EXPECT_STREQ(zdl_token_name(n.token), n.name) << n.token;
}

}  // namespace
