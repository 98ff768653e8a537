# Command-line parsing and the console program.
lw_add_test(test_app_cmdline SOURCES CommandLineTest.cpp LIBS lw_app_cmdline)
lw_add_test(test_app_cli_core SOURCES CliOutputTest.cpp CliRequestTest.cpp LIBS lw_cli_core)
if(LW_WINDOWS)
  lw_add_test(test_app_cli_e2e SOURCES CliEndToEndTest.cpp LIBS lw_cli WINDOWS_ONLY TIMEOUT 600)
  add_dependencies(test_app_cli_e2e lookwise-cli)
endif()
