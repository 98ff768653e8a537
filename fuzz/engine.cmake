lw_add_fuzzer(engine_query SOURCES EngineQueryFuzz.cpp LIBS lw_engine)
lw_add_fuzzer(engine_patterns SOURCES EnginePatternFuzz.cpp LIBS lw_engine)
