# Compound files and DOC text.
lw_add_test(test_extract_doc SOURCES DocTest.cpp CfbTest.cpp LIBS lw_extract_doc)
