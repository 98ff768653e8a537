# RAR 4 and RAR 5 block walks. Seeds: fuzz/corpus/rar4 and fuzz/corpus/rar5 (the RAR fixtures).
lw_add_fuzzer(rar4 SOURCES RarFuzz.cpp LIBS lw_extract_rar)
target_compile_definitions(fuzz_rar4 PRIVATE LW_RAR_FUZZ_VERSION=4)
lw_add_fuzzer(rar5 SOURCES RarFuzz.cpp LIBS lw_extract_rar)
target_compile_definitions(fuzz_rar5 PRIVATE LW_RAR_FUZZ_VERSION=5)
