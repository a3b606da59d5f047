# TrueType text rasterised by FreeType: text textures, the diagnostic
# overlay's glyphs and the build's bitmap fonts use the same faces.
find_package(Freetype REQUIRED)

# System fonts are found by family name through fontconfig.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

add_library(platform_text STATIC
  ${CMAKE_CURRENT_LIST_DIR}/text_face.cpp
)
target_include_directories(platform_text PUBLIC ${CMAKE_SOURCE_DIR}/engine)
target_link_libraries(platform_text PUBLIC engine_base PRIVATE Freetype::Freetype PkgConfig::FONTCONFIG)
