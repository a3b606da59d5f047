korvane_add_tests(gfx_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/null_device_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gfx_helpers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/texture_loader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gl_device_test.cpp
  LIBS platform_gfx)
target_compile_definitions(gfx_tests PRIVATE KORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
