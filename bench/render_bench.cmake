# The drawing path against a bare OpenGL 3.3 core program (render_bare) under
# a virtual X server of the benchmark's own; prints frames a second and ratios.
find_package(OpenGL REQUIRED)
add_executable(render_bare ${CMAKE_CURRENT_LIST_DIR}/render_bare.cpp)
target_link_libraries(render_bare PRIVATE PkgConfig::SDL2 OpenGL::GL)
add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp)
target_link_libraries(render_bench PRIVATE engine PkgConfig::SDL2)
add_dependencies(render_bench render_bare)
# The café-like frame reads the game's effects and models from the Data folder.
add_dependencies(render_bench game_data)
