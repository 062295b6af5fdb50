// Input mask patterns: compiling, matching and completion.
#include "mask_pattern.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct PatternDeleter {
  void operator()(MaskPattern *p) const { mask_free(p); }
};
using Pattern = std::unique_ptr<MaskPattern, PatternDeleter>;

Pattern compile(const char *text) { return Pattern(mask_compile(text)); }

// ---- Compiling ------------------------------------------------------------

TEST(MaskCompile, ItemsCountsAndHeader) {
  Pattern p = compile("$\\(5-2)@x[~a#]*");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->kind, MASK_COMPLETION_OFF);
  EXPECT_EQ(p->longest, 8u);  // the longest text it can match

  const MaskItem *item = p->first;
  ASSERT_TRUE(item);
  EXPECT_EQ(item->kind, (uint32_t)MASK_ITEM_SET);
  EXPECT_EQ(item->minimum, 2);
  EXPECT_EQ(item->maximum, 5);
  EXPECT_STREQ(item->payload.set->text, "a-zA-Z");
  EXPECT_EQ(item->payload.set->length, 6);
  EXPECT_EQ(item->payload.set->negated, 0);

  item = item->next;
  ASSERT_TRUE(item);
  EXPECT_EQ(item->kind, (uint32_t)MASK_ITEM_CHARACTER);
  EXPECT_EQ(item->payload.character, 'x');
  EXPECT_EQ(item->minimum, 1);
  EXPECT_EQ(item->maximum, 1);

  item = item->next;
  ASSERT_TRUE(item);
  EXPECT_EQ(item->kind, (uint32_t)MASK_ITEM_SET);
  EXPECT_STREQ(item->payload.set->text, "a0-9");
  EXPECT_EQ(item->payload.set->negated, 1);
  EXPECT_EQ(item->minimum, 0);
  EXPECT_EQ(item->maximum, 1);

  item = item->next;
  ASSERT_TRUE(item);
  EXPECT_EQ(item->kind, (uint32_t)MASK_ITEM_CHARACTER);
  EXPECT_EQ(item->payload.character, '\0');  // any character
  EXPECT_EQ(item->minimum, 0);
  EXPECT_EQ(item->maximum, 1);
  EXPECT_EQ(item->next, nullptr);
}

TEST(MaskCompile, CountsAndEscapes) {
  Pattern p = compile("\\7#\\#\\\\\\$");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->kind, MASK_COMPLETION_ON);
  const MaskItem *item = p->first;
  ASSERT_TRUE(item);
  EXPECT_EQ(item->minimum, 0);
  EXPECT_EQ(item->maximum, 7);
  const char literals[] = {'#', '\\', '$'};
  for (char c : literals) {
    item = item->next;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->kind, (uint32_t)MASK_ITEM_CHARACTER);
    EXPECT_EQ(item->payload.character, c);
    EXPECT_EQ(item->minimum, 1);
    EXPECT_EQ(item->maximum, 1);
  }
  EXPECT_EQ(item->next, nullptr);

  // A pending count is taken by a plain character and by a bracket set.
  Pattern q = compile("\\(2-4)a\\3[xy]");
  ASSERT_TRUE(q);
  ASSERT_TRUE(q->first && q->first->next);
  EXPECT_EQ(q->first->payload.character, 'a');
  EXPECT_EQ(q->first->minimum, 2);
  EXPECT_EQ(q->first->maximum, 4);
  EXPECT_STREQ(q->first->next->payload.set->text, "xy");
  EXPECT_EQ(q->first->next->minimum, 0);
  EXPECT_EQ(q->first->next->maximum, 3);
}

TEST(MaskCompile, EmptyPatterns) {
  Pattern empty = compile("");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->first, nullptr);
  EXPECT_EQ(empty->kind, MASK_COMPLETION_ON);
  Pattern dollar = compile("$");
  ASSERT_TRUE(dollar);
  EXPECT_EQ(dollar->first, nullptr);
  EXPECT_EQ(dollar->kind, MASK_COMPLETION_OFF);
  // Longest set text: 30 characters of expanded shorthands plus one.
  EXPECT_TRUE(compile("[##########x]"));
}

class MaskCompileRefused : public ::testing::TestWithParam<const char *> {};

TEST_P(MaskCompileRefused, ReturnsNull) { EXPECT_EQ(mask_compile(GetParam()), nullptr) << GetParam(); }

INSTANTIATE_TEST_SUITE_P(Malformed, MaskCompileRefused,
                         ::testing::Values(nullptr,
                                           "[abc",             // set left open
                                           "ab[",              // set left open at once
                                           "[a[b]]",           // "[" inside a set
                                           "a]",               // "]" outside a set
                                           "\\3]",             // "]" with a count pending
                                           "ab\\",             // "\" at the end
                                           "[a\\",             // "\" at the end inside a set
                                           "\\3\\a",           // "\" with a count pending
                                           "\\3\\(1-2)#",      // a second count while one is pending
                                           "\\(3-",            // count cut off after "-"
                                           "\\(3-5",           // count without ")"
                                           "\\(3)#",           // count without "-"
                                           "\\(a-3)#",         // count without digits
                                           "\\(-3)#",          // count without first number
                                           "\\3",              // count left pending
                                           "\\(1-2)",          // count left pending
                                           "\\12345678#",      // more than 7 digits
                                           "\\(1-12345678)#",  // more than 7 digits
                                           "[##########xy]",   // set text of 32 characters
                                           "[0123456789012345678901234567890x]"));

// ---- Matching without completion ------------------------------------------

struct MatchCase {
  const char *pattern;
  const char *text;
  int result;
};

class MaskMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MaskMatch, Result) {
  const MatchCase &c = GetParam();
  Pattern p = compile(c.pattern);
  ASSERT_TRUE(p) << c.pattern;
  EXPECT_EQ(mask_match(p.get(), c.text, nullptr), c.result)
      << "pattern " << c.pattern << " text " << (c.text ? c.text : "(null)");
}

INSTANTIATE_TEST_SUITE_P(
    Table, MaskMatch,
    ::testing::Values(
        // Each "#" is optional.
        MatchCase{"###", "", MASK_COMPLETE}, MatchCase{"###", nullptr, MASK_COMPLETE},
        MatchCase{"###", "1", MASK_COMPLETE}, MatchCase{"###", "12", MASK_COMPLETE},
        MatchCase{"###", "123", MASK_COMPLETE}, MatchCase{"###", "1234", MASK_NO_MATCH},
        MatchCase{"###", "a", MASK_NO_MATCH}, MatchCase{"###", "12a", MASK_NO_MATCH},
        // Exact counts.
        MatchCase{"\\(3-3)#", "", MASK_PARTIAL}, MatchCase{"\\(3-3)#", "12", MASK_PARTIAL},
        MatchCase{"\\(3-3)#", "123", MASK_COMPLETE}, MatchCase{"\\(3-3)#", "1234", MASK_NO_MATCH},
        MatchCase{"\\(3-3)#", "1a", MASK_NO_MATCH},
        // Count written backwards: 1 to 2 letters.
        MatchCase{"\\(2-1)@", "", MASK_PARTIAL}, MatchCase{"\\(2-1)@", "a", MASK_COMPLETE},
        MatchCase{"\\(2-1)@", "aZ", MASK_COMPLETE}, MatchCase{"\\(2-1)@", "abc", MASK_NO_MATCH},
        MatchCase{"\\3#", "123", MASK_COMPLETE}, MatchCase{"\\3#", "1234", MASK_NO_MATCH},
        // Without completion an unfinished text is partial.
        MatchCase{"(\\(3-3)#)", "(123", MASK_PARTIAL}, MatchCase{"(\\(3-3)#)", "(123)", MASK_COMPLETE},
        MatchCase{"(\\(3-3)#)", "123", MASK_NO_MATCH},
        // Negated set: any single non-digit, or nothing.
        MatchCase{"[~0-9]", "", MASK_COMPLETE}, MatchCase{"[~0-9]", "a", MASK_COMPLETE},
        MatchCase{"[~0-9]", " ", MASK_COMPLETE}, MatchCase{"[~0-9]", "5", MASK_NO_MATCH},
        MatchCase{"[~0-9]", "ab", MASK_NO_MATCH}, MatchCase{"[~#]", "7", MASK_NO_MATCH},
        // A backwards range is three single characters.
        MatchCase{"[z-a]", "z", MASK_COMPLETE}, MatchCase{"[z-a]", "-", MASK_COMPLETE},
        MatchCase{"[z-a]", "a", MASK_COMPLETE}, MatchCase{"[z-a]", "m", MASK_NO_MATCH},
        MatchCase{"[a-z]", "m", MASK_COMPLETE}, MatchCase{"[a-z]", "M", MASK_NO_MATCH},
        MatchCase{"[a-]", "-", MASK_COMPLETE}, MatchCase{"[*\\]]", "]", MASK_COMPLETE},
        MatchCase{"[*\\]]", "*", MASK_COMPLETE}, MatchCase{"[*]", "x", MASK_NO_MATCH},
        MatchCase{"@@", "ab", MASK_COMPLETE}, MatchCase{"@@", "a1", MASK_NO_MATCH}, MatchCase{"*", "x", MASK_COMPLETE},
        MatchCase{"*", "", MASK_COMPLETE}, MatchCase{"*", "xy", MASK_NO_MATCH},
        // Escaped and plain characters are required once.
        MatchCase{"\\#", "", MASK_PARTIAL}, MatchCase{"\\#", "#", MASK_COMPLETE}, MatchCase{"\\#", "1", MASK_NO_MATCH},
        MatchCase{"ab", "a", MASK_PARTIAL}, MatchCase{"ab", "ab", MASK_COMPLETE}, MatchCase{"ab", "abc", MASK_NO_MATCH},
        MatchCase{"ab", "b", MASK_NO_MATCH},
        // Backtracking over optional items.
        MatchCase{"#5", "5", MASK_COMPLETE}, MatchCase{"#5", "55", MASK_COMPLETE},
        MatchCase{"#5", "555", MASK_NO_MATCH}, MatchCase{"\\(2-4)[ab]b", "abab", MASK_COMPLETE},
        MatchCase{"\\(2-4)[ab]b", "ab", MASK_PARTIAL}, MatchCase{"\\4*.\\2#", "ab.1", MASK_COMPLETE},
        MatchCase{"\\4*.\\2#", "abcde", MASK_NO_MATCH},
        // Empty pattern.
        MatchCase{"", "", MASK_COMPLETE}, MatchCase{"", "x", MASK_NO_MATCH},
        // Completion disabled: same results.
        MatchCase{"$ab", "a", MASK_PARTIAL}));

TEST(MaskMatchNull, NullPatternAcceptsEverything) {
  char out[MASK_COMPLETION_SIZE] = "junk";
  EXPECT_EQ(mask_match(nullptr, "anything at all", nullptr), MASK_COMPLETE);
  EXPECT_EQ(mask_match(nullptr, nullptr, out), MASK_COMPLETE);
  EXPECT_STREQ(out, "");
}

TEST(MaskMatchSigned, CharactersComparedAsSigned) {
  // Bytes above 127 are negative, so "\x80-\xff" is a valid rising range
  // and "a-\xe9" is three single characters.
  Pattern high = compile("[\x80-\xff]");
  ASSERT_TRUE(high);
  EXPECT_EQ(mask_match(high.get(), "\xe9", nullptr), MASK_COMPLETE);
  EXPECT_EQ(mask_match(high.get(), "a", nullptr), MASK_NO_MATCH);
  Pattern mixed = compile("[a-\xe9]");
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mask_match(mixed.get(), "b", nullptr), MASK_NO_MATCH);
  EXPECT_EQ(mask_match(mixed.get(), "\xe9", nullptr), MASK_COMPLETE);
  EXPECT_EQ(mask_match(mixed.get(), "-", nullptr), MASK_COMPLETE);
}

// ---- Matching with completion ----------------------------------------------

struct CompletionCase {
  const char *pattern;
  const char *text;
  int result;
  const char *completion;
};

class MaskCompletion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(MaskCompletion, ResultAndCompletion) {
  const CompletionCase &c = GetParam();
  Pattern p = compile(c.pattern);
  ASSERT_TRUE(p) << c.pattern;
  char out[MASK_COMPLETION_SIZE];
  std::memset(out, 'Z', sizeof out);
  EXPECT_EQ(mask_match(p.get(), c.text, out), c.result) << "pattern " << c.pattern << " text " << c.text;
  EXPECT_STREQ(out, c.completion) << "pattern " << c.pattern << " text " << c.text;
}

INSTANTIATE_TEST_SUITE_P(Table, MaskCompletion,
                         ::testing::Values(
                             // Completion makes the text complete.
                             CompletionCase{"(\\(3-3)#)", "(123", MASK_COMPLETE, ")"},
                             // Leading "$": no completion.
                             CompletionCase{"$(\\(3-3)#)", "(123", MASK_PARTIAL, ""},
                             // Completion up to a variable item that is still required.
                             CompletionCase{"(\\(3-3)#)", "", MASK_PARTIAL, "("},
                             // Stopped at a set: nothing fixed to add.
                             CompletionCase{"(\\(3-3)#)", "(12", MASK_PARTIAL, ""},
                             CompletionCase{"ab-cd", "ab", MASK_COMPLETE, "-cd"},
                             // A telephone number: the closing parenthesis and the blank.
                             CompletionCase{"(\\(3-3)#) \\(3-3)#-\\(4-4)#", "(123", MASK_PARTIAL, ") "},
                             CompletionCase{"(\\(3-3)#) \\(3-3)#-\\(4-4)#", "(123) 456", MASK_PARTIAL, "-"},
                             // Fixed separator, then an optional digit.
                             CompletionCase{"#-#", "1", MASK_COMPLETE, "-"},
                             // A counted fixed character is repeated.
                             CompletionCase{"a\\(2-2)x", "a", MASK_COMPLETE, "xx"},
                             // Two different completions met while backtracking: ambiguous.
                             CompletionCase{"*xy", "x", MASK_PARTIAL, ""},
                             // An any-character item is never part of a completion.
                             CompletionCase{"a-\\(1-1)*", "a", MASK_PARTIAL, "-"},
                             // Complete text: nothing recorded.
                             CompletionCase{"ab", "ab", MASK_COMPLETE, ""},
                             CompletionCase{"ab", "x", MASK_NO_MATCH, ""}));

TEST(MaskCompletionLimit, LongCompletionStopsBeforeTheItemThatDoesNotFit) {
  // 70 fixed characters, then a run of 20: the run does not fit in 79.
  std::string pattern(70, 'a');
  pattern += "\\(20-20)b";
  Pattern p = compile(pattern.c_str());
  ASSERT_TRUE(p);
  char out[MASK_COMPLETION_SIZE];
  EXPECT_EQ(mask_match(p.get(), "", out), MASK_PARTIAL);
  EXPECT_EQ(std::string(out), std::string(70, 'a'));

  // Exactly 79 fixed characters fit.
  Pattern q = compile(std::string(79, 'c').c_str());
  ASSERT_TRUE(q);
  EXPECT_EQ(mask_match(q.get(), "", out), MASK_COMPLETE);
  EXPECT_EQ(std::string(out), std::string(79, 'c'));
}

// The search backtracks; one match has a step budget so that no text can
// freeze the control typing into it.
struct BudgetCase {
  const char *name;
  std::string pattern;
  std::string text;
  int expected;
};

TEST(MaskStepLimit, LongTextsAndBacktrackingStayBounded) {
  const std::string digits_2000(2000, '7');
  const BudgetCase cases[] = {
      // Linear work, far longer than any single-line text: still matched.
      {"a million under one count", "\\(0-9999999)*", std::string(1000000, 'a'), MASK_COMPLETE},
      {"a million required", "\\(1000000-1000000)#", std::string(1000000, '5'), MASK_COMPLETE},
      {"a million one short", "\\(1000000-1000000)#", std::string(999999, '5'), MASK_PARTIAL},
      // Four variable counts split 2000 digits in billions of ways before
      // the search can tell that an "x" is missing: the matcher gives up
      // and refuses the text instead of running for hours.
      {"exponential split", "\\(0-99999)#\\(0-99999)#\\(0-99999)#\\(0-99999)#x", digits_2000, MASK_NO_MATCH},
  };
  for (const BudgetCase &c : cases) {
    Pattern p = compile(c.pattern.c_str());
    ASSERT_TRUE(p) << c.name;
    char out[MASK_COMPLETION_SIZE];
    std::memset(out, '?', sizeof out);
    EXPECT_EQ(mask_match(p.get(), c.text.c_str(), out), c.expected) << c.name;
    EXPECT_EQ(mask_match(p.get(), c.text.c_str(), nullptr), c.expected) << c.name;
    if (c.expected == MASK_NO_MATCH) {
      EXPECT_STREQ(out, "") << c.name;
    }
  }
}

std::string repeat(const std::string &part, size_t times) {
  std::string whole;
  for (size_t i = 0; i < times; ++i) whole += part;
  return whole;
}

// Every step of a match is a bounded amount of work: nothing a match needs
// walks the rest of the pattern. Each pattern below ends the text, again
// and again, in front of thousands of items that a walk over the rest of
// the pattern would pass over (millions of items in all, more than the
// whole budget); counted as steps, such walks would refuse the text, and
// uncounted they would freeze the control.
struct WalkCase {
  const char *name;
  std::string pattern;
  const char *text;
  int plain;               // result without completion
  int completed;           // result with completion
  const char *completion;  // the completion
  int64_t most_steps;      // with or without completion
};

TEST(MaskStepLimit, NoStepWalksTheRestOfThePattern) {
  const WalkCase cases[] = {
      // Whether a required item remains, asked at 4000 places in front of
      // up to 4000 optional items each.
      {"optional rest", repeat("*", 4000) + "x", "a", MASK_PARTIAL, MASK_PARTIAL, "", 9000},
      // Completions recorded 4060 times (the ways 30 optional letters take
      // three) in front of 2000 items that match nothing, then "-y".
      {"items that match nothing", repeat("\\1a", 30) + "2" + repeat("\\(0-0)z\\(0-0)*", 1000) + "-y", "aaa2",
       MASK_PARTIAL, MASK_COMPLETE, "-y", 50000},
      // The completion stops in front of 20000 optional items: whether a
      // required one remains there is asked once, at the end.
      {"after the completion", "ab" + repeat("*", 20000), "a", MASK_PARTIAL, MASK_COMPLETE, "b", 10},
  };
  for (const WalkCase &c : cases) {
    Pattern p = compile(c.pattern.c_str());
    ASSERT_TRUE(p) << c.name;
    int64_t steps = -1;
    EXPECT_EQ(mask_match_steps(p.get(), c.text, nullptr, &steps), c.plain) << c.name;
    EXPECT_LE(steps, c.most_steps) << c.name;
    char out[MASK_COMPLETION_SIZE];
    EXPECT_EQ(mask_match_steps(p.get(), c.text, out, &steps), c.completed) << c.name;
    EXPECT_STREQ(out, c.completion) << c.name;
    EXPECT_LE(steps, c.most_steps) << c.name;
  }
}

// A pattern as long as the text it checks, tens of thousands of items, on a
// thread whose stack is far smaller than one frame per item would need.
struct DeepCase {
  const char *name;
  std::string pattern;
  std::string text;
  int expected;
  std::string completion;
};

struct DeepRun {
  const DeepCase *c;
  int result;
  std::string completion;
};

void *run_deep_case(void *argument) {
  DeepRun *run = static_cast<DeepRun *>(argument);
  Pattern p = compile(run->c->pattern.c_str());
  if (!p) return nullptr;
  char out[MASK_COMPLETION_SIZE];
  run->result = mask_match(p.get(), run->c->text.c_str(), out);
  run->completion = out;
  return nullptr;
}

TEST(MaskStack, LongPatternsMatchOnASmallStack) {
  const size_t n = 60000;
  const std::string optional_digits = repeat("#", n);
  const std::string fixed_digits = repeat("\\(1-1)#", n);
  const DeepCase cases[] = {
      // Every fixed character of the text written out in the pattern.
      {"literal", std::string(n, 'x') + "-y", std::string(n, 'x'), MASK_COMPLETE, "-y"},
      {"literal, one wrong at the end", std::string(n, 'x'), std::string(n - 1, 'x') + "z", MASK_NO_MATCH, ""},
      // Each required digit its own item.
      {"required digits", fixed_digits, std::string(n, '4'), MASK_COMPLETE, ""},
      {"required digits, unfinished", fixed_digits, std::string(n / 2, '4'), MASK_PARTIAL, ""},
      // Optional items are tried with the fewest characters first, so the
      // search goes down every item before the last one takes the digit.
      {"optional digits", optional_digits, "1", MASK_COMPLETE, ""},
      {"optional digits, then a letter", optional_digits + "z", "1", MASK_PARTIAL, ""},
  };
  for (const DeepCase &c : cases) {
    DeepRun run{&c, -1, "unset"};
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, run_deep_case, &run), 0) << c.name;
    ASSERT_EQ(pthread_join(thread, nullptr), 0) << c.name;
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(run.result, c.expected) << c.name;
    EXPECT_EQ(run.completion, c.completion) << c.name;
  }
}

}  // namespace
