/*
 * Picks, by the file's extension, how to read it for display and fills one report with its kind,
 * its text and whether anything was read. Archives give member names, documents their extracted
 * text and metadata extensions their entries. "doc" is the only extension in both the document
 * list and the metadata list, so its entries are appended after its text. Any other extension goes
 * to the cached text loader. A catch-all keeps whatever text was gathered before an exception.
 */
#include "extract/ExtractReport.h"

#include <vector>

#include "extract/CommonCore.h"
#include "extract/FileMetaData.h"

namespace lw {

namespace {

// Ends every line with "\n", so the names "a" and "b" give "a\nb\n", and an empty list leaves
// `out` unchanged.
void AppendLines(std::u16string& out, const std::vector<std::u16string>& lines) {
  for (const auto& l : lines) {
    out += l;
    out.push_back(u'\n');
  }
}

}  // namespace

TExtractReport ExtractForDisplay(const std::u16string& path, const TReadBudget& budget) {
  TExtractReport r;
  try {
    const std::u16string ext = FileExtensionOf(path);
    if (ext == u"zip" || ext == u"rar") {
      r.Kind = TExtractKind::ekArchiveNames;
      const auto names = ext == u"zip" ? GetZipFileNames(path, budget) : GetRarFileNames(path, budget);
      AppendLines(r.Text, names);
      // Readable here means at least one member name was listed.
      r.Readable = !names.empty();
      return r;
    }
    const bool isDocument = ext == u"docx" || ext == u"odt" || ext == u"epub" || ext == u"doc" || ext == u"pdf";
    if (isDocument) {
      r.Kind = TExtractKind::ekDocument;
      if (ext == u"docx" || ext == u"odt")
        r.Text = GetDocxOdtText(path, budget);
      else if (ext == u"epub")
        r.Text = GetEpubText(path, budget);
      else if (ext == u"doc")
        r.Text = GetDocText(path, budget);
      else
        r.Text = GetPdfText(path, budget);
      r.Readable = !r.Text.empty();
    }
    if (IsMetaDataExtension(ext)) {
      // GetFileMetaData returns nothing until the names are marked built, so this must come first.
      BuildMetaDataNames();
      const TMetaDataEntries entries = GetFileMetaData(path);
      if (!entries.empty()) {
        // For "doc", text "abc" becomes "abc\n\nTitle: x\n", and an empty text becomes "\nTitle:
        // x\n".
        if (isDocument)
          r.Text += r.Text.empty() ? u"\n" : u"\n\n";
        else
          r.Kind = TExtractKind::ekMetaData;
        for (const auto& e : entries) r.Text += e.Name + u": " + e.Value + u"\n";
        r.Readable = true;
      }
      // Metadata extensions return here even with no entries, so they never reach the text loader.
      return r;
    }
    if (isDocument) return r;
    r.Kind = TExtractKind::ekText;
    r.Text = LoadTextFileCached(path);
    r.Readable = !r.Text.empty();
  } catch (...) {
    // Whatever was appended before the throw stays in the report, and Readable reflects it.
    r.Readable = !r.Text.empty();
  }
  return r;
}

// Uses a default-constructed budget.
TExtractReport ExtractForDisplay(const std::u16string& path) { return ExtractForDisplay(path, TReadBudget{}); }

}  // namespace lw
