# The content test of text files natively against grep (bench/search/ContentBench.cpp), and the
# same through lookwise-cli under Wine (bench/search/run.sh runs both).
if(NOT LW_WINDOWS)
  add_executable(bench_search_content search/ContentBench.cpp)
  target_link_libraries(bench_search_content PRIVATE lw_extract lw_engine lw_bench_recall lw_bench_timing)
  set_target_properties(bench_search_content PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/search")
endif()
