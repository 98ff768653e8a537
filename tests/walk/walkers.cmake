# The skip set, result records, the main-thread hand-over and the walkers.
lw_add_test(test_walk_threads_portable
  SOURCES FastStringTreeTest.cpp SearchResultTest.cpp MainThreadSyncTest.cpp RegistryValueTextTest.cpp
  LIBS lw_walk_threads)
