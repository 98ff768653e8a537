// The form in which paths reach the Win32 file functions.
#include "platform/WinText.h"

#include <gtest/gtest.h>

#include <string>

#include "support/U16.h"

namespace lw::platform {
namespace {

TEST(SystemPath, VerbatimFormOnlyForLongPathsAndNamesEndingInADotOrASpace) {
  const std::u16string longPath = u"c:\\" + std::u16string(300, u'a') + u"\\x.txt";
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"c:\\data\\file.txt", u"c:\\data\\file.txt"},
      {u"c:\\", u"c:\\"},
      {u"c:\\org\\apache.\\apache.-29.pom", u"\\\\?\\c:\\org\\apache.\\apache.-29.pom"},
      {u"c:\\org\\apache.\\*", u"\\\\?\\c:\\org\\apache.\\*"},
      {u"c:\\org\\trail \\inner.txt", u"\\\\?\\c:\\org\\trail \\inner.txt"},
      {u"c:\\notes.", u"\\\\?\\c:\\notes."},
      {u"\\\\server\\share\\a.\\b", u"\\\\?\\UNC\\server\\share\\a.\\b"},
      {longPath, u"\\\\?\\" + longPath},
      // Names the verbatim form would not resolve, and paths that are not absolute.
      {u"c:\\a\\..\\b.\\", u"c:\\a\\..\\b.\\"},
      {u"c:\\a\\.\\b.", u"c:\\a\\.\\b."},
      {u"c:/a./b", u"c:/a./b"},
      {u"relative.\\x", u"relative.\\x"},
      {u"\\\\?\\c:\\x.\\", u"\\\\?\\c:\\x.\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemPath(c.in), c.out) << test::N(c.in);
}

}  // namespace
}  // namespace lw::platform
