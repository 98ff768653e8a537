# Name search against the bare folder enumeration under Wine (Windows build only; the command is
# in bench/walk/BenchWalk.cpp), and the console program's peak memory (bench/walk/cli_memory.sh).
if(LW_WINDOWS)
  # The child-process runner is the one the end-to-end tests use (compiled here too, so the
  # benchmark builds without the tests).
  add_executable(bench_walk walk/BenchWalk.cpp "${CMAKE_SOURCE_DIR}/tests/support/ChildProcess_win.cpp")
  target_include_directories(bench_walk PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(bench_walk PRIVATE lw_walk_search)
  target_link_options(bench_walk PRIVATE -municode)
  set_target_properties(bench_walk PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/walk")
  add_dependencies(bench_walk lookwise-cli)
endif()
