# The query engine: shared search types, the multi-term matcher, proximity, wildcard and
# regular-expression terms, and the engine that combines them.
add_library(lw_engine STATIC
  SearchTypes.cpp
  TermAutomaton.cpp
  StringSearch.cpp
  ProximitySearch.cpp
  WildcardMask.cpp
  RegexTerm.cpp
  SearchEngine.cpp
)
# lw_lemmatize comes from lemmatize.cmake (included after this fragment; resolved at generation).
target_link_libraries(lw_engine PUBLIC lw_casemaps lw_core lw_platform lw_lemmatize PRIVATE lw_boost)
