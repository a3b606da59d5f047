# TrueType text rasterised by FreeType: text textures, the diagnostic
# overlay's glyphs and the build's bitmap fonts use the same faces.
find_package(Freetype REQUIRED)

# Debian's fonts-liberation2: metric twins of the faces the game was drawn with.
set(KORVANE_FONT_FOLDER "/usr/share/fonts/truetype/liberation2" CACHE INTERNAL "")

add_library(platform_text STATIC
  ${CMAKE_CURRENT_LIST_DIR}/text_face.cpp
)
target_include_directories(platform_text PUBLIC ${CMAKE_SOURCE_DIR}/engine ${CMAKE_SOURCE_DIR}/engine/src)
target_compile_definitions(platform_text PRIVATE KORVANE_FONT_FOLDER="${KORVANE_FONT_FOLDER}")
target_link_libraries(platform_text PUBLIC engine_base PRIVATE Freetype::Freetype)
