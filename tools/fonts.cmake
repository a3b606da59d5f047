# The game's bitmap fonts: TrueType faces rendered by FreeType into an atlas
# picture and the engine's ".fnt" file, at build time into Data/Fonts.
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)

# The baking and the encoder of the font file; the text tests write their
# small fixture font with the same encoder.
add_library(font_baker_core STATIC ${CMAKE_CURRENT_LIST_DIR}/font_baker/baked_font.cpp)
target_include_directories(font_baker_core PUBLIC ${CMAKE_CURRENT_LIST_DIR}/font_baker)
target_link_libraries(font_baker_core PUBLIC engine PRIVATE Freetype::Freetype)

add_executable(font_baker ${CMAKE_CURRENT_LIST_DIR}/font_baker/font_baker.cpp)
# The engine's font parser reads every baked file back.
target_link_libraries(font_baker PRIVATE font_baker_core engine PNG::PNG tool_arguments)
# A build tool: it lands beside the other tools, not in bin/ beside the game.
set_target_properties(font_baker PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")

# Debian's fonts-liberation2 (metric twins of the faces the game was drawn
# with), as the build and the tests name its files; the program itself finds
# its fonts through fontconfig.
set(KORVANE_FONT_FOLDER "/usr/share/fonts/truetype/liberation2" CACHE INTERNAL "")

# The face and size of the game's first font; the tests measure the same face.
set(KORVANE_MAIN_FONT_FACE "${KORVANE_FONT_FOLDER}/LiberationSans-Bold.ttf"
    CACHE INTERNAL "")
set(KORVANE_MAIN_FONT_PIXELS 24 CACHE INTERNAL "")

# Right-to-left text: Debian's fonts-dejavu-core has the Hebrew letters.
set(KORVANE_HEBREW_FONT_FACE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    CACHE INTERNAL "")
# Printable ASCII (with the caret's underscore) and the letters alef to tav.
set(KORVANE_HEBREW_FONT_RANGES "20-7E,5D0-5EA" CACHE INTERNAL "")

set(KORVANE_FONTS_OUT "${KORVANE_DATA_OUT}/Fonts")
set(KORVANE_FONT_FILES
  "${KORVANE_FONTS_OUT}/main.fnt"
  "${KORVANE_FONTS_OUT}/main.png"
  "${KORVANE_FONTS_OUT}/hebrew.fnt"
  "${KORVANE_FONTS_OUT}/hebrew.png")
add_custom_command(
  OUTPUT ${KORVANE_FONT_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${KORVANE_FONTS_OUT}"
  COMMAND font_baker "${KORVANE_MAIN_FONT_FACE}" ${KORVANE_MAIN_FONT_PIXELS}
          "${KORVANE_FONTS_OUT}/main.fnt" "${KORVANE_FONTS_OUT}/main.png"
  COMMAND font_baker "${KORVANE_HEBREW_FONT_FACE}" ${KORVANE_MAIN_FONT_PIXELS}
          "${KORVANE_FONTS_OUT}/hebrew.fnt" "${KORVANE_FONTS_OUT}/hebrew.png"
          "${KORVANE_HEBREW_FONT_RANGES}"
  DEPENDS font_baker "${KORVANE_MAIN_FONT_FACE}" "${KORVANE_HEBREW_FONT_FACE}"
  COMMENT "Baking the game's fonts"
  VERBATIM)
add_custom_target(game_fonts DEPENDS ${KORVANE_FONT_FILES})
add_dependencies(game_data game_fonts)
