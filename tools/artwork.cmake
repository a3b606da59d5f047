# The game's pictures: SVG sources under data/ rendered to PNG at build time by
# rsvg-convert, each into the same relative place under Data/ with the
# extension .png. Every SVG takes its colours from the one palette,
# data/palette.txt, through the classes written here from it:
#   fill-NAME, stroke-NAME, stop-NAME for each colour, and "outline" for the
#   house outline of 2 px.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(KORVANE_PALETTE_SOURCE "${CMAKE_SOURCE_DIR}/data/palette.txt")
set(KORVANE_PALETTE_CSS "${CMAKE_CURRENT_BINARY_DIR}/palette.css")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${KORVANE_PALETTE_SOURCE}")

file(STRINGS "${KORVANE_PALETTE_SOURCE}" korvane_palette_lines)
set(korvane_css "/* Made from data/palette.txt by tools/artwork.cmake. */\n")
string(APPEND korvane_css ".outline { stroke-width: 2; stroke-linejoin: round; }\n")
set(korvane_palette_names)
foreach(line IN LISTS korvane_palette_lines)
  if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z][a-z0-9-]*)[ \t]+(#[0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F][0-9a-fA-F])[ \t]*$")
    message(FATAL_ERROR "data/palette.txt: cannot read the line \"${line}\" (expected: name #rrggbb)")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(colour "${CMAKE_MATCH_2}")
  if(name IN_LIST korvane_palette_names)
    message(FATAL_ERROR "data/palette.txt: the colour \"${name}\" is named twice")
  endif()
  list(APPEND korvane_palette_names "${name}")
  string(APPEND korvane_css ".fill-${name} { fill: ${colour}; }\n")
  string(APPEND korvane_css ".stroke-${name} { stroke: ${colour}; }\n")
  string(APPEND korvane_css ".stop-${name} { stop-color: ${colour}; }\n")
endforeach()
file(CONFIGURE OUTPUT "${KORVANE_PALETTE_CSS}" CONTENT "${korvane_css}" @ONLY)

file(GLOB_RECURSE KORVANE_SVG_SOURCES CONFIGURE_DEPENDS
     RELATIVE "${CMAKE_SOURCE_DIR}/data" "${CMAKE_SOURCE_DIR}/data/*.svg")
set(KORVANE_ARTWORK_FILES)
foreach(svg IN LISTS KORVANE_SVG_SOURCES)
  string(REGEX REPLACE "\\.svg$" ".png" png "${svg}")
  get_filename_component(png_dir "${KORVANE_DATA_OUT}/${png}" DIRECTORY)
  add_custom_command(
    OUTPUT "${KORVANE_DATA_OUT}/${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${png_dir}"
    COMMAND "${RSVG_CONVERT}" --stylesheet "${KORVANE_PALETTE_CSS}"
            --output "${KORVANE_DATA_OUT}/${png}" "${CMAKE_SOURCE_DIR}/data/${svg}"
    DEPENDS "${CMAKE_SOURCE_DIR}/data/${svg}" "${KORVANE_PALETTE_CSS}"
    COMMENT "Rendering ${png}"
    VERBATIM)
  list(APPEND KORVANE_ARTWORK_FILES "${KORVANE_DATA_OUT}/${png}")
endforeach()
add_custom_target(game_artwork DEPENDS ${KORVANE_ARTWORK_FILES})
add_dependencies(game_data game_artwork)
