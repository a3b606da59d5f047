# Sixty characters' bubbles on the demo level over the Null device: waiting
# clients with their mood indicators, orders shown and timing out.
add_executable(bubbles_bench ${CMAKE_CURRENT_LIST_DIR}/bubbles_bench.cpp
               ${CMAKE_CURRENT_LIST_DIR}/counted_heap.cpp)
target_link_libraries(bubbles_bench PRIVATE game test_support benchmark::benchmark)
add_dependencies(bubbles_bench game_data)
