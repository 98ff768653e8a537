# ZIP directory, names and unpacking to memory. Seeds: fuzz/corpus/zip (the ZIP, DOCX, ODT and
# EPUB fixtures).
lw_add_fuzzer(zip SOURCES ZipFuzz.cpp LIBS lw_extract_zip)
