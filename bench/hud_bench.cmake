# A drawn frame of the demo café with its HUD on OpenGL under a virtual X
# server of the benchmark's own, the day clock's blinking overlay on and off.
add_executable(hud_bench ${CMAKE_CURRENT_LIST_DIR}/hud_bench.cpp)
target_link_libraries(hud_bench PRIVATE game test_support PkgConfig::SDL2 benchmark::benchmark)
add_dependencies(hud_bench game_data)
