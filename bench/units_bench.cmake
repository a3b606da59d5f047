# The units' frame work (walking, turning, hot spots, winks) and their saved
# section, over the game's unit data on the Null device.
add_executable(units_bench ${CMAKE_CURRENT_LIST_DIR}/units_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/staff_search_bench.cpp)
target_link_libraries(units_bench PRIVATE game test_support benchmark::benchmark)
add_dependencies(units_bench game_data)
