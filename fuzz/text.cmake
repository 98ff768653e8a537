# Text-file decoding. Seeds: fuzz/corpus/text (the text fixtures).
lw_add_fuzzer(text SOURCES TextFuzz.cpp LIBS lw_extract_text)
