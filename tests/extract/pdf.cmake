# PDF reader: tokens and objects, text and character maps, fixtures from real producers, damaged
# and hostile input.
lw_add_test(test_pdf
  SOURCES PdfTokenTest.cpp PdfTextTest.cpp PdfFixtureTest.cpp PdfDamageTest.cpp PdfCryptoTest.cpp
  LIBS lw_extract_pdf ZLIB::ZLIB)
