korvane_add_tests(image_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/image_decoder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_corrupt_test.cpp
  LIBS platform_image)
# The tests read their fixtures from the source tree.
target_compile_definitions(image_tests PRIVATE KORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
