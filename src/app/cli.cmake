# The command line of the window program and the console program lookwise-cli.
add_library(lw_app_cmdline STATIC CommandLine.cpp)
target_link_libraries(lw_app_cmdline PUBLIC lw_engine lw_casemaps lw_platform)

# The console program's portable parts: arguments, checks, request, output formats, the run.
add_library(lw_cli_core STATIC CliOutput.cpp CliRequest.cpp)
target_link_libraries(lw_cli_core PUBLIC lw_app_cmdline lw_walk_threads lw_walk_sources lw_engine lw_platform)
add_library(lw_cli STATIC CliRun.cpp)
target_link_libraries(lw_cli PUBLIC lw_cli_core lw_walk_search lw_walk_sizes lw_extract)

if(LW_WINDOWS)
  add_executable(lookwise-cli CliMain_win.cpp)
  target_link_libraries(lookwise-cli PRIVATE lw_cli lw_settings shell32)
  target_link_options(lookwise-cli PRIVATE -municode)
  set_target_properties(lookwise-cli PROPERTIES OUTPUT_NAME lookwise-cli)
endif()
