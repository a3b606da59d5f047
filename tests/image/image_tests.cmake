korvane_add_tests(image_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/image_decoder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_corrupt_test.cpp
  LIBS platform_image)
