# A whole day of the demo level without a screen: 40 clients served, paying,
# drinking and leaving, a logic step at a time.
add_executable(clients_bench ${CMAKE_CURRENT_LIST_DIR}/clients_bench.cpp)
target_link_libraries(clients_bench PRIVATE game test_support benchmark::benchmark)
add_dependencies(clients_bench game_data)
