# Command-line parsing and the console program.
lw_add_test(test_app_cmdline SOURCES CommandLineTest.cpp LIBS lw_app_cmdline)
