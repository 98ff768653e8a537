# The lemmatizer and its built-in data (compiled from data/lemmas/LemmaData.inc).
add_library(lw_lemmatize STATIC Lemmatize.cpp LemmatizeData.cpp)
target_include_directories(lw_lemmatize PRIVATE "${PROJECT_SOURCE_DIR}/data/lemmas")
target_link_libraries(lw_lemmatize PUBLIC lw_casemaps PRIVATE ZLIB::ZLIB)
set_property(SOURCE LemmatizeData.cpp APPEND PROPERTY OBJECT_DEPENDS "${PROJECT_SOURCE_DIR}/data/lemmas/LemmaData.inc")
