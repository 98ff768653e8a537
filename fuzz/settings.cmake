lw_add_fuzzer(ini_file SOURCES IniFileFuzz.cpp LIBS lw_settings)
