# fuzz_lemmatize: seeded from fuzz/corpus/lemmatize (UTF-16LE texts).
lw_add_fuzzer(lemmatize SOURCES LemmatizeFuzz.cpp LIBS lw_lemmatize)
