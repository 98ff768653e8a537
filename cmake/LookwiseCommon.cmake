# Compiler settings, third-party packages and the test helper shared by every folder.

if(LW_WINDOWS)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00
                          LW_PLATFORM_WINDOWS=1)
  # Self-contained executables: no mingw runtime DLLs next to the .exe.
  add_link_options(-static -static-libgcc -static-libstdc++)
else()
  add_compile_definitions(LW_PLATFORM_POSIX=1)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

if(LW_SANITIZE AND NOT LW_WINDOWS)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(LW_FUZZ)
  if(LW_WINDOWS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LW_FUZZ needs the native build with clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# zlib: Debian's libz-mingw-w64-dev for Windows, zlib1g-dev natively.
find_package(ZLIB REQUIRED)

# Boost.Regex is header-only in 1.81. mingw must not see the Linux system headers, so it gets
# a folder that holds only a link to the Boost headers.
set(LW_BOOST_INCLUDE "${CMAKE_BINARY_DIR}/boost-include")
file(MAKE_DIRECTORY "${LW_BOOST_INCLUDE}")
if(NOT EXISTS "${LW_BOOST_INCLUDE}/boost")
  file(CREATE_LINK /usr/include/boost "${LW_BOOST_INCLUDE}/boost" SYMBOLIC)
endif()
add_library(lw_boost INTERFACE)
target_include_directories(lw_boost SYSTEM INTERFACE "${LW_BOOST_INCLUDE}")

if(NOT LW_WINDOWS)
  find_package(ICU REQUIRED COMPONENTS uc i18n)
endif()

# Where tests find the checked-in fixtures. Wine maps Z: to the Linux root.
if(LW_WINDOWS)
  set(LW_SOURCE_DIR_FOR_TESTS "Z:${CMAKE_SOURCE_DIR}")
  set(LW_BINARY_DIR_FOR_TESTS "Z:${CMAKE_BINARY_DIR}")
  configure_file("${CMAKE_SOURCE_DIR}/scripts/wine-exec.sh.in" "${CMAKE_BINARY_DIR}/wine-exec.sh" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-exec.sh")
else()
  set(LW_SOURCE_DIR_FOR_TESTS "${CMAKE_SOURCE_DIR}")
  set(LW_BINARY_DIR_FOR_TESTS "${CMAKE_BINARY_DIR}")
endif()

if(LW_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  include(GoogleTest)
endif()

# lw_add_test(<name> SOURCES <files...> LIBS <targets...> [WINDOWS_ONLY] [NATIVE_ONLY]
#             [DESKTOP [DESKTOP_SHARE <a|b>]])
# One GoogleTest executable. Natively every test case becomes a ctest test; under Wine the
# executable is one ctest test (discovering cases would start Wine at build time).
# DESKTOP: the program shows windows. Such programs share one desktop under Wine (one pointer,
# one foreground window, one keyboard focus) and two at once take these from each other (a hover
# ends, a Tab key finds its window inactive), so they run one at a time, beside the others. The
# two long window programs may share it with each other (DESKTOP_SHARE a and b): they have run
# side by side without taking anything from each other, and one after the other they would add
# minutes to every test run.
# ALONE: the program times how another program handles what it is sent (the registry editor's
# tree forgets the letters typed so far after a pause of about half a second), so it runs with no
# other test beside it whose load could make that pause.
function(lw_add_test name)
  cmake_parse_arguments(T "WINDOWS_ONLY;NATIVE_ONLY;DESKTOP;ALONE" "TIMEOUT;DESKTOP_SHARE" "SOURCES;LIBS" ${ARGN})
  if(T_WINDOWS_ONLY AND NOT LW_WINDOWS)
    return()
  endif()
  if(T_NATIVE_ONLY AND LW_WINDOWS)
    return()
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} lw_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    LW_TEST_SOURCE_DIR="${LW_SOURCE_DIR_FOR_TESTS}" LW_TEST_BINARY_DIR="${LW_BINARY_DIR_FOR_TESTS}")
  if(LW_WINDOWS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
    if(T_DESKTOP AND T_DESKTOP_SHARE)
      set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK desktop_${T_DESKTOP_SHARE})
    elseif(T_DESKTOP)
      set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK desktop_a desktop_b)
    endif()
    if(T_ALONE)
      set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT ${T_TIMEOUT})
  endif()
endfunction()

# Each folder's targets live in fragments (*.cmake next to the CMakeLists.txt), one per area, so
# that areas can be added without touching a shared file. Included in name order.
macro(lw_include_fragments)
  file(GLOB _lw_fragments CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cmake")
  list(SORT _lw_fragments)
  foreach(_lw_fragment IN LISTS _lw_fragments)
    include("${_lw_fragment}")
  endforeach()
endmacro()

# The programs a user runs carry no debug information of their own: under Wine an image whose
# sections are not page-aligned in the file is read whole at every start, and 60 MB of DWARF made
# that about 120 ms of each start. The information goes to <program>.debug next to it, which
# debuggers find through the image's debug link.
function(lw_split_debug_info target)
  if(NOT CMAKE_OBJCOPY)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug "$<TARGET_FILE_NAME:${target}>" "$<TARGET_FILE_NAME:${target}>.debug"
    COMMAND "${CMAKE_OBJCOPY}" --strip-debug "--add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug"
            "$<TARGET_FILE_NAME:${target}>"
    WORKING_DIRECTORY "$<TARGET_FILE_DIR:${target}>"
    VERBATIM)
endfunction()
