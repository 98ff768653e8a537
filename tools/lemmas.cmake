# lw_create_builtin_data: "lemma,word form" lines to the compiled source of the built-in lemma data.
add_library(lw_lemmas_tool STATIC lemmas/CreateBuiltinData.cpp)
target_include_directories(lw_lemmas_tool PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/lemmas")
target_link_libraries(lw_lemmas_tool PUBLIC lw_casemaps lw_platform PRIVATE ZLIB::ZLIB)

add_executable(lw_create_builtin_data lemmas/CreateBuiltinDataMain.cpp)
target_link_libraries(lw_create_builtin_data PRIVATE lw_lemmas_tool)

# Remakes data/lemmas/lemma-pairs.txt from WordNet and Hunspell en_US (Debian packages wordnet-base
# and hunspell-en-us), then data/lemmas/LemmaData.inc from it:
#   cmake --build <native build folder> --target lw_regenerate_lemmas
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_custom_target(lw_regenerate_lemmas
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/tools/lemmas/make_lemma_pairs.py"
            "${PROJECT_SOURCE_DIR}/data/lemmas/lemma-pairs.txt"
    COMMAND lw_create_builtin_data "${PROJECT_SOURCE_DIR}/data/lemmas/lemma-pairs.txt"
            "${PROJECT_SOURCE_DIR}/data/lemmas/LemmaData.inc"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "Regenerating the built-in lemma data"
    VERBATIM)
endif()
