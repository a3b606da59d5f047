find_package(Freetype REQUIRED)

# The face layer, text textures and the frame texts on the Null device, and
# the frame texts read back from the OpenGL backend under a virtual X server
# of their own. The tests measure the faces with FreeType themselves.
korvane_add_tests(text_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/text_face_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font_render_target_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_text_gl_test.cpp
  LIBS engine Freetype::Freetype PkgConfig::SDL2)
target_include_directories(text_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/graphics)
target_compile_definitions(text_tests PRIVATE
  KORVANE_FONT_FOLDER="${KORVANE_FONT_FOLDER}")
