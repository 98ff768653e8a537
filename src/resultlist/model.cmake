# The result list's portable half: row items, filters, the markup label's shrinking, row layout
# and the list model with its interaction rules. No window code; built and tested natively too.
add_library(lw_resultlist_model STATIC
  LookwiseListTypes.cpp
  ListItemBuild.cpp
  ListFilter.cpp
  MarkupLabel.cpp
  RowLayout.cpp
  RowPanelShape.cpp
  RowHint.cpp
  ListSortKey.cpp
  LookwiseListModel.cpp
  LookwiseListInput.cpp
)
if(LW_WINDOWS)
  target_sources(lw_resultlist_model PRIVATE ListDateText_win.cpp)
else()
  target_sources(lw_resultlist_model PRIVATE ListDateText_posix.cpp)
endif()
target_include_directories(lw_resultlist_model PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(lw_resultlist_model PUBLIC lw_walk_threads lw_translations lw_casemaps lw_platform)
