# lw_widgets_core: the kit's portable arithmetic (layout lists, aligner, docking, fades, self
# sizing, progress logic, colours, glyph descriptions), tested natively.
add_library(lw_widgets_core STATIC
  Color.cpp ThemeColors.cpp FontDesc.cpp PanelLayout.cpp AlignerLayout.cpp Fade.cpp AutoSize.cpp ProgressHelper.cpp
  VectorImage.cpp GlyphData.cpp)
target_link_libraries(lw_widgets_core PUBLIC lw_platform)
target_include_directories(lw_widgets_core PUBLIC "${CMAKE_SOURCE_DIR}/src")

# lw_widgets: the kit's controls as real child windows drawn by us (Windows only).
if(LW_WINDOWS)
  add_library(lw_widgets STATIC
    Control_win.cpp WindowFacts_win.cpp LayoutProps_win.cpp Fonts_win.cpp Draw_win.cpp GUIPanel_win.cpp ZynPanel_win.cpp
    ZynButton_win.cpp ZynGlyphButton_win.cpp ZynTitleButtons_win.cpp ZynStdCtrls_win.cpp ZynProgressBar_win.cpp
    ProgressHelper_win.cpp ImageCollection_win.cpp)
  target_link_libraries(lw_widgets PUBLIC lw_widgets_core lw_gdiplus lw_resource_ids
    comctl32 uxtheme ole32 uuid gdi32 user32)
endif()
