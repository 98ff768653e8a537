# PDF text extraction: tokens, objects and streams (PDFParserUtils), stream filters (PdfFilters),
# text through the fonts' character maps (PDFParser), byte conversions and inflation (ConvertTools).
add_library(lw_extract_pdf STATIC
  ConvertTools.cpp
  PdfFilters.cpp
  PDFParserUtils.cpp
  PDFParser.cpp
)
target_link_libraries(lw_extract_pdf PUBLIC lw_core lw_platform ZLIB::ZLIB)
