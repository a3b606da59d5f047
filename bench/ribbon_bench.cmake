# The upgrade ribbon's refresh over a list of 50 offers and one frame of its
# scroll step, on the Null device over the build's Data folder with a level
# of its own.
add_executable(ribbon_bench ${CMAKE_CURRENT_LIST_DIR}/ribbon_bench.cpp)
target_link_libraries(ribbon_bench PRIVATE game test_support benchmark::benchmark)
add_dependencies(ribbon_bench game_data)
