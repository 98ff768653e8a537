# The content test and its shared readers. lw_extract is what the walkers and the program link:
# it joins every reader of this folder (the PDF, DOC and metadata readers are defined in their
# own fragments, which are included after this one, so the links resolve when the build is
# generated).
add_library(lw_extract_text STATIC TextDecode.cpp)
target_link_libraries(lw_extract_text PUBLIC lw_platform)

add_library(lw_extract_markup STATIC Markup.cpp)
target_link_libraries(lw_extract_markup PUBLIC lw_casemaps lw_platform)

add_library(lw_extract STATIC CommonCore.cpp CommonCoreSearch.cpp TempFolder.cpp ExtractReport.cpp)
if(LW_WINDOWS)
  target_sources(lw_extract PRIVATE CommonCore_win.cpp)
else()
  target_sources(lw_extract PRIVATE CommonCore_posix.cpp)
endif()
target_link_libraries(lw_extract PUBLIC
  lw_extract_text lw_extract_markup lw_extract_zip lw_extract_rar
  lw_extract_pdf lw_extract_doc lw_extract_meta
  lw_engine lw_core lw_casemaps lw_platform)
