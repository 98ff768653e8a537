lw_add_test(test_extract_common
  SOURCES TextDecodeTest.cpp MarkupTest.cpp CommonCoreTest.cpp TempFolderTest.cpp SearchInsideFileTest.cpp TextBufferTest.cpp
          ExtractReportTest.cpp
  LIBS lw_extract)
lw_add_test(test_extract_temp_win SOURCES TempFolderWinTest.cpp LIBS lw_extract WINDOWS_ONLY)
