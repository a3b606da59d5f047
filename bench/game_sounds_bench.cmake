# The cost of building the game's sound catalogue from the shipped file on
# OpenAL's null device; prints a figure and the machine's load.
add_executable(game_sounds_bench ${CMAKE_CURRENT_LIST_DIR}/game_sounds_bench.cpp)
target_link_libraries(game_sounds_bench PRIVATE game test_paths)
add_dependencies(game_sounds_bench game_data)
