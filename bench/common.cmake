# Helpers the benchmarks share: timing (common/Timing.h, both builds) and, natively, running a
# reference tool and the word recall of the text benchmarks (common/ToolRecall.h).
add_library(lw_bench_timing INTERFACE)
target_include_directories(lw_bench_timing INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}")
if(NOT LW_WINDOWS)
  add_library(lw_bench_recall STATIC common/ToolRecall.cpp)
  target_include_directories(lw_bench_recall PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(lw_bench_recall PUBLIC lw_casemaps lw_platform)
endif()
