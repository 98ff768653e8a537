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
  PdfCrypto.cpp
  PdfSecurity.cpp
  PDFParserUtils.cpp
  PDFParser.cpp
)
target_include_directories(lw_extract_pdf PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/generated")
target_link_libraries(lw_extract_pdf PUBLIC lw_core lw_platform ZLIB::ZLIB)
# Digests and AES for encrypted files: the platform's CNG on Windows, OpenSSL's libcrypto natively.
if(LW_WINDOWS)
  target_sources(lw_extract_pdf PRIVATE PdfCrypto_win.cpp)
  target_link_libraries(lw_extract_pdf PUBLIC bcrypt)
else()
  find_package(OpenSSL REQUIRED COMPONENTS Crypto)
  target_sources(lw_extract_pdf PRIVATE PdfCrypto_posix.cpp)
  target_link_libraries(lw_extract_pdf PUBLIC OpenSSL::Crypto)
endif()
