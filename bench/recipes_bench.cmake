# The recipe book's page of 20 recipes built by showPage, on the Null device
# over the build's Data folder with the demo café.
add_executable(recipes_bench ${CMAKE_CURRENT_LIST_DIR}/recipes_bench.cpp)
target_link_libraries(recipes_bench PRIVATE game test_support benchmark::benchmark)
add_dependencies(recipes_bench game_data)
