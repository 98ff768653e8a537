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
      {"<p>Tom &amp; Jerry</p><p>second</p>", "Tom & Jerry second"},
      {"a < b and c > d", "a < b and c > d"},  // "<" before a blank is text
      {"<a href=\"x\">link</a> after", "link after"},
      {"<br/>line<br />next", "line next"},
      {"<p>Ends without a tag: last", "Ends without a tag: last"},  // the last letter is kept
      {"x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkupTagStripPass(U(c.In), 0), U(c.Out)) << c.In;
}

TEST(MarkupToText, InlineElementsJoinBreaksSeparate) {
  struct TCase {
    const char* In;
    const char* Out;
  };
  const TCase cases[] = {
      // Word: runs join, whatever lies between them; paragraphs, cells, tabs and breaks separate.
      {"<w:p><w:r><w:t>impor</w:t></w:r><w:proofErr w:type=\"spellStart\"/><w:r><w:rPr><w:b/></w:rPr>"
       "<w:t>tant</w:t></w:r></w:p><w:p><w:r><w:t>next</w:t></w:r></w:p>",
       "important next"},
      {"<w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>two</w:t></w:r></w:p></w:tc>",
       "cell two"},
      {"<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:cr/><w:t>d</w:t></w:r>", "a b c d"},
      {"<w:r><w:t xml:space=\"preserve\">two </w:t></w:r><w:r><w:t>words</w:t></w:r>", "two words"},
      // ODF: spans and links join; paragraphs, headings, cells, tabs, line breaks and spaces separate.
      {"<text:h>Head</text:h><text:p>spl<text:span text:style-name=\"T1\">it</text:span><text:a>ted</text:a>"
       "<text:s/>x<text:tab/>y<text:line-break/>z</text:p>",
       "Head splitted x y z"},
      {"<table:table-cell><text:p>one</text:p></table:table-cell><table:table-cell><text:p>two</text:p>"
       "</table:table-cell>",
       "one two"},
      // HTML: inline elements join (any case), blocks and breaks separate; comments join.
      {"<p>Hel<b>lo</b> <EM>wor</EM>ld<sup>2</sup> x<!-- c -->y</p><div>block</div>li<br>ne",
       "Hello world2 xy block li ne"},
      {"<li>one</li><li>two</li><td>a</td><td>b</td><h1>c</h1>d", "one two a b c d"},
      // A "<" inside a tag changes nothing: the tag's start decides.
      {"<w:r><w:t>impor</w:t></w:r><w:r<<w:rPr><w:t>tant</w:t></w:r>", "important"},
      // Entities are decoded in each text run.
      {"<w:r><w:t>Tom &amp;</w:t></w:r><w:r><w:t>lt; x</w:t></w:r>", "Tom &lt; x"},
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
