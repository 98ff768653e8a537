# lw_pack_icons: data/icons/*.lwv to the glyph table (src/widgets/GlyphData.cpp) and the .ico files
# of the program and the result rows (src/resources/icons). The sources are shared with the
# staleness test (tests/widgets), which compiles them in both builds.
add_library(lw_icon_sources STATIC icons/IconSources.cpp icons/Rasterise.cpp icons/Png.cpp)
target_include_directories(lw_icon_sources PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/icons")
target_link_libraries(lw_icon_sources PUBLIC lw_widgets_core ZLIB::ZLIB)

add_executable(lw_pack_icons icons/PackIconsMain.cpp)
target_link_libraries(lw_pack_icons PRIVATE lw_icon_sources)

# Remakes the generated files after a change under data/icons:
#   cmake --build <native build folder> --target lw_regenerate_icons
add_custom_target(lw_regenerate_icons
  COMMAND lw_pack_icons "${PROJECT_SOURCE_DIR}/data/icons" "${PROJECT_SOURCE_DIR}/src/widgets/GlyphData.cpp"
          "${PROJECT_SOURCE_DIR}/src/resources/icons"
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "Regenerating the glyph table and the icons"
  VERBATIM)
