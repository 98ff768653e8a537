lw_add_test(test_lemmatize SOURCES LemmatizeTest.cpp LemmatizeDataTest.cpp LIBS lw_lemmatize ZLIB::ZLIB)
# The data maker is a native build-time tool.
lw_add_test(test_lemmatize_tool SOURCES LemmatizeToolTest.cpp LIBS lw_lemmas_tool lw_lemmatize NATIVE_ONLY)
