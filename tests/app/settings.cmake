# Settings file, saved searches, stored path counts, folders and modes.
lw_add_test(test_settings
  SOURCES IniFileTest.cpp SettingsStoreTest.cpp SettingsModelTest.cpp SavedSearchTest.cpp PathCountsTest.cpp
          AppFoldersTest.cpp
  LIBS lw_settings)
lw_add_test(test_settings_win
  SOURCES SettingsWinTest.cpp
  LIBS lw_settings
  WINDOWS_ONLY)
