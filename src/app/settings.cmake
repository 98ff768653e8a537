# Settings file, saved searches, stored path counts, folders and modes of the application.
set(_lw_settings_sources
  app/AppFolders.cpp
  app/IniFile.cpp
  app/Settings.cpp
  app/SettingsFiles.cpp
  app/SettingsKeys.cpp
  app/SettingsDefaults.cpp
  app/SettingsModel.cpp
  app/SavedSearch.cpp
  app/PathCounts.cpp
)
if(LW_WINDOWS)
  list(APPEND _lw_settings_sources app/AppFolders_win.cpp app/SettingsFiles_win.cpp app/SettingsDefaults_win.cpp)
else()
  list(APPEND _lw_settings_sources app/AppFolders_posix.cpp app/SettingsFiles_posix.cpp app/SettingsDefaults_posix.cpp)
endif()
list(TRANSFORM _lw_settings_sources PREPEND "${CMAKE_SOURCE_DIR}/src/")
add_library(lw_settings STATIC ${_lw_settings_sources})
target_include_directories(lw_settings PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(lw_settings PUBLIC lw_core lw_casemaps lw_platform)
# The removable-drive test asks the drive-type service whether the program's drive is a USB disk.
if(TARGET lw_walk_drives)
  target_link_libraries(lw_settings PUBLIC lw_walk_drives)
  target_compile_definitions(lw_settings PRIVATE LW_HAVE_DRIVE_INFO=1)
endif()
