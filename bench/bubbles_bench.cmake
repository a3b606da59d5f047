# Sixty characters' bubbles on the demo level over the Null device: waiting
# clients with their mood indicators, orders shown and timing out.
add_executable(bubbles_bench ${CMAKE_CURRENT_LIST_DIR}/bubbles_bench.cpp)
target_link_libraries(bubbles_bench PRIVATE game test_support benchmark::benchmark)
target_compile_definitions(bubbles_bench PRIVATE KORVANE_DATA_OUT="${KORVANE_DATA_OUT}")
add_dependencies(bubbles_bench game_data)
# The benchmark's own operator new and delete take from malloc and give back
# to free; once inlined, GCC sees the free and the operator new that made the
# memory as a mismatch.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(bubbles_bench PRIVATE -Wno-mismatched-new-delete)
endif()
