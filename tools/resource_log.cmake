# The base resource log, Data/base_resources_log.xml: the main menu's and the
# level's layouts and the pictures and fonts they name, as the engine's
# resource manager writes its log. The game loads it in the background from
# the menu. It is written from the built Data folder, after everything else
# in it.
add_executable(resource_log ${CMAKE_CURRENT_LIST_DIR}/resource_log/resource_log.cpp)
target_link_libraries(resource_log PRIVATE engine tool_arguments)
# A build tool: it lands beside the other tools, not in bin/ beside the game.
set_target_properties(resource_log PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")

set(KORVANE_LOGGED_LAYOUTS UI/MainMenu.xml UI/FixedBack.xml Game.xml level.xml)
set(KORVANE_LOGGED_SOURCES)
foreach(layout ${KORVANE_LOGGED_LAYOUTS})
  list(APPEND KORVANE_LOGGED_SOURCES "${CMAKE_SOURCE_DIR}/data/${layout}")
endforeach()
add_custom_command(
  OUTPUT "${KORVANE_DATA_OUT}/base_resources_log.xml"
  COMMAND resource_log "${KORVANE_DATA_OUT}" "${KORVANE_DATA_OUT}/base_resources_log.xml"
          ${KORVANE_LOGGED_LAYOUTS}
  DEPENDS resource_log ${KORVANE_LOGGED_SOURCES}
  COMMENT "Writing the base resource log"
  VERBATIM)
add_custom_target(base_resources_log ALL DEPENDS "${KORVANE_DATA_OUT}/base_resources_log.xml")
# Every picture and font the layouts name is in Data first.
add_dependencies(base_resources_log game_data)
