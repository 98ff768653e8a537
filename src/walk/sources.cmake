# Search sources and path normalisation: start paths, skip lists, registry views.
add_library(lw_walk_sources STATIC SearchSources.cpp)
if(LW_WINDOWS)
  target_sources(lw_walk_sources PRIVATE SearchSources_win.cpp)
  target_link_libraries(lw_walk_sources PUBLIC advapi32)
else()
  target_sources(lw_walk_sources PRIVATE SearchSources_posix.cpp)
endif()
target_link_libraries(lw_walk_sources PUBLIC lw_core lw_casemaps lw_platform)
