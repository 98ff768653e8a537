lw_add_test(test_search_types SOURCES SearchTypesTest.cpp LIBS lw_engine)
lw_add_test(test_string_search SOURCES StringSearchTest.cpp MatcherDifferentialTest.cpp ProximitySearchTest.cpp LIBS lw_engine)
lw_add_test(test_search_engine SOURCES SearchEngineTest.cpp WildcardMaskTest.cpp RegexTermTest.cpp LIBS lw_engine)
