# XML and HTML to text. Seeds: fuzz/corpus/markup (document members of the DOCX, ODT and EPUB
# fixtures).
lw_add_fuzzer(markup SOURCES MarkupFuzz.cpp LIBS lw_extract_markup)
