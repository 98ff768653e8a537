lw_add_test(test_extract_zip SOURCES ZipArchiveTest.cpp LIBS lw_extract_zip)
