# A main-menu frame whose background loader loads the largest picture of the
# build's base resource log, beside one that loads none, on the Null device.
add_executable(menu_bench ${CMAKE_CURRENT_LIST_DIR}/menu_bench.cpp)
target_link_libraries(menu_bench PRIVATE game test_support benchmark::benchmark)
add_dependencies(menu_bench game_data base_resources_log)
