# Interface translations: keys, lookup, loading, suite mode; the sources under data/translations
# and the committed built-in data; and whether every language has its source yet.
lw_add_test(test_translations SOURCES TranslationsTest.cpp LIBS lw_translations ZLIB::ZLIB)

# The source reader of the packer (tools/translations) is compiled in here, so both builds check
# the data although the packer itself is built natively only.
set(_lw_translation_sources "${CMAKE_SOURCE_DIR}/tools/translations/TranslationSources.cpp")
lw_add_test(test_translations_data
  SOURCES TranslationsDataTest.cpp ${_lw_translation_sources}
  LIBS lw_translations ZLIB::ZLIB)
target_include_directories(test_translations_data PRIVATE "${CMAKE_SOURCE_DIR}/tools/translations")

# Fails whenever a language of the list has no file of its own in data/translations.
lw_add_test(test_translations_complete
  SOURCES TranslationsCompleteTest.cpp ${_lw_translation_sources}
  LIBS lw_translations ZLIB::ZLIB)
target_include_directories(test_translations_complete PRIVATE "${CMAKE_SOURCE_DIR}/tools/translations")
