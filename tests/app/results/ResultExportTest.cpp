/*
 * Checks the export writers and the save-name rules. Each writer returns the whole file as a UTF-8
 * byte string, starting with the byte-order mark and using CRLF line ends. Text and CSV sort rows
 * by path without case, HTML keeps display order, and plain lines are written as given.
 */
#include "app/results/ResultExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../resultlist/ListTestSupport.h"
#include "support/U16.h"

namespace lw::app {
namespace {

using test::MakeItem;
using test::U;

// The UTF-8 byte-order mark, which starts every export even when there are no rows.
const std::string kBom = "\xEF\xBB\xBF";

// A path ending in a backslash becomes a folder row; any other path becomes a file row.
std::vector<TLookwiseListItem> Items(std::initializer_list<const char16_t*> paths) {
  std::vector<TLookwiseListItem> v;
  for (const char16_t* p : paths) v.push_back(MakeItem(std::u16string_view(p).ends_with(u"\\") ? itFolder : itFile, p));
  return v;
}

TEST(ResultExport, TextIsSortedWithoutCaseWhateverTheDisplayOrder) {
  const auto rows = Items({u"c:\\b", u"C:\\a", u"c:\\c"});
  EXPECT_EQ(ExportListText(rows), kBom + "C:\\a\r\nc:\\b\r\nc:\\c\r\n");
  // Equal without case: a fixed order of their own, whichever came first.
  const auto twins = Items({u"c:\\x\\Read.me", u"C:\\X\\READ.ME", u"c:\\x\\read.me"});
  // Paths that are equal without case are then compared with case, upper-case letters first, so
  // the input order never shows in the output.
  const std::string expected = kBom + "C:\\X\\READ.ME\r\nc:\\x\\Read.me\r\nc:\\x\\read.me\r\n";
  EXPECT_EQ(ExportListText(twins), expected);
  const auto reversed = Items({u"c:\\x\\read.me", u"C:\\X\\READ.ME", u"c:\\x\\Read.me"});
  EXPECT_EQ(ExportListText(reversed), expected);
  EXPECT_EQ(ExportListText({}), kBom);
  // Non-ASCII paths are UTF-8.
  EXPECT_EQ(ExportListText(Items({u"c:\\\u00e9t\u00e9.txt"})), kBom + "c:\\\xC3\xA9t\xC3\xA9.txt\r\n");
}

// Each field is quoted and fields are joined by ", ". The type column is "Folder" or "File: " plus
// the upper-cased extension, and the second argument drops the size column.
TEST(ResultExport, CsvWithAndWithoutSizes) {
  auto rows = Items({u"c:\\z\\b.txt", u"c:\\a \"q\"\\", u"c:\\z\\a.txt"});
  rows[1].SizeStr = u"3 MB";
  EXPECT_EQ(ExportListCsv(rows, true), kBom +
                                           "\"c:\\a \"q\"\\\", \"Folder\", \"3 MB\"\r\n"
                                           "\"c:\\z\\a.txt\", \"File: TXT\", \"1 KB\"\r\n"
                                           "\"c:\\z\\b.txt\", \"File: TXT\", \"1 KB\"\r\n");
  EXPECT_EQ(ExportListCsv(rows, false), kBom +
                                            "\"c:\\a \"q\"\\\", \"Folder\"\r\n"
                                            "\"c:\\z\\a.txt\", \"File: TXT\"\r\n"
                                            "\"c:\\z\\b.txt\", \"File: TXT\"\r\n");
}

TEST(ResultExport, PlainLinesAsTheyAre) {
  const std::vector<std::u16string> lines = {u"z", u"a", u""};
  // Order is kept, and an empty line still gets its CRLF.
  EXPECT_EQ(ExportPlainLines(lines), kBom + "z\r\na\r\n\r\n");
}

// The fixed head every HTML export starts with; its date meta tag and sentence come from the
// page's DateIso and DateLong set below.
const char* kHead =
    "<!DOCTYPE html>\r\n"
    "<html lang=\"en-US\">\r\n"
    "<head>\r\n"
    "<title>Lookwise Search Results</title>\r\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
    "<meta charset=\"UTF-8\">\r\n"
    "<meta name=\"url\" content=\"https://lookwise.example/\">\r\n"
    "<link rel=\"me\" href=\"https://lookwise.example/\">\r\n"
    "<link rel=\"shortcut icon\" type=\"image/png\" href=\"https://lookwise.example/favicon.png\">\r\n"
    "<link rel=\"shortcut icon\" type=\"image/ico\" href=\"https://lookwise.example/favicon.ico\">\r\n"
    "<meta name=\"date\" content=\"2026-03-01\">\r\n"
    "<meta name=\"generator\" content=\"Lookwise 1.8\">\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "<h1>Lookwise</h1>\r\n"
    "<p>This file was generated on Sunday, March 1, 2026 by <a href=\"https://lookwise.example/\">Lookwise</a> a "
    "freeware data search program for Windows.</p>\r\n";

// Term lists are split at line breaks and escaped. Ignore terms that are only blank lines show
// "(none)" in italics. The paths section appears only with CustomSources, and the Data, Size and
// Item type columns follow Values, Sizes and Types. Every cell goes through HtmlEscape, so a space
// becomes &nbsp;.
TEST(ResultExport, HtmlByteForByte) {
  auto rows = Items({u"c:\\my files\\r&d <1>.txt", u"c:\\b\\"});
  rows[0].EntryValue = u"v";
  rows[1].SizeStr = u"2 KB";
  THtmlExportPage page;
  page.SearchTerms = u"r&d\r\nmy files";
  page.IgnoreTerms = u" \r\n ";  // only blank lines
  page.CustomSources = true;
  page.Sources = u"c:\\my files\\";
  page.Values = true;
  page.Sizes = true;
  page.Types = true;
  page.DateIso = u"2026-03-01";
  page.DateLong = u"Sunday, March 1, 2026";
  const std::string expected =
      kBom + kHead +
      "<br><h2>Search terms:</h2>\r\n"
      "<ul>\r\n<li>r&amp;d</li>\r\n<li>my&nbsp;files</li>\r\n</ul>\r\n"
      "<br><h2>Ignore any data matching these search terms:</h2>\r\n"
      "<ul>\r\n<li><i>(none)</i></li>\r\n</ul>\r\n"
      "<br><h2>Search these paths:</h2>\r\n"
      "<ul>\r\n<li>c:\\my&nbsp;files\\</li>\r\n</ul>\r\n"
      "<br><h2>Search results:</h2>\r\n"
      "<table style=\"border: 1px solid black; border-collapse: collapse; width:100%;\">\r\n"
      "<thead>\r\n"
      "<tr style=\"border: 1px solid black; border-collapse: collapse;\">\r\n"
      "<th style=\"word-wrap: break-all;\">Path</th>\r\n"
      "<th style=\"word-wrap: break-all;\">Data</th>\r\n"
      "<th>Size</th>\r\n"
      "<th>Item type</th>\r\n"
      "</tr>\r\n"
      "</thead>\r\n"
      "<tbody>\r\n"
      "<tr style=\"border: 1px solid black; border-collapse: collapse;\">\r\n"
      "<td style=\"word-wrap: break-all;\">c:\\my&nbsp;files\\r&amp;d&nbsp;&lt;1&gt;.txt</td>\r\n"
      "<td style=\"word-wrap: break-all;\">v</td>\r\n"
      "<td>1&nbsp;KB</td>\r\n"
      "<td>File:&nbsp;TXT</td>\r\n"
      "</tr>\r\n"
      "<tr style=\"border: 1px solid black; border-collapse: collapse;\">\r\n"
      "<td style=\"word-wrap: break-all;\">c:\\b\\</td>\r\n"
      "<td style=\"word-wrap: break-all;\"></td>\r\n"
      "<td>2&nbsp;KB</td>\r\n"
      "<td>Folder</td>\r\n"
      "</tr>\r\n"
      "</tbody>\r\n"
      "</table>\r\n"
      "</body>\r\n"
      "</html>\r\n";
  EXPECT_EQ(ExportListHtml(rows, page), expected);

  // Quick sources and no optional columns: no paths list, the path column alone; ignore terms
  // listed one per line; rows in display order.
  page.CustomSources = false;
  page.Values = page.Sizes = page.Types = false;
  page.IgnoreTerms = u"temp\r\n'x'";
  const std::string text = ExportListHtml(Items({u"c:\\z", u"c:\\a"}), page);
  EXPECT_EQ(text.find("Search these paths"), std::string::npos);
  EXPECT_NE(text.find("<ul>\r\n<li>temp</li>\r\n<li>&#39;x&#39;</li>\r\n</ul>\r\n"), std::string::npos);
  EXPECT_NE(text.find("<th style=\"word-wrap: break-all;\">Path</th>\r\n</tr>"), std::string::npos);
  EXPECT_LT(text.find("c:\\z"), text.find("c:\\a"));
}

// Type 1 is text, 2 CSV, 3 HTML, and any other value text. The type's extension is added unless
// the name already ends in it, compared without case, so ".htm" does not count for HTML. A dot in
// a folder name is not an extension.
TEST(ResultExport, SaveTargetTable) {
  struct Case {
    const char* chosen;
    int type;
    const char* file;
    TExportFormat format;
  } cases[] = {
      {"c:\\out\\report.CSV", 2, "c:\\out\\report.CSV", efCsv},  // the extension compares without case
      {"c:\\out\\report.txt", 2, "c:\\out\\report.txt.csv", efCsv},
      {"c:\\out\\report", 1, "c:\\out\\report.txt", efText},
      {"c:\\out\\report.txt", 1, "c:\\out\\report.txt", efText},
      {"c:\\out\\report.html", 3, "c:\\out\\report.html", efHtml},
      {"c:\\out\\report.htm", 3, "c:\\out\\report.htm.html", efHtml},
      {"c:\\out\\report.txt ", 1, "c:\\out\\report.txt ", efText},  // the extension is trimmed
      {"c:\\out.d\\report", 3, "c:\\out.d\\report.html", efHtml},
      {"c:\\out\\report", 7, "c:\\out\\report.txt", efText},  // any other type: text
  };
  for (const auto& c : cases) {
    const TSaveTarget t = ResolveSaveTarget(U(c.chosen), c.type);
    EXPECT_EQ(t.FileName, U(c.file)) << c.chosen;
    EXPECT_EQ(t.Format, c.format) << c.chosen;
  }
  // The filter lists the types in the order the type numbers above use; without the detailed view
  // only text is offered.
  EXPECT_EQ(SaveDialogFilter(true), u"txt|*.txt|csv|*.csv|html|*.html");
  EXPECT_EQ(SaveDialogFilter(false), u"txt|*.txt");
}

// Today's date cannot be fixed, so only the shapes are checked: a 10-character year-month-day
// form, and a long form that holds the same year and a ", ".
TEST(ResultExport, TodayInBothForms) {
  std::u16string iso, longDate;
  ExportDatesToday(iso, longDate);
  ASSERT_EQ(iso.size(), 10u);
  EXPECT_EQ(iso[4], u'-');
  EXPECT_EQ(iso[7], u'-');
  EXPECT_NE(longDate.find(iso.substr(0, 4)), std::u16string::npos);  // the year
  EXPECT_NE(longDate.find(u", "), std::u16string::npos);
}

}  // namespace
}  // namespace lw::app
