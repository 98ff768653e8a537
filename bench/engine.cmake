# Matcher and query engine speed against grep and ripgrep, native only (it runs both tools).
if(NOT LW_WINDOWS)
  add_executable(bench_engine_matcher engine/MatcherBench.cpp)
  target_link_libraries(bench_engine_matcher PRIVATE lw_engine lw_bench_recall lw_bench_timing ZLIB::ZLIB)
  target_compile_definitions(bench_engine_matcher PRIVATE LW_BENCH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(bench_engine_matcher PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/engine")
endif()
