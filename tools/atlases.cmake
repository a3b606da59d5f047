# The game's atlas page: pictures that the build draws, packed into one page
# texture with its map and "atlases.xml", at build time into Data. The packed
# copies of the border tiles are named apart from the tiles themselves: the
# full-screen border repeats its tiles by wrapping, which a region of a page
# cannot do.
find_package(PNG REQUIRED)

add_executable(atlas_packer ${CMAKE_CURRENT_LIST_DIR}/atlas_packer/atlas_packer.cpp)
target_link_libraries(atlas_packer PRIVATE PNG::PNG tool_arguments)
# A build tool: it lands beside the other tools, not in bin/ beside the game.
set_target_properties(atlas_packer PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")

set(KORVANE_ATLAS_PAGE "Textures/atlas_page_0.png")
set(KORVANE_ATLAS_MAP "Textures/atlas_page_0.xml")
# Pairs of a drawn picture and the name views ask for it by.
set(KORVANE_ATLAS_PICTURES
  "${KORVANE_TEXTURES_OUT}/border_left.png" "Textures/Packed/border_left.png"
  "${KORVANE_TEXTURES_OUT}/border_up.png" "Textures/Packed/border_up.png")
set(KORVANE_ATLAS_FILES
  "${KORVANE_DATA_OUT}/${KORVANE_ATLAS_PAGE}"
  "${KORVANE_DATA_OUT}/${KORVANE_ATLAS_MAP}"
  "${KORVANE_DATA_OUT}/atlases.xml")
add_custom_command(
  OUTPUT ${KORVANE_ATLAS_FILES}
  COMMAND atlas_packer "${KORVANE_DATA_OUT}" "${KORVANE_ATLAS_PAGE}" "${KORVANE_ATLAS_MAP}"
          ${KORVANE_ATLAS_PICTURES}
  DEPENDS atlas_packer ${KORVANE_BORDER_FILES}
  COMMENT "Packing the atlas page"
  VERBATIM)
add_custom_target(game_atlases DEPENDS ${KORVANE_ATLAS_FILES})
add_dependencies(game_atlases game_images)
add_dependencies(game_data game_atlases)
