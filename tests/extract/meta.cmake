# File metadata: our own readers (both builds) and the property store path (Windows).
lw_add_test(test_extract_meta SOURCES MetaFixturesTest.cpp MetaReadersTest.cpp MetaValueTest.cpp LIBS lw_extract_meta)
lw_add_test(test_extract_meta_store SOURCES MetaPropertyStoreTest.cpp LIBS lw_extract_meta WINDOWS_ONLY)
