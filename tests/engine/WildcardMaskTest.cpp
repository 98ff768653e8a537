/*
 * Tests TWildcardMask, which matches a whole subject case-insensitively against '*', '?' and
 * bracket classes. It also tests TPattern, which holds either a list of such masks or a regular
 * expression and tests a path against it.
 */
#include "engine/WildcardMask.h"

#include <gtest/gtest.h>

#include "engine/SearchEngine.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::U;

TEST(WildcardMask, MatchesWholeSubjectsIgnoringCase) {
  struct Case {
    const char* mask;
    const char* subject;
    bool expected;
  };
  // '*' matches any run including none, and '?' exactly one character. A class takes ranges and
  // '!' negation, and a leading or trailing '-' is literal. '[]' matches nothing and '[!]' any
  // single character. An unclosed '[' makes the mask invalid, so it does not even match itself.
  const Case cases[] = {
      {"*.txt", "notes.TXT", true},
      {"*.txt", "notes.txt.bak", false},
      {"*.txt", ".txt", true},
      {"n*", "notes", true},
      {"n*", "an", false},
      {"?", "a", true},
      {"?", "", false},
      {"?", "ab", false},
      {"a?c", "AbC", true},
      {"*", "", true},
      {"**", "x", true},
      {"", "", true},
      {"", "a", false},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "acb", false},
      {"*ab", "aab", true},
      {"*a*a*b", "xaxaxb", true},
      {"*a*a*b", "xaxb", false},
      {"[a-c]x", "Bx", true},
      {"[a-c]x", "dx", false},
      {"[!a-c]x", "dx", true},
      {"[!a-c]x", "Ax", false},
      {"[abc]", "c", true},
      {"[A-Z]1", "q1", true},
      {"[ä-ö]", "Ö", true},
      {"[-a]", "-", true},
      {"[a-]", "-", true},
      {"[]", "a", false},
      {"[!]", "a", true},
      {"a[b", "a[b", false},
      {"[", "[", false},
      {"ä*", "ÄPFEL", true},
      {"*😀", "x😀", true},
  };
  for (const Case& c : cases) {
    TWildcardMask mask(U(c.mask));
    EXPECT_EQ(mask.Matches(U(c.subject)), c.expected) << c.mask << " on " << c.subject;
  }
  EXPECT_FALSE(TWildcardMask(u"a[b").Valid());
  EXPECT_TRUE(TWildcardMask(u"a[b]").Valid());
}

TEST(WildcardMask, StarsOnLongSubjectsStayLinearPerStar) {
  // Would take exponential time with naive backtracking over every star.
  const std::u16string subject(200'000, u'a');
  EXPECT_FALSE(TWildcardMask(u"*a*a*a*a*a*a*a*a*b").Matches(subject));
  // Ending with '*' lets the same 200,000-character run succeed just as quickly.
  EXPECT_TRUE(TWildcardMask(u"*a*a*a*a*a*a*a*a*").Matches(subject));
}

TEST(Pattern, MaskListsAndRegularExpressions) {
  // Masks split on ';' and '|', with spaces trimmed and empty pieces skipped. Duplicates count
  // once after lower-casing, and Pattern() returns the lower-cased text.
  TPattern list(u"*.TXT; *.log||;;*.txt|");
  EXPECT_TRUE(list.IsMaskList());
  EXPECT_FALSE(list.IsRegEx());
  EXPECT_EQ(list.MaskCount(), 2u);  // the repeated '*.txt' counts once
  EXPECT_EQ(list.Pattern(), u"*.txt; *.log||;;*.txt|");
  EXPECT_TRUE(list.Matches(u"c:\\a.txt\\run.LOG", u"run.LOG"));
  EXPECT_FALSE(list.Matches(u"c:\\a.txt\\run.doc", u"run.doc"));
  EXPECT_TRUE(list.Matches(u"x.txt", u""));  // no name given: the whole text
  // An empty full text gives no match even though the given name 'x.txt' would.
  EXPECT_FALSE(list.Matches(u"", u"x.txt"));

  TPattern single(u"*.doc");
  EXPECT_TRUE(single.IsMaskSingle());
  TPattern none(u"?;|;");
  EXPECT_TRUE(none.IsMaskSingle());  // '?' alone
  TPattern empty(u" * ; ");
  // Only '*' survives trimming and splitting, so any text matches.
  EXPECT_TRUE(empty.Matches(u"anything", u""));

  // Spaces inside the slashes are ignored and the match ignores case: '.TXT$' accepts 'x.txt'.
  TPattern regex(u"/ ^c:.*\\.TXT$ /");
  EXPECT_TRUE(regex.IsRegEx());
  // A regular expression always sees the whole text.
  EXPECT_TRUE(regex.Matches(u"c:\\a\\x.txt", u"x.txt"));
  EXPECT_FALSE(regex.Matches(u"d:\\a\\x.txt", u"x.txt"));
}

}  // namespace
}  // namespace lw
