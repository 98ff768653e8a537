# Interface translations: the text format and short keys (lw_translations_format, also used by the
# build-time packer in tools/translations), and the process-wide lookup with the built-in data.
add_library(lw_translations_format STATIC TranslationsFormat.cpp)
target_include_directories(lw_translations_format PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(lw_translations_format PUBLIC lw_casemaps lw_core lw_platform PRIVATE ZLIB::ZLIB)

add_library(lw_translations STATIC Translations.cpp BuiltinTranslationDataUnit.cpp)
target_link_libraries(lw_translations PUBLIC lw_translations_format lw_settings lw_core lw_casemaps lw_platform)
