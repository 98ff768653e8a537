// The painted text of the markup label: path elision, collapsing, cutting the end, wrapping,
// the caption height and the markup runs a painter draws.
#include <gtest/gtest.h>

#include "resultlist/MarkupLabel.h"
#include "support/U16.h"

namespace lw {
namespace {

using test::N;
using test::U;

// One pixel per character of plain text.
const TTextWidthFn kCharWidth = [](std::u16string_view s) { return static_cast<int>(s.size()); };

TEST(MarkupShortenPath, ElidesOneFolderPerCallAfterTheThirdBackslash) {
  const struct {
    const char* In;
    const char* Out;
  } cases[] = {
      {"C:\\a\\b\\c\\d\\e\\f.txt", "C:\\a\\b\\...\\d\\e\\f.txt"},
      {"C:\\a\\b\\...\\d\\e\\f.txt", "C:\\a\\b\\...\\...\\e\\f.txt"},
      {"C:\\a\\b\\...\\...\\e\\f.txt", "C:\\a\\b\\...\\e\\f.txt"},  // no folder left: elisions merge
      {"C:\\a\\b\\...\\e\\f.txt", "C:\\a\\b\\...\\e\\f.txt"},       // and it stays so
      {"C:\\a\\b\\c.txt", "C:\\a\\b\\c.txt"},                       // fewer than four counted backslashes: never elided
      {"\\\\server\\share\\a\\b\\c.txt", "\\\\server\\...\\a\\b\\c.txt"},  // keeps the server
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run\\",
       "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\...\\CurrentVersion\\Run\\"},
      {"hkey_users\\a\\b\\c\\d\\e", "hkey_users\\a\\b\\...\\d\\e"},
      {"hkey_users\\a\\b\\c\\d", "hkey_users\\a\\b\\c\\d"},  // the last folder and the final part stay
      {"no path\\a\\b\\c\\d\\e", "no path\\a\\b\\c\\d\\e"},  // not a path: unchanged
      {"  C:\\a\\b\\c\\d\\e  ", "C:\\a\\b\\...\\d\\e"},      // trimmed first
      {"C:\\", "C:\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(N(ShortenPath(U(c.In))), c.Out) << c.In;
}

TEST(MarkupShortenPath, MarkedUpPathIsShortenedInsideItsTag) {
  EXPECT_EQ(N(ShortenMarkedUpPath(u"<font color=\"clBlack\">C:\\Users\\Name\\Documents\\Projects\\file.txt</font>")),
            "<font color=\"clBlack\">C:\\Users\\Name\\...\\Projects\\file.txt</font>");
  // Without markup the text comes back whole, so the shrinking loop sees no change and ends.
  const std::u16string plain = u"C:\\a\\b\\c\\d\\e\\f.txt";
  EXPECT_EQ(ShortenMarkedUpPath(plain), plain);
  EXPECT_EQ(ShortenMarkedUpPath(u"x > y"), u"x > y");
  EXPECT_EQ(N(ShortenMarkedUpPath(u"  abc ")), "abc");
}

TEST(MarkupShrink, UnchangedWhenItFitsOrIsTinyOrTheLabelIsNarrow) {
  const std::u16string caption = MarkupCaption(u"C:\\a\\b\\c\\d\\e\\f.txt", false);
  // The tags do not count towards the width: 18 characters fit in 18 pixels.
  EXPECT_EQ(GetShrunkText(caption, 18, 100, kCharWidth), caption);
  EXPECT_EQ(GetShrunkText(caption, 5, 9, kCharWidth), caption);    // label 9 pixels wide
  EXPECT_EQ(GetShrunkText(u"abcd", 1, 100, kCharWidth), u"abcd");  // 4 characters
  TMarkupLabelState label;
  label.Width = 100;
  EXPECT_EQ(GetLabelText(u"abcd", label, kCharWidth), u"abcd");
  label.WordWrap = true;
  EXPECT_EQ(GetLabelText(u"abcd", label, kCharWidth), u"abcd");
}

TEST(MarkupShrink, ElidesThenCollapsesThenCutsTheVisibleEnd) {
  const std::u16string path = u"C:\\Users\\Name\\Documents\\Projects\\file.txt";  // 40 characters
  const std::u16string caption = MarkupCaption(path, true);
  // Room for the first elision only.
  EXPECT_EQ(N(GetShrunkText(caption, 35, 100, kCharWidth)),
            "<font color=\"clWhite\">C:\\Users\\Name\\...\\Projects\\file.txt</font>");
  // Narrower: no further folder can go, so the end is cut; the tags stay whole.
  const std::u16string cut = GetShrunkText(caption, 24, 100, kCharWidth);
  EXPECT_EQ(N(cut), "<font color=\"clWhite\">C:\\Users\\Name\\...\\P ...</font>");
  EXPECT_LE(PlainTextWidth(cut, kCharWidth), 24);
  // Far too narrow: every pass is bounded, and what is left is painted.
  const std::u16string tiny = GetShrunkText(caption, 1, 100, kCharWidth);
  EXPECT_EQ(N(tiny), "<font color=\"clWhite\"> ...</font>");
}

TEST(MarkupShrink, TextWithoutMarkupEndsAndKeepsItsBeginning) {
  const std::u16string plain = u"C:\\a\\b\\c\\d\\e\\f.txt";  // 18 characters
  const std::u16string shrunk = GetShrunkText(plain, 12, 100, kCharWidth);
  EXPECT_EQ(N(shrunk), "C:\\a\\b\\c ...");
}

TEST(MarkupShrink, NotAPathIsOnlyCutFromTheEnd) {
  const std::u16string caption = MarkupCaption(u"just some long value text here", false);
  EXPECT_EQ(N(GetShrunkText(caption, 20, 100, kCharWidth)), "<font color=\"clBlack\">just some long v ...</font>");
}

TEST(MarkupWrap, FirstWordWiderThanTheLabelStaysAloneOnItsLine) {
  EXPECT_EQ(N(WrapLine(u"Supercalifragilistic word", 10, kCharWidth)), "Supercalifragilistic <br>word");
  EXPECT_EQ(N(WrapLine(u"aa bb cc dd", 20, kCharWidth)), "aa bb cc dd");  // narrower than the label
  EXPECT_EQ(N(WrapLine(u"aa bb cc dd ee", 9, kCharWidth)), "aa bb <br>cc dd ee");
  EXPECT_EQ(N(GetWrappedText(u"aa bb cc dd ee", 10, kCharWidth)), "aa bb cc <br>dd ee");
  EXPECT_EQ(N(GetWrappedText(u"aa bb cc dd ee ff gg", 10, kCharWidth)), "aa bb cc <br>dd ee ff <br>gg");
  EXPECT_EQ(N(GetWrappedText(u"<br><br>aa bb", 10, kCharWidth)), "aa bb");  // leading empty lines vanish
}

TEST(MarkupCaptionHeight, CountsEveryLinePlusOneAndRounds) {
  const TTextHeightFn ten = [](std::u16string_view) { return 10; };
  EXPECT_EQ(GetCaptionHeight(u"one line", ten), 20);     // (10 + 10) * 1.01 = 20.2
  EXPECT_EQ(GetCaptionHeight(u"a<BR>b<br>c", ten), 40);  // 4 lines: 40.4
  const TTextHeightFn one = [](std::u16string_view) { return 1; };
  EXPECT_EQ(GetCaptionHeight(u"x", one), 8);  // at least 8: 8.08
}

TEST(MarkupRuns, FontColoursLineBreaksAndLiteralText) {
  const auto runs =
      ParseMarkup(u"<font color=\"clWhite\">C:\\a</font> b<BR><font color=#102030>c</font> x < y", 0x111111);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(N(runs[0].Text), "C:\\a");
  EXPECT_EQ(runs[0].Color, 0xFFFFFFu);
  EXPECT_EQ(N(runs[1].Text), " b");
  EXPECT_EQ(runs[1].Color, 0x111111u);
  EXPECT_EQ(N(runs[2].Text), "c");
  EXPECT_TRUE(runs[2].LineBreak);
  EXPECT_EQ(runs[2].Color, 0x102030u);
  EXPECT_EQ(N(runs[3].Text), " x < y");
  EXPECT_EQ(N(StripFontTags(u"<font color=\"clBlack\">a<b></font>")), "a<b>");
}

}  // namespace
}  // namespace lw
