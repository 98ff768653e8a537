# PDF text extraction: tokens, objects and streams (PDFParserUtils), stream filters (PdfFilters),
# text through the fonts' character maps (PDFParser), byte conversions and inflation (ConvertTools).
# The font tables (glyph list, base encodings, standard 14 widths) are generated from Debian's
# ghostscript resource files (libgs10-common) and URW fonts' AFM files (fonts-urw-base35).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(LW_PDF_TABLES "${CMAKE_CURRENT_BINARY_DIR}/generated/PdfFontTables.inc")
add_custom_command(
  OUTPUT "${LW_PDF_TABLES}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/generated"
  COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/pdf/make_font_tables.py" "${LW_PDF_TABLES}"
  DEPENDS "${PROJECT_SOURCE_DIR}/tools/pdf/make_font_tables.py"
  COMMENT "Generating the PDF font tables"
  VERBATIM)

add_library(lw_extract_pdf STATIC
  ConvertTools.cpp
  PdfFilters.cpp
  PdfFonts.cpp "${LW_PDF_TABLES}"
  PdfTextState.cpp
  PDFParserUtils.cpp
  PDFParser.cpp
)
target_include_directories(lw_extract_pdf PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/generated")
target_link_libraries(lw_extract_pdf PUBLIC lw_core lw_platform ZLIB::ZLIB)
