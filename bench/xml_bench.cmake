# Layout documents through the engine against bare expat; prints the ratio.
# The reference is the same expat the engine links (the 8-bit build), so the
# figure measures what the engine adds to parsing and nothing else.
add_executable(xml_bench ${CMAKE_CURRENT_LIST_DIR}/xml_bench.cpp)
target_link_libraries(xml_bench PRIVATE engine benchmark::benchmark)
target_include_directories(xml_bench PRIVATE ${KORVANE_EXPAT_INCLUDE_DIR})
