# The query engine: shared search types, the multi-term matcher, proximity and the engine itself.
add_library(lw_engine STATIC
  SearchTypes.cpp
)
# The lemmatizer lives in its own fragment (lemmatize.cmake, included after this one), so the
# link is resolved when the build is generated.
target_link_libraries(lw_engine PUBLIC lw_casemaps lw_core lw_platform lw_boost $<TARGET_NAME_IF_EXISTS:lw_lemmatize>)
