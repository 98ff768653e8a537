# fuzz_lemmatize: arbitrary UTF-16 text (corpus fuzz/corpus/lemmatize, UTF-16LE) through the
# lemmatizer, against the plain reference. fuzz_lemma_data: arbitrary pair text through the
# unpacker of the built-in data (corpus fuzz/corpus/lemma_data).
lw_add_fuzzer(lemmatize SOURCES LemmatizeFuzz.cpp LIBS lw_lemmatize)
lw_add_fuzzer(lemma_data SOURCES LemmaDataFuzz.cpp LIBS lw_lemmatize lw_lemmas_tool ZLIB::ZLIB)
