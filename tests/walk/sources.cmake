# Search sources and path normalisation.
lw_add_test(test_walk_sources SOURCES SearchSourcesTest.cpp LIBS lw_walk_sources)
lw_add_test(test_walk_sources_win SOURCES SearchSourcesWinTest.cpp LIBS lw_walk_sources WINDOWS_ONLY)
