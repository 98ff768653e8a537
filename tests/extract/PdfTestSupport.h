// Small PDF files written in memory for the PDF reader's tests. The reader scans objects and does
// not need a cross-reference table, so none is written unless a test wants one.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "extract/PDFParser.h"
#include "support/U16.h"

namespace lw::test {

inline std::span<const uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

inline std::string Deflate(std::string_view data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), 6);
  out.resize(size);
  return out;
}

// "<< /Length n <extra> >>\nstream\n<data>\nendstream"
inline std::string Stream(std::string_view data, std::string_view extra = "") {
  return "<< /Length " + std::to_string(data.size()) + (extra.empty() ? "" : " ") + std::string(extra) +
         " >>\nstream\n" + std::string(data) + "\nendstream";
}
inline std::string FlateStream(std::string_view data, std::string_view extra = "") {
  return Stream(Deflate(data), std::string("/Filter /FlateDecode") + (extra.empty() ? "" : " ") + std::string(extra));
}

// A file whose objects are numbered 1, 2, ... in the order given.
inline std::string MakePdf(const std::vector<std::string>& objects) {
  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  for (size_t i = 0; i < objects.size(); ++i) {
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  out += "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
  return out;
}

inline const char* const kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

// One page (object 3) with `content` as its stream (object 5) and `font` as /F1 (object 4).
inline std::string OnePage(std::string_view content, std::string_view font = kHelvetica) {
  return MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
                  std::string(font), Stream(content)});
}

// A ToUnicode CMap stream body with the given sections.
inline std::string CMap(std::string_view sections, std::string_view codeSpace = "<00> <FF>") {
  return "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
         "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n1 begincodespacerange " +
         std::string(codeSpace) + " endcodespacerange\n" + std::string(sections) +
         "\nendcmap CMapName currentdict /CMap defineresource pop end end\n";
}

inline std::u16string PdfText(std::string_view pdf, const TReadBudget& budget = TReadBudget{}) {
  return GetPdfTextFromBytes(Bytes(pdf), budget);
}

}  // namespace lw::test
