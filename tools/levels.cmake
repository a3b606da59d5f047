# The level document: data/level.xml with the Cells that the floor-plan tool
# reads from data/level_floor.txt, written into Data/level.xml.
add_executable(floor_plan ${CMAKE_CURRENT_LIST_DIR}/floor_plan/floor_plan.cpp)
target_link_libraries(floor_plan PRIVATE tool_arguments)
# A build tool: it lands beside the other tools, not in bin/ beside the game.
set_target_properties(floor_plan PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")

set(KORVANE_LEVEL_SOURCE "${CMAKE_SOURCE_DIR}/data/level.xml")
set(KORVANE_FLOOR_PLAN "${CMAKE_SOURCE_DIR}/data/level_floor.txt")
add_custom_command(
  OUTPUT "${KORVANE_DATA_OUT}/level.xml"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${KORVANE_DATA_OUT}"
  COMMAND floor_plan "${KORVANE_FLOOR_PLAN}" "${KORVANE_LEVEL_SOURCE}" "${KORVANE_DATA_OUT}/level.xml"
  DEPENDS floor_plan "${KORVANE_FLOOR_PLAN}" "${KORVANE_LEVEL_SOURCE}"
  COMMENT "Writing the level's floor cells into level.xml"
  VERBATIM)
add_custom_target(level_data DEPENDS "${KORVANE_DATA_OUT}/level.xml")
add_dependencies(game_data level_data)
