# The view registry's passes, cascades and draw walk.
add_executable(ui_bench ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
target_link_libraries(ui_bench PRIVATE engine benchmark::benchmark benchmark::benchmark_main)
