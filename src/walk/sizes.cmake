# Folder and registry-key size checkers with their process-wide caches.
add_library(lw_walk_sizes STATIC ThreadSafeSizeCache.cpp SizeChecker.cpp DirSizeChecker.cpp KeySizeChecker.cpp)
if(LW_WINDOWS)
  target_sources(lw_walk_sizes PRIVATE SizeSource_win.cpp)
  target_link_libraries(lw_walk_sizes PUBLIC advapi32)
else()
  target_sources(lw_walk_sizes PRIVATE SizeSource_posix.cpp)
endif()
# The main-thread hand-over is only called through its interface (walk/MainThreadSync.h).
target_link_libraries(lw_walk_sizes PUBLIC lw_walk_sources lw_core lw_casemaps lw_platform)
