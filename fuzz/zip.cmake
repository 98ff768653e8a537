# ZIP directory, names and unpacking to memory. Seeds: fuzz/corpus/zip (the ZIP, DOCX, ODT and
# EPUB fixtures, and member_inflating_past_declared_size.zip, an input this target once found:
# a member whose inflate step passes its declared size must not count past the cap).
lw_add_fuzzer(zip SOURCES ZipFuzz.cpp LIBS lw_extract_zip)
