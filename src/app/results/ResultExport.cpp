/*
 * Builds export files as UTF-8 byte strings. TLineWriter starts each file with a BOM, converts
 * every UTF-16 line and ends it with CR LF, and Take hands over the buffer. The text and CSV
 * exports gather one string per row, sort them with SortLinesNoCase and then write them; the HTML
 * export writes rows in the order given. ResolveSaveTarget maps the dialog's one-based type index
 * and the chosen name to a format and a final file name.
 */
#include "app/results/ResultExport.h"

#include <algorithm>

#include "app/results/HtmlEscape.h"
#include "app/settings/SettingsDefaults.h"
#include "app/settings/Translations.h"
#include "app/update/UpdateCheck.h"
#include "engine/FastStringCaseUtils.h"
#include "platform/NaturalCompare.h"
#include "platform/Utf.h"

namespace lw::app {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

class TLineWriter {
 public:
  // The BOM goes in at construction, so every writer's output starts with those three bytes, even
  // with no lines.
  TLineWriter() { FOut.append(kBom); }
  void Line(std::u16string_view text) {
    FOut += Utf16ToUtf8(text);
    FOut += "\r\n";
  }
  // Moves the buffer out; each writer here calls this once, as its last step.
  std::string Take() { return std::move(FOut); }

 private:
  std::string FOut;
};

// The user's order without case; lines that order sees as equal ("C:\A" and "c:\a") by their
// code units, so the file is the same on every run.
void SortLinesNoCase(std::vector<std::u16string>& lines) {
  std::stable_sort(lines.begin(), lines.end(), [](const std::u16string& a, const std::u16string& b) {
    // LocaleCompareNoCase decides first, and only its ties fall to operator< on code units: "C:\A"
    // sorts before "c:\a" because 'C' (0x43) < 'c' (0x63).
    const int r = platform::LocaleCompareNoCase(a, b);
    return r != 0 ? r < 0 : a < b;
  });
}

std::string WriteLines(const std::vector<std::u16string>& lines) {
  TLineWriter w;
  for (const auto& l : lines) w.Line(l);
  return w.Take();
}

std::u16string Heading(std::u16string_view english, std::u16string_view key, bool addColon) {
  // The leading <br> sets each section off from the one above. addColon is false where the English
  // text already ends in ":".
  std::u16string h = u"<br><h2>" + Translate(english, key);
  if (addColon) h += u":";
  h += u"</h2>";
  return h;
}

void ListOfLines(TLineWriter& w, std::u16string_view box) {
  w.Line(u"<ul>");
  // Every line of the box becomes one escaped list item, so markup characters in a term show as
  // text.
  for (const std::u16string& line : SplitLines(box)) w.Line(u"<li>" + HtmlEscape(line) + u"</li>");
  w.Line(u"</ul>");
}

}  // namespace

std::u16string SaveDialogFilter(bool detailedView) {
  // The pipes separate descriptions from patterns; AskSaveTarget turns them into NULs.
  return detailedView ? u"txt|*.txt|csv|*.csv|html|*.html" : u"txt|*.txt";
}

TSaveTarget ResolveSaveTarget(std::u16string_view chosenName, int typeIndex) {
  TSaveTarget t;
  t.FileName = std::u16string(chosenName);
  std::u16string_view wanted = u".txt";
  t.Format = efText;
  if (typeIndex == 2) {
    wanted = u".csv";
    t.Format = efCsv;
  } else if (typeIndex == 3) {
    wanted = u".html";
    t.Format = efHtml;
  }
  // The extension of the name: from its last "." after the last folder separator.
  const size_t sep = chosenName.find_last_of(u"\\/");
  const size_t dot = chosenName.rfind(u'.');
  std::u16string ext;
  // The dot must follow the last separator, so "C:\my.dir\report" has no extension and gets one
  // appended. The extension is lowercased and trimmed before comparing, so "report.CSV" with index
  // 2 stays as chosen.
  if (dot != std::u16string_view::npos && (sep == std::u16string_view::npos || dot > sep))
    ext = LowerTrim(chosenName.substr(dot));
  if (ext != wanted) t.FileName += wanted;
  return t;
}

std::string ExportPlainLines(std::span<const std::u16string> lines) {
  TLineWriter w;
  for (const auto& l : lines) w.Line(l);
  return w.Take();
}

std::string ExportListText(std::span<const TLookwiseListItem> rows) {
  std::vector<std::u16string> lines;
  lines.reserve(rows.size());
  // Only FullPath goes into the text file; type and size are not written.
  for (const auto& r : rows) lines.push_back(r.FullPath);
  SortLinesNoCase(lines);
  return WriteLines(lines);
}

std::string ExportListCsv(std::span<const TLookwiseListItem> rows, bool withSize) {
  std::vector<std::u16string> lines;
  lines.reserve(rows.size());
  for (const auto& r : rows) {
    // Fields are joined by "\", \"", so a line reads "<path>", "<type>"; the sort then runs on the
    // whole line, which begins with FullPath.
    std::u16string l = u"\"" + r.FullPath + u"\", \"" + r.ItemTypeStr;
    if (withSize) l += u"\", \"" + r.SizeStr;
    l += u"\"";
    lines.push_back(std::move(l));
  }
  SortLinesNoCase(lines);
  return WriteLines(lines);
}

std::string ExportListHtml(std::span<const TLookwiseListItem> rows, const THtmlExportPage& page) {
  const std::u16string site(kWebsiteUrl);
  TLineWriter w;
  w.Line(u"<!DOCTYPE html>");
  w.Line(u"<html lang=\"en-US\">");
  w.Line(u"<head>");
  w.Line(u"<title>Lookwise Search Results</title>");
  w.Line(u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
  w.Line(u"<meta charset=\"UTF-8\">");
  w.Line(u"<meta name=\"url\" content=\"" + site + u"\">");
  w.Line(u"<link rel=\"me\" href=\"" + site + u"\">");
  w.Line(u"<link rel=\"shortcut icon\" type=\"image/png\" href=\"" + site + u"favicon.png\">");
  w.Line(u"<link rel=\"shortcut icon\" type=\"image/ico\" href=\"" + site + u"favicon.ico\">");
  w.Line(u"<meta name=\"date\" content=\"" + page.DateIso + u"\">");
  w.Line(u"<meta name=\"generator\" content=\"Lookwise " + std::u16string(kProductVersion) + u"\">");
  w.Line(u"</head>");
  w.Line(u"<body>");
  w.Line(u"<h1>Lookwise</h1>");
  w.Line(u"<p>This file was generated on " + page.DateLong + u" by <a href=\"" + site +
         u"\">Lookwise</a> a freeware data search program for Windows.</p>");

  w.Line(Heading(u"Search terms", u"Lookwise.search-terms", true));
  ListOfLines(w, page.SearchTerms);
  w.Line(Heading(u"Ignore any data matching these search terms", u"Lookwise.search-ignore-terms", true));
  // A blank or whitespace-only ignore box shows a single "(none)" item instead of an empty list;
  // the search terms have no such case.
  if (TrimView(page.IgnoreTerms).empty()) {
    w.Line(u"<ul>");
    w.Line(u"<li><i>(none)</i></li>");
    w.Line(u"</ul>");
  } else {
    ListOfLines(w, page.IgnoreTerms);
  }
  // With default sources the sources section is left out entirely.
  if (page.CustomSources) {
    w.Line(Heading(u"Search these paths:", u"Lookwise.search-include", false));
    ListOfLines(w, page.Sources);
  }
  w.Line(Heading(u"Search results", u"Lookwise.search-results", true));

  // The same opening row tag serves the header row and each data row.
  const std::u16string rowStyle = u"<tr style=\"border: 1px solid black; border-collapse: collapse;\">";
  w.Line(u"<table style=\"border: 1px solid black; border-collapse: collapse; width:100%;\">");
  w.Line(u"<thead>");
  w.Line(rowStyle);
  w.Line(u"<th style=\"word-wrap: break-all;\">" + Translate(u"Path", u"Lookwise.columns-path") + u"</th>");
  // Header cells and row cells test the same three flags in the same order, so the columns line
  // up.
  if (page.Values)
    w.Line(u"<th style=\"word-wrap: break-all;\">" + Translate(u"Data", u"Lookwise.columns-data") + u"</th>");
  if (page.Sizes) w.Line(u"<th>" + Translate(u"Size", u"Lookwise.columns-size") + u"</th>");
  if (page.Types) w.Line(u"<th>" + Translate(u"Item type", u"Lookwise.columns-type") + u"</th>");
  w.Line(u"</tr>");
  w.Line(u"</thead>");
  w.Line(u"<tbody>");
  // Rows go out in the order given, unsorted, unlike the text and CSV exports.
  for (const auto& r : rows) {
    w.Line(rowStyle);
    w.Line(u"<td style=\"word-wrap: break-all;\">" + HtmlEscape(r.FullPath) + u"</td>");
    if (page.Values) w.Line(u"<td style=\"word-wrap: break-all;\">" + HtmlEscape(r.EntryValue) + u"</td>");
    if (page.Sizes) w.Line(u"<td>" + HtmlEscape(r.SizeStr) + u"</td>");
    if (page.Types) w.Line(u"<td>" + HtmlEscape(r.ItemTypeStr) + u"</td>");
    w.Line(u"</tr>");
  }
  w.Line(u"</tbody>");
  w.Line(u"</table>");
  w.Line(u"</body>");
  w.Line(u"</html>");
  return w.Take();
}

}  // namespace lw::app
