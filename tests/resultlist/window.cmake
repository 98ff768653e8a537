# The result list window under Wine and Xvfb: input, pixels, 49,999 rows, screenshots.
if(TARGET lw_resultlist)
  lw_add_test(test_resultlist_window
    SOURCES LookwiseListWinTest.cpp
    LIBS lw_resultlist lw_testsupport_window
    WINDOWS_ONLY DESKTOP)
endif()
