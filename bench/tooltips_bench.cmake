# A thousand hovers over a drink on the demo level and off it, over the Null
# device: the order-item tooltip made, shown and hidden each time.
add_executable(tooltips_bench ${CMAKE_CURRENT_LIST_DIR}/tooltips_bench.cpp)
target_link_libraries(tooltips_bench PRIVATE game test_support benchmark::benchmark)
add_dependencies(tooltips_bench game_data)
