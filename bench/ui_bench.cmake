# The view registry's passes, cascades and draw walk, and the text controls'
# idle step and wrapping on the game's baked font; the game's shatter effect
# on the Null device.
add_executable(ui_bench ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
target_link_libraries(ui_bench PRIVATE engine game_effects test_support benchmark::benchmark
                                       benchmark::benchmark_main)
add_dependencies(ui_bench game_data)
