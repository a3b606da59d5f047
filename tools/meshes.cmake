# The demo meshes and animations, written in the engine's formats at build
# time into Data/Meshes. The maker reads every file back through the engine's
# parsers and checks that the figure's rest pose gives identity skin matrices;
# the build stops when a check fails.
add_executable(mesh_maker
  ${CMAKE_CURRENT_LIST_DIR}/mesh_maker/mesh_maker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_maker/model_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_maker/demo_models.cpp)
target_link_libraries(mesh_maker PRIVATE engine tool_arguments)
# A build tool: it lands beside the other tools, not in bin/ beside the game.
set_target_properties(mesh_maker PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")

set(KORVANE_MESHES_OUT "${KORVANE_DATA_OUT}/Meshes")
set(KORVANE_MESH_FILES
  "${KORVANE_MESHES_OUT}/cube.mesh"
  "${KORVANE_MESHES_OUT}/sign.mesh"
  "${KORVANE_MESHES_OUT}/crate.mesh"
  "${KORVANE_MESHES_OUT}/waver.mesh"
  "${KORVANE_MESHES_OUT}/waver_wave.anim"
  "${KORVANE_MESHES_OUT}/waver_rest.anim")
add_custom_command(
  OUTPUT ${KORVANE_MESH_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${KORVANE_MESHES_OUT}"
  COMMAND mesh_maker "${KORVANE_MESHES_OUT}"
  DEPENDS mesh_maker
  COMMENT "Writing the demo meshes and animations"
  VERBATIM)
add_custom_target(game_meshes DEPENDS ${KORVANE_MESH_FILES})
add_dependencies(game_data game_meshes)
