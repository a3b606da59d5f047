korvane_add_tests(graphics_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/resource_manager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/model_resources_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/texture_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/graphics_frame_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/graphics_settings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_placement_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/border_tiles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/graphics_gl_test.cpp
  LIBS engine PkgConfig::SDL2)
# The border tiles are checked as the build drew them, with the game's constants.
add_dependencies(graphics_tests game_data)

# The sprite batch and the chunk pass: on the Null device, and read back from
# the OpenGL backend under a virtual X server of their own.
korvane_add_tests(sprites_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sprite_batch_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/chunk_pass_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unit_render_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sprite_gl_test.cpp
  LIBS engine PkgConfig::SDL2)
# The units are drawn with the demo models the build makes.
add_dependencies(sprites_tests game_meshes)

# The pick buffer and the stencil shadows: on the Null device, and read back
# from the OpenGL backend under a virtual X server of their own.
korvane_add_tests(shadow_pick_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/pick_buffer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shadow_pass_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shadow_pick_gl_test.cpp
  LIBS engine PkgConfig::SDL2)
