# The system description of the About page: Windows name, edition, bitness, memory.
add_library(lw_sysinfo STATIC WinVer.cpp)
if(LW_WINDOWS)
  target_sources(lw_sysinfo PRIVATE WinVer_win.cpp)
endif()
target_include_directories(lw_sysinfo PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(lw_sysinfo PUBLIC lw_platform)
