# Sprites per millisecond through the graphics object, on the Null device and
# on OpenGL under a virtual X server of the program's own.
add_executable(sprites_bench ${CMAKE_CURRENT_LIST_DIR}/sprites_bench.cpp)
target_link_libraries(sprites_bench PRIVATE engine benchmark::benchmark PkgConfig::SDL2)
