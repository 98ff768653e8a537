#include "extract/Markup.h"

#include <gtest/gtest.h>

#include "support/U16.h"

namespace lw {
namespace {

using test::U;

TEST(MarkupToText, EntityRulesAndSpaces) {
  struct TCase {
    const char* In;
    const char* Out;
  };
  const TCase cases[] = {
      {"Tom &amp; Jerry", "Tom & Jerry"},
      {"caf&#233; &eacute;", "caf&#233; &eacute;"},  // no numeric or named HTML entities
      {"&amp;lt;", "<"},                             // "&amp;" first, then "&lt;": decoded twice
      {"&lt;a&gt; &quot;q&quot; &apos;s&apos;", "<a> \"q\" 's'"},
      {"  a\t \r\n b  ", "a\tb"},  // cut at both ends; a run of blanks keeps its first
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanMarkupPiece(U(c.In)), U(c.Out)) << c.In;
}

TEST(MarkupToText, TagStrippingPass) {
  struct TCase {
    const char* In;
    const char* Out;
  };
  const TCase cases[] = {
      // each element's text is its own piece: split runs come out as separate words
      {"<w:p><w:r><w:t>Hel</w:t></w:r><w:r><w:t>lo</w:t></w:r></w:p>", "Hel lo"},
      {"<p>Tom &amp; Jerry</p><p>second</p>", "Tom & Jerry second"},
      {"a < b and c > d", "a < b and c > d"},  // "<" before a blank is text
      {"<a href=\"x\">link</a> after", "link after"},
      {"<br/>line<br />next", "line next"},
      {"<p>Ends without a tag: last", "Ends without a tag: last"},  // the last letter is kept
      {"x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkupTagStripPass(U(c.In), 0), U(c.Out)) << c.In;
}

TEST(MarkupToText, ElementPass) {
  // The first text up to the next "</" after each element start; nested elements lose the text
  // before their first child, which is why this pass is only the fallback.
  EXPECT_EQ(MarkupElementPass(u"<text:p>One</text:p><text:p>Two &amp; three</text:p>", 0), u"One Two & three");
  EXPECT_EQ(MarkupElementPass(u"<w:t>first</w:t><x>no</x><w:t>second</w:t>", 0), u"first second");
  EXPECT_EQ(MarkupElementPass(u"<p>no prefixes</p>", 0), u"");
  EXPECT_EQ(MarkupElementPass(u"<text:p>unterminated", 0), u"unterminated");
}

TEST(MarkupToText, PassSelectionAndFallbackToTheSource) {
  // Cut before "<html", then before "<body": the head's title is not text of the page.
  EXPECT_EQ(MarkupToText(u"<?xml?><html><head><title>Head</title></head><body><p>Body text</p></body></html>", 0),
            u"Body text");
  // The tag pass gives nothing longer than four characters: the element pass is tried.
  EXPECT_EQ(MarkupToText(u"<text:p>abc</text:p>", 0), u"<text:p>abc</text:p>");
  // Neither pass gives text (a document without character data): the markup itself comes back.
  const std::u16string empty = u"<office:text><text:p text:style-name=\"Standard\"/></office:text>";
  EXPECT_EQ(MarkupToText(empty, 0), empty);
}

}  // namespace
}  // namespace lw
