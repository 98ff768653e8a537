# The window under Wine (Windows build only; the command is in bench/window/WindowBench_win.cpp):
# start of lookwise.exe to its first show against a bare window program, and the layout refresh
# after a resize against a full repaint; bench_window_search: a search with 40,000 hits in the window
# against the console program, and the longest gap between two paints of the list
# (command in bench/window/SearchBench_win.cpp).
if(LW_WINDOWS)
  add_executable(bench_window_reference WIN32 window/ReferenceWindow_win.cpp)
  target_link_options(bench_window_reference PRIVATE -municode)
  set_target_properties(bench_window_reference PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/window")

  add_executable(bench_window window/WindowBench_win.cpp)
  target_include_directories(bench_window PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(bench_window PRIVATE lw_window)
  target_link_options(bench_window PRIVATE -municode)
  set_target_properties(bench_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/window")
  add_dependencies(bench_window lookwise bench_window_reference)

  add_executable(bench_window_search window/SearchBench_win.cpp)
  target_include_directories(bench_window_search PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_libraries(bench_window_search PRIVATE lw_window comctl32)
  target_link_options(bench_window_search PRIVATE -municode)
  set_target_properties(bench_window_search PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/window")
  add_dependencies(bench_window_search lookwise-cli)
endif()
