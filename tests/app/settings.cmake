# Settings file, saved searches, stored path counts, folders and modes.
lw_add_test(test_settings
  SOURCES IniFileTest.cpp SettingsStoreTest.cpp
  LIBS lw_settings)
