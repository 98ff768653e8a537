# The result list's portable half: row items, filters, shrinking, layout, the list model and its
# interaction rules (both builds).
lw_add_test(test_resultlist_model
  SOURCES ListItemTest.cpp ListFilterTest.cpp MarkupLabelTest.cpp RowLayoutTest.cpp ListModelTest.cpp ListInputTest.cpp
  ListSortKeyTest.cpp
  LIBS lw_resultlist_model)
