# The result list's window (Windows build): painting, input, scroll bar, tooltip and images,
# on the component kit's fonts, glyphs and GDI+ double buffering.
if(LW_WINDOWS AND TARGET lw_widgets)
  add_library(lw_resultlist STATIC
    LookwiseList_win.cpp
    ListPainter_win.cpp
    RowPanelCache_win.cpp
    ListTextMeasure_win.cpp
    ListImages_win.cpp
  )
  target_link_libraries(lw_resultlist PUBLIC lw_resultlist_model lw_widgets lw_gdiplus comctl32 uxtheme gdi32 user32)
endif()
