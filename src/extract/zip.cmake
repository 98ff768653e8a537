# ZIP archives: central directory, names, stored and deflated members (zlib).
add_library(lw_extract_zip STATIC ZipArchive.cpp)
target_link_libraries(lw_extract_zip PUBLIC lw_platform ZLIB::ZLIB)
