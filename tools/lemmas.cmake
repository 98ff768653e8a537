# lw_create_builtin_data: "lemma,word form" lines to the compiled source of the built-in lemma data.
add_library(lw_lemmas_tool STATIC lemmas/CreateBuiltinData.cpp)
target_include_directories(lw_lemmas_tool PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/lemmas")
target_link_libraries(lw_lemmas_tool PUBLIC lw_casemaps lw_platform PRIVATE ZLIB::ZLIB)

add_executable(lw_create_builtin_data lemmas/CreateBuiltinDataMain.cpp)
target_link_libraries(lw_create_builtin_data PRIVATE lw_lemmas_tool)
