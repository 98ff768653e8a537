# The result list with 49,999 rows under Wine against the window-per-label design (Windows build
# only; the command is in bench/resultlist/BenchResultList.cpp).
if(LW_WINDOWS AND TARGET lw_resultlist)
  add_executable(bench_resultlist resultlist/BenchResultList.cpp)
  target_link_libraries(bench_resultlist PRIVATE lw_resultlist lw_results lw_bench_timing psapi shlwapi)
  target_link_options(bench_resultlist PRIVATE -municode)
  set_target_properties(bench_resultlist PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/resultlist")
endif()
