find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)

korvane_add_tests(assets_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/font_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mesh_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/anim_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/baked_font_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_models_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/artwork_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/asset_tool_arguments_test.cpp
  LIBS engine Freetype::Freetype PNG::PNG)
target_include_directories(assets_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/core)
target_compile_definitions(assets_tests PRIVATE
  KORVANE_MAIN_FONT_FACE="${KORVANE_MAIN_FONT_FACE}"
  KORVANE_MAIN_FONT_PIXELS=${KORVANE_MAIN_FONT_PIXELS}
  KORVANE_MESH_MAKER="$<PATH:RELATIVE_PATH,$<TARGET_FILE:mesh_maker>,${CMAKE_BINARY_DIR}>"
  KORVANE_SOUND_MAKER="$<PATH:RELATIVE_PATH,$<TARGET_FILE:sound_maker>,${CMAKE_BINARY_DIR}>"
  KORVANE_PARTICLE_MAKER="$<PATH:RELATIVE_PATH,$<TARGET_FILE:particle_maker>,${CMAKE_BINARY_DIR}>"
  KORVANE_BORDER_MAKER="$<PATH:RELATIVE_PATH,$<TARGET_FILE:border_maker>,${CMAKE_BINARY_DIR}>"
  KORVANE_ATLAS_PACKER="$<PATH:RELATIVE_PATH,$<TARGET_FILE:atlas_packer>,${CMAKE_BINARY_DIR}>"
  KORVANE_FLOOR_PLAN_TOOL="$<PATH:RELATIVE_PATH,$<TARGET_FILE:floor_plan>,${CMAKE_BINARY_DIR}>"
  KORVANE_FONT_BAKER="$<PATH:RELATIVE_PATH,$<TARGET_FILE:font_baker>,${CMAKE_BINARY_DIR}>")
# The baked font, the demo models and the rendered pictures are checked as the
# build wrote them.
add_dependencies(assets_tests game_fonts game_meshes game_artwork mesh_maker sound_maker
                 particle_maker border_maker atlas_packer floor_plan font_baker)
