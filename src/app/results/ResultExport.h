// Saving the result list: the three file formats (text, CSV, HTML) as the bytes written, and the
// choice of name and format from the save dialog. Portable; the window runs the dialog, asks the
// overwrite question and writes the bytes.
//
// Every file is UTF-8 with a byte-order mark, each line ended by CR LF.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resultlist/LookwiseListTypes.h"

namespace lw::app {

enum TExportFormat : uint8_t { efText, efCsv, efHtml };

// The save dialog's type list: "txt|*.txt|csv|*.csv|html|*.html" with the detailed view, else
// "txt|*.txt" (pairs of description and pattern).
std::u16string SaveDialogFilter(bool detailedView);

// The file and format of a dialog answer: `typeIndex` 1 (text; also any other index), 2 (CSV)
// or 3 (HTML); the type's extension is appended unless the name has it already (compared without
// case, so report.CSV stays; report.txt saved as CSV becomes report.txt.csv).
struct TSaveTarget {
  std::u16string FileName;
  TExportFormat Format = efText;
};
TSaveTarget ResolveSaveTarget(std::u16string_view chosenName, int typeIndex);

// The text view's lines as they are.
std::string ExportPlainLines(std::span<const std::u16string> lines);

// Text: one line per row, its FullPath; the lines sorted without case in the user's locale order
// (texts equal in that order keep a fixed order of their own, the same on every run).
std::string ExportListText(std::span<const TLookwiseListItem> rows);

// CSV: one line per row, no header: "FullPath", "ItemTypeStr"[, "SizeStr"] (the size with the
// Settings page's size option); quotes inside values are written as they are. Sorted as the text.
std::string ExportListCsv(std::span<const TLookwiseListItem> rows, bool withSize);

// What the HTML file says besides the rows.
struct THtmlExportPage {
  std::u16string SearchTerms;                         // the search box (its lines)
  std::u16string IgnoreTerms;                         // the ignore box
  bool CustomSources = false;                         // the sources box is listed only for custom sources
  std::u16string Sources;                             // the sources box
  bool Values = false, Sizes = false, Types = false;  // the Settings page's value, size and type options
  std::u16string DateIso;                             // today, "YYYY-MM-DD"
  std::u16string DateLong;                            // today, "dddd, mmmm d, yyyy" with the names of the user's locale
};
// HTML: the head with the program's and the maker's data, the search terms, ignore terms and (for
// custom sources) the sources, and a table of the rows in display order with the optional
// columns. Headings in the interface language; every text of the user's escaped (HtmlEscape).
std::string ExportListHtml(std::span<const TLookwiseListItem> rows, const THtmlExportPage& page);

// Today's two dates for the HTML head, from the system clock and the user's locale.
void ExportDatesToday(std::u16string& iso, std::u16string& longDate);

}  // namespace lw::app
