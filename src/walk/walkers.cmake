# The walker threads and the search start, the skip set, registry value texts, the raw-text
# filter of the content pre-test, and the main-thread hand-over.
add_library(lw_walk_threads STATIC
  FastStringTree.cpp
  MainThreadSync.cpp
  SearchResult.cpp
  RegistryValueText.cpp
  RawTextFilter.cpp
)
if(LW_WINDOWS)
  target_sources(lw_walk_threads PRIVATE WaitLock_win.cpp)
else()
  target_sources(lw_walk_threads PRIVATE WaitLock_posix.cpp)
endif()
target_link_libraries(lw_walk_threads PUBLIC lw_engine lw_core lw_platform)

# The walkers themselves need the query engine, the sources and the content test.
add_library(lw_walk_search STATIC SearchThreads.cpp)
if(LW_WINDOWS)
  target_sources(lw_walk_search PRIVATE SearchThreads_win.cpp)
  target_link_libraries(lw_walk_search PUBLIC advapi32 ole32)
else()
  target_sources(lw_walk_search PRIVATE SearchThreads_posix.cpp)
endif()
target_link_libraries(lw_walk_search PUBLIC lw_walk_threads lw_walk_sources lw_extract lw_engine lw_core lw_platform)
