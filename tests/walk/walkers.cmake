# The skip set, result records, the main-thread hand-over, registry value texts, the raw-text
# filter and the walkers.
lw_add_test(test_walk_threads_portable
  SOURCES FastStringTreeTest.cpp SearchResultTest.cpp MainThreadSyncTest.cpp RegistryValueTextTest.cpp
          RawTextFilterTest.cpp
  LIBS lw_walk_threads)
# The file walker on the native file system.
lw_add_test(test_walk_searchthreads_native SOURCES SearchThreadsNativeTest.cpp LIBS lw_walk_search NATIVE_ONLY)
# Real folders and real registry keys under Wine.
lw_add_test(test_walk_searchthreads SOURCES SearchThreadsTest.cpp LIBS lw_walk_search WINDOWS_ONLY TIMEOUT 600)
