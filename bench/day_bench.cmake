# The day harness's day (tests/level/day_harness_world.h) as a figure: the
# demo day of the harness's player served by its staff, a frame at a time.
add_executable(day_bench ${CMAKE_CURRENT_LIST_DIR}/day_bench.cpp)
target_link_libraries(day_bench PRIVATE game test_support benchmark::benchmark)
add_dependencies(day_bench game_data)
