# lw_pack_translations: data/translations/<Language>.txt to the compiled source of the built-in
# translation data. The source reader is shared with the translation tests (tests/app).
add_library(lw_translations_sources STATIC translations/TranslationSources.cpp)
target_include_directories(lw_translations_sources PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/translations")
target_link_libraries(lw_translations_sources PUBLIC lw_translations_format lw_core lw_platform PRIVATE ZLIB::ZLIB)

add_executable(lw_pack_translations translations/PackTranslationsMain.cpp)
target_link_libraries(lw_pack_translations PRIVATE lw_translations_sources)

# Remakes src/app/settings/BuiltinTranslationDataUnit.cpp after a change under data/translations:
#   cmake --build <native build folder> --target lw_regenerate_translations
# Every language needs its file; while one is being written, run the tool by hand with
# --allow-english-fallback to give that language the English texts.
add_custom_target(lw_regenerate_translations
  COMMAND lw_pack_translations "${PROJECT_SOURCE_DIR}/data/translations"
          "${PROJECT_SOURCE_DIR}/src/app/settings/BuiltinTranslationDataUnit.cpp"
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "Regenerating the built-in translation data"
  VERBATIM)
