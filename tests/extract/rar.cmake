lw_add_test(test_extract_rar SOURCES RarTest.cpp LIBS lw_extract_rar)
