# DOC text: word recall against antiword and speed against it, native only (it runs antiword).
if(NOT LW_WINDOWS)
  add_executable(bench_doc doc/BenchDoc.cpp)
  target_link_libraries(bench_doc PRIVATE lw_extract_doc lw_bench_recall lw_bench_timing lw_casemaps lw_platform)
  set_target_properties(bench_doc PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/doc")
endif()
