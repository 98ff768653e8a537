# The command line of the window program and the console program lookwise-cli.
add_library(lw_app_cmdline STATIC CommandLine.cpp)
target_link_libraries(lw_app_cmdline PUBLIC lw_engine lw_casemaps lw_platform)
