# RAR 4 and RAR 5 member names (headers only, nothing is unpacked).
add_library(lw_extract_rar STATIC rarReader.cpp rar4.cpp rar5.cpp)
target_link_libraries(lw_extract_rar PUBLIC lw_platform)
