# Command-line parsing and the console program.
lw_add_test(test_app_cmdline SOURCES CommandLineTest.cpp LIBS lw_app_cmdline)
lw_add_test(test_app_cli_core SOURCES CliOutputTest.cpp CliRequestTest.cpp LIBS lw_cli_core)
