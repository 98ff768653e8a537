# Compound files, DOC text and the DOC property sets.
lw_add_fuzzer(doc SOURCES DocFuzz.cpp LIBS lw_extract_meta)
