# lw_widgets_core: the kit's portable arithmetic (layout lists, aligner, docking, fades, self
# sizing, progress logic, colours, glyph descriptions), tested natively.
add_library(lw_widgets_core STATIC
  Color.cpp ThemeColors.cpp FontSpec.cpp PanelLayout.cpp AlignerLayout.cpp Fade.cpp AutoSize.cpp ProgressHelper.cpp)
target_link_libraries(lw_widgets_core PUBLIC lw_platform)
target_include_directories(lw_widgets_core PUBLIC "${CMAKE_SOURCE_DIR}/src")
