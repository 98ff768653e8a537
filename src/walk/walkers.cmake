# The walker threads and the search start, the skip set, and the main-thread hand-over.
add_library(lw_walk_threads STATIC
  FastStringTree.cpp
  MainThreadSync.cpp
  SearchResult.cpp
  RegistryValueText.cpp
)
target_link_libraries(lw_walk_threads PUBLIC lw_engine lw_core lw_platform)
