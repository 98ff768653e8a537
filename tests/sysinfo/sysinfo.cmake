lw_add_test(test_sysinfo SOURCES WinVerTest.cpp LIBS lw_sysinfo)
lw_add_test(test_sysinfo_win SOURCES WinVerWinTest.cpp LIBS lw_sysinfo WINDOWS_ONLY)
