# The particle kit on its own, on a recording device.
korvane_add_tests(particles_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/particle_kit_test.cpp
  LIBS engine)

# The particle device and the drawing of effects by the graphics object: on
# the Null device, and read back from the OpenGL backend under a virtual X
# server of its own, with the effects and textures of the game's data.
korvane_add_tests(pyro_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/pyro_device_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pyro_render_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pyro_gl_test.cpp
  LIBS engine PkgConfig::SDL2)
target_include_directories(pyro_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/graphics)
add_dependencies(pyro_tests game_data)
