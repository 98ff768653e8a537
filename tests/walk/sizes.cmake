# Folder and key size checkers, and drive type detection.
lw_add_test(test_walk_sizes SOURCES SizeCheckerTest.cpp LIBS lw_walk_sizes)
lw_add_test(test_walk_sizes_win SOURCES SizeCheckerWinTest.cpp LIBS lw_walk_sizes WINDOWS_ONLY)
lw_add_test(test_walk_drives SOURCES DriveInfoTest.cpp LIBS lw_walk_drives)
lw_add_test(test_walk_drives_win SOURCES DriveInfoWinTest.cpp LIBS lw_walk_drives WINDOWS_ONLY)
