# Drive type detection (WMI on Windows).
add_library(lw_walk_drives STATIC DriveInfoUnit.cpp)
if(LW_WINDOWS)
  target_sources(lw_walk_drives PRIVATE DriveInfoUnit_win.cpp)
  target_link_libraries(lw_walk_drives PUBLIC ole32 oleaut32 wbemuuid)
else()
  target_sources(lw_walk_drives PRIVATE DriveInfoUnit_posix.cpp)
endif()
target_link_libraries(lw_walk_drives PUBLIC lw_core lw_platform)
