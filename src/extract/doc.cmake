# Compound files and the text of Word 97-2003 documents.
add_library(lw_extract_doc STATIC cfb.cpp doc.cpp)
target_link_libraries(lw_extract_doc PUBLIC lw_platform)
