# File metadata: the shell's property store (Windows) and our own readers per format family.
add_library(lw_extract_meta STATIC
  FileMetaData.cpp MetaCommon.cpp MetaId3.cpp MetaFlac.cpp MetaRiff.cpp MetaMp4.cpp MetaMatroska.cpp
  MetaAsf.cpp MetaExif.cpp MetaOle.cpp)
if(LW_WINDOWS)
  target_sources(lw_extract_meta PRIVATE FileMetaData_win.cpp)
  target_link_libraries(lw_extract_meta PUBLIC ole32 oleaut32 propsys shell32 uuid)
else()
  target_sources(lw_extract_meta PRIVATE FileMetaData_posix.cpp)
endif()
target_link_libraries(lw_extract_meta PUBLIC lw_extract_doc lw_platform)
