# One frame of 20 walkers crossing the café floor: reservations, waiting and
# re-plans.
add_executable(walk_bench ${CMAKE_CURRENT_LIST_DIR}/walk_bench.cpp)
target_link_libraries(walk_bench PRIVATE game test_support benchmark::benchmark)
# The demo case reads the demo level's floor from the built level document.
add_dependencies(walk_bench game_data)
