# The cell grid's path solver against a textbook A*, checked by a Dijkstra
# oracle. The game library is static: only the grid and the solver are linked.
add_executable(path_bench ${CMAKE_CURRENT_LIST_DIR}/path_bench.cpp)
target_link_libraries(path_bench PRIVATE game test_support benchmark::benchmark)
