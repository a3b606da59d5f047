# The tiles of the bars beside a full-screen picture, drawn at build time into
# Data/Textures.
find_package(PNG REQUIRED)

add_executable(border_maker ${CMAKE_CURRENT_LIST_DIR}/images/border_maker.cpp)
target_link_libraries(border_maker PRIVATE PNG::PNG tool_arguments)
# A build tool: it lands beside the other tools, not in bin/ beside the game.
set_target_properties(border_maker PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")

set(KORVANE_TEXTURES_OUT "${KORVANE_DATA_OUT}/Textures")
set(KORVANE_BORDER_FILES
  "${KORVANE_TEXTURES_OUT}/border_left.png"
  "${KORVANE_TEXTURES_OUT}/border_up.png")
add_custom_command(
  OUTPUT ${KORVANE_BORDER_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${KORVANE_TEXTURES_OUT}"
  COMMAND border_maker "${KORVANE_TEXTURES_OUT}"
  DEPENDS border_maker
  COMMENT "Drawing the full-screen border tiles"
  VERBATIM)
add_custom_target(game_images DEPENDS ${KORVANE_BORDER_FILES})
add_dependencies(game_data game_images)

# The textures of the particle effects, into Data/Textures/Particles.
add_executable(particle_maker ${CMAKE_CURRENT_LIST_DIR}/images/particle_maker.cpp)
target_link_libraries(particle_maker PRIVATE PNG::PNG tool_arguments)
set_target_properties(particle_maker PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
set(KORVANE_PARTICLE_TEXTURES_OUT "${KORVANE_TEXTURES_OUT}/Particles")
set(KORVANE_PARTICLE_TEXTURE_FILES
  "${KORVANE_PARTICLE_TEXTURES_OUT}/spark.png"
  "${KORVANE_PARTICLE_TEXTURES_OUT}/puff.png")
add_custom_command(
  OUTPUT ${KORVANE_PARTICLE_TEXTURE_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${KORVANE_PARTICLE_TEXTURES_OUT}"
  COMMAND particle_maker "${KORVANE_PARTICLE_TEXTURES_OUT}"
  DEPENDS particle_maker
  COMMENT "Drawing the particle textures"
  VERBATIM)
add_custom_target(game_particle_images DEPENDS ${KORVANE_PARTICLE_TEXTURE_FILES})
add_dependencies(game_data game_particle_images)
